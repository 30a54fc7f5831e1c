// Random sequences of user steps through the real windows, checked after
// every step (tests/sequences/sequences.h). The suite plays a few fixed
// seeds; scripts/sequences.sh plays fresh ones for as long as it is asked,
// through the disabled test at the end, which also plays a list of steps
// again and shrinks a failing one.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "sequences/sequences.h"
#include "support/test_env.h"

namespace {

using seq::Failure;
using seq::Steps;

// A variable set to an empty string counts as not set, so exporting KORVAL2_SEQUENCES_NO_SHRINK
// with no value leaves the shrinking on. `otherwise` must not be null, as it becomes a
// std::string.
std::string Env(const char* name, const char* otherwise = "") {
  const char* v = std::getenv(name);
  return v && *v ? v : otherwise;
}

// The first running operation opens the parenthesis and later ones follow a comma, so check
// "focus", detail "lost" and operations a and b give "focus: lost (running: a, b)". With nothing
// running there is no parenthesis at all.
std::string Told(const Failure& f) {
  std::string running;
  for (const std::string& r : f.running) running += (running.empty() ? " (running: " : ", ") + r;
  return f.check + ": " + f.detail + (running.empty() ? "" : running + ")");
}

// A trial that gives up once the time is spent: shrinking then ends with
// what it has.
seq::Trial WithinSeconds(int seconds, seq::Trial trial) {
  // Shared because a std::function is copied as it is handed on, by Shrink among others, and the
  // copies have to measure the same time. The clock starts when the trial is made, not at its
  // first play.
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  return [clock, seconds, trial](const Steps& s) {
    // A failure with an empty check never equals the one being shrunk, so Shrink turns down each
    // further candidate without playing it and soon ends with its smallest failing list. The time
    // is looked at only before a play, so one already begun runs to its end, past the limit if
    // need be.
    if (clock->elapsed() > seconds * 1000LL) return Failure{};
    return trial ? trial(s) : seq::PlayList(s);
  };
}

// The list of steps as a replay file, the failure in its first lines.
std::string ReplayText(const Steps& steps, const Failure& f, const std::string& origin) {
  // The detail goes on one line, as the part after a line break would stand without the leading
  // "#" among the steps when the file is read again.
  std::string detail = f.detail;
  for (char& c : detail)
    if (c == '\n') c = ' ';
  return "# " + origin + "\n# " + f.check + ": " + detail + "\n" + seq::Write(steps);
}

// A few seeds of a hundred steps each; scripts/sequences.sh plays fresh
// ones. A failure is shrunk (for a while) and told as a list to play again.
TEST(Sequences, FixedSeedsPlayThroughTheWindowsWithoutFailure) {
  for (const uint64_t seed : {107u, 116u, 121u}) {
    SCOPED_TRACE(seed);
    Steps played;
    std::vector<std::pair<Failure, const seq::KnownFault*>> known;
    const Failure f = seq::PlayRandom(seed, 100, played, &known);
    for (const auto& [failure, k] : known)
      std::printf("seed %llu found item %s (%s): %s\n", static_cast<unsigned long long>(seed), k->item, k->what,
                  Told(failure).c_str());
    // `known` holds the failures the sequence went past, `f` only the one that stopped it. A
    // stopped sequence may still be a known fault, one without `goOn`, which is why Explained is
    // asked once more below.
    if (!f.Failed()) continue;
    if (const seq::KnownFault* k = seq::Explained(f, played)) {
      std::printf("seed %llu found item %s (%s): %s\n", static_cast<unsigned long long>(seed), k->item, k->what,
                  Told(f).c_str());
      continue;
    }
    // The empty trial makes the wrapper play candidates with PlayList in this process. ADD_FAILURE
    // does not leave the test, so the seeds after this one are still played.
    const Steps shrunk = seq::Shrink(played, f, WithinSeconds(120, {}));
    ADD_FAILURE() << Told(f) << "\nafter " << played.size() << " steps; shrunk, to play again with "
                  << "scripts/sequences.sh --replay FILE:\n"
                  << ReplayText(shrunk, f, "seed " + std::to_string(seed));
  }
}

// Lists of steps that fresh seeds once found failing, shrunk, each mended
// where the steps broke: played here they stay mended.
struct MendedList {
  const char* what;
  // One step a line, each ended by a line break, as seq::Read takes them; the lines of a replay
  // file below its "#" lines can be put here as they are.
  const char* steps;
};
// Each list is played in a Session of its own, so a list has to open whatever windows and tools it
// needs by its own steps and cannot lean on the entry before it.
const MendedList kMendedLists[] = {
    {"a table edit in one window takes the grid off the other windows' screens too",
     "bar NewFileButton\n"
     "table palette 2 1 ok\n"
     "drag 3 142 22 473 278 A\n"
     "undo-check\n"},
    {"a sheet read in one window with another grid kind shows it in the other windows too",
     "bar ToolButton43\n"
     "menu 1 NewItem\n"
     "tab 3 2\n"
     "rest\n"},
    {"a part made in the window of a closed drawing shows no tabs of that drawing's sheets to switch to",
     "close 1 y\n"
     "bar ToolButton55\n"
     "tab 1 2\n"
     "undo-check\n"},
    {"the line grid of a sheet scrolled past the window's top is drawn alike by a cell redraw and a full repaint",
     "bar ToolButton41\n"
     "scroll 1 v 1\n"
     "part 1 0 0\n"
     "rest\n"},
    {"a sheet tab clicked in one window while a table is edited in another puts the edit's selection back to its first cell on that window's screen too",
     "key Ctrl+N\n"
     "table palette 6 4 ok\n"
     "drag 3 286 124 295 15 A\n"
     "click 3 L 285 122 S\n"
     "tab 2 2\n"
     "rest\n"},
    {"a written text deselected by a click in another window gives back the grid under its characters' boxes",
     "key Ctrl+M\n"
     "click 1 L 354 171 -\n"
     "click 1 L 164 285 -\n"
     "type Uom\n"
     "key Return\n"
     "click 2 L 191 59 -\n"
     "rest\n"},
    {"a block region's band is erased in its own window when the tool is given up from another window",
     "menu 3 N98\n"
     "click 1 L 713 174 A\n"
     "click 2 L 253 369 -\n"
     "rest\n"},
    {"a block region's band is erased in its own window after a right click in another window",
     "menu 3 N97\n"
     "click 1 L 713 174 A\n"
     "rclick 2 253 369 K13\n"
     "rest\n"},
    {"hole points of the region tool, then the select tool", "tool SpeedButton38\nclick 1 L 618 224 -\nrest\n"},
    {"a part with a chord placed freely, saved and read back",
     "tool IndicateButton\nmove 2 108 48\npart 3 5 4\nclick 1 L 779 68 -\nsave-check\n"},
    {"a part placed freely (its boxes turned by 0 degrees), copied and pasted",
     "part 3 5 8\nclick 1 L 776 506 -\ncopy-paste 1 240 256\n"},
    {"a pasted horizontal auxiliary line saved and read back",
     "table menu 1 4 cancel\ntool SpeedButton50\ndrag 1 326 286 484 79 C\ncopy-paste 1 158 289\nsave-check\n"},
    {"a filled cloud of two vertices saved and read back",
     "tool SpeedButton34\nclick 2 L 216 36 -\nclick 2 L 69 75 S\nsave-check\n"},
    {"a menu command while a text box is written",
     "tool SpeedButton23\nclick 2 L 746 84 -\nclick 2 L 594 452 A\nmenu 4 N53\n"},
    {"a redo while a new table follows the mouse, saved and read back",
     "tool FreeLinehvSpeedButton\nclick 1 L 684 525 -\nclick 1 L 786 68 -\nkey Ctrl+Z\ntable palette 3 2 ok\n"
     "key Ctrl+Shift+Z\nsave-check\n"},
    {"a redo while a picked part follows the mouse, saved and read back",
     "tool FreeLinehvSpeedButton\nclick 1 L 684 525 -\nclick 1 L 786 68 -\nkey Ctrl+Z\npart 7 2 2\n"
     "key Ctrl+Shift+Z\nsave-check\n"},
    {"an angled series of auxiliary lines, saved and read back",
     "tool FreeLinehvSpeedButton\ntool SpeedButton70\nclick 1 L 261 311 -\ndrag 1 122 162 113 223 -\n"
     "click 1 L 568 255 -\nsave-check\n"},
    {"another window closed while a table's cell is edited",
     "table palette 6 4 ok\nclick 1 L 762 35 A\nclick 1 L 527 234 -\ndclick 1 L 762 35 -\n"
     "rclick 2 17 491 K33\nclose 2 y\n"},
    {"the main window's menus while a table's cell is edited",
     "table menu 5 3 ok\nclick 1 L 130 163 S\ndclick 1 L 366 268 -\nmenu 1 NewItem\n"},
    {"a circle taken by its body, its ghost already off the screen, given up at a rest: the cancel draws no ghost",
     "tool CircleSpeedButton\npress 1 L 403 214 -\nclick 2 L 341 364 C\ntool IndicateButton\npress 2 L 402 213 -\n"
     "click 2 L 169 468 -\ndclick 2 L 279 353 -\nundo-check\n"},
    {"an arrow key on the vertices of a point-list figure being drawn, then the figure finished, undone and redone",
     "tool SpeedButton46\ndrag 2 576 501 32 448 -\nclick 2 L 771 274 -\nkey Right\nundo-check\n"},
    {"a lightning arrester turned by a second placement, undone (its earth electrode stays where the turn carried it)",
     "part 2 3 5\nclick 2 L 66 232 -\nkey Up\nclick 2 L 470 95 -\nclick 2 L 453 120 S\nundo-check\n"},
    {"a placed part's detail panel left open while the main window's menus have the keyboard, at a rest",
     "part 2 0 1\ndclick 1 L 514 185 -\nmenu 2 SelectAll1\nrest\n"},
    {"a placed part's detail panel left open in another window at a rest",
     "part 1 0 5\nclick 1 L 656 56 -\ntab 2 1\nundo-check\n"},
    {"a click on the current sheet's tab while the text tool's line is typed",
     "tool FreeMojiSpeedButton\nclick 1 L 529 304 -\nclick 1 L 604 164 A\ntab 1 0\n"},
    {"a key typed after the other window closed while a table is edited (offscreen nothing turns to a window)",
     "two-clicks 2 CircleSpeedButton 146 271 348 331 menu 2 SelectAll1\ntable menu 6 5 ok\n"
     "drag 1 223 206 308 275 -\nclose 2 y\nkey Ctrl+Q\n"},
    {"a part picked in the parts box while Escape on a selected table begins its edit, at a rest",
     "table menu 1 3 ok\nclick 1 L 75 130 -\ntab 1 1\nclick 1 L 139 84 -\npart 5 6 6\ntab 1 0\n"
     "rclick 1 161 263 K13\nclick 1 L 482 50 S\nclick 1 L 163 334 -\nsave-check\n"},
    {"a placed part's group locked", "part 3 7 1\nclick 1 L 174 539 A\nbar ToolButton1\nclick 1 L 165 543 -\nmenu 4 N52\n"},
    {"a vertical line's end dragged past its other end, saved and read back",
     "tool FreeLinehvSpeedButton\nclick 2 L 338 221 -\nclick 2 L 56 432 -\nundo-check\ndclick 2 L 338 221 -\n"
     "click 2 L 56 221 -\nclick 2 L 289 336 C\nsave-check\n"},
    {"a picked line, then a Shift window selection that leaves it the only one selected: its marks stay",
     "tool FreeLineSpeedButton\ndrag 1 258 157 726 94 C\ndclick 1 L 426 461 -\npart 4 6 7\nclick 1 L 426 461 C\n"
     "drag 1 593 578 193 315 -\nclick 1 L 425 367 S\nrest\n"},
};

TEST(Sequences, ListsFoundFailingOncePlayWithoutFailure) {
  for (const MendedList& list : kMendedLists) {
    SCOPED_TRACE(list.what);
    const Failure f = seq::PlayList(seq::Read(list.steps));
    // `step` counts from 0 and the message from 1, so a failure after index 3 is told as step 4,
    // the fourth line of the list.
    EXPECT_FALSE(f.Failed()) << Told(f) << " at step " << f.step + 1;
  }
}

// ------------------------------------------------------- the script's entry

// The result of a play in this process, for the runner of a trial outside.
void WriteResult(const std::string& out, const Failure& f) {
  // The result is one record, "ok" or check, step and detail with tabs between. The detail comes
  // last because it is free text: ReadResult splits at the first two tabs only, so tabs and line
  // breaks in the detail come through. A check's name must hold no tab.
  QFile file(QString::fromStdString(out + "/result"));
  if (!file.open(QIODevice::WriteOnly)) return;
  const std::string line = f.Failed() ? f.check + "\t" + std::to_string(f.step) + "\t" + f.detail : std::string("ok");
  file.write(line.c_str());
}

Failure ReadResult(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {"crash", "no result", -1};
  const std::string line = f.readAll().toStdString();
  if (line == "ok") return {};
  // For "focus\t12\tlost" the tabs are at a = 5 and b = 8: the check is the 5 characters before a,
  // the step the 2 characters from 6 on, and the detail all from 9 on.
  const size_t a = line.find('\t'), b = line.find('\t', a + 1);
  return {line.substr(0, a), line.substr(b + 1), std::atoi(line.substr(a + 1, b - a - 1).c_str())};
}

// A list played by a process of its own (the shrinking of a crash): what
// crashes or ends the process with a sanitizer's report is found too.
seq::Trial OutsideTrial(const std::string& out) {
  return [out](const Steps& steps) {
    // Counts over all trials of this process, whichever call made them, so that each play gets a
    // folder of its own (trial1, trial2, ...) and cannot read the result of an earlier one.
    static int n = 0;
    const QString dir = QString::fromStdString(out) + QStringLiteral("/trial%1").arg(++n);
    QDir().mkpath(dir);
    QFile list(dir + "/steps");
    // A list that cannot be written counts as no failure, so Shrink drops the candidate and keeps
    // the longer list.
    if (!list.open(QIODevice::WriteOnly)) return Failure{};
    list.write(seq::Write(steps).c_str());
    // Closed before the child starts, so that the buffered steps are in the file when the child
    // reads it.
    list.close();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KORVAL2_SEQUENCES_REPLAY", dir + "/steps");
    env.insert("KORVAL2_SEQUENCES_OUT", dir);
    // The child notes each step here before playing it, so after a crash the last line is the step
    // that was being played. A file in the trial's folder also keeps the child from writing over
    // the progress file this process was given.
    env.insert("KORVAL2_SEQUENCES_PROGRESS", dir + "/progress");
    env.insert("KORVAL2_SEQUENCES_NO_SHRINK", "1");
    // The test looks at this variable before the replay one. Inherited, it would make the child
    // shrink the crash itself and start children of its own, without end.
    env.remove("KORVAL2_SEQUENCES_SHRINK_CRASH");
    p.setProcessEnvironment(env);
    // The hang message of the watchdog and sanitizer reports go to stderr; merged, they are in
    // what readAll gives below.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(),
            {"--gtest_also_run_disabled_tests", "--gtest_filter=Sequences.DISABLED_FromTheScript"});
    // 30 minutes for the whole list. A single step that hangs is ended much sooner by the child's
    // own watchdog, after 120 seconds unless the environment says otherwise.
    p.waitForFinished(30 * 60 * 1000);
    // The child's last words, without the platform's and the test runner's.
    QString said;
    for (const QString& line : QString::fromLocal8Bit(p.readAll()).split(QLatin1Char('\n')))
      if (!line.startsWith(QLatin1String("This plugin does not support")) && !line.startsWith(QLatin1Char('[')) &&
          !line.startsWith(QLatin1String("Note: Google Test")) &&
          !line.contains(QLatin1String("not accepted by receiving widget")) && !line.trimmed().isEmpty())
        said += line + QLatin1Char('\n');
    const std::string ending = p.exitStatus() == QProcess::CrashExit ? "the process crashed"
                                                                       : "the process ended with status " +
                                                                             std::to_string(p.exitCode());
    // Only the last 600 characters are kept, which bounds the detail however much the child
    // printed.
    const std::string output = ending + (said.isEmpty() ? "" : ": " + said.right(600).toStdString());
    // The number of noted steps less one is the index of the last step begun: 7 lines give 6. It
    // stays -1 when there is no progress file, and Shrink then does not cut the candidate at a
    // step.
    int reached = -1;
    QFile progress(dir + "/progress");
    if (progress.open(QIODevice::ReadOnly))
      reached = static_cast<int>(seq::Read(progress.readAll().toStdString()).size()) - 1;
    // The child writes its result only after PlayList has returned, so a missing file means that
    // it ended before or during the play.
    const bool resultWritten = QFile::exists(dir + "/result");
    Failure f = resultWritten ? ReadResult(dir + "/result") : Failure{"crash", output, reached};
    const bool clean = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    // A replay that finds a failure still ends with status 0, so the status says nothing about the
    // checks. An unclean end after "ok" came after the last step, as the session or the process
    // was taken down, and counts as a crash; a check's failure is kept as it is.
    if (resultWritten && !f.Failed() && !clean) f = {"crash", "after the steps " + output, reached};
    QDir(dir).removeRecursively();
    return f;
  };
}

