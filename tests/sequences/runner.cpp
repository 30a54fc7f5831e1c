// Playing lists of steps and random sequences in a fresh program, a
// watchdog for a step that never ends, and the shrinking of a failing list.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "sequences/sequences.h"

namespace seq {
namespace {

// A step that runs longer than the limit is a hang: it is told, and the
// process ends, so that the runner outside sees it as a crash.
class Watchdog {
 public:
  Watchdog() : limit_(Seconds()) {
    thread_ = std::thread([this] {
      while (!stop_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        if (busy_ && now - beat_ > limit_) {
          const std::lock_guard<std::mutex> hold(lock_);
          std::fprintf(stderr, "\nsequence step hangs (more than %lld s): %s\n",
                       static_cast<long long>(limit_ / 1000000000LL), step_.c_str());
          std::fflush(stderr);
          std::abort();
        }
      }
    });
  }
  ~Watchdog() {
    stop_ = true;
    thread_.join();
  }
  void Begin(const Step& s) {
    {
      const std::lock_guard<std::mutex> hold(lock_);
      step_ = s.Line();
    }
    beat_ = std::chrono::steady_clock::now().time_since_epoch().count();
    busy_ = true;
  }
  void End() { busy_ = false; }

 private:
  static long long Seconds() {
    const char* s = std::getenv("KORVAL2_SEQUENCES_HANG");
    const long long seconds = s && std::atoll(s) > 0 ? std::atoll(s) : 120;
    return seconds * 1000000000LL;
  }
  const long long limit_;
  std::atomic<bool> stop_{false}, busy_{false};
  std::atomic<long long> beat_{0};
  std::mutex lock_;
  std::string step_;
  std::thread thread_;
};

Watchdog& Dog() {
  static Watchdog dog;
  return dog;
}

// Where the script wants the steps written as they are played, so that a
// crash leaves the sequence that led to it.
void Note(const Step* s, bool fresh) {
  static const char* path = std::getenv("KORVAL2_SEQUENCES_PROGRESS");
  if (!path || !*path) return;
  std::FILE* f = std::fopen(path, fresh ? "w" : "a");
  if (!f) return;
  if (s) std::fprintf(f, "%s\n", s->Line().c_str());
  std::fclose(f);
}

Failure PlayOne(Session& session, const Step& s, int index) {
  Note(&s, false);
  // The script's handling of a crash is tried by making one here: the
  // process ends at the first step with this verb.
  static const char* crashAt = std::getenv("KORVAL2_SEQUENCES_CRASH_AT");
  if (crashAt && s.verb == crashAt) std::abort();
  Dog().Begin(s);
  Failure f = session.Play(s);
  Dog().End();
  if (f.Failed()) f.step = index;
  return f;
}

}  // namespace

Failure PlayList(const Steps& steps, Steps* played) {
  Note(nullptr, true);
  Session session;
  for (size_t i = 0; i < steps.size(); ++i) {
    if (played) played->push_back(steps[i]);
    if (Failure f = PlayOne(session, steps[i], static_cast<int>(i)); f.Failed()) return f;
  }
  return {};
}

Failure PlayRandom(uint64_t seed, int length, Steps& played, std::vector<std::pair<Failure, const KnownFault*>>* known) {
  Note(nullptr, true);
  Session session;
  std::mt19937_64 random(seed);
  for (int i = 0; i < length; ++i) {
    // Every so many steps the undo and the file checks come whatever the
    // draw; the last step is a rest point.
    Step s = session.Next(random);
    if (i == length - 1) s = Step{"rest", {}};
    else if (i % 50 == 49) s = Step{"save-check", {}};
    else if (i % 20 == 19) s = Step{"undo-check", {}};
    played.push_back(s);
    if (Failure f = PlayOne(session, s, i); f.Failed()) {
      const KnownFault* k = Explained(f, played);
      if (!k || !k->goOn) return f;
      if (known) known->push_back({f, k});
    }
  }
  return {};
}

Steps Shrink(const Steps& failing, const Failure& failure, const Trial& trial) {
  const Trial play = trial ? trial : [](const Steps& s) { return PlayList(s); };
  Steps current(failing.begin(), failing.begin() + std::min<size_t>(failing.size(), failure.step + 1));
  // A candidate fails the same way: the same check; it is cut after the
  // step that failed.
  auto same = [&](Steps& candidate) {
    const Failure f = play(candidate);
    if (f.check != failure.check) return false;
    if (f.step >= 0 && static_cast<size_t>(f.step) + 1 < candidate.size()) candidate.resize(f.step + 1);
    return true;
  };
  // Delta debugging: take out chunks, ever smaller, while the failure stays.
  size_t chunks = 2;
  while (current.size() >= 2) {
    const size_t n = current.size();
    chunks = std::min(chunks, n);
    const size_t size = (n + chunks - 1) / chunks;
    bool smaller = false;
    for (size_t start = 0; start < n && !smaller; start += size) {
      Steps candidate(current.begin(), current.begin() + start);
      candidate.insert(candidate.end(), current.begin() + std::min(n, start + size), current.end());
      if (candidate.empty()) continue;
      if (same(candidate)) {
        current = candidate;
        chunks = std::max<size_t>(chunks - 1, 2);
        smaller = true;
      }
    }
    if (!smaller) {
      if (chunks >= n) break;
      chunks = std::min(n, chunks * 2);
    }
  }
  return current;
}

const KnownFault* Explained(const Failure& failure, const Steps& played) {
  for (const KnownFault& k : KnownFaults())
    if (k.Explains(failure, played)) return &k;
  return nullptr;
}

}  // namespace seq
