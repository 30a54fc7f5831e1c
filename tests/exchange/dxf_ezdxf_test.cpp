// DXF files that ezdxf (an independent writer) makes at test time in four
// versions import with the elements, coordinates and CP932 texts expected.
#include <gtest/gtest.h>

#include <QProcess>

#include <map>

#include "exchange/dxf/dxf_reader.h"
#include "import_fixture.h"
#include "platform/sjis.h"
#include "support/test_env.h"

using namespace importtest;

namespace {

// Writes the samples into a scratch folder; empty when ezdxf is missing.
QString WriteSamples() {
  const QString dir = testenv::ScratchDir(QStringLiteral("ezdxf"));
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"),
          {testenv::Fixture(QStringLiteral("exchange/write_dxf_samples.py")), dir});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) {
    ADD_FAILURE() << "ezdxf: " << p.readAllStandardError().toStdString();
    return {};
  }
  return dir;
}

}  // namespace

class DxfFromEzdxf : public ImportTest {};

TEST_F(DxfFromEzdxf, FourVersionsImportAlike) {
  const QString dir = WriteSamples();
  ASSERT_FALSE(dir.isEmpty());
  const std::string nihongo = sjis::FromUtf8("日本語"), ban = sjis::FromUtf8("盤"),
                    haisen = sjis::FromUtf8("配線") + "\r\n" + sjis::FromUtf8("図");
  struct Version {
    const char* file;
    bool lightweight;  // LWPOLYLINE and MTEXT (not in R12)
  };
  for (const Version v : {Version{"r12.dxf", false}, Version{"r2000_932.dxf", true}, Version{"r2007.dxf", true},
                          Version{"r2018.dxf", true}}) {
    SetUp();
    const std::string bytes = testenv::ReadBytes(dir + QLatin1Char('/') + QString::fromLatin1(v.file));
    const dxf::DxfReadResult r = dxf::DxfReadBuffer(bytes, 1, 1, 2);
    EXPECT_FALSE(r.readError) << v.file;
    // Limits (1,1)-(200,82) beside the empty extents ezdxf writes: x -> 400 x
    // (the extents' maximum ends the offset), y -> 33200 - 400 y.
    EXPECT_EQ(dxf::LastDxfMapping().Scale, 400.0) << v.file;
    std::map<int, int> kinds;
    for (int i = 1; i < Count(); ++i) ++kinds[E(i).Kind];
    const std::map<int, int> want = v.lightweight
                                        ? std::map<int, int>{{1, 2}, {2, 3}, {7, 7}, {10, 1}, {15, 1}, {51, 4}, {81, 2}}
                                        : std::map<int, int>{{1, 2}, {2, 3}, {7, 3}, {10, 1}, {15, 1}, {51, 3}, {81, 2}};
    EXPECT_EQ(kinds, want) << v.file;
    // The line, red on layer WALL.
    const freedata::FreeDataElement& line = E(1);
    EXPECT_EQ(line.Kind, 2) << v.file;
    EXPECT_EQ(line.X1, 0);
    EXPECT_EQ(line.Y1, 33200);
    EXPECT_EQ(line.X2, 4000);
    EXPECT_EQ(line.Y2, 31200);
    EXPECT_EQ(line.Color, 0x0000FF);
    EXPECT_EQ(sheets::Doc(1).LayerName[line.Layer], "WALL") << v.file;
    EXPECT_EQ(E(2).Kind, 10);
    EXPECT_EQ(E(2).X1, 6000);
    EXPECT_EQ(E(2).Y2, 27200);
    EXPECT_EQ(E(3).Kind, 15);
    EXPECT_EQ(E(3).Param1, 14000);
    EXPECT_EQ(E(3).Param4, 19200);
    // Text at (10, 20), 2.5 high, in CP932 whatever the file's code.
    int text = 0, copy = 0, mtext = 0, dimLine = 0;
    for (int i = 1; i < Count(); ++i) {
      if (E(i).Kind == 51 && TextOf(i) == nihongo) text = i;
      if (E(i).Kind == 51 && TextOf(i) == ban) copy = i;
      if (E(i).Kind == 51 && TextOf(i) == haisen) mtext = i;
      if (E(i).Kind == 81 && dimLine == 0) dimLine = i;
    }
    ASSERT_GT(text, 0) << v.file;
    EXPECT_EQ(E(text).X1, 4000);
    EXPECT_EQ(E(text).Y1, 24200);
    EXPECT_EQ(E(text).Param3, 1000 * 10 / 6 + 50);
    EXPECT_EQ(sheets::Doc(1).LayerName[E(text).Layer], "TEXT") << v.file;
    EXPECT_EQ(mtext > 0, v.lightweight) << v.file;
    // The block reference at (50, 50), twice as wide: its lines and text.
    ASSERT_GT(copy, 2) << v.file;
    EXPECT_EQ(E(copy - 2).X1, 20000);
    EXPECT_EQ(E(copy - 2).X2, 28000);
    EXPECT_EQ(E(copy - 2).Y1, 13200);
    EXPECT_EQ(E(copy - 1).Y2, 11200);
    EXPECT_EQ(E(copy).X1, 20800);
    EXPECT_EQ(E(copy).Y1, 12400);
    EXPECT_EQ(E(copy).Param3, 717);
    EXPECT_NE(E(copy).GroupNo, 0);
    // The linear dimension: extension lines, the split dimension line, the value.
    ASSERT_GT(dimLine, 2) << v.file;
    EXPECT_EQ(E(dimLine - 2).X1, 40000);
    EXPECT_EQ(E(dimLine - 2).Y1, 32950);
    EXPECT_EQ(E(dimLine - 2).Y2, 24700);
    EXPECT_EQ(E(dimLine - 1).X1, 60000);
    EXPECT_EQ(E(dimLine).X1, 40000);
    EXPECT_EQ(E(dimLine).X2, 60000);
    EXPECT_EQ(E(dimLine).Y1, 25200);
    EXPECT_EQ(E(dimLine + 1).Y2, 25200);
    EXPECT_EQ(TextOf(dimLine + 2), "50");
    EXPECT_EQ(E(dimLine + 2).X1, 49920);
    EXPECT_EQ(E(dimLine + 2).Y1, 25100);
  }
}
