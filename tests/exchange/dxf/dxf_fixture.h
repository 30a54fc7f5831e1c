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
    dxfout::Dxf.File = &file;
    dxfout::Dxf.FlipHeight = flip;
    f();
    dxfout::Dxf.File = nullptr;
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

inline bool SaveBytes(const QString& path, const std::string& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
                                             static_cast<qint64>(bytes.size());
}

}  // namespace dxftest
