// The keeper's choice of what a command ends: by the command, by the
// window it acts on (a switch to a window ends what is bound to the
// others), each window's own instance of an operation that runs in several,
// what holds typed text before what follows the pointer whatever the order
// of registration, and an operation that another's end step ended is not
// ended again.
#include "model/operation_keeper.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using keeper::Bit;
using keeper::Command;

// Operations of the test only, taken out of the register at the end.
class Keeper : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const std::string& n : names) keeper::Unregister(n);
  }
  keeper::Operation& Add(keeper::Operation op) {
    names.push_back(op.Name);
    ops.push_back(std::move(op));
    return ops.back();
  }
  void RegisterAll() {
    for (const keeper::Operation& op : ops) keeper::Register(op);
  }
  std::vector<std::string> names;
  std::vector<keeper::Operation> ops;
  std::vector<std::string> ended;  // "name@window" in the order ended
};

TEST_F(Keeper, ACommandEndsWhatItEndsInTheWindowsItReaches) {
  // One operation bound to window 2, one in windows 1 and 3 at once, one
  // bound to no window, each ended by some commands.
  bool boundOn = true;
  std::array<bool, 5> editorIn{false, true, false, true, false};
  bool looseOn = true;
  keeper::Operation bound;
  bound.Name = "test-bound";
  bound.On = [&] { return boundOn; };
  bound.Window = [] { return 2; };
  bound.End = [&](Command, int w) {
    ended.push_back("bound@" + std::to_string(w));
    boundOn = false;
  };
  bound.EndedBy = Bit(Command::CloseWindow) | Bit(Command::WindowSwitch) | Bit(Command::NewFile);
  bound.OnlyItsWindow = true;
  Add(bound);
  keeper::Operation editor;
  editor.Name = "test-editor";
  editor.RunsIn = [&](int w) { return w >= 1 && w <= 4 && editorIn[static_cast<size_t>(w)]; };
  editor.On = [&] { return editorIn[1] || editorIn[2] || editorIn[3] || editorIn[4]; };
  editor.Window = [] { return 0; };
  editor.End = [&](Command, int w) {
    ended.push_back("editor@" + std::to_string(w));
    editorIn[static_cast<size_t>(w)] = false;
  };
  editor.EndedBy = Bit(Command::CloseWindow) | Bit(Command::WindowSwitch) | Bit(Command::NewFile);
  editor.OnlyItsWindow = true;
  editor.TakesKeys = true;
  Add(editor);
  keeper::Operation loose;
  loose.Name = "test-loose";
  loose.On = [&] { return looseOn; };
  loose.Window = [] { return 0; };
  loose.End = [&](Command, int w) {
    ended.push_back("loose@" + std::to_string(w));
    looseOn = false;
  };
  loose.EndedBy = Bit(Command::CloseWindow);
  Add(loose);
  RegisterAll();
  EXPECT_FALSE(keeper::AtRest());
  EXPECT_EQ(keeper::KeyboardWindow(), 1);

  struct Step {
    Command command;
    int window;
    std::vector<std::string> ends;
  };
  const Step steps[] = {
      // A menu ends none of them.
      {Command::MenuOpened, 1, {}},
      // A close of window 4 ends only what is loose.
      {Command::CloseWindow, 4, {"loose@4"}},
      // Turning to window 3 ends what is bound to 2 and the editor of 1,
      // not the editor of 3.
      {Command::WindowSwitch, 3, {"bound@3", "editor@1"}},
      // A close of window 1 finds nothing of 1 left.
      {Command::CloseWindow, 1, {}},
      // A command on all windows ends the editor of 3.
      {Command::NewFile, 0, {"editor@3"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(static_cast<int>(s.command));
    ended.clear();
    keeper::End(s.command, s.window);
    EXPECT_EQ(ended, s.ends);
  }
  EXPECT_EQ(keeper::KeyboardWindow(), 0);
  for (const std::string& r : keeper::Running()) EXPECT_EQ(r.rfind("test-", 0), std::string::npos) << r;
}

TEST_F(Keeper, TypedTextIsStoredFirstAndAnOperationEndedByAnotherIsNotEndedAgain) {
  bool dragOn = true, editorOn = true, modeOn = true;
  // Registered in the wrong order: the mode first, the editor last.
  keeper::Operation mode;
  mode.Name = "test-mode";
  mode.On = [&] { return modeOn; };
  mode.End = [&](Command, int) {
    ended.push_back("mode");
    modeOn = false;
  };
  mode.EndedBy = Bit(Command::Exit);
  mode.Order = keeper::Stage::Mode;
  Add(mode);
  keeper::Operation drag;
  drag.Name = "test-drag";
  drag.On = [&] { return dragOn; };
  drag.End = [&](Command, int) {
    // Its end step drops an editor it finds open: it must come after it.
    ended.push_back(editorOn ? "drag over an open editor" : "drag");
    dragOn = false;
    editorOn = false;
  };
  drag.EndedBy = Bit(Command::Exit);
  Add(drag);
  keeper::Operation editor;
  editor.Name = "test-editor2";
  editor.On = [&] { return editorOn; };
  editor.End = [&](Command, int) {
    ended.push_back("editor");
    editorOn = false;
    dragOn = false;  // storing the text ends the drag it served
  };
  editor.EndedBy = Bit(Command::Exit);
  editor.Order = keeper::Stage::Typed;
  Add(editor);
  RegisterAll();

  // Up to the pointer stage only: the mode stays.
  EXPECT_EQ(keeper::End(Command::Exit, 0, keeper::Stage::Pointer), 1);
  EXPECT_EQ(ended, std::vector<std::string>{"editor"});
  EXPECT_TRUE(modeOn);
  ended.clear();
  EXPECT_EQ(keeper::End(Command::Exit), 1);
  EXPECT_EQ(ended, std::vector<std::string>{"mode"});
}

}  // namespace
