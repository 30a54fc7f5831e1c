/*
 * Counts the process's number and time conversions that can follow the locale, and writes down the
 * tests during which the count grew. The wrappers at the end look at the format or the locale,
 * raise one shared counter where needed, and pass the call on unchanged. A gtest listener compares
 * that counter with marks taken at the start and end of suites and tests. RecordNumberText picks
 * the listener, one for a test run and another for a process that a running test started, so it
 * has to be called before the tests run.
 */
#include "support/number_probe.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <locale.h>
#include <string>
#include <unistd.h>

namespace testenv {
namespace {

// Atomic because wrapped calls can come from several threads, and initialised as a constant, so
// calls made by static initialisers before main are counted too.
std::atomic<long> calls{0};

// The C locale as glibc hands it out (one object for every newlocale of
// "C"): a call made with it, or while the thread uses it, reads and writes
// the point in every environment, and cannot come out differently there.
bool PinnedToC(locale_t l) {
  // Made once and kept, since the comparison is by pointer. Should newlocale fail, nothing passes
  // as pinned and the calls are counted.
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c != static_cast<locale_t>(nullptr) && l == c;
}

// With null, uselocale only reports. A thread that has set no locale of its own gets
// LC_GLOBAL_LOCALE, which is not the object above, so its calls count even while the global locale
// is "C".
bool ThreadPinnedToC() { return PinnedToC(uselocale(static_cast<locale_t>(nullptr))); }

void NoteAlways() { calls.fetch_add(1, std::memory_order_relaxed); }

// A call that takes the thread's locale.
void Note() {
  if (!ThreadPinnedToC()) NoteAlways();
}

// A printf or scanf format whose output or input follows the locale: a
// floating conversion, the digit-group flag or glibc's locale digits.
bool LocaleFormat(const char* f) {
  if (!f) return false;
  // "%-8.3lf" skips "-8.3", then "l", and returns true at "f". "%5d" stops at "d" and the scan
  // goes on, "%'d" is true at the quote, and "%%f" is plain text and gives false.
  for (const char* p = f; *p; ++p) {
    if (*p != '%') continue;
    ++p;
    if (*p == '%') continue;
    for (; *p && std::strchr("0123456789$-+ #*.'I", *p); ++p)
      if (*p == '\'' || *p == 'I') return true;
    while (*p && std::strchr("hlLqjzZt", *p)) ++p;
    // A format that ends inside a conversion, such as "50%", has to stop here: strchr also finds
    // the terminating zero and would report a floating conversion.
    if (!*p) break;
    if (std::strchr("fFeEgGaA", *p)) return true;
  }
  return false;
}

void NoteFormat(const char* f) {
  if (LocaleFormat(f)) Note();
}

// Each line opens the file anew, so a child process's line lands after the parent's and not over
// it. With replace, the file is left holding this one line. A file that cannot be opened is passed
// over silently.
void Append(const std::string& path, const std::string& line, bool replace = false) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (replace ? O_TRUNC : O_APPEND), 0600);
  if (fd < 0) return;
  const std::string text = line + "\n";
  for (size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
}

std::string FullName(const ::testing::TestInfo& t) {
  return std::string(t.test_suite_name()) + "." + t.name();
}

// The test the parent process is in, as "<pid> <name>", beside the record.
std::string NowFile(const std::string& record) { return record + ".now"; }

// The name of the parent's test when this process is a program the parent
// test started; empty otherwise.
std::string ParentsTest(const std::string& record) {
  const int fd = ::open(NowFile(record).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  std::string text;
  char buf[512];
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
  ::close(fd);
  const size_t space = text.find(' ');
  if (space == std::string::npos) return {};
  // "4711 Suite.Name" yields "Suite.Name" only if 4711 is this process's direct parent. A file
  // left by another run, or a shell standing in between, gives an empty name.
  if (std::atol(text.substr(0, space).c_str()) != static_cast<long>(::getppid())) return {};
  std::string name = text.substr(space + 1);
  while (!name.empty() && name.back() == '\n') name.pop_back();
  return name;
}

// mark_ holds the counter at the last boundary, so growth seen at the next one belongs to what ran
// in between. gtest runs the suite's set-up after OnTestSuiteStart and its tear-down before
// OnTestSuiteEnd, which is how both are caught.
class Recorder : public ::testing::EmptyTestEventListener {
 public:
  explicit Recorder(std::string record) : record_(std::move(record)) {}

  void OnTestSuiteStart(const ::testing::TestSuite&) override {
    suite_ = false;
    mark_ = calls.load();
  }
  void OnTestStart(const ::testing::TestInfo& t) override {
    // What ran before the suite's first test is its suite-wide set-up.
    if (calls.load() != mark_ && first_) suite_ = true;
    first_ = false;
    mark_ = calls.load();
    // Written before the test's body runs, so that a program started by the test can already read
    // it.
    Append(NowFile(record_), std::to_string(::getpid()) + " " + FullName(t), true);
  }
  void OnTestEnd(const ::testing::TestInfo& t) override {
    if (calls.load() != mark_) Append(record_, FullName(t));
    mark_ = calls.load();
  }
  void OnTestSuiteEnd(const ::testing::TestSuite& s) override {
    if (calls.load() != mark_) suite_ = true;
    // A test that OnTestEnd has already written is added again here, so a name can stand in the
    // record twice.
    if (suite_)
      for (int i = 0; i < s.total_test_count(); ++i)
        if (s.GetTestInfo(i)->should_run()) Append(record_, FullName(*s.GetTestInfo(i)));
    first_ = true;
  }
  void OnTestProgramEnd(const ::testing::UnitTest&) override { ::unlink(NowFile(record_).c_str()); }

 private:
  std::string record_;
  long mark_ = 0;
  bool suite_ = false;
  bool first_ = true;
};

// In a program that a test started: any call at all counts for that test.
class ChildRecorder : public ::testing::EmptyTestEventListener {
 public:
  ChildRecorder(std::string record, std::string parent) : record_(std::move(record)), parent_(std::move(parent)) {}
  void OnTestProgramEnd(const ::testing::UnitTest&) override {
    // No marks are needed: everything since the process began belongs to the parent's test, which
    // gets at most one line from here.
    if (calls.load() != 0) Append(record_, parent_);
  }

 private:
  std::string record_, parent_;
};

}  // namespace

void RecordNumberText() {
  const char* record = std::getenv("KORVAL2_NUMBER_TESTS");
  if (!record || !*record) return;
  ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
  const std::string parent = ParentsTest(record);
  // The listener list takes ownership of the object.
  if (!parent.empty()) listeners.Append(new ChildRecorder(record, parent));
  else listeners.Append(new Recorder(record));
}

long NumberTextCalls() { return calls.load(); }

}  // namespace testenv

