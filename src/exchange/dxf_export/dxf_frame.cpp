#include "exchange/dxf_export/dxf_frame.h"

#include "exchange/dxf_export/dxf_file.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace dxfout {
namespace {

void Lines(std::initializer_list<const char*> lines) {
  for (const char* l : lines) DxfWriteLine(l);
}

struct HeaderVariable {
  const char* name;
  std::initializer_list<const char*> groups;  // code, value, code, value ...
};

struct Linetype {
  const char* name;
  const char* description;
  const char* count;
  const char* length;
  std::initializer_list<const char*> elements;
};

}  // namespace

void DxfWriteFrameHead(const std::string& extX, const std::string& extY, int lastLayer) {
  Lines({"  0", "SECTION", "  2", "HEADER"});
  const HeaderVariable head[] = {
      // A file without a version is read by some readers as one whose code
      // page they ignore: they then show the CP932 texts byte by byte.
      {"$ACADVER", {"  1", "AC1009"}},
      {"$INSBASE", {" 10", "0.0", " 20", "0.0"}},
      {"$EXTMIN", {" 10", "0.0", " 20", "0.0"}},
  };
  const HeaderVariable rest[] = {
      {"$ORTHOMODE", {" 70", "     0"}},   {"$REGENMODE", {" 70", "     1"}},
      {"$FILLMODE", {" 70", "     1"}},    {"$QTEXTMODE", {" 70", "     0"}},
      {"$MIRRTEXT", {" 70", "   1"}},      {"$DRAGMODE", {" 70", "     2"}},
      {"$LTSCALE", {" 40", "25.000000"}},  {"$OSMODE", {" 70", "     0"}},
      {"$ATTMODE", {" 70", "     1"}},     {"$TEXTSIZE", {" 40", "0.2"}},
      {"$TRACEWID", {" 40", "0.05"}},      {"$TEXTSTYLE", {"  7", "STANDARD"}},
      {"$CLAYER", {"  8", "0"}},           {"$CELTYPE", {"  6", "BYLAYER"}},
      {"$CECOLOR", {" 62", "   256"}},     {"$LUNITS", {" 70", "     2"}},
      {"$LUPREC", {" 70", "     2"}},      {"$AXISMODE", {" 70", "     0"}},
      {"$AXISUNIT", {" 10", "1.0", " 20", "1.0"}},
      {"$SKETCHINC", {" 40", "0.0"}},      {"$FILLETRAD", {" 40", "0.0"}},
      {"$AUNITS", {" 70", "     1"}},      {"$AUPREC", {" 70", "     2"}},
      {"$MENU", {"  1", "ACAD"}},          {"$ELEVATION", {" 40", "0.0"}},
      {"$THICKNESS", {" 40", "0.0"}},      {"$VIEWDIR", {" 10", "0.0", " 20", "0.0", " 30", "1.0"}},
      {"$LIMCHECK", {" 70", "     1"}},    {"$BLIPMODE", {" 70", "     1"}},
      {"$CHAMFERA", {" 40", "0.0"}},       {"$CHAMFERB", {" 40", "0.0"}},
      {"$FASTZOOM", {" 70", "     1"}},    {"$SKPOLY", {" 70", "     0"}},
      {"$TDCREATE", {" 40", "0.0"}},       {"$TDUPDATE", {" 40", "0.0"}},
      {"$TDINDWG", {" 40", "0.0"}},        {"$TDUSRTIMER", {" 40", "0.0"}},
      {"$USRTIMER", {" 70", "     1"}},    {"$ANGBASE", {" 50", "0.0"}},
      {"$ANGDIR", {" 70", "     0"}},      {"$PDMODE", {" 70", "     0"}},
      {"$PDSIZE", {" 40", "0.0"}},         {"$PLINEWID", {" 40", "0.0"}},
      {"$COORDS", {" 70", "     2"}},
      // The texts are CP932 bytes: readers that honour the code page show
      // the Japanese texts right.
      {"$DWGCODEPAGE", {"  3", "ANSI_932"}},
  };
  auto write = [](const HeaderVariable& v) {
    DxfWriteLine("  9");
    DxfWriteLine(v.name);
    for (const char* g : v.groups) DxfWriteLine(g);
  };
  for (const HeaderVariable& v : head) write(v);
  Lines({"  9", "$EXTMAX"});
  DxfGroup(" 10", extX);
  DxfGroup(" 20", extY);
  Lines({"  9", "$LIMMIN", " 10", "0.0", " 20", "0.0", "  9", "$LIMMAX"});
  DxfGroup(" 10", extX);
  DxfGroup(" 20", extY);
  for (const HeaderVariable& v : rest) write(v);

  Lines({"  0", "ENDSEC", "  0", "SECTION", "  2", "TABLES"});
  Lines({"  0", "TABLE", "  2", "LTYPE", " 70", "     7"});
  // The half-width middle dot is the CP932 byte A5. Every linetype an
  // entity names is declared: the block texts and single characters name
  // C6CONTINUOUS, a part line of line kind 1 HIDDEN.
  const Linetype types[] = {
      {"CONTINUOUS", "Solid line", "     0", "0.0", {}},
      {"C6CONTINUOUS", "Solid line", "     0", "0.0", {}},
      {"HIDDEN", "- - - - - - - - - - - - ", "     2", "6.0", {"4.0", "-2.0"}},
      {"DASHED", "------------------------", "     2", "12.0", {"8.0", "-4.0"}},
      {"DOT", "\xA5\xA5\xA5\xA5\xA5\xA5\xA5\xA5\xA5\xA5\xA5\xA5\xA5\xA5\xA5\xA5\xA5\xA5\xA5\xA5\xA5\xA5\xA5\xA5",
       "     2", "8.0", {"6.0", "-2.0"}},
      {"DASHDOT", "--\xA5--\xA5--\xA5--\xA5--\xA5--\xA5--\xA5--", "     4", "50.5", {"30.0", "-9.0", "2.5", "-9.0"}},
      {"DIVIDE", "--\xA5\xA5--\xA5\xA5--\xA5\xA5--\xA5\xA5--\xA5\xA5--", "     6", "58.0",
       {"30.0", "-9.0", "2.5", "-5.0", "2.5", "-9.0"}},
  };
  for (const Linetype& t : types) {
    Lines({"  0", "LTYPE", "  2", t.name, " 70", "    64", "  3", t.description, " 72", "    65", " 73", t.count,
           " 40", t.length});
    for (const char* e : t.elements) DxfGroup(" 49", e);
  }
  Lines({"  0", "ENDTAB"});
  // The layers the entities are on: "0" (the Block Mode content and the
  // tables) up to the highest element layer, in order, so that a reader
  // numbering the declared layers gets each element's layer back.
  lastLayer = std::clamp(lastLayer, 1, 254);
  Lines({"  0", "TABLE", "  2", "LAYER", " 70"});
  DxfWriteLine(std::to_string(lastLayer + 1));
  for (int layer = 0; layer <= lastLayer; ++layer) {
    Lines({"  0", "LAYER", "  2"});
    DxfWriteLine(std::to_string(layer));
    Lines({" 70", "64", " 62", "7", "  6", "CONTINUOUS"});
  }
  Lines({"  0", "ENDTAB"});
  Lines({"  0", "TABLE", "  2", "STYLE", " 70", "     4"});
  struct Style {
    const char *name, *flags, *bigFont;
  };
  // BIGFONT is the style of the block texts.
  const Style styles[] = {{"STANDARD", "    64", ""},
                          {"KANJI", "    64", "BIGFONT"},
                          {"TATEGAKI", "    68", "BIGFONT"},
                          {"BIGFONT", "    64", "BIGFONT"}};
  for (const Style& s : styles)
    Lines({"  0", "STYLE", "  2", s.name, " 70", s.flags, " 40", "0.0", " 41", "1.000000", " 50", "0.0", " 71",
           "     0", " 42", "0.200000", "  3", "TXT", "  4", s.bigFont});
  Lines({"  0", "ENDTAB"});
  Lines({"  0", "ENDSEC", "  0", "SECTION", "  2", "BLOCKS", "  0", "ENDSEC"});
  Lines({"  0", "SECTION", "  2", "ENTITIES"});
}

void DxfWriteFrameTail() { Lines({"  0", "ENDSEC", "  0", "EOF"}); }

}  // namespace dxfout
