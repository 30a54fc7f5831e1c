// What the element capacity (MaxFreeData) costs a run: each repetition is a
// fresh run of the program in a process of its own (this program again,
// started with a child's task), whose peak resident memory is the run's.
//
// BM_OpenDxfWritePdf10000/<capacity>: the program's windows come up, then
// the run: the element and undo stores allocated at the capacity (the
// set-up, whose time is the case's), a DXF drawing of 10,000 entities
// opened from the file menu and written as PDF ("現在編集中のSHEETを
// PDF出力"). Counters: the time of the opening and the writing
// (OpenPdfMs), the run's peak resident memory (PeakMB, taken from just
// before the set-up, the windows already up) and the resident memory at
// its end (RssMB). Goals: the set-up at 500,000 within 1.5 x the set-up at
// 20,000 (a store the size of the drawing), its PeakMB within 1.2 x.
//
// BM_OpenDrawings/<capacity>/<drawings>: the program started with the
// capacity in its settings, then 0, 1 or 4 such drawings opened, each into
// a sheet window of its own; the time is the opening's. Counters: RssMB
// after the last one and PeakMB of the whole run. Goal: four drawings
// within 1.5 x the memory of one.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/document/document_io.h"
#include "app/document/file_dialogs.h"
#include "app/document/pdf_export.h"
#include "app/settings/registry_state.h"
#include "app/window/application.h"
#include "app/window/main_window.h"
#include "app/window/windows.h"
#include "model/app_state.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "in_turn.h"
#include "peak_memory.h"
#include "platform/cursors.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/registry.h"
#include "repetitions.h"

extern char** environ;