// The calls, as the linker hands them here (--wrap, tests/CMakeLists.txt);
// each goes on to the real one.
extern "C" {

// With --wrap, the linker sends calls of a name to its __wrap_ form and resolves the __real_ form
// to the library's own function.
int __real_vsnprintf(char*, size_t, const char*, va_list);
int __real_vsprintf(char*, const char*, va_list);
int __real_vfprintf(FILE*, const char*, va_list);
int __real_vprintf(const char*, va_list);
int __real_vasprintf(char**, const char*, va_list);
int __real_vsscanf(const char*, const char*, va_list);
int __real___isoc99_vsscanf(const char*, const char*, va_list);
double __real_strtod(const char*, char**);
float __real_strtof(const char*, char**);
long double __real_strtold(const char*, char**);
double __real_strtod_l(const char*, char**, locale_t);
double __real_atof(const char*);
size_t __real_strftime(char*, size_t, const char*, const struct tm*);

int __wrap_vsnprintf(char* s, size_t n, const char* f, va_list a) {
  testenv::NoteFormat(f);
  return __real_vsnprintf(s, n, f, a);
}
// Variable arguments cannot be handed on to another "..." function, so the wrappers of this kind
// call the real va_list form. That bypasses the other wrapper, and the call is counted once.
int __wrap_snprintf(char* s, size_t n, const char* f, ...) {
  testenv::NoteFormat(f);
  va_list a;
  va_start(a, f);
  const int r = __real_vsnprintf(s, n, f, a);
  va_end(a);
  return r;
}
int __wrap_vsprintf(char* s, const char* f, va_list a) {
  testenv::NoteFormat(f);
  return __real_vsprintf(s, f, a);
}
int __wrap_sprintf(char* s, const char* f, ...) {
  testenv::NoteFormat(f);
  va_list a;
  va_start(a, f);
  const int r = __real_vsprintf(s, f, a);
  va_end(a);
  return r;
}
int __wrap_vfprintf(FILE* o, const char* f, va_list a) {
  testenv::NoteFormat(f);
  return __real_vfprintf(o, f, a);
}
int __wrap_fprintf(FILE* o, const char* f, ...) {
  testenv::NoteFormat(f);
  va_list a;
  va_start(a, f);
  const int r = __real_vfprintf(o, f, a);
  va_end(a);
  return r;
}
int __wrap_vprintf(const char* f, va_list a) {
  testenv::NoteFormat(f);
  return __real_vprintf(f, a);
}
int __wrap_printf(const char* f, ...) {
  testenv::NoteFormat(f);
  va_list a;
  va_start(a, f);
  const int r = __real_vprintf(f, a);
  va_end(a);
  return r;
}
int __wrap_vasprintf(char** s, const char* f, va_list a) {
  testenv::NoteFormat(f);
  return __real_vasprintf(s, f, a);
}
int __wrap_asprintf(char** s, const char* f, ...) {
  testenv::NoteFormat(f);
  va_list a;
  va_start(a, f);
  const int r = __real_vasprintf(s, f, a);
  va_end(a);
  return r;
}
int __wrap_vsscanf(const char* s, const char* f, va_list a) {
  testenv::NoteFormat(f);
  return __real_vsscanf(s, f, a);
}
int __wrap_sscanf(const char* s, const char* f, ...) {
  testenv::NoteFormat(f);
  va_list a;
  va_start(a, f);
  const int r = __real_vsscanf(s, f, a);
  va_end(a);
  return r;
}
int __wrap___isoc99_vsscanf(const char* s, const char* f, va_list a) {
  testenv::NoteFormat(f);
  return __real___isoc99_vsscanf(s, f, a);
}
int __wrap___isoc99_sscanf(const char* s, const char* f, ...) {
  testenv::NoteFormat(f);
  va_list a;
  va_start(a, f);
  const int r = __real___isoc99_vsscanf(s, f, a);
  va_end(a);
  return r;
}
double __wrap_strtod(const char* s, char** e) {
  testenv::Note();
  return __real_strtod(s, e);
}
float __wrap_strtof(const char* s, char** e) {
  testenv::Note();
  return __real_strtof(s, e);
}
long double __wrap_strtold(const char* s, char** e) {
  testenv::Note();
  return __real_strtold(s, e);
}
// The locale passed in decides here, not the thread's.
double __wrap_strtod_l(const char* s, char** e, locale_t l) {
  if (!testenv::PinnedToC(l)) testenv::NoteAlways();
  return __real_strtod_l(s, e, l);
}
double __wrap_atof(const char* s) {
  testenv::Note();
  return __real_atof(s);
}
// Counted whatever the format says, even for plain digits such as "%Y".
size_t __wrap_strftime(char* s, size_t n, const char* f, const struct tm* t) {
  testenv::Note();
  return __real_strftime(s, n, f, t);
}

}  // extern "C"
