/*
 * Turns a list of byte strings into one comma-separated line and back. Join quotes only the items
 * that need it; Split takes one item per round, quoted or bare, then the blanks and at most one
 * comma after it. Both cut at the first zero byte and step by sjis::CharLength.
 */
#include "platform/comma_text.h"

#include "platform/sjis.h"

namespace commatext {
namespace {

bool IsBlank(char c) { return c >= 1 && c <= ' '; }

}  // namespace

std::string Join(const std::vector<std::string>& items) {
  if (items.size() == 1 && items[0].empty()) return "\"\"";
  std::string out;
  for (size_t k = 0; k < items.size(); ++k) {
    std::string_view s = items[k];
    // The class library stops at a zero byte: what follows is not part of the item.
    if (size_t z = s.find('\0'); z != std::string_view::npos) s = s.substr(0, z);
    bool quote = false;
    for (size_t i = 0; i < s.size(); i += sjis::CharLength(s, i)) {
      const unsigned char c = static_cast<unsigned char>(s[i]);
      if (c <= ' ' || c == '"' || c == ',') {
        quote = true;
        break;
      }
    }
    if (k) out.push_back(',');
    if (!quote) {
      out.append(s);
      continue;
    }
    // For example, a"b is written as "a""b"; the length test below keeps the doubling to one-byte
    // quotes.
    out.push_back('"');
    for (size_t i = 0; i < s.size();) {
      const size_t n = sjis::CharLength(s, i);
      if (n == 1 && s[i] == '"') out.push_back('"');
      out.append(s.substr(i, n));
      i += n;
    }
    out.push_back('"');
  }
  return out;
}

std::vector<std::string> Split(std::string_view text) {
  std::vector<std::string> items;
  // The cut also keeps the main loop finite: a zero byte is neither blank nor part of a bare item,
  // so the scan would never get past it.
  if (size_t z = text.find('\0'); z != std::string_view::npos) text = text.substr(0, z);
  size_t p = 0;
  const size_t n = text.size();
  auto skipBlanks = [&] {
    while (p < n && IsBlank(text[p])) ++p;
  };
  skipBlanks();
  while (p < n) {
    std::string item;
    if (text[p] == '"') {
      ++p;
      while (p < n) {
        const size_t len = sjis::CharLength(text, p);
        if (len == 1 && text[p] == '"') {
          if (p + 1 < n && text[p + 1] == '"') {
            item.push_back('"');
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        item.append(text.substr(p, len));
        p += len;
      }
    } else {
      const size_t start = p;
      while (p < n && static_cast<unsigned char>(text[p]) > ' ' && text[p] != ',') p += sjis::CharLength(text, p);
      if (p > n) p = n;
      item.assign(text.substr(start, p - start));
    }
    items.push_back(std::move(item));
    skipBlanks();
    // Blanks alone also separate items: a b gives the same two items as a,b. A comma as the very
    // last byte adds an empty item, so a, gives two.
    if (p < n && text[p] == ',') {
      if (p + 1 >= n) items.emplace_back();
      do ++p;
      while (p < n && IsBlank(text[p]));
    }
  }
  return items;
}

}  // namespace commatext
