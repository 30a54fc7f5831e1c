/*
 * Guesses which character code raw bytes are written in, and applies that guess to a text string
 * picked out of a DXF file in memory. A byte-order mark decides first, then an ISO-2022-JP escape,
 * and after these the multi-byte counts of Shift-JIS, EUC-JP and UTF-8 compete. DxfDetectTextCode
 * takes the sample, closes it with CR LF and passes it through DetectFileEncoding to
 * DetectTextEncoding. The result also stays in a variable shared by the whole process, which
 * LastDetectedCode reads until the next detection replaces it.
 */
#include "exchange/dxf/text_code.h"

#include <string>

namespace dxf {
namespace {

int g_lastCode = kCodeUndecided;

// The cast matters where char is signed: 0xFF would read as -1 there and fail the range tests on
// high bytes.
unsigned char At(std::string_view b, size_t i) { return static_cast<unsigned char>(b[i]); }

bool Between(unsigned char c, unsigned char lo, unsigned char hi) { return c >= lo && c <= hi; }

}  // namespace

int DetectBom(std::string_view b, int flags) {
  if (flags & kSkipBom) return kCodeUndecided;
  const size_t n = b.size();
  // The four-byte marks are tested first because FF FE 00 00 also begins with the UTF-16 mark FF
  // FE.
  if (n >= 4) {
    if (At(b, 0) == 0xFF && At(b, 1) == 0xFE && At(b, 2) == 0 && At(b, 3) == 0) return kCodeUtf32Le;
    if (At(b, 0) == 0 && At(b, 1) == 0 && At(b, 2) == 0xFE && At(b, 3) == 0xFF) return kCodeUtf32Be;
  }
  if (n >= 2) {
    if (At(b, 0) == 0xFF && At(b, 1) == 0xFE) return kCodeUtf16Le;
    if (At(b, 0) == 0xFE && At(b, 1) == 0xFF) return kCodeUtf16Be;
  }
  if (n >= 3 && At(b, 0) == 0xEF && At(b, 1) == 0xBB && At(b, 2) == 0xBF) return kCodeUtf8Bom;
  return kCodeUndecided;
}

bool HasJisEscape(std::string_view b, int flags) {
  if (flags & kSkipEscape) return false;
  const size_t n = b.size();
  for (size_t i = 0; i < n; ++i) {
    const unsigned char c = At(b, i);
    // ISO-2022-JP is a 7-bit code, so a high byte met before an escape rules it out.
    if (c >= 0x80) return false;
    if (c != 0x1B) continue;
    // Bytes left after the ESC. Each test below asks for as many as it reads, so an escape cut off
    // by the end does not match.
    const size_t more = n - i - 1;
    if (more >= 2) {
      const unsigned char p = At(b, i + 1), q = At(b, i + 2);
      if (p == 0x28 && (q == 0x42 || q == 0x4A || q == 0x49)) return true;
      if (p == 0x24 && (q == 0x40 || q == 0x42)) return true;
    }
    if (more >= 3 && At(b, i + 1) == 0x24 && At(b, i + 2) == 0x28 && At(b, i + 3) == 0x44) return true;
    if (more >= 5 && At(b, i + 1) == 0x26 && At(b, i + 2) == 0x40 && At(b, i + 3) == 0x1B && At(b, i + 4) == 0x24 &&
        At(b, i + 5) == 0x42)
      return true;
  }
  return false;
}

int CountShiftJis(std::string_view b, int flags, int& count) {
  count = 0;
  if (flags & kSkipShiftJis) return 0;
  for (size_t i = 0; i < b.size();) {
    const unsigned char c = At(b, i);
    // ASCII and one-byte half-width katakana are valid but add nothing to count. The EUC-JP pair
    // A4 A2 reads here as two katakana and counts 0, against 2 in CountEucJp.
    if (c < 0x80 || Between(c, 0xA1, 0xDF)) {
      ++i;
      continue;
    }
    if (!Between(c, 0x81, 0x9F) && !Between(c, 0xE0, 0xFC)) return 0;
    if (i + 1 >= b.size()) return 0;
    const unsigned char t = At(b, i + 1);
    if (!Between(t, 0x40, 0x7E) && !Between(t, 0x80, 0xFC)) return 0;
    count += 2;
    i += 2;
  }
  return 1;
}

int CountEucJp(std::string_view b, int flags, int& count) {
  count = 0;
  if (flags & kSkipEucJp) return 0;
  for (size_t i = 0; i < b.size();) {
    const unsigned char c = At(b, i);
    if (c < 0x80) {
      ++i;
      continue;
    }
    if (Between(c, 0xA1, 0xFE)) {
      if (i + 1 >= b.size() || !Between(At(b, i + 1), 0xA1, 0xFE)) return 0;
      count += 2;
      i += 2;
    } else if (c == 0x8E) {
      if (i + 1 >= b.size() || !Between(At(b, i + 1), 0xA1, 0xDF)) return 0;
      count += 2;
      i += 2;
    } else if (c == 0x8F) {
      if (i + 2 >= b.size() || !Between(At(b, i + 1), 0xA1, 0xFE) || !Between(At(b, i + 2), 0xA1, 0xFE)) return 0;
      count += 3;
      i += 3;
    } else {
      return 0;
    }
  }
  return 1;
}

int CountUtf8(std::string_view b, int flags, int& count) {
  count = 0;
  if (flags & kSkipUtf8) return 0;
  for (size_t i = 0; i < b.size();) {
    const unsigned char c = At(b, i);
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t more;
    if (Between(c, 0xC0, 0xDF)) more = 1;
    else if (Between(c, 0xE0, 0xEF)) more = 2;
    else if (Between(c, 0xF0, 0xF7)) more = 3;
    else return 0;
    // i + more is the index of the last continuation byte, so a sequence cut off by the end is
    // invalid.
    if (i + more >= b.size()) return 0;
    for (size_t k = 1; k <= more; ++k)
      if (!Between(At(b, i + k), 0x80, 0xBF)) return 0;
    count += static_cast<int>(more + 1);
    i += more + 1;
  }
  return 1;
}

bool HasNonAsciiByte(std::string_view text) {
  for (char ch : text)
    if (static_cast<unsigned char>(ch) >= 0x80) return true;
  return false;
}

int DetectTextEncoding(std::string_view b, int flags) {
  int code = kCodeUndecided;
  if (!b.empty()) {
    code = DetectBom(b, flags);
    if (code == kCodeUndecided && HasJisEscape(b, flags)) code = kCodeIso2022Jp;
    if (code == kCodeUndecided) {
      int s = 0, e = 0, u = 0;
      const int sv = CountShiftJis(b, flags, s);
      const int ev = CountEucJp(b, flags, e);
      const int uv = CountUtf8(b, flags, u);
      // The strictly largest count wins, and only if its counter met no fault. A tie, such as 0,
      // 0, 0 for plain ASCII, stays undecided. E3 81 82 gives Shift-JIS 2 (82 lacks its second
      // byte), EUC-JP 0 and UTF-8 3, so the code is UTF-8.
      if (e > s && e > u && ev) code = kCodeEucJp;
      else if (s > e && s > u && sv) code = kCodeShiftJis;
      else if (u > e && u > s && uv) code = kCodeUtf8;
    }
  }
  g_lastCode = code;
  return code;
}

int DetectFileEncoding(std::string_view stream, int limit, int flags) {
  if (stream.empty()) return g_lastCode = kCodeUndecided;
  if (limit > 0 && static_cast<size_t>(limit) < stream.size()) stream = stream.substr(0, static_cast<size_t>(limit));
  return DetectTextEncoding(stream, flags);
}

int LastDetectedCode() { return g_lastCode; }

namespace {

// One line of the text from pos (CR LF or LF ends it); pos moves past it.
bool NextLine(std::string_view t, size_t& pos, std::string_view& line) {
  if (pos >= t.size()) return false;
  size_t end = t.find('\n', pos);
  if (end == std::string_view::npos) end = t.size();
  line = t.substr(pos, end - pos);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // This can be one past the size when the last line has no LF; the test at the top then ends the
  // next call.
  pos = end + 1;
  return true;
}

// Group codes may be padded on the left, as in "  8", so they are compared after this. Blanks at
// the end stay.
std::string_view LeftTrimmed(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && static_cast<unsigned char>(s[i]) <= ' ') ++i;
  return s.substr(i);
}

}  // namespace

