// The program's own threads: what a thread's work throws comes back to the
// thread that waits for it, or, for one nobody waits for, becomes a message
// on the GUI thread; the process goes on.
#include "platform/message_box.h"
#include "platform/worker.h"

#include <QCoreApplication>
#include <QString>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

struct Messages {
  Messages() {
    plat::SetMessageResponder([this](const plat::MessageRequest& r) {
      texts.push_back(r.text);
      return plat::MbAnswer::Ok;
    });
  }
  ~Messages() { plat::SetMessageResponder({}); }
  std::vector<QString> texts;
};

const QString kFailed = QString::fromUtf8("処理中にエラーが発生しました。");
const QString kNoMemory = QString::fromUtf8("メモリが足りないため処理を続けられません。");

TEST(Worker, WhatTheWorkThrowsComesBackToTheJoiningThread) {
  int result = 0;
  plat::Worker fine([&] { result = 7; });
  EXPECT_NO_THROW(fine.Join());
  EXPECT_EQ(result, 7);
  EXPECT_TRUE(fine.Finished());

  // The table cell a damaged workbook once asked for.
  plat::Worker failing([] { throw std::out_of_range("table cell"); });
  try {
    failing.Join();
    ADD_FAILURE() << "nothing came back";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "table cell");
  }
  EXPECT_NO_THROW(failing.Join()) << "handed back once";

  // A worker that is never joined by hand is joined when it goes, quietly.
  { plat::Worker dropped([] { throw std::runtime_error("dropped"); }); }
}

TEST(Worker, AFailureOfALoneThreadBecomesAMessageOnTheGuiThread) {
  Messages m;
  for (const bool memory : {false, true}) {
    m.texts.clear();
    plat::Worker w([memory] {
      if (memory) throw std::bad_alloc();
      throw std::logic_error("lost");
    });
    while (!w.Finished()) QCoreApplication::processEvents();
    w.Detach();
    EXPECT_TRUE(m.texts.empty()) << "shown by the GUI thread's event loop, not here";
    QCoreApplication::processEvents();
    ASSERT_EQ(m.texts.size(), 1u);
    EXPECT_EQ(m.texts[0], memory ? kNoMemory : kFailed);
  }
  // A thread that fails after it was let go.
  m.texts.clear();
  std::atomic<bool> go{false};
  {
    plat::Worker late([&] {
      while (!go) std::this_thread::yield();
      throw std::runtime_error("late");
    });
    late.Detach();
    go = true;
  }
  for (int k = 0; k < 1000 && m.texts.empty(); ++k) {
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_EQ(m.texts.size(), 1u);
  EXPECT_EQ(m.texts[0], kFailed);
}

}  // namespace
