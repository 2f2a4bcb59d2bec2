#pragma once
// One entry of the lettering width table: a character and its advance as a
// fraction of the scaled glyph width. A plain value, not a component.

#include <string>

class PerCharacterKe {
 public:
  PerCharacterKe() = default;
  PerCharacterKe(std::string character, float kerning) : First(std::move(character)), Second(kerning) {}

  std::string First;  // the character, UTF-8; empty entries are skipped when the table is built
  float Second = 0;   // advance / scaled glyph width

  // The first 16-bit character code of `First`; 0 when `First` is empty.
  char16_t GetChar() const;
  float GetKerningValue() const { return Second; }
};
