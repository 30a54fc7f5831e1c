#pragma once
// CP932 (Windows Japanese) text at the Qt boundary. The model and the files
// hold CP932 bytes; Unicode exists only where text is shown or typed.
#include <QString>
#include <string>
#include <string_view>

namespace sjis {

// True for a byte that starts a two-byte CP932 character.
inline bool IsLeadByte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// CP932 bytes to Unicode. Bytes that do not form a character become U+FFFD.
QString ToUnicode(std::string_view cp932);

// Unicode to CP932. Returns false (and leaves out the character) when a
// character has no CP932 form.
bool FromUnicode(const QString& text, std::string& out);

// Convenience for literals in the program's own code, which is UTF-8.
// A character without a CP932 form is a programming error; it becomes '?'.
std::string FromUtf8(std::string_view utf8);
QString Qs(std::string_view cp932);  // same as ToUnicode

// Bytes of another character set (an iconv name such as "CP1252") to CP932;
// a character CP932 lacks, or a byte that forms none, becomes '?'. False
// (and out empty) when the character set is unknown.
bool FromCharset(std::string_view bytes, const char* charset, std::string& out);

// Byte length of the character starting at s[i] (1 or 2; 1 at the end).
inline size_t CharLength(std::string_view s, size_t i) {
  if (i < s.size() && IsLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) return 2;
  return 1;
}

}  // namespace sjis

namespace sjis {

// Position of the first byte c at or after from, stepping over two-byte
// characters whole, so that a trail byte (0x5C, 0x7C ...) is never taken for
// c. npos when absent.
size_t FindByte(std::string_view s, char c, size_t from = 0);

// Replaces every whole-character occurrence of the byte c by the text with.
std::string ReplaceByte(std::string_view s, char c, std::string_view with);

}  // namespace sjis
