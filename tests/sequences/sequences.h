#pragma once
// Random sequences of user steps played through the program's real windows
// (the main window, the palettes and the sheet windows, as its start-up
// makes them, with two drawings open at different scales), checked after
// every step. A sequence is a list of steps, one line each, that can be
// written to a file and played again; a failing one is shrunk to the
// fewest steps that still fail the same way.
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace seq {

// One user step: a verb and its words ("click 1 L 320 240 -").
struct Step {
  std::string verb;
  std::vector<std::string> args;
  std::string Line() const;
  // False for a line that holds no step (empty, a comment, unknown verb).
  static bool Parse(const std::string& line, Step& out);
};
using Steps = std::vector<Step>;

std::string Write(const Steps& steps);
Steps Read(const std::string& text);

// What a check found; an empty `check` is no failure.
struct Failure {
  Failure() = default;
  Failure(std::string c, std::string d, int at = -1) : check(std::move(c)), detail(std::move(d)), step(at) {}
  std::string check;   // the check's name: "invariant", "focus", "rest-screen", ...
  std::string detail;  // what it saw
  int step = -1;       // index of the step after which it was found
  // The operations the program held when it was found ("table-edit@2"),
  // as the tester sees them in its state.
  std::vector<std::string> running;
  int current = 0;  // the current surface then
  bool Failed() const { return !check.empty(); }
};

// The program started as its start-up does, and the steps played in it.
class Session {
 public:
  Session();
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Plays one step and runs the checks every step gets.
  Failure Play(const Step& step);
  // The next step a user might take now, drawn from `random`.
  Step Next(std::mt19937_64& random);

 private:
  struct Impl;
  Impl* impl_;
};

// A fault the program is known to have, that other work mends: a failure it
// explains is counted apart and does not fail a run.
struct KnownFault {
  const char* item;  // the item
  const char* what;
  std::function<bool(const Failure& failure, const Steps& played)> Explains;
  // The sequence goes on after it: the fault is in what a check compared,
  // and leaves the program as it was.
  bool goOn = false;
};
const std::vector<KnownFault>& KnownFaults();
// The known fault that explains a failure, or null.
const KnownFault* Explained(const Failure& failure, const Steps& played);

// Plays a list of steps in a freshly started program; stops at the first
// failure. `played` gets the steps up to and with the failing one.
Failure PlayList(const Steps& steps, Steps* played = nullptr);

// A sequence of `length` steps drawn from a generator seeded with `seed`,
// played as drawn; stops at the first failure, but for those of a known
// fault that lets it go on, which are added to `known` where given.
Failure PlayRandom(uint64_t seed, int length, Steps& played,
                   std::vector<std::pair<Failure, const KnownFault*>>* known = nullptr);

// The fewest steps of `failing` that still fail the check `failure` names,
// each candidate played by `fails` (PlayList in this process by default).
using Trial = std::function<Failure(const Steps&)>;
Steps Shrink(const Steps& failing, const Failure& failure, const Trial& fails = {});

}  // namespace seq
