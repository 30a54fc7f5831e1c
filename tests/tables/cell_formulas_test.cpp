// Cell formulas: reference expansion, SUM lists, the interpreter and the
// recalculation of dependent cells.
#include "model/table_model.h"
#include "model/table_state.h"
#include "support/test_env.h"
#include "tables/cell_formulas.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tables::EvalCellFormula;

// A 5-column, 12-row table: A1 3, A2 4, B1 10, B2 -2, C3 0.5, D1 "x",
// E1 empty with the formula A1*2, A10 100.
tables::Table Sample() {
  tables::Table t;
  t.Resize(12, 5);
  auto set = [&](int c, int r, const char* text) { t.Cell(c, r).CellText = text; };
  set(0, 0, "3");
  set(0, 1, "4");
  set(1, 0, "10");
  set(1, 1, "-2");
  set(2, 2, "0.5");
  set(3, 0, "x");
  t.Cell(4, 0).CellFormula = "A1*2";
  set(0, 9, "100");
  return t;
}

struct Case {
  const char* formula;
  const char* shown;
};

TEST(CellFormulas, ExpandsReferencesSumsAndEvaluates) {
  const tables::Table t = Sample();
  const Case cases[] = {
      {"A1+A2", "7"},
      {"a1+a2", "7"},                  // upper-cased first
      {"A1+A10", "103"},               // A1 does not touch A10
      {"A1*A1-A1", "6"},               // every occurrence of one reference
      {"E1+1", "7"},                   // empty text, formula inlined
      {"C4+1", "1"},                   // empty cell counts 0
      {"SUM(A1:B2,C3)", "15.5"},       // 3+10+4-2 + 0.5
      {"SUM(C4:D5)", "0"},             // all empty
      {"SUM(A1:A3)+SUM(B1:B2)", "15"}, // each SUM its own list
      {"SUM(B2:A1)", "0"},             // corners reversed add nothing
      {"PAI*2", "6.28318530717959"},
      {"ROUND(C3*A1,0)", "2"},         // 1.5 halves to even
      {"ROUND(PAI,2)", "3.14"},
      {"ABS(B2)+SGN(B2)", "1"},
      {"INT(-2.5)&\"/\"&FIX(-2.5)", "-3/-2"},
      {"SQR(A2)", "2"},
      {"HEX(255)&OCT(8)", "FF10"},
      {"-2^2", "-4"},
      {"2^-1", "0.5"},
      {"2^3^2", "64"},
      {"7\\2+1", "4"},
      {"A1>A2", "False"},
      {"1/3", "0.333333333333333"},
      {"10^15", "1E+15"},
      {"0.1+0.2", "0.3"},
      // CP932 two-byte characters whose trail bytes are 'A' and 'a': not a
      // reference, not upper-cased.
      {"\"\x83\x41" "1\x83\x61\"&A1", "\x83\x41" "1\x83\x61" "3"},
      {"1+A", "ERROR"},               // last capital left to the interpreter: unknown name
  };
  for (const Case& c : cases) EXPECT_EQ(EvalCellFormula(t, c.formula), c.shown) << c.formula;
  // The same on a German desktop, where the C library's numbers have a comma.
  testenv::DecimalCommaLocale comma;
  if (!comma.Held()) GTEST_SKIP() << "no decimal-comma locale on this machine";
  for (const Case& c : cases) EXPECT_EQ(EvalCellFormula(t, c.formula), c.shown) << c.formula << " (decimal comma)";
}

TEST(CellFormulas, FailuresShowError) {
  tables::Table t = Sample();
  // A chain of eleven distinct references needs eleven passes.
  std::string eleven = "A1";
  for (int r = 2; r <= 11; ++r) eleven += "+A" + std::to_string(r);
  std::string deep(300, '(');
  deep += "1" + std::string(300, ')');
  const std::string huge(tables::kMaxFormulaText + 1, '1');
  const std::string cases[] = {
      "ABC1",         // third letter
      "A+1",          // letters without digits
      "A1/0",         // division by zero
      "7\\(A1-3)",    // integer division by zero
      "LOG(0)", "SQR(-1)", "(-8)^0.5",
      "EXP(1000)",    // overflow
      "10^400",
      "F1",           // past the last column
      "A13",          // past the last row
      "A0",
      "A1000",        // a fourth digit never matches whole
      "SUM(A1:A13)",  // range outside the table
      "SUM",          // SUM without "("
      "SUM A1",
      "D1+1",         // a text that is no number
      "1+",
      "(1",
      "COS(1,2)",
      eleven, deep, huge,
  };
  for (const std::string& f : cases) EXPECT_EQ(EvalCellFormula(t, f), "ERROR") << f.substr(0, 40);
  // Inlined formulas that keep naming each other end after ten passes.
  t.Cell(2, 3).CellFormula = "C5";
  t.Cell(2, 4).CellFormula = "C4";
  EXPECT_EQ(EvalCellFormula(t, "C4"), "ERROR");
  // Ten distinct references still evaluate.
  std::string ten = "A1";
  for (int r = 2; r <= 10; ++r) ten += "+A" + std::to_string(r);
  EXPECT_EQ(EvalCellFormula(t, ten), "107");
}

TEST(CellFormulas, ParseCellRefReadsTheFirstReference) {
  struct P {
    const char* text;
    bool ok;
    int column, row;
  };
  const P cases[] = {{"A1", true, 1, 1},   {"+IV999", true, 256, 999}, {"AB12+C3", true, 28, 12},
                     {"ABC1", false, 7, 7}, {"A+1", false, 7, 7},       {"12", true, 7, 7},
                     {"1+A", true, 7, 7}};
  for (const P& p : cases) {
    int c = 7, r = 7;
    EXPECT_EQ(tables::ParseCellRef(p.text, c, r), p.ok) << p.text;
    EXPECT_EQ(c, p.column) << p.text;
    EXPECT_EQ(r, p.row) << p.text;
  }
}

TEST(CellFormulas, RecalcUpdatesCellsNamingTheChangedCell) {
  tables::TableModel = tables::TableArrays{};
  tables::Table& t = tables::TableModel.Ensure(0);
  t = Sample();
  tables::Tables.CurrentTable = 0;
  t.Cell(1, 5).CellFormula = "A1+1";      // B6 names A1
  t.Cell(2, 5).CellFormula = "B6*10";     // C6 depends on A1 only through B6
  t.Cell(3, 5).CellFormula = "A10";       // D6: "A1" is a substring, evaluated again
  t.Cell(1, 5).CellText = "old";
  t.Cell(0, 0).CellText = "5";
  tables::RecalcCellRefs(0, 0, false);
  EXPECT_EQ(t.Cell(1, 5).CellText, "6");
  EXPECT_EQ(t.Cell(2, 5).CellText, "");
  EXPECT_EQ(t.Cell(3, 5).CellText, "100");
  EXPECT_EQ(t.Cell(1, 5).CellFormula, "A1+1");  // the formula stays
  // Formula entry: every formula cell, later ones seeing earlier results.
  tables::RecalcCellRefs(0, 0, true);
  EXPECT_EQ(t.Cell(2, 5).CellText, "60");
  tables::TableModel = tables::TableArrays{};
  tables::Tables.CurrentTable = -1;
}

}  // namespace
