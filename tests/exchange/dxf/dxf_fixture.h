#pragma once
// Shared set-up of the DXF export tests: surface 1 with an empty sheet,
// every layer shown, and the independent reader (ezdxf under the system's
// python) that the written files are checked with.
#include "exchange/dxf_export/dxf_file.h"
#include "model/block_grid.h"
#include "model/element_store.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "model/text_table.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace dxftest {

class DxfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!freedata::FreeDataStore.Allocated()) freedata::AllocateStore(freedata::kMinFreeData);
    if (freedata::TextTable.text.empty()) freedata::InitTextTable();
    freedata::Store& st = freedata::FreeDataStore;
    st.At(1, 0) = freedata::BlankElement();
    st.At(1, 0).Kind = 3;
    st.ElementCount[1] = 1;
    sheets::Doc(1) = sheets::SurfaceDocument{};
    sheets::Doc(1).LayerVisible.fill(1);
    sheets::Surfaces.CurrentSurface = 1;
    app::Live.PrintCoordinates = false;
    block::BlockGrid().ClearSurface(1);
    dxfout::Dxf = dxfout::DxfOutput{};
  }

 public:
  static freedata::FreeDataElement& Add(int kind) {
    freedata::Store& st = freedata::FreeDataStore;
    freedata::FreeDataElement& e = st.At(1, st.ElementCount[1]++);
    e = freedata::BlankElement();
    e.Kind = static_cast<uint8_t>(kind);
    return e;
  }
  // The lines written by f into a fresh buffer, CR LF joined as "|".
  template <class F>
  static std::string Written(F f, int32_t flip = 34400) {
    std::string file;
    {
      dxfout::DxfTextScope scope(file);
      dxfout::Dxf.FlipHeight = flip;
      f();
    }
    std::string out;
    for (size_t p = 0; p < file.size();) {
      const size_t q = file.find("\r\n", p);
      if (q == std::string::npos) {
        out += "<no CR LF>" + file.substr(p);
        break;
      }
      if (!out.empty()) out += '|';
      out += file.substr(p, q - p);
      p = q + 2;
    }
    return out;
  }
};

// What ezdxf reads from a file: "COUNT LINE 3" lines and one line per
// entity (see dxf_summary.py).
inline std::string EzdxfSummary(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"),
          {QStringLiteral(KORVAL_FIXTURES "/../exchange/dxf/dxf_summary.py"), path});
  if (!p.waitForStarted(10000)) {
    ADD_FAILURE() << "/usr/bin/python3 is not installed";
    return {};
  }
  p.waitForFinished(120000);
  const std::string err = p.readAllStandardError().toStdString();
  EXPECT_EQ(p.exitCode(), 0) << err;
  return p.readAllStandardOutput().toStdString();
}

// Writes surface 1 to a file and has ezdxf read it: no structure error, and
// for each entity name as many entities read as the file has heads of that
// name in its ENTITIES section. Returns the reader's summary.
template <typename WriteFile>
std::string ExpectEzdxfCountsAsWritten(WriteFile write, std::initializer_list<const char*> names) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("sheet.dxf"));
  if (!write(path)) {
    ADD_FAILURE() << "not written";
    return {};
  }
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  const std::string bytes = f.readAll().toStdString();
  const std::string s = EzdxfSummary(path);
  EXPECT_EQ(s.find("ERRORS"), std::string::npos) << s;
  const size_t entities = bytes.find("\r\nENTITIES\r\n");
  EXPECT_NE(entities, std::string::npos);
  for (const char* name : names) {
    // The head: group code 0 (some writers pad it to " 0") and the name.
    const std::string head = std::string("0\r\n") + name + "\r\n";
    size_t written = 0;
    for (size_t p = bytes.find(head, entities); p != std::string::npos; p = bytes.find(head, p + 1)) {
      size_t q = p;
      while (q > 0 && bytes[q - 1] == ' ') --q;
      if (q >= 2 && bytes.compare(q - 2, 2, "\r\n") == 0) ++written;
    }
    const std::string line = std::string("COUNT ") + name + " ";
    const size_t at = s.find(line);
    const size_t read = at == std::string::npos ? 0 : std::stoul(s.substr(at + line.size()));
    EXPECT_EQ(read, written) << name << "\n" << s;
    EXPECT_GT(written, 0u) << name;
  }
  return s;
}

inline bool SaveBytes(const QString& path, const std::string& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
                                             static_cast<qint64>(bytes.size());
}

}  // namespace dxftest
