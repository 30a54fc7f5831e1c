/*
 * Carries exceptions out of worker threads. Failed stores what the body threw in the shared State
 * or, once detached, posts it to the GUI thread; Join rethrows the stored exception and Detach
 * posts it. Both fields change under the state's mutex, so a failure that comes just as Detach
 * runs is handled by one side and not by both.
 */
#include "platform/worker.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QtGlobal>

#include <new>

#include "platform/message_box.h"

namespace plat {
namespace {

// Hands a failure of a thread no one waits for to the GUI thread.
void PostToGuiThread(std::exception_ptr e) {
  QCoreApplication* app = QCoreApplication::instance();
  // Without an application object there is no event loop to show a message, and the failure is
  // dropped.
  if (!app) return;
  QMetaObject::invokeMethod(app, [e] { ShowFailure(e); }, Qt::QueuedConnection);
}

}  // namespace

Worker& Worker::operator=(Worker&& other) noexcept {
  if (this != &other) {
    // Assigning over a joinable std::thread ends the process, so the old thread is waited for
    // first.
    if (thread_.joinable()) thread_.join();
    state_ = std::move(other.state_);
    thread_ = std::move(other.thread_);
  }
  return *this;
}

Worker::~Worker() {
  if (thread_.joinable()) thread_.join();
}

void Worker::Join() {
  if (thread_.joinable()) thread_.join();
  if (!state_) return;
  std::exception_ptr e;
  {
    const std::lock_guard<std::mutex> lock(state_->m);
    // Taking the exception out lets a second Join return quietly.
    e = std::exchange(state_->failure, nullptr);
  }
  if (e) std::rethrow_exception(e);
}

void Worker::Detach() {
  if (!thread_.joinable()) return;
  // The thread holds its own share of the state, which therefore outlives this Worker.
  thread_.detach();
  std::exception_ptr e;
  {
    const std::lock_guard<std::mutex> lock(state_->m);
    state_->detached = true;
    e = std::exchange(state_->failure, nullptr);
  }
  if (e) PostToGuiThread(e);
}

void Worker::Failed(State& s, std::exception_ptr e) {
  bool detached = false;
  {
    const std::lock_guard<std::mutex> lock(s.m);
    detached = s.detached;
    if (!detached && !s.failure) s.failure = e;
  }
  if (detached) PostToGuiThread(e);
}

void ShowFailure(std::exception_ptr failure) {
  if (!failure) return;
  try {
    std::rethrow_exception(failure);
  } catch (const std::bad_alloc&) {
    MessageBox(QStringLiteral("メモリが足りないため処理を続けられません。"), MbButtons::Ok, MbIcon::Warning);
  } catch (const std::exception& e) {
    // The library's text is English: it goes to the log, the user reads Japanese.
    if (*e.what()) qWarning("%s", e.what());
    MessageBox(QStringLiteral("処理中にエラーが発生しました。"), MbButtons::Ok, MbIcon::Warning);
  } catch (...) {
    MessageBox(QStringLiteral("処理中にエラーが発生しました。"), MbButtons::Ok, MbIcon::Warning);
  }
}

}  // namespace plat