void Print(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  // Flushed at once, as text still in the buffer would be lost if a later sequence aborts the
  // process.
  std::fflush(stdout);
}

void WriteFile(const std::string& path, const std::string& text) {
  // Opening for writing empties the file first, so "current" holds just the latest seed. A file
  // that cannot be opened is passed over in silence.
  QFile f(QString::fromStdString(path));
  if (f.open(QIODevice::WriteOnly)) f.write(text.c_str());
}

// Shrinks and reports a failure not known before; the replay file lands in
// the output folder.
void Report(const std::string& out, const std::string& name, const Steps& played, const Failure& f,
            const seq::Trial& trial, bool shrink) {
  // Without shrinking the whole played list is written. An empty `trial` makes Shrink play in this
  // process, which will do for a failed check but not for a crash; that needs OutsideTrial. The
  // failure told and written is the one first found, not that of the shrunk list's last play.
  const Steps shrunk = shrink ? seq::Shrink(played, f, trial) : played;
  const std::string file = out + "/" + name + ".steps";
  WriteFile(file, ReplayText(shrunk, f, name));
  Print("FAILURE " + name + ": " + Told(f) + "\n  " + std::to_string(shrunk.size()) + " steps (of " +
        std::to_string(played.size()) + "), to play again: scripts/sequences.sh --replay " + file + "\n");
  for (const seq::Step& s : shrunk) Print("    " + s.Line() + "\n");
}

