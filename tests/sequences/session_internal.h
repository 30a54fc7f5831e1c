#pragma once
// The session's parts shared by its step player (session.cpp) and its
// checks (checks.cpp).
#include <QPoint>
#include <QString>
#include <QTimer>

#include <array>
#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "model/block_grid.h"
#include "model/element_record.h"
#include "model/table_model.h"
#include "sequences/sequences.h"

class QWidget;

namespace sheets {
class TActForm;
}

namespace seq {

// One element row as the drawing holds it, with what it names outside the
// store (a paragraph's text, a table's cells) in place of the index.
struct Row {
  int index = 0;
  freedata::FreeDataElement element;
  std::string text;
  std::optional<tables::Table> table;
  bool operator==(const Row& o) const {
    return element == o.element && text == o.text && table == o.table;
  }
};

// The drawing of one surface: its live rows, block cells and block text.
struct Picture {
  bool open = false;
  std::vector<Row> rows;
  std::vector<block::BlockCell> cells;
  std::vector<char> blockText;
  bool operator==(const Picture& o) const {
    return open == o.open && rows == o.rows && cells == o.cells && blockText == o.blockText;
  }
};

// What makes two pictures differ: the first difference, told.
std::string Difference(const Picture& was, const Picture& now);

// How selection and other passing states are left out of a picture: an
// undo gives back the drawing, not the selection; a file keeps no lock
// either.
enum class Keep { Locks, Nothing };
Picture TakePicture(int surface, Keep keep);
using Pictures = std::array<Picture, 5>;  // surfaces 1..4
Pictures TakePictures();

// The model's invariants over every surface; empty when they hold.
std::string BrokenInvariant();
// An in-place editor shown with its caret that has not the keyboard; empty
// when there is none.
std::string EditorWithoutKeyboard();

// The operations the program holds now, as the tester reads them from its
// state ("figure@1"); the modes a user leaves by their own way (a table
// edit, part making, the print range) are marked as such.
struct Seen {
  std::string name;
  int window = 0;
  bool mode = false;
  std::string Text() const { return name + "@" + std::to_string(window); }
};
std::vector<Seen> SeenRunning();

// The sheet window of a surface when it shows a drawing, else null.
sheets::TActForm* ShownSheet(int surface);

struct Session::Impl {
  Impl();
  ~Impl();

  Failure Play(const Step& step);
  Step Next(std::mt19937_64& random);

  // --- the steps (session.cpp) ---
  // False with `why` when the step cannot be made as written (a window that
  // is not there); that is no failure of the program.
  bool Perform(const Step& step, Failure& found);
  void Activate(QWidget* top);
  void MoveTo(sheets::TActForm* w, QPoint to, Qt::MouseButtons held = Qt::NoButton);
  void Press(sheets::TActForm* w, Qt::MouseButton b, QPoint at, Qt::KeyboardModifiers mods, bool dbl = false);
  void Release(sheets::TActForm* w, Qt::MouseButton b, QPoint at, Qt::KeyboardModifiers mods);
  void Click(sheets::TActForm* w, Qt::MouseButton b, QPoint at, Qt::KeyboardModifiers mods = {});
  void Key(const std::string& spec);
  QWidget* KeyboardTarget() const;
  bool PickTool(const std::string& name);
  bool OpenMenu(int menu, const std::string& item, const std::string& close);
  void Settle();
  void Answer();

  // --- the checks that are steps of their own (checks.cpp) ---
  Failure Rest();
  std::string DiffersFromAFreshRepaint(int surface, sheets::TActForm* w);
  Failure UndoCheck();
  Failure SaveCheck();
  Failure TwoClicks(const Step& step);
  Failure CopyPaste(const Step& step);
  // After every step: warnings, invariants, the keyboard; and the run of
  // undoable steps kept up to date.
  Failure EveryStep(const Step& step, int undoTopBefore);

  // --- state ---
  std::array<QPoint, 5> pointer{};  // last pointer place per sheet window
  int held = 0;                     // the sheet window a held button was pressed in
  Qt::MouseButton heldButton = Qt::LeftButton;
  char answer = 'n';                // how the step answers questions: y, n, c (and OK boxes OK)
  // What a modal window that comes during the step is answered with.
  bool dialogOk = false;
  int tableRows = 3, tableColumns = 3;
  std::string popupItem;            // the item a menu that drops down is to take ("" Escape)
  int saved = 0;                    // files written by the save check
  QString scratch;                  // this session's folder
  QString openChoice;               // the file the open dialog is to choose
  QTimer answerer;                  // answers menus and modal windows
  bool answering = false;
  // The run of steps since the drawing last changed without an undo
  // record: its start, and the undo position there.
  Pictures runStart, lastPictures;
  int runTop = 1;
  bool x11 = false;
};

// The steps the generator may pick as the command between the two clicks of
// a figure (they keep the figure being drawn, or end it).
extern const char* const kBetweenClicks[];

}  // namespace seq
