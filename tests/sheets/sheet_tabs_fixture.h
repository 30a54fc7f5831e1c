/*
 * Gives each test a reinitialised model, four default documents with work folders of their own in
 * a scratch directory, and a responder that records message boxes and answers them without a user.
 * Open writes one work file per sheet and loads the current one, so a test can compare memory
 * (Mark) with disk (MarkInFile). Window builds the tab bar of a surface on first use, and Strip
 * and TabCentre go through it. Documents, tab state and stores are globals that outlive a test, so
 * SetUp must run its resets before Open or Window is called.
 */
#pragma once
// A document model with work folders and sheet windows reduced to their tab
// bars, for the sheet tab tests. Each sheet carries a mark (the part number
// of one block cell), so a test sees which sheet is in memory and which one
// a work file holds.
#include <QDir>
#include <QFrame>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/app_state.h"
#include "app/window/start_state.h"
#include "model/block_grid.h"
#include "files/file_state.h"
#include "files/sheet_file.h"
#include "files/sheet_names.h"
#include "model/element_store.h"
#include "model/group_table.h"
#include "model/text_table.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/sjis.h"
#include "platform/special_folders.h"
#include "platform/text_file.h"
#include "model/sheet_reset.h"
#include "sheets/sheet_tabs.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "support/test_env.h"

class SheetTabsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::UseVirtualPrinter(true);
    freedata::AllocateStore(100000);
    freedata::AllocateGroupTable();
    undo::AllocateUndoStore(100000);
    app::InitialModelState();
    scratch = testenv::ScratchDir(
        QString::fromStdString(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    app::App.UndoWorkFolder = scratch + QStringLiteral("/undo");
    plat::MakeFolder(app::App.UndoWorkFolder);
    // Surfaces count from 1 to 4; slot 0 of the folder array stays untouched.
    for (int s = 1; s <= 4; ++s) {
      sheets::Doc(s) = sheets::SurfaceDocument{};
      app::App.SurfaceWorkFolder[static_cast<size_t>(s)] = scratch + QStringLiteral("/work%1").arg(s);
      plat::MakeFolder(app::App.SurfaceWorkFolder[static_cast<size_t>(s)]);
    }
    sheets::Tabs = sheets::SheetTabsState{};
    // Queued answers are used up from the front, one per box. With the queue empty a YesNo box
    // gets Yes and the others Ok. The lambda captures the fixture, so TearDown has to replace it
    // before the fixture dies.
    plat::SetMessageResponder([this](const plat::MessageRequest& r) {
      messages.push_back(r);
      if (!answers.empty()) {
        const plat::MbAnswer a = answers.front();
        answers.erase(answers.begin());
        return a;
      }
      return r.buttons == plat::MbButtons::YesNo ? plat::MbAnswer::Yes : plat::MbAnswer::Ok;
    });
  }
  void TearDown() override {
    for (auto& h : hosts) h.reset();
    plat::SetMessageResponder({});
  }

  // The marked cell of the sheet in memory of surface s.
  static int Mark(int s) { return block::BlockGrid().Cell(s, 0, 5, 5).Part; }
  // Changes memory alone; the work file keeps its old mark until something stores the sheet. The
  // cast limits marks to 0 to 65535.
  static void SetMark(int s, int v) { block::BlockGrid().Cell(s, 0, 5, 5).Part = static_cast<uint16_t>(v); }

  // Opens a drawing in window w whose sheets are marked 1, 2, 3, ... and
  // loads the current one.
  void Open(int w, const std::vector<std::string>& names, int current = 0,
            const std::string& title = "drawing") {
    sheets::SurfaceDocument& d = sheets::Doc(w);
    d.FileOpen = true;
    d.Title = title;
    d.FileName = sjis::FromUtf8((scratch + QStringLiteral("/") + QString::fromStdString(title) + ".kv2").toStdString());
    d.SheetTabs = names;
    d.SheetCount = static_cast<int>(names.size());
    // One surface serves to write all the files: it is reset, marked and stored once per name.
    // With {"A", "B"} the file of A holds 1 and that of B holds 2.
    for (size_t k = 0; k < names.size(); ++k) {
      sheets::ResetSheetState(w);
      SetMark(w, static_cast<int>(k) + 1);
      d.SheetTabIndex = static_cast<int>(k);
      // The mode is global, so it is on just for the call; left on, it would reach later file
      // calls.
      files::Files.SheetFileMode = true;
      EXPECT_TRUE(files::WriteSheetFile(w, files::SheetFilePath(w, names[k])));
      files::Files.SheetFileMode = false;
    }
    d.SheetTabIndex = current;
    if (!names.empty()) {
      sheets::ResetSheetState(w);
      files::Files.SheetFileMode = true;
      EXPECT_TRUE(files::ReadSheetFile(files::SheetFilePath(w, names[static_cast<size_t>(current)]), w));
      files::Files.SheetFileMode = false;
    }
    // Done last, so that Modified and the undo history show what the test itself does.
    d.Modified = false;
    undo::ResetUndoHistory();
  }

  // The mark a work file holds, read through surface `spare`.
  static int MarkInFile(const QString& path, int spare = 4) {
    // This overwrites the spare surface, so it must not be one whose content the test still needs.
    sheets::ResetSheetState(spare);
    files::Files.SheetFileMode = true;
    const bool ok = files::ReadSheetFile(path, spare);
    files::Files.SheetFileMode = false;
    // A failed read gives -1, which no mark set by SetMark can be.
    return ok ? Mark(spare) : -1;
  }
  static std::string FirstLine(const QString& path) {
    std::vector<std::string> lines;
    textfile::ReadLines(path, lines);
    return lines.empty() ? std::string() : lines[0];
  }
  static QString WorkFile(int w, const std::string& name) { return files::SheetFilePath(w, name); }
  static std::vector<std::string> TabsOf(int w) { return sheets::Doc(w).SheetTabs; }

  // A sheet window reduced to its tab bar: a bottom panel 20 pixels high.
  struct Host {
    std::unique_ptr<QWidget> window;
    QFrame* panelB = nullptr;
    sheets::SheetTabBar* bar = nullptr;
  };
  // The width counts on the first call for w alone; later calls return the existing bar. A test
  // wanting a narrow strip must call this before Strip or TabCentre.
  sheets::SheetTabBar* Window(int w, int tabAreaWidth = 300) {
    auto& h = hosts[static_cast<size_t>(w)];
    if (!h) {
      h = std::make_unique<Host>();
      h->window = std::make_unique<QWidget>();
      h->window->resize(700, 400);
      h->panelB = new QFrame(h->window.get());
      h->panelB->setObjectName(QStringLiteral("PanelB"));
      h->panelB->setGeometry(0, 380, 700, 20);
      sheets::Tabs.TabAreaWidth[w] = tabAreaWidth;
      h->bar = new sheets::SheetTabBar(w, h->window.get(), h->panelB);
      h->bar->PlaceInBar(0, 20);
      h->window->show();
    }
    return h->bar;
  }
  sheets::SheetTabControl* Strip(int w) { return Window(w)->TabControl1; }
  QPoint TabCentre(int w, int i) { return Strip(w)->TabRect(i).center(); }

  // Searches everything recorded since SetUp or the last messages.clear().
  bool Said(const QString& part) const {
    for (const auto& m : messages)
      if (m.text.contains(part)) return true;
    return false;
  }

  QString scratch;
  std::vector<plat::MessageRequest> messages;
  std::vector<plat::MbAnswer> answers;
  std::array<std::unique_ptr<Host>, 5> hosts;
};
