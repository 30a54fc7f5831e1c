/*
 * Builds the bytes of a drawing or parts file in memory, each call appending little-endian fields
 * to one string. A caller writes a header, the object count, a class tag and body for each object,
 * and the closing tag; nothing checks that order. The version set at construction decides which
 * header and prefix fields are written, so it must be right before the first call.
 */
#pragma once
// A test-side writer of JWW drawings and JWS parts files in the layouts the
// reader takes (header versions 230, 300, 351, 420 ...), object by object.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace jwwtest {

class Writer {
 public:
  explicit Writer(uint32_t version) : v(version) {}
  uint32_t v;
  std::string b;

  void U8(uint8_t x) { b += static_cast<char>(x); }
  void U16(uint16_t x) {
    U8(static_cast<uint8_t>(x & 0xFF));
    U8(static_cast<uint8_t>(x >> 8));
  }
  void U32(uint32_t x) {
    U16(static_cast<uint16_t>(x & 0xFFFF));
    U16(static_cast<uint16_t>(x >> 16));
  }
  void F64(double d) {
    uint64_t u;
    std::memcpy(&u, &d, 8);
    // Shifting the bit pattern out from its low end gives the same bytes on any host.
    for (int k = 0; k < 8; ++k) U8(static_cast<uint8_t>(u >> (8 * k)));
  }
  void Zeros(size_t n) { b.append(n, '\0'); }
  void Str(const std::string& s) {
    // 255 in the length byte marks the long form, so a string of exactly 255 bytes needs it too.
    if (s.size() >= 255) {
      U8(255);
      U16(static_cast<uint16_t>(s.size()));
    } else {
      U8(static_cast<uint8_t>(s.size()));
    }
    b += s;
  }

  // Fields without a value here are zero but must keep their exact size. Version 300 has 200 bytes
  // more than 230 (16 + 16 + 168), and 420 another 9,758.
  void JwwHeader(uint32_t paper, const std::vector<std::string>& layers = {}) {
    b += "JwwData.";
    U32(v);
    Str("memo");
    U32(paper);
    Zeros(4 + 16 * 148 + 21 * 4 + 72);
    for (int j = 0; j < 256; ++j) Str(j < static_cast<int>(layers.size()) ? layers[static_cast<size_t>(j)] : "");
    for (int g = 0; g < 16; ++g) Str("G" + std::to_string(g));
    Zeros(28);
    if (v >= 300) Zeros(16);
    Zeros(52 + 4 * (v < 300 ? 24 : 28));
    if (v >= 300) Zeros(4 * 28 + 56);
    Zeros(80 + 8 + 80 + 160 + 128 + 100 + 64 + 144);
    if (v >= 420) {
      Zeros(257 * 8);
      for (int k = 0; k < 257; ++k) {
        Str("");
        Zeros(16);
      }
      Zeros(33 * 16);
      for (int k = 0; k < 33; ++k) {
        Str("");
        Zeros(4 + 80);
      }
    }
    Zeros(280 + 100);
  }
  void JwsHeader(double a, double bb, double c, double d) {
    b += "JwsData.";
    Zeros(192);
    U32(v);
    Zeros(16 + 16 * 8 + 6 * 4 + 6 * 8);
    F64(a);
    F64(bb);
    F64(c);
    F64(d);
  }

  // The object stream: count, then objects, each a class tag and its body.
  void Count(uint16_t n) { U16(n); }
  void NewClass(const std::string& name) {
    U16(0xFFFF);
    U16(1);
    U16(static_cast<uint16_t>(name.size()));
    b += name;
  }
  // The high bit tells a reference from a null tag, which leaves 15 bits for the index.
  void OldClass(uint16_t index) { U16(static_cast<uint16_t>(0x8000 | index)); }
  void End() { U16(0); }

  // Takes 13 bytes, or 15 from version 351 on; below that penWidth is dropped.
  void Prefix(uint8_t penStyle, uint16_t penColor, uint16_t penWidth = 0) {
    U32(0);
    U8(penStyle);
    U16(penColor);
    if (v >= 351) U16(penWidth);
    Zeros(6);
  }
  void LineBody(double x1, double y1, double x2, double y2, uint8_t style = 1, uint16_t colour = 2,
                uint16_t width = 0) {
    Prefix(style, colour, width);
    F64(x1);
    F64(y1);
    F64(x2);
    F64(y2);
  }
  void ArcBody(double cx, double cy, double r, double start, double arc, double tilt, double f, uint32_t full) {
    Prefix(1, 2);
    for (double d : {cx, cy, r, start, arc, tilt, f}) F64(d);
    U32(full);
  }
  // The file's order is not the parameters': kind goes before the sizes, spacing before the angle,
  // and font before text.
  void TextBody(double x, double y, double w, double h, double angle, const std::string& text, uint32_t kind = 1,
                double spacing = 0, const std::string& font = "MS Gothic") {
    Prefix(1, 2);
    F64(x);
    F64(y);
    F64(x + 10);
    F64(y);
    U32(kind);
    F64(w);
    F64(h);
    F64(spacing);
    F64(angle);
    Str(font);
    Str(text);
  }
};

}  // namespace jwwtest
