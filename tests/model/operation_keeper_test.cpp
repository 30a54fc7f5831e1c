// The keeper's choice of what a command ends: by the command, by the
// window it acts on (a switch to a window ends what is bound to the
// others), each window's own instance of an operation that runs in several,
// what holds typed text before what follows the pointer whatever the order
// of registration, and an operation that another's end step ended is not
// ended again.
#include "model/operation_keeper.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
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
  // One that is on while `on` is set, begun in `window`; its end step says
  // it ended (with the window it was given) and clears `on`.
  keeper::Operation& Add(const char* name, bool& on, int window, uint32_t endedBy) {
    keeper::Operation op;
    op.Name = name;
    op.On = [&on] { return on; };
    op.Window = [window] { return window; };
    op.End = [this, &on, name](Command, int w) {
      ended.push_back(std::string(name) + "@" + std::to_string(w));
      on = false;
    };
    op.EndedBy = endedBy;
    return Add(std::move(op));
  }
  void RegisterAll() {
    for (const keeper::Operation& op : ops) keeper::Register(op);
  }
  std::vector<std::string> names;
  std::deque<keeper::Operation> ops;  // references to them stay valid
  std::vector<std::string> ended;  // "name@window" in the order ended
};

TEST_F(Keeper, ACommandEndsWhatItEndsInTheWindowsItReaches) {
  // One operation bound to window 2, one in windows 1 and 3 at once, one
  // bound to no window, each ended by some commands.
  const uint32_t enders = Bit(Command::CloseWindow) | Bit(Command::WindowSwitch) | Bit(Command::NewFile);
  bool boundOn = true, looseOn = true;
  std::array<bool, 5> editorIn{false, true, false, true, false};
  Add("bound", boundOn, 2, enders).OnlyItsWindow = true;
  keeper::Operation editor;
  editor.Name = "editor";
  editor.RunsIn = [&](int w) { return w >= 1 && w <= 4 && editorIn[static_cast<size_t>(w)]; };
  editor.End = [&](Command, int w) {
    ended.push_back("editor@" + std::to_string(w));
    editorIn[static_cast<size_t>(w)] = false;
  };
  editor.EndedBy = enders;
  editor.OnlyItsWindow = true;
  editor.TakesKeys = true;
  Add(editor);
  Add("loose", looseOn, 0, Bit(Command::CloseWindow));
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
  for (const std::string& r : keeper::Running())
    for (const std::string& n : names) EXPECT_NE(r.rfind(n + "@", 0), 0u) << r;
}

TEST_F(Keeper, TypedTextIsStoredFirstAndAnOperationEndedByAnotherIsNotEndedAgain) {
  bool dragOn = true, editorOn = true, modeOn = true;
  // Registered in the wrong order: the mode first, the editor last.
  Add("mode", modeOn, 0, Bit(Command::Exit)).Order = keeper::Stage::Mode;
  keeper::Operation& drag = Add("drag", dragOn, 0, Bit(Command::Exit));
  drag.End = [&](Command, int) {
    // Its end step drops an editor it finds open: it must come after it.
    ended.push_back(editorOn ? "drag over an open editor" : "drag");
    dragOn = false;
    editorOn = false;
  };
  keeper::Operation& editor = Add("editor", editorOn, 0, Bit(Command::Exit));
  editor.Order = keeper::Stage::Typed;
  editor.End = [&](Command, int) {
    ended.push_back("editor");
    editorOn = false;
    dragOn = false;  // storing the text ends the drag it served
  };
  RegisterAll();

  // Up to the pointer stage only: the mode stays.
  EXPECT_EQ(keeper::End(Command::Exit, 0, keeper::Stage::Pointer), 1);
  EXPECT_EQ(ended, std::vector<std::string>{"editor"});
  EXPECT_TRUE(modeOn);
  ended.clear();
  EXPECT_EQ(keeper::End(Command::Exit), 1);
  EXPECT_EQ(ended, std::vector<std::string>{"mode@0"});
}

}  // namespace
