/*
 * Converts text between CP932 bytes and QString through iconv, and searches CP932 bytes character
 * by character. ToUnicode and FromUnicode each hold the mutex of one shared converter for a whole
 * call, copy ASCII directly and pass other characters singly to ConvertUnit. FromUtf8 and
 * FromCharset go through UTF-16 and call FromUnicode once per character, so that a failure costs
 * one '?' and not the text. FindByte and ReplaceByte need no converter and step by CharLength.
 */
#include "platform/sjis.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>
#include <vector>

namespace sjis {
namespace {

// One converter per direction; iconv state is reset for every call.
struct Converter {
  iconv_t cd;
  // An iconv descriptor carries conversion state, so two threads must not use it at once; callers
  // of ConvertUnit hold this lock.
  std::mutex m;
  Converter(const char* to, const char* from) : cd(iconv_open(to, from)) {}
  ~Converter() {
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  }
};

Converter& ToUtf16() {
  static Converter c("UTF-16LE", "CP932");
  return c;
}
Converter& FromUtf16() {
  static Converter c("CP932", "UTF-16LE");
  return c;
}

// Converts one unit (a CP932 character, or one UTF-16 character) at a time,
// so that a bad unit is handled locally instead of ending the conversion.
bool ConvertUnit(Converter& c, const char* in, size_t inLen, std::string& out) {
  iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
  char buf[16];
  char* ip = const_cast<char*>(in);
  size_t il = inLen;
  char* op = buf;
  size_t ol = sizeof buf;
  // Input that stops inside a character, such as a lone 0x82, makes iconv return -1; out is then
  // untouched, as the append comes after this test.
  if (iconv(c.cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0) return false;
  out.append(buf, static_cast<size_t>(op - buf));
  return true;
}

}  // namespace

QString ToUnicode(std::string_view s) {
  Converter& c = ToUtf16();
  std::lock_guard<std::mutex> lock(c.m);
  QString result;
  result.reserve(static_cast<qsizetype>(s.size()));
  std::string unit;
  for (size_t i = 0; i < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      result.append(QChar(b));
      ++i;
      continue;
    }
    const size_t len = CharLength(s, i);
    unit.clear();
    if (ConvertUnit(c, s.data() + i, len, unit) && unit.size() >= 2) {
      // UTF-16LE puts the low byte first: CP932 82 A0 gives 42 30, joined as 0x3042. The unsigned
      // casts prevent sign extension of bytes from 0x80 up.
      for (size_t k = 0; k + 1 < unit.size(); k += 2)
        result.append(QChar(static_cast<char16_t>(static_cast<unsigned char>(unit[k]) |
                                                  (static_cast<unsigned char>(unit[k + 1]) << 8))));
    } else {
      result.append(QChar(0xFFFD));
    }
    i += len;
  }
  return result;
}

bool FromUnicode(const QString& text, std::string& out) {
  Converter& c = FromUtf16();
  std::lock_guard<std::mutex> lock(c.m);
  bool ok = true;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t u = text[i].unicode();
    if (u < 0x80) {
      out.push_back(static_cast<char>(u));
      continue;
    }
    char in[4];
    size_t inLen = 2;
    in[0] = static_cast<char>(u & 0xFF);
    in[1] = static_cast<char>(u >> 8);
    // A surrogate pair must reach iconv as one four-byte unit; D83D DE00 goes in as 3D D8 00 DE.
    if (QChar::isHighSurrogate(u) && i + 1 < text.size()) {
      const char16_t lo = text[i + 1].unicode();
      in[2] = static_cast<char>(lo & 0xFF);
      in[3] = static_cast<char>(lo >> 8);
      inLen = 4;
      ++i;
    }
    if (!ConvertUnit(c, in, inLen, out)) ok = false;
  }
  return ok;
}

std::string FromUtf8(std::string_view utf8) {
  const QString u = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  std::string out;
  for (qsizetype i = 0; i < u.size(); ++i) {
    std::string one;
    QString ch = u.mid(i, QChar::isHighSurrogate(u[i].unicode()) ? 2 : 1);
    // mid yields one unit when a high surrogate ends the text, so the size of ch decides whether a
    // second unit is skipped.
    if (ch.size() == 2) ++i;
    if (FromUnicode(ch, one)) out += one; else out += '?';
  }
  return out;
}

QString Qs(std::string_view cp932) { return ToUnicode(cp932); }

bool FromCharset(std::string_view bytes, const char* charset, std::string& out) {
  out.clear();
  iconv_t cd = iconv_open("UTF-16LE", charset);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  QString u;
  u.reserve(static_cast<qsizetype>(bytes.size()));
  char* ip = const_cast<char*>(bytes.data());
  size_t il = bytes.size();
  // Room for four output bytes per input byte; should that fall short, E2BIG leaves il above zero
  // and the loop resumes with the buffer emptied.
  std::vector<char> buf(4 * bytes.size() + 16);
  while (il > 0) {
    char* op = buf.data();
    size_t ol = buf.size();
    const size_t r = iconv(cd, &ip, &il, &op, &ol);
    const size_t made = static_cast<size_t>(op - buf.data());
    for (size_t k = 0; k + 1 < made; k += 2)
      u.append(QChar(static_cast<char16_t>(static_cast<unsigned char>(buf[k]) |
                                           (static_cast<unsigned char>(buf[k + 1]) << 8))));
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      // A byte that starts no character of the set.
      u.append(QChar('?'));
      ++ip;
      --il;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  for (qsizetype i = 0; i < u.size(); ++i) {
    const qsizetype n = QChar::isHighSurrogate(u[i].unicode()) && i + 1 < u.size() ? 2 : 1;
    std::string one;
    if (FromUnicode(u.mid(i, n), one)) out += one; else out += '?';
    i += n - 1;
  }
  return true;
}

}  // namespace sjis

namespace sjis {

// from must be the start of a character: begun on a trail byte, the steps could pair bytes
// wrongly.
size_t FindByte(std::string_view s, char c, size_t from) {
  for (size_t i = from; i < s.size(); i += CharLength(s, i))
    if (s[i] == c) return i;
  return std::string_view::npos;
}

std::string ReplaceByte(std::string_view s, char c, std::string_view with) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const size_t n = CharLength(s, i);
    // The n == 1 test keeps a c in the lead-byte range from matching half of a two-byte character.
    if (n == 1 && s[i] == c) out += with; else out.append(s.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace sjis
