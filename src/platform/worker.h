#pragma once
// The program's own threads. A thread that ends in an exception ends the
// process; a Worker keeps the exception instead and hands it to the thread
// that joins it, so that it becomes a message on the GUI thread and the
// drawings open there lose nothing.
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace plat {

class Worker {
 public:
  Worker() = default;
  // Starts body() on a thread of its own.
  template <typename Body>
  explicit Worker(Body&& body) : state_(std::make_shared<State>()) {
    thread_ = std::thread([state = state_, body = std::forward<Body>(body)]() mutable { Run(*state, body); });
  }
  Worker(Worker&&) noexcept = default;
  Worker& operator=(Worker&& other) noexcept;
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;
  // Joins a thread no one joined: what it threw is dropped here, since an
  // owner that unwinds for an exception of its own cannot take a second one.
  ~Worker();

  bool Joinable() const { return thread_.joinable(); }
  // The body has returned or thrown (the thread may still be ending).
  bool Finished() const { return state_ && state_->finished.load(); }
  // Waits for the thread; throws again here what the body threw.
  void Join();
  // Lets the thread run on alone: what it throws, then or before, is shown
  // on the GUI thread (ShowFailure) once the event loop gets to it.
  void Detach();

 private:
  struct State {
    std::mutex m;
    std::exception_ptr failure;
    bool detached = false;
    std::atomic<bool> finished{false};
  };
  template <typename Body>
  static void Run(State& s, Body& body) {
    try {
      body();
    } catch (...) {
      Failed(s, std::current_exception());
    }
    s.finished = true;
  }
  static void Failed(State& s, std::exception_ptr e);

  std::shared_ptr<State> state_;
  std::thread thread_;
};

// The message the user gets for a command that failed with an exception:
// want of memory, or any other failure (its text, in English, goes to the
// log). The document is left as it is.
void ShowFailure(std::exception_ptr failure);

}  // namespace plat
