/*
 * Builds a quoted, escaped and shortened copy of a value in one pass. Well-formed multi-byte
 * characters are copied whole; other bytes go through the escape switch one at a time.
 */
#include "engine/core/LogText.h"

#include <cstdio>

namespace eng {

namespace {

// The length of the well-formed UTF-8 sequence starting at `s[i]` (2 to 4),
// or 0 when the bytes there are not one.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  std::size_t n = 0;
  // The smallest code point that needs n bytes; C0 80 decodes to 0, below 0x80, and is refused as
  // overlong.
  unsigned min = 0;
  if ((b & 0xE0) == 0xC0) n = 2, min = 0x80;
  else if ((b & 0xF0) == 0xE0) n = 3, min = 0x800;
  else if ((b & 0xF8) == 0xF0) n = 4, min = 0x10000;
  else return 0;
  if (i + n > s.size()) return 0;
  // Keeps the lead byte's payload bits: mask 0x1F for two bytes, 0x0F for three, 0x07 for four.
  unsigned cp = b & (0x7F >> n);
  for (std::size_t k = 1; k < n; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (c & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are not text.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

std::string Quoted(std::string_view text, std::size_t maxBytes) {
  std::string out = "\"";
  std::size_t i = 0;
  while (i < text.size() && i < maxBytes) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b >= 0x80) {
      if (const std::size_t n = Utf8Length(text, i); n > 0) {
        // A character that would cross the limit is left out whole, so the result may hold fewer
        // than maxBytes.
        if (i + n > maxBytes) break;
        out.append(text.substr(i, n));
        i += n;
        continue;
      }
    }
    switch (b) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default:
        if (b < 0x20 || b >= 0x7F) {
          // Room for a backslash, x, two hex digits and the closing NUL.
          char buf[5];
          std::snprintf(buf, sizeof buf, "\\x%02X", b);
          out += buf;
        } else {
          out += static_cast<char>(b);
        }
    }
    ++i;
  }
  out += '"';
  // The count is the whole input's length, not what was cut off.
  if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace eng
