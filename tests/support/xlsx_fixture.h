#pragma once
// Small Excel workbooks written in the tests: a zip made with libzip from
// XML texts the test writes. Sheets are given as the XML inside
// <worksheet>; the styles part and the shared strings as whole parts.
#include <QByteArray>

#include <zip.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace xlsxtest {

using Parts = std::vector<std::pair<std::string, std::string>>;

// The zip of the parts, deflated (or stored when `store`).
inline QByteArray MakeZip(const Parts& parts, bool store = false) {
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &err);
  zip_source_keep(src);
  zip_t* za = zip_open_from_source(src, ZIP_TRUNCATE, &err);
  for (const auto& [name, data] : parts) {
    zip_source_t* s = zip_source_buffer(za, data.data(), data.size(), 0);
    const zip_int64_t i = zip_file_add(za, name.c_str(), s, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (store && i >= 0) zip_set_file_compression(za, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
  }
  zip_close(za);
  QByteArray out;
  if (zip_source_open(src) == 0) {
    zip_source_seek(src, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(src);
    zip_source_seek(src, 0, SEEK_SET);
    out.resize(static_cast<qsizetype>(size));
    zip_source_read(src, out.data(), static_cast<zip_uint64_t>(size));
    zip_source_close(src);
  }
  zip_source_free(src);
  zip_error_fini(&err);
  return out;
}

inline const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline const char* kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

struct Workbook {
  // name, the XML inside <worksheet>
  std::vector<std::pair<std::string, std::string>> sheets;
  std::string styles;   // whole xl/styles.xml, or empty
  std::vector<std::string> sharedStrings;  // each the XML inside <si>
  Parts extra;          // further parts (drawings, their rels ...)
  bool date1904 = false;

  Parts ToParts() const {
    Parts p;
    std::string types = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
                        "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>";
    p.emplace_back("[Content_Types].xml", types);
    p.emplace_back("_rels/.rels",
                   std::string("<?xml version=\"1.0\"?><Relationships "
                               "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                               "<Relationship Id=\"rId1\" Type=\"") +
                       kRel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    std::string wb = std::string("<?xml version=\"1.0\"?><workbook xmlns=\"") + kMain + "\" xmlns:r=\"" + kRel + "\">";
    if (date1904) wb += "<workbookPr date1904=\"1\"/>";
    wb += "<sheets>";
    std::string rels = "<?xml version=\"1.0\"?><Relationships "
                       "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (size_t i = 0; i < sheets.size(); ++i) {
      const std::string n = std::to_string(i + 1);
      wb += "<sheet name=\"" + sheets[i].first + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
      rels += "<Relationship Id=\"rId" + n + "\" Type=\"" + kRel + "/worksheet\" Target=\"worksheets/sheet" + n +
              ".xml\"/>";
      p.emplace_back("xl/worksheets/sheet" + n + ".xml",
                     std::string("<?xml version=\"1.0\"?><worksheet xmlns=\"") + kMain + "\" xmlns:r=\"" + kRel +
                         "\">" + sheets[i].second + "</worksheet>");
    }
    wb += "</sheets></workbook>";
    if (!styles.empty()) {
      rels += std::string("<Relationship Id=\"rS\" Type=\"") + kRel + "/styles\" Target=\"styles.xml\"/>";
      p.emplace_back("xl/styles.xml", styles);
    }
    if (!sharedStrings.empty()) {
      rels += std::string("<Relationship Id=\"rT\" Type=\"") + kRel + "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
      std::string sst = std::string("<?xml version=\"1.0\"?><sst xmlns=\"") + kMain + "\">";
      for (const std::string& s : sharedStrings) sst += "<si>" + s + "</si>";
      sst += "</sst>";
      p.emplace_back("xl/sharedStrings.xml", sst);
    }
    rels += "</Relationships>";
    p.emplace_back("xl/workbook.xml", wb);
    p.emplace_back("xl/_rels/workbook.xml.rels", rels);
    for (const auto& e : extra) p.push_back(e);
    return p;
  }
  QByteArray Zip() const { return MakeZip(ToParts()); }
};

// Gives sheet `n` (from 1) of the workbook the drawing part made of these
// anchors (the XML inside <xdr:wsDr>, prefixes xdr and a).
inline void AddDrawing(Workbook& wb, int n, const std::string& anchors) {
  const std::string k = std::to_string(n);
  wb.sheets[static_cast<size_t>(n - 1)].second += "<drawing r:id=\"rD\"/>";
  wb.extra.emplace_back("xl/worksheets/_rels/sheet" + k + ".xml.rels",
                        std::string("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                    "<Relationship Id=\"rD\" Type=\"") +
                            kRel + "/drawing\" Target=\"../drawings/drawing" + k + ".xml\"/></Relationships>");
  wb.extra.emplace_back("xl/drawings/drawing" + k + ".xml",
                        "<?xml version=\"1.0\"?><xdr:wsDr "
                        "xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing\" "
                        "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">" +
                            anchors + "</xdr:wsDr>");
}

// An absolute anchor of a box in points holding `shape`.
inline std::string AbsoluteAnchor(double left, double top, double width, double height, const std::string& shape) {
  auto emu = [](double pt) { return std::to_string(static_cast<long long>(pt * 12700)); };
  return "<xdr:absoluteAnchor><xdr:pos x=\"" + emu(left) + "\" y=\"" + emu(top) + "\"/><xdr:ext cx=\"" + emu(width) +
         "\" cy=\"" + emu(height) + "\"/>" + shape + "<xdr:clientData/></xdr:absoluteAnchor>";
}

// A shape of preset geometry `prst` with the further shape properties
// `props` (fill, line) and the transform's attributes `xfrm`.
inline std::string PresetShape(const std::string& prst, const std::string& props = {}, const std::string& xfrm = {},
                               const std::string& adjustments = {}) {
  return "<xdr:sp><xdr:nvSpPr><xdr:cNvPr id=\"2\" name=\"S\"/><xdr:cNvSpPr/></xdr:nvSpPr><xdr:spPr><a:xfrm " + xfrm +
         "/><a:prstGeom prst=\"" + prst + "\"><a:avLst>" + adjustments + "</a:avLst></a:prstGeom>" + props +
         "</xdr:spPr></xdr:sp>";
}

// A styles part from the XML of its sections.
inline std::string StylesXml(const std::string& inner) {
  return std::string("<?xml version=\"1.0\"?><styleSheet xmlns=\"") + kMain + "\">" + inner + "</styleSheet>";
}

// <sheetData> of rows x columns numbers (row r, column c holds r * 1000 + c),
// every `formulaEvery`-th cell with a formula as well.
inline std::string NumberGrid(int rows, int columns) {
  std::string s = "<sheetData>";
  for (int r = 1; r <= rows; ++r) {
    s += "<row r=\"" + std::to_string(r) + "\">";
    for (int c = 1; c <= columns; ++c) {
      std::string ref;
      int k = c;
      while (k > 0) {
        ref.insert(ref.begin(), static_cast<char>('A' + (k - 1) % 26));
        k = (k - 1) / 26;
      }
      s += "<c r=\"" + ref + std::to_string(r) + "\" s=\"" + std::to_string((r + c) % 3) + "\"><v>" +
           std::to_string(r * 1000 + c) + "</v></c>";
    }
    s += "</row>";
  }
  return s + "</sheetData>";
}

}  // namespace xlsxtest
