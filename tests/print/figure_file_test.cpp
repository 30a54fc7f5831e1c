/*
 * Checks figure files mainly by writing the selected elements of window 1 and reading them back
 * into window 2, so that source and copy can be compared side by side in the same global stores.
 * Elements live in FreeDataStore, their strings in TextTable and their tables in TableModel, and a
 * figure carries what it needs of all three. Other checks look at raw bytes, damaged or failed
 * files, and the numbering of image files.
 */
#include "print_job_fixture.h"

#include "model/table_model.h"
#include "model/table_state.h"
#include "model/text_table.h"
#include "print/figures/figure_file.h"
#include "support/test_env.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

using namespace jobtest;

namespace {

class FigureFileTest : public PrintJobFixture {
 protected:
  // Appends a blank element to window s and fills it in; state 1 marks it selected, which is what
  // WriteFigureFile goes by. Callers keep the returned reference across further calls, so elements
  // must not move as the store fills.
  freedata::FreeDataElement& Add(int s, uint8_t kind, int x1, int y1, int x2, int y2, int8_t state = 1) {
    freedata::Store& st = freedata::FreeDataStore;
    const int i = st.ElementCount[static_cast<size_t>(s)]++;
    freedata::FreeDataElement& e = st.At(s, i);
    e = freedata::BlankElement();
    e.Kind = kind;
    e.X1 = x1;
    e.Y1 = y1;
    e.X2 = x2;
    e.Y2 = y2;
    e.State = state;
    e.WidthIndex = 2;
    return e;
  }
  QString dir = testenv::ScratchDir("figures");
};

TEST_F(FigureFileTest, OneLineGivesItsRecordAndTwoExtentPoints) {
  Add(1, 1, 1000, 2000, 4000, 5000).Color = 0x123456;
  const QString path = dir + "/line.kvd";
  ASSERT_TRUE(printfig::WriteFigureFile(1, path, nullptr));
  const std::string b = testenv::ReadBytes(path);
  // 28 bytes come before the records, then three records of 51 bytes (the line and two extent
  // points) and a closing zero byte: 182 in all.
  ASSERT_EQ(b.size(), 8u + 4 + 16 + 3 * 51 + 1);
  EXPECT_EQ(b.substr(0, 8), "KvdData_");
  EXPECT_EQ(b[12 + 16], '\x01');
  EXPECT_EQ(b.back(), '\0');
  EXPECT_TRUE(printfig::IsFigureFile(path));
  // Read back into window 2: the line and the two points at 300-multiples of the extent.
  printfig::FigureRead r;
  ASSERT_TRUE(printfig::ReadFigureElements(2, path, r, nullptr));
  ASSERT_EQ(r.last - r.first, 3);
  const freedata::FreeDataElement& e = freedata::FreeDataStore.At(2, r.first);
  EXPECT_EQ(e.Kind, 1);
  EXPECT_EQ(e.X2, 4000);
  EXPECT_EQ(e.Color, 0x123456);
  EXPECT_EQ(e.WidthIndex, 2);
  EXPECT_EQ(e.State, 1);
  const freedata::FreeDataElement& p2 = freedata::FreeDataStore.At(2, r.first + 2);
  EXPECT_EQ(p2.Kind, 5);
  // The far corner of the extent, 4000 and 5000, moves out to the next multiples of 300: 14 * 300
  // = 4200 and 17 * 300 = 5100.
  EXPECT_EQ(p2.X1, 4200);
  EXPECT_EQ(p2.Y1, 5100);
  EXPECT_EQ(p2.Color, 16777215);
}

TEST_F(FigureFileTest, StringLengthForms) {
  struct Case {
    // Lengths up to 254 take a single byte; from 255 on, a first byte of 255 is followed by two
    // more, which is why 65536 is refused below.
    size_t length, prefix;
  } cases[] = {{0, 1}, {254, 1}, {255, 3}, {65535, 3}};
  for (const Case& c : cases) {
    std::string out;
    ASSERT_TRUE(printfig::AppendFigureString(out, std::string(c.length, 'a')));
    EXPECT_EQ(out.size(), c.length + c.prefix) << c.length;
    if (c.prefix == 3) {
      EXPECT_EQ(static_cast<unsigned char>(out[0]), 255u);
    }
  }
  std::string out;
  EXPECT_FALSE(printfig::AppendFigureString(out, std::string(65536, 'a')));
  // The number is days * 100000 + seconds + the third argument: 1000000 + 3600 + 2. For the large
  // day count below, 2100000000 is taken off, so 2100100050 becomes 100050.
  EXPECT_EQ(printfig::ImageNumberAt(10, 3600, 2), 1003602);
  EXPECT_EQ(printfig::ImageNumberAt(21001, 50, 0), 21001LL * 100000 + 50 - 2100000000);
}

// What is written and what is not; the selection stays as it was.
TEST_F(FigureFileTest, WrittenElementsAndUnchangedSelection) {
  freedata::Texts& tt = freedata::TextTable;
  Add(1, 1, 100, 100, 200, 123456789);                 // bulge mark: kept
  Add(1, 1, 950000, 100, 200, 200);                    // beyond the limit
  Add(1, 1, -5, -5, -1, 100);                          // wholly left of the sheet
  freedata::FreeDataElement& t = Add(1, 51, 300, 300, 900, 500);
  t.Param1 = 7;
  t.Param3 = 704;
  tt.At(7, 1) = "abc";
  tt.Used(7, 1) = 1;
  // A region run of three, only its start selected.
  Add(1, 180, 0, 0, 10, 10).Param5 = 3;
  // Not selected, yet written: the start of the run has the length 3 in Param5 and takes the next
  // two along.
  Add(1, 181, 1, 1, 2, 2, 0);
  Add(1, 182, 0, 0, 0, 0, 0);
  // A chain whose third vertex lies beyond the limit: not written at all.
  Add(1, 6, 10, 10, 20, 20).Param1 = 1;
  Add(1, 6, 20, 20, 30, 30).Param1 = 2;
  Add(1, 6, 30, 30, 950000, 30).Param1 = 3;
  Add(1, 1, 5, 5, 6, 6, 0);                             // not selected
  const QString path = dir + "/mix.kvd";
  ASSERT_TRUE(printfig::WriteFigureFile(1, path, nullptr));
  // Indexes start at 1, so 6 and 7 are the 181 and 182 elements; being written must not leave them
  // selected.
  EXPECT_EQ(freedata::FreeDataStore.At(1, 6).State, 0);
  EXPECT_EQ(freedata::FreeDataStore.At(1, 7).State, 0);
  EXPECT_EQ(t.Param3, 704);
  printfig::FigureRead r;
  ASSERT_TRUE(printfig::ReadFigureElements(2, path, r, nullptr));
  std::vector<int> kinds;
  for (int i = r.first; i < r.last; ++i) kinds.push_back(freedata::FreeDataStore.At(2, i).Kind);
  EXPECT_EQ(kinds, (std::vector<int>{1, 51, 180, 181, 182, 5, 5}));
  EXPECT_EQ(freedata::FreeDataStore.At(2, r.first).Y2, 123456789);
  const freedata::FreeDataElement& text = freedata::FreeDataStore.At(2, r.first + 1);
  // The file gets 704 as 700, while the source element keeps its 704.
  EXPECT_EQ(text.Param3, 700);
  // The read assigns the text slot, which need not be 7 again, so the string is looked up through
  // Param1.
  ASSERT_GT(text.Param1, 0);
  EXPECT_EQ(tt.At(text.Param1, 2), "abc");
}

TEST_F(FigureFileTest, TableTravelsWithItsCellsAndNoExtentPoints) {
  tables::Table t;
  t.Resize(2, 3);
  t.ColumnEdges = {0, 100, 200, 300};
  t.RowEdges = {0, 50, 100};
  const int index = tables::Tables.NextTableIndex++;
  tables::TableModel.Ensure(index) = t;
  freedata::FreeDataElement& e = Add(1, 3, 0, 0, 300, 100);
  // Rows and columns packed into one number: 2 rows and 3 columns give 200003.
  e.Param1 = 2 * 100000 + 3;
  e.Param2 = index;
  e.Param4 = 10203;
  const QString path = dir + "/table.kvd";
  ASSERT_TRUE(printfig::WriteFigureFile(1, path, nullptr));
  printfig::FigureRead r;
  ASSERT_TRUE(printfig::ReadFigureElements(2, path, r, nullptr));
  ASSERT_EQ(r.last - r.first, 1);
  EXPECT_TRUE(r.hasTable);
  const freedata::FreeDataElement& got = freedata::FreeDataStore.At(2, r.first);
  // The copy has a table index of its own; with a shared one, a change to either table would show
  // in both.
  EXPECT_NE(got.Param2, index);
  ASSERT_TRUE(tables::TableModel.Valid(got.Param2));
  EXPECT_EQ(tables::TableModel.At(got.Param2), t);
}

// A damaged figure adds nothing: what was appended goes again, its text
// slots too; a failed write keeps the old figure.
TEST_F(FigureFileTest, DamagedOrFailedFilesLeaveThingsAsTheyWere) {
  freedata::FreeDataElement& t = Add(1, 51, 300, 300, 900, 500);
  t.Param1 = 3;
  freedata::TextTable.At(3, 1) = "x";
  freedata::TextTable.Used(3, 1) = 1;
  Add(1, 1, 0, 0, 10, 10);
  const QString path = dir + "/ok.kvd";
  ASSERT_TRUE(printfig::WriteFigureFile(1, path, nullptr));
  const std::string good = testenv::ReadBytes(path);
  const int before = freedata::FreeDataStore.ElementCount[2];
  // The first copy loses the closing zero and 29 of the last record's 51 bytes; the second breaks
  // off after 60 bytes and ends in one stray byte.
  for (const std::string& bad : {good.substr(0, good.size() - 30), good.substr(0, 60) + std::string(1, '\xC8')}) {
    testenv::WriteBytes(dir + "/bad.kvd", bad);
    printfig::FigureRead r;
    QString error;
    EXPECT_FALSE(printfig::ReadFigureElements(2, dir + "/bad.kvd", r, &error));
    EXPECT_EQ(freedata::FreeDataStore.ElementCount[2], before);
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(freedata::TextTable.Used(k, 2), 0) << k;
  }
  testenv::WriteBytes(dir + "/notfig.kvd", "hello world, not a figure at all");
  EXPECT_FALSE(printfig::IsFigureFile(dir + "/notfig.kvd"));
  // A text too long for the format: the older figure stays.
  freedata::TextTable.At(3, 1) = std::string(70000, 'a');
  QString error;
  EXPECT_FALSE(printfig::WriteFigureFile(1, path, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(testenv::ReadBytes(path), good);
}

// An image number whose BMP file is already in the folder moves on to a
// free one, so an older figure's image is never overwritten.
TEST_F(FigureFileTest, ImageNumbersSkipFilesAlreadyThere) {
  const QDateTime now = QDateTime::currentDateTime();
  const int64_t base = printfig::ImageNumberAt(QDate(2008, 12, 14).daysTo(now.date()),
                                               now.time().msecsSinceStartOfDay() / 1000, 0);
  // The number grows by one each second, so blocking 43 in a row also covers the time that passes
  // between reading the clock here and the write.
  for (int64_t n = base - 2; n <= base + 40; ++n) testenv::WriteBytes(dir + QStringLiteral("/%1.BMP").arg(n), "old");
  freedata::FreeDataElement& e = Add(1, 99, 0, 0, 100, 100);
  e.Param4 = 3;
  const QString path = dir + "/image.kvd";
  ASSERT_TRUE(printfig::WriteFigureFile(1, path, nullptr));
  printfig::FigureRead r;
  ASSERT_TRUE(printfig::ReadFigureElements(2, path, r, nullptr));
  EXPECT_GT(freedata::FreeDataStore.At(2, r.first).Param4, base + 40);
  EXPECT_EQ(testenv::ReadBytes(dir + QStringLiteral("/%1.BMP").arg(base)), "old");
}

}  // namespace
