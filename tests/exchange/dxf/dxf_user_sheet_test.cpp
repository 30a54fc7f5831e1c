// The DXF file of a sheet as users make it (Block Mode parts, Japanese
// block text, a table, Free Mode texts) as a peer reads it: ezdxf reads
// and audits it without one repair, and every name an entity uses is
// declared in the file's tables.
#include "exchange/dxf_export/dxf_sheet.h"
#include "exchange/dxf_export/dxf_table.h"
#include "model/surface_state.h"
#include "model/table_model.h"
#include "platform/sjis.h"
#include "support/test_env.h"

#include "exchange/dxf/dxf_fixture.h"
#include "exchange/dxf/user_sheet.h"

#include <map>
#include <set>

namespace {

class DxfUserSheet : public dxftest::DxfTest {
 protected:
  void SetUp() override {
    DxfTest::SetUp();
    saved = tables::TableModel;
    usersheet::Build(1, 0);
  }
  void TearDown() override {
    tables::TableModel = saved;
    block::BlockGrid().ClearSurface(1);
  }
  tables::TableArrays saved;
};

// What ezdxf's reader and audit repair in a file, one line each, then the
// counts.
std::string Audit(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(KORVAL_FIXTURES "/../exchange/dxf/dxf_audit.py"), path});
  if (!p.waitForStarted(10000)) {
    ADD_FAILURE() << "/usr/bin/python3 is not installed";
    return {};
  }
  p.waitForFinished(120000);
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return p.readAllStandardOutput().toStdString();
}

// The values of one group code in the entities, and the names a table of
// the file declares (the group 2 values of its entries).
std::vector<std::string> Lines(const std::string& file) {
  std::vector<std::string> out;
  for (size_t p = 0; p < file.size();) {
    const size_t q = file.find("\r\n", p);
    out.push_back(file.substr(p, q - p));
    p = q == std::string::npos ? file.size() : q + 2;
  }
  return out;
}

TEST_F(DxfUserSheet, EzdxfReadsItWithoutRepairAndEveryNameIsDeclared) {
  const QString path = testenv::ScratchDir(QStringLiteral("dxf-user-sheet")) + QStringLiteral("/sheet.dxf");
  ASSERT_TRUE(dxfout::DxfWriteSheetFile(1, path).written);
  const std::string report = Audit(path);
  EXPECT_NE(report.find("\nFIXES 0\n"), std::string::npos) << report;
  EXPECT_NE(report.find("\nERRORS 0\n"), std::string::npos) << report;
  EXPECT_NE(report.find("VERSION AC1009\n"), std::string::npos) << report;

  // Names used by the entities (layer 8, linetype 6, style 7) against the
  // entries of the LAYER, LTYPE and STYLE tables.
  const std::vector<std::string> l = Lines(testenv::ReadBytes(path));
  std::map<std::string, std::set<std::string>> declared, used;
  std::string table;
  bool entities = false;
  for (size_t i = 0; i + 1 < l.size(); i += 2) {
    const std::string& code = l[i];
    const std::string& value = l[i + 1];
    if (code == "  2" && value == "ENTITIES") entities = true;
    if (!entities && code == "  0" && value == "TABLE") table = l[i + 3];
    if (!entities && code == "  2" && value != table && (table == "LAYER" || table == "LTYPE" || table == "STYLE"))
      declared[table].insert(value);
    if (entities && code == "  8") used["LAYER"].insert(value);
    if (entities && code == "  6") used["LTYPE"].insert(value);
    if (entities && code == "  7") used["STYLE"].insert(value);
  }
  for (const char* t : {"LAYER", "LTYPE", "STYLE"}) {
    ASSERT_FALSE(used[t].empty()) << t;
    for (const std::string& name : used[t]) EXPECT_TRUE(declared[t].count(name)) << t << " " << name;
  }
  // The names the block texts and characters use are among them.
  EXPECT_TRUE(used["LTYPE"].count("C6CONTINUOUS"));
  EXPECT_TRUE(used["STYLE"].count("BIGFONT"));
}

}  // namespace
