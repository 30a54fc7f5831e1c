#pragma once
// The parts library as data: the drawings of the parts-box pages written in
// a small item language (see data/ITEM_LANGUAGE.md), parsed once into a
// compact list of primitive calls, and the interpreter that issues those
// calls on a target. Drawings written in C++ (loops, trigonometry,
// parameters) share the same number table.
#include "parts/part_draw.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace parts {

struct LibraryError {
  std::string file;
  int line = 0;
  std::string message;
  std::string Text() const;  // "file:line: message"
};

class PartLibrary {
 public:
  struct Drawing {
    std::string name;  // CP932
    bool named = false;
    uint32_t firstItem = 0, itemCount = 0;
    int number = 0;    // the first number given in its header
    uint32_t file = 0;
    int line = 0;
  };

  PartLibrary();

  // Parses one data file (UTF-8 text). Errors are collected with file and
  // line; a part with an error is left out. Returns true when the file had
  // no error.
  bool AddFile(std::string_view fileName, std::string_view text);
  // A drawing written in C++ for `number`.
  bool AddCode(int number, CodeDrawing drawing);
  // Resolves aliases and "use" items; reports unknown targets, cycles and
  // numbers given twice. Returns true when no error was found at all.
  bool Finish();

  const std::vector<LibraryError>& Errors() const { return errors_; }
  bool Finished() const { return finished_; }

  // Draws `number` if it has a drawing (sets the name first); false if not.
  bool Draw(int number, OutputTarget target) const;
  bool Has(int number) const;
  const Drawing* Find(int number) const;
  CodeDrawing FindCode(int number) const;
  // Every number that reaches a drawing, ascending.
  std::vector<int> Numbers() const;
  // Numbers that reach a drawing within [from, to].
  int CountIn(int from, int to) const;

  // Implementation types, public for the parser and interpreter in the .cpp.
  enum class Op : uint8_t;
  enum class LineFrom : uint8_t { Main, Sub, Const, None };
  struct Item {
    Op op{};
    LineFrom lineFrom = LineFrom::Main;
    uint8_t argc = 0;
    bool hasExpr = false;
    int32_t lineValue = 0;
    uint32_t args = 0;  // offset into the argument pool (after the mask word of hasExpr)
    uint32_t aux = 0;   // sub-drawing index, text index or "use" target
  };

 private:
  friend struct LibraryParser;
  friend struct LibraryRunner;

  struct Entry {
    int32_t drawing = -1;  // index into drawings_
    CodeDrawing code = nullptr;
    int aliasOf = -1;      // until Finish: an alias of that number
    uint32_t file = 0;
    int line = 0;
  };

  void Error(uint32_t file, int line, std::string message);
  void Run(const Drawing& d, OutputTarget target, int depth) const;
  // The value of the expression at offset; details: DetailSize gives its argument.
  int32_t Eval(uint32_t offset, bool details) const;

  std::vector<std::string> files_;
  std::vector<Drawing> drawings_;
  std::vector<Item> items_;
  std::vector<int32_t> args_;
  std::vector<int32_t> exprs_;
  std::vector<std::string> texts_;
  std::vector<int> useTargets_;  // "use" items: the number, until resolved
  std::vector<Entry> table_;     // 0 .. kLastPartNumber
  std::vector<LibraryError> errors_;
  uint32_t resolvedItems_ = 0;  // items whose "use" is resolved
  bool finished_ = false;
};

// The program's library (code_drawings.cpp): the data files compiled into
// the program, parsed on first use, with the C++ drawings registered.
// Errors (which the test of the data files keeps at none) are printed once
// to stderr.
PartLibrary& Library();

// Called once when Library() is built: registers the drawings written in
// C++ (code_drawings.cpp).
void RegisterBuiltInCodeDrawings(PartLibrary& library);

// The names of the data files in the program's resources.
std::vector<std::string> LibraryResourceFiles();

}  // namespace parts