// The entry of scripts/sequences.sh (see there); left out of the suite.
TEST(Sequences, DISABLED_FromTheScript) {
  const std::string out = Env("KORVAL2_SEQUENCES_OUT");
  ASSERT_FALSE(out.empty()) << "KORVAL2_SEQUENCES_OUT names the output folder";
  // Any value that is not empty turns the shrinking off, "0" too.
  const bool shrink = Env("KORVAL2_SEQUENCES_NO_SHRINK").empty();
  // Opened and closed for each line, so the lines of finished sequences are on disk if a later one
  // crashes the process.
  auto log = [&](const std::string& line) {
    QFile f(QString::fromStdString(out + "/log"));
    if (f.open(QIODevice::Append)) f.write((line + "\n").c_str());
  };

  if (const std::string crashed = Env("KORVAL2_SEQUENCES_SHRINK_CRASH"); !crashed.empty()) {
    // The steps a crashed run had played; its last one crashed.
    QFile f(QString::fromStdString(crashed));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const Steps played = seq::Read(f.readAll().toStdString());
    const seq::Trial outside = OutsideTrial(out);
    // Played in a child, as the list is expected to end its process. This first play shows whether
    // the crash comes again and gives the step at which Shrink cuts the list before it starts.
    const Failure again = outside(played);
    // Another check failing counts as not coming again too. The list is then kept whole, with its
    // last step named as the crashing one, since no trial could confirm a shorter list.
    if (again.check != "crash") {
      Print("the crash did not come again when the steps were played alone: " + Told(again) + "\n");
      Report(out, Env("KORVAL2_SEQUENCES_NAME", "crash"), played,
             Failure{"crash", "did not come again", static_cast<int>(played.size()) - 1}, outside, false);
      return;
    }
    Report(out, Env("KORVAL2_SEQUENCES_NAME", "crash"), played, again, outside, shrink);
    return;
  }

  if (const std::string replay = Env("KORVAL2_SEQUENCES_REPLAY"); !replay.empty()) {
    QFile f(QString::fromStdString(replay));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << replay;
    const Steps steps = seq::Read(f.readAll().toStdString());
    Steps played;
    const Failure found = seq::PlayList(steps, &played);
    // Written for success as well, and before any shrinking: OutsideTrial takes a missing result
    // for a crash.
    WriteResult(out, found);
    if (!found.Failed()) {
      Print("replay: " + std::to_string(steps.size()) + " steps, no failure\n");
      return;
    }
    // A known fault is only named here; the replay is still shrunk and reported if that is asked
    // for.
    if (const seq::KnownFault* k = seq::Explained(found, played))
      Print(std::string("replay found item ") + k->item + " (" + k->what + ")\n");
    if (shrink) Report(out, "replay", played, found, {}, true);
    else Print("replay: " + Told(found) + " at step " + std::to_string(found.step + 1) + "\n");
    return;
  }

  // Fresh sequences from the seed on, until the steps or the time are spent.
  const uint64_t seed = std::strtoull(Env("KORVAL2_SEQUENCES_SEED", "1").c_str(), nullptr, 10);
  // 0 means no limit of this kind. With both limits set the one reached first ends the loop; with
  // neither set no sequence is played.
  const long steps = std::atol(Env("KORVAL2_SEQUENCES_STEPS", "0").c_str());
  const long seconds = std::atol(Env("KORVAL2_SEQUENCES_SECONDS", "0").c_str());
  const int length = std::max(5, std::atoi(Env("KORVAL2_SEQUENCES_LENGTH", "60").c_str()));
  const bool shrinkKnown = !Env("KORVAL2_SEQUENCES_SHRINK_KNOWN").empty();
  QElapsedTimer clock;
  clock.start();
  long done = 0;
  for (uint64_t k = seed;; ++k) {
    if (steps > 0 && done >= steps) break;
    // Looked at between sequences only, so the last one and its shrinking may run past the time.
    if (seconds > 0 && clock.elapsed() >= seconds * 1000) break;
    if (steps <= 0 && seconds <= 0) break;
    // The last sequence is cut to the steps left: with 150 steps at a length of 60 the sequences
    // get 60, 60 and 30. It may so fall below the least length of 5.
    const int n = steps > 0 ? static_cast<int>(std::min<long>(length, steps - done)) : length;
    // The script reads the seed of a sequence that crashed the process here.
    WriteFile(out + "/current", std::to_string(k) + "\n");
    Steps played;
    std::vector<std::pair<Failure, const seq::KnownFault*>> went;
    const Failure f = seq::PlayRandom(k, n, played, &went);
    // Counts the steps played, not those planned: a sequence that fails at its 12th step adds 12,
    // and more seeds follow to use up the rest.
    done += static_cast<long>(played.size());
    const std::string name = "seed" + std::to_string(k);
    std::string also;
    for (const auto& [failure, item] : went) {
      also += std::string(" +") + item->item;
      Print(name + " found item " + item->item + " (" + item->what + "): " + Told(failure) + "\n");
    }
    if (!f.Failed()) {
      log(name + " " + std::to_string(played.size()) + " ok" + also);
      continue;
    }
    if (const seq::KnownFault* known = seq::Explained(f, played)) {
      log(name + " " + std::to_string(played.size()) + " known " + known->item + also);
      Print(name + " found item " + known->item + " (" + known->what + "): " + Told(f) + "\n");
      const Steps kept = shrinkKnown ? seq::Shrink(played, f) : played;
      // The item's name becomes part of the file name, so it has to be one the file system takes.
      WriteFile(out + "/known-" + known->item + "-" + name + ".steps", ReplayText(kept, f, name));
      continue;
    }
    // Logged before Report, whose shrinking plays candidates in this process and could end it. The
    // test itself does not fail for what it found; failures are told by the log, the printed text
    // and the replay files.
    log(name + " " + std::to_string(played.size()) + " failure " + f.check + also);
    Report(out, name, played, f, {}, shrink);
  }
  // Reached only when the loop ends by itself, so a "current" file left behind tells that the
  // process ended within the sequence it names.
  QFile::remove(QString::fromStdString(out + "/current"));
}

}  // namespace