std::string_view DxfTextSample(std::string_view dxf, bool* found) {
  // Code and value lines in pairs: a value such as the layer name "0" is
  // never taken for the code that ends the entity.
  size_t pos = 0;
  std::string_view code, value, kept;
  if (found) *found = false;
  bool inText = false;
  while (NextLine(dxf, pos, code) && NextLine(dxf, pos, value)) {
    const std::string_view c = LeftTrimmed(code);
    if (c == "0") {
      // A string is judged at the next 0 code, when its entity is complete. One in plain ASCII
      // stays in kept until a later group 1 replaces it.
      if (inText && HasNonAsciiByte(kept)) {
        if (found) *found = true;
        break;
      }
      if (value == "EOF") break;
      inText = value == "TEXT";
    } else if (inText && c == "1") {
      kept = value;
    }
  }
  // The lines can also run out inside a TEXT entity, with no further 0 code to trigger the check
  // above.
  if (found && !*found && inText && HasNonAsciiByte(kept)) *found = true;
  return kept;
}

int DxfDetectTextCode(std::string_view dxf) {
  // A copy, because the sample is a view into the caller's buffer and cannot grow. With no TEXT
  // found the input is just CR LF, which comes out undecided.
  std::string sample(DxfTextSample(dxf));
  sample += "\r\n";
  return DetectFileEncoding(sample, 1024, 0);
}

}  // namespace dxf
