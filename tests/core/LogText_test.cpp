// Values quoted into log lines stay one short, readable line.

#include "engine/core/LogText.h"

#include <gtest/gtest.h>

namespace {

TEST(Quoted, CutsAndEscapesWhatCannotGoOnOneLine) {
  struct Case {
    std::string text;
    std::size_t max;
    std::string expected;
  };
  const Case cases[] = {
      {"4-4-2", 48, "\"4-4-2\""},
      {"", 48, "\"\""},
      {"say \"hi\"\\", 48, "\"say \\\"hi\\\"\\\\\""},
      {"two\nlines\tand\r", 48, "\"two\\nlines\\tand\\x0D\""},
      {std::string("a\0b", 3), 48, "\"a\\x00b\""},
      {"Jos\xC3\xA9", 48, "\"Jos\xC3\xA9\""},               // UTF-8 stays as it is
      {"\xFF\xC3(\xE0\x80\x80", 48, "\"\\xFF\\xC3(\\xE0\\x80\\x80\""},  // stray, broken and overlong bytes
      {std::string(100000, 'x'), 8, "\"xxxxxxxx\"... (100000 bytes)"},
      {"ab\xC3\xA9", 3, "\"ab\"... (4 bytes)"},              // never cuts a character in two
  };
  for (const Case& c : cases) EXPECT_EQ(eng::Quoted(c.text, c.max), c.expected) << c.text.substr(0, 20);
}

}  // namespace
