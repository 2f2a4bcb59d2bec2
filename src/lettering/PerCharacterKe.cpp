/*
 * Converts the whole UTF-8 string and keeps its first UTF-16 unit.
 */
#include "lettering/PerCharacterKe.h"

#include "lettering/Utf16.h"

char16_t PerCharacterKe::GetChar() const {
  std::u16string units = ToUtf16(First);
  return units.empty() ? u'\0' : units.front();
}
