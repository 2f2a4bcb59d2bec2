// Names arrive as UTF-8 and are lettered by 16-bit character code: the length
// that decides the cut and the centring is counted in those codes.

#include <gtest/gtest.h>

#include "lettering/Utf16.h"

namespace {

TEST(Utf16, DecodesNamesIntoSixteenBitCodes) {
  struct Case {
    const char* utf8;
    std::u16string units;
  };
  const Case cases[] = {
      {"Oakley", u"Oakley"},
      {"M\xC3\xBCller", u"M\u00FCller"},                // two-byte ü is one code
      {"\xE2\x82\xAC" "1", u"\u20AC1"},                 // three-byte euro sign
      {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"},            // past U+FFFF: a surrogate pair
      {"A\xFF" "B", u"A\uFFFD" "B"},                    // a byte that starts nothing
      {"A\xC3", u"A\uFFFD"},                            // cut short at the end
      {"\xC3(", u"\uFFFD("},                            // cut short: the next byte is read again
      {"\xC0\x80", u"\uFFFD"},                          // overlong form of NUL
      {"\xED\xA0\x80", u"\uFFFD"},                      // an encoded surrogate
  };
  for (const Case& k : cases) EXPECT_EQ(ToUtf16(k.utf8), k.units) << k.utf8;
}

TEST(Utf16, EncodesBackForLogLines) {
  EXPECT_EQ(ToUtf8(u"M\u00FCller"), "M\xC3\xBCller");
  EXPECT_EQ(ToUtf8(u"\xD83D\xDE00"), "\xF0\x9F\x98\x80");
  EXPECT_EQ(ToUtf8(char16_t{0xD83D}), "\xEF\xBF\xBD");  // a lone surrogate
}

}  // namespace
