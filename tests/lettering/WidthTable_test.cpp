// The width table as the lettering component builds it at set-up, checked
// against the widths written down by character group (not by list position,
// so a slip in the code's width list shows up here).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "lettering/PerCharacterKe.h"
#include "lettering/themText.h"

namespace {

struct Group {
  float width;  // the nearest float to the written decimal
  std::vector<int> codes;
};

std::vector<int> Range(int from, int to) {
  std::vector<int> v;
  for (int c = from; c <= to; ++c) v.push_back(c);
  return v;
}

std::vector<Group> WrittenWidths() {
  std::vector<int> w401 = {35, 36, 48, 63, 76, 95, 97, 98, 100, 101, 103, 104, 110, 111, 112, 113, 117};
  for (int c : Range(50, 57)) w401.push_back(c);
  return {
      {0.0f, {34, 92, 127}},
      {0.138f, {39}},
      {0.16f, {105, 106, 108}},
      {0.188f, {124}},
      {0.189f, {102}},
      {0.201f, {32, 33, 44, 46, 47, 58, 59, 73, 91, 93, 116}},
      {0.24f, {40, 41, 45, 96, 114}},
      {0.241f, {123, 125}},
      {0.281f, {42}},
      {0.338f, {94}},
      {0.353f, {49}},
      {0.36f, {74, 99, 107, 115, 118, 120, 121, 122}},
      {0.401f, w401},
      {0.421f, {43, 60, 61, 62, 126}},
      {0.44f, {70, 84, 90}},
      {0.481f, {38, 65, 66, 68, 69, 75, 80, 83, 86, 88, 89}},
      {0.52f, {67, 72, 78, 82, 85, 119}},
      {0.561f, {71, 79, 81}},
      {0.6f, {77, 109}},
      {0.641f, {37}},
      {0.68f, {87}},
      {0.731f, {64}},
  };
}

TEST(WidthTable, SetUpBuildsEveryWrittenWidthExactly) {
  eng::Engine e;
  auto* t = e.activeScene().CreateGameObject("Lettering")->AddComponent<themText>();
  eng::Log::Capture fontless;  // no fonts here: set-up says so
  e.RunFrames(1);
  ASSERT_EQ(t->kerningValues.size(), 96u);
  std::vector<bool> seen(96, false);
  for (const Group& g : WrittenWidths()) {
    for (int c : g.codes) {
      EXPECT_EQ(t->kerningValues[static_cast<size_t>(c - 32)], g.width) << "code " << c;
      EXPECT_EQ(t->GetKerningValue(static_cast<char16_t>(c)), g.width) << "code " << c;
      seen[static_cast<size_t>(c - 32)] = true;
    }
  }
  for (int i = 0; i < 96; ++i) EXPECT_TRUE(seen[static_cast<size_t>(i)]) << "code " << i + 32 << " has no group";
  // The pairs themselves: 93 one-character strings in code order.
  ASSERT_EQ(t->perCharacterKern.size(), 93u);
  for (size_t i = 1; i < t->perCharacterKern.size(); ++i)
    EXPECT_LT(t->perCharacterKern[i - 1].GetChar(), t->perCharacterKern[i].GetChar());
  EXPECT_FALSE(t->supportSpecialCharacters);
}

TEST(WidthTable, BuildingSkipsEmptyAndOutOfRangePairsAndLetsLaterPairsWin) {
  themText t;
  const std::vector<PerCharacterKe> pairs = {
      {"A", 0.5f},  {"", 0.9f},       // empty: skipped
      {"A", 0.25f},                   // a later pair for the same character wins
      {"\t", 0.7f},                   // code 9 would index before the table
      {"\xC3\xA9", 0.7f},             // é, code 233, past the table
      {"\x7F", 0.3f},                 // code 127, the last entry
      {"Bx", 0.125f},                 // only the first character counts
  };
  const std::vector<float> table = t.GetCharacterKerningValuesFromPerCharacterKerning(pairs);
  ASSERT_EQ(table.size(), 96u);
  std::vector<float> want(96, 0.0f);
  want['A' - 32] = 0.25f;
  want['B' - 32] = 0.125f;
  want[127 - 32] = 0.3f;
  EXPECT_EQ(table, want);
}

TEST(WidthTable, LookupsOutsideTheTableGiveZero) {
  themText t;
  t.kerningValues = std::vector<float>(96, 1.0f);
  EXPECT_EQ(t.GetKerningValue(u'\n'), 0.0f);
  EXPECT_EQ(t.GetKerningValue(u'\u00E9'), 0.0f);
  EXPECT_EQ(t.GetKerningValue(u'~'), 1.0f);
}

}  // namespace