namespace {

constexpr char kChildTask[] = "KORVAL2_STARTUP_BENCH_TASK";
constexpr int kEntities = 10000;

void Pair(std::string& out, int code, const std::string& value) {
  std::string c = std::to_string(code);
  while (c.size() < 3) c.insert(c.begin(), ' ');
  out += c;
  out += "\r\n";
  out += value;
  out += "\r\n";
}

// Lines, circles, arcs and texts (a quarter of them Japanese) over a sheet
// of 400 x 270 drawing units.
std::string Drawing() {
  std::string d;
  Pair(d, 0, "SECTION");
  Pair(d, 2, "HEADER");
  Pair(d, 9, "$EXTMIN");
  Pair(d, 10, "0");
  Pair(d, 20, "0");
  Pair(d, 9, "$EXTMAX");
  Pair(d, 10, "400");
  Pair(d, 20, "270");
  Pair(d, 0, "ENDSEC");
  Pair(d, 0, "SECTION");
  Pair(d, 2, "ENTITIES");
  for (int k = 0; k < kEntities; ++k) {
    const std::string x = std::to_string(k * 37 % 390 + 5), y = std::to_string(k * 53 % 260 + 5);
    const std::string layer = std::to_string(k % 8);
    switch (k % 4) {
      case 0:
        Pair(d, 0, "LINE");
        Pair(d, 8, layer);
        Pair(d, 62, std::to_string(k % 7 + 1));
        Pair(d, 10, x);
        Pair(d, 20, y);
        Pair(d, 11, std::to_string(k * 37 % 390 + 9));
        Pair(d, 21, std::to_string(k * 53 % 260 + 3));
        break;
      case 1:
        Pair(d, 0, "CIRCLE");
        Pair(d, 8, layer);
        Pair(d, 10, x);
        Pair(d, 20, y);
        Pair(d, 40, "2.5");
        break;
      case 2:
        Pair(d, 0, "ARC");
        Pair(d, 8, layer);
        Pair(d, 10, x);
        Pair(d, 20, y);
        Pair(d, 40, "4");
        Pair(d, 50, "15");
        Pair(d, 51, "200");
        break;
      default:
        Pair(d, 0, "TEXT");
        Pair(d, 8, layer);
        Pair(d, 10, x);
        Pair(d, 20, y);
        Pair(d, 40, "2");
        // 分電盤 (CP932) in every other text.
        Pair(d, 1, k % 8 == 3 ? std::string("\x95\xaa\x93\x64\x94\xd5 ") + std::to_string(k) : "P-" + std::to_string(k));
        break;
    }
  }
  Pair(d, 0, "ENDSEC");
  Pair(d, 0, "EOF");
  return d;
}

// ------------------------------------------------------------ the child

double Mb(int64_t bytes) { return static_cast<double>(bytes) / (1 << 20); }

void Settle() {
  for (int k = 0; k < 3; ++k) QCoreApplication::processEvents();
}

// Writes "<milliseconds> <more milliseconds> <peak MB> <resident MB>" to
// the result file.
void Report(const std::string& file, double ms, double moreMs) {
  std::ofstream(file) << ms << ' ' << moreMs << ' ' << Mb(benchmem::StatusBytes("VmHWM:")) << ' '
                      << Mb(benchmem::StatusBytes("VmRSS:")) << '\n';
}

// The task: "<run|open> <capacity> <drawings> <folder>".
int RunChild(const std::string& task) {
  char kind[8] = {};
  int capacity = 0, drawings = 0;
  char folder[4096] = {};
  if (std::sscanf(task.c_str(), "%7s %d %d %4095s", kind, &capacity, &drawings, folder) != 4) return 2;
  const std::string mode = kind;
  const QString dir = QString::fromLocal8Bit(folder);
  int argc = 1;
  char name[] = "bench_startup_memory_bench";
  char* argv[] = {name, nullptr};
  app::KorvalApplication application(argc, argv);
  plat::RegisterCursors();
  QApplication::setApplicationName(QStringLiteral("KORVAL"));
  plat::UseVirtualPrinter(true);
  plat::SetMessageResponder([](const plat::MessageRequest& r) {
    return r.buttons == plat::MbButtons::YesNo || r.buttons == plat::MbButtons::YesNoCancel ? plat::MbAnswer::Yes
                                                                                          : plat::MbAnswer::Ok;
  });
  QString answer;
  files::SetFileDialogResponder([&answer](const files::FileDialogRequest&) {
    files::FileDialogResult out;
    out.accepted = !answer.isEmpty();
    if (out.accepted) out.files = {answer};
    answer.clear();
    return out;
  });
  app::App.SplashMilliseconds = 0;
  {
    plat::Registry r;
    r.OpenKey(app::RegistryKey("HISTORY"), true);
    // The settings hold the run's capacity; below their least, the least.
    r.WriteInteger("MaxFreeData", mode == "open" ? capacity : freedata::kMinFreeData);
    r.Flush();
  }
  plat::Registry::Reload();
  if (!app::CreateLongLivedWindows()) return 3;
  app::Windows.Form1->show();
  Settle();
  auto open = [&](int k) {
    answer = dir + QStringLiteral("/plan%1.dxf").arg(k);
    files::OpenDocument(0);
    Settle();
  };
  const std::string result = (dir + QStringLiteral("/result.txt")).toStdString();
  using Clock = std::chrono::steady_clock;
  if (mode == "run") {
    // The start-up's store goes; the run's peak is measured from here.
    freedata::FreeStore();
    undo::FreeUndoStore();
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const Clock::time_point t0 = Clock::now();
    freedata::AllocateStore(capacity);
    undo::AllocateUndoStore(freedata::FreeDataStore.MaxFreeData);
    const Clock::time_point t1 = Clock::now();
    open(1);
    if (freedata::FreeDataStore.Count(sheets::Surfaces.CurrentSurface) < kEntities) return 4;
    answer = dir + QStringLiteral("/plan.pdf");
    app::PdfSaveCurrentSheet();
    Settle();
    const Clock::time_point t2 = Clock::now();
    if (!QFile::exists(dir + QStringLiteral("/plan.pdf"))) return 5;
    Report(result, std::chrono::duration<double, std::milli>(t1 - t0).count(),
           std::chrono::duration<double, std::milli>(t2 - t1).count());
  } else {
    const Clock::time_point t0 = Clock::now();
    for (int k = 1; k <= drawings; ++k) open(k);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    for (int s = 1; s <= drawings; ++s)
      if (!sheets::Doc(s).FileOpen) return 4;
    Report(result, ms, 0);
  }
  // The process ends here: what the windows would do at the shut-down is
  // not the run's.
  std::fflush(nullptr);
  _exit(0);
}

// ------------------------------------------------------------ the parent

QTemporaryDir* g_files = nullptr;

// The drawing files, written once: plan1.dxf .. plan4.dxf.
const QString& Files() {
  static QString path;
  if (g_files) return path;
  g_files = new QTemporaryDir;
  path = g_files->path();
  const std::string d = Drawing();
  for (int k = 1; k <= 4; ++k) {
    QFile f(path + QStringLiteral("/plan%1.dxf").arg(k));
    f.open(QIODevice::WriteOnly);
    f.write(d.data(), static_cast<qint64>(d.size()));
  }
  return path;
}

struct ChildResult {
  bool ok = false;
  double ms = 0, moreMs = 0, peakMb = 0, rssMb = 0;
  std::string why;
};

// One run of the program in a fresh process, with a home of its own.
ChildResult RunInChild(const std::string& mode, int capacity, int drawings) {
  ChildResult out;
  QTemporaryDir run;
  const QString home = run.path() + QStringLiteral("/home");
  for (const char* sub : {"/.config", "/.local/share", "/.cache", "/Documents"}) QDir().mkpath(home + sub);
  QDir().mkpath(run.path() + QStringLiteral("/run"));
  QFile::setPermissions(run.path() + QStringLiteral("/run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  for (int k = 1; k <= 4; ++k)
    QFile::copy(Files() + QStringLiteral("/plan%1.dxf").arg(k), run.path() + QStringLiteral("/plan%1.dxf").arg(k));
  const std::string task = mode + ' ' + std::to_string(capacity) + ' ' + std::to_string(drawings) + ' ' +
                           run.path().toStdString();
  std::vector<std::string> env;
  auto replaced = [](const std::string& v) {
    for (const char* name : {"HOME=", "XDG_CONFIG_HOME=", "XDG_DATA_HOME=", "XDG_CACHE_HOME=", "XDG_RUNTIME_DIR=",
                             "QT_QPA_PLATFORM=", "KORVAL2_STARTUP_BENCH_TASK="})
      if (v.rfind(name, 0) == 0) return true;
    return false;
  };
  for (char** e = environ; *e; ++e)
    if (!replaced(*e)) env.emplace_back(*e);
  const std::string h = home.toStdString();
  env.push_back("HOME=" + h);
  env.push_back("XDG_CONFIG_HOME=" + h + "/.config");
  env.push_back("XDG_DATA_HOME=" + h + "/.local/share");
  env.push_back("XDG_CACHE_HOME=" + h + "/.cache");
  env.push_back("XDG_RUNTIME_DIR=" + run.path().toStdString() + "/run");
  env.push_back("QT_QPA_PLATFORM=offscreen");
  env.push_back(std::string(kChildTask) + "=" + task);
  std::vector<char*> envp;
  for (std::string& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  char self[] = "/proc/self/exe";
  char* argv[] = {self, nullptr};
  // What the windows say of the offscreen platform is not the run's.
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, self, &quiet, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) {
    out.why = "the run could not be started";
    return out;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    out.why = "the run ended with status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return out;
  }
  std::ifstream f((run.path() + QStringLiteral("/result.txt")).toStdString());
  if (!(f >> out.ms >> out.moreMs >> out.peakMb >> out.rssMb)) {
    out.why = "the run reported nothing";
    return out;
  }
  out.ok = true;
  return out;
}

void Measure(benchmark::State& state, const std::string& mode, int capacity, int drawings) {
  ChildResult last;
  for (auto _ : state) {
    last = RunInChild(mode, capacity, drawings);
    if (!last.ok) {
      state.SkipWithError(last.why.c_str());
      break;
    }
    state.SetIterationTime(last.ms / 1000);
  }
  if (mode == "run") state.counters["OpenPdfMs"] = last.moreMs;
  state.counters["PeakMB"] = last.peakMb;
  state.counters["RssMB"] = last.rssMb;
}

void BM_OpenDxfWritePdf10000(benchmark::State& state) {
  Measure(state, "run", static_cast<int>(state.range(0)), 1);
}
BENCHMARK(BM_OpenDxfWritePdf10000)
    ->Arg(20000)
    ->Arg(100000)
    ->Arg(500000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(benchreps::Repetitions(7));

void BM_OpenDrawings(benchmark::State& state) {
  Measure(state, "open", static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_OpenDrawings)
    ->ArgsProduct({{100000, 500000}, {0, 1, 4}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(benchreps::Repetitions(5));

}  // namespace

int main(int argc, char** argv) {
  if (const char* task = std::getenv(kChildTask)) return RunChild(task);
  // The repetitions of the cases are taken in turn, so that the medians
  // compared span the same seconds of a shared machine.
  benchturn::RunInTurn(argc, argv);
  benchmark::Shutdown();
  if (g_files) delete g_files;
  return 0;
}
