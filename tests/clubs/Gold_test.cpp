// The money: separators in the shown text, the default on a fresh store,
// additions and reset.

#include <gtest/gtest.h>

#include <limits>

#include "clubs/Gold.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace {

TEST(GoldText, ThousandsSeparatorsByLength) {
  struct Case {
    std::int64_t gold;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {950, "950"},
      {999, "999"},
      {1000, "1,000"},
      {999999, "999,999"},
      {1000000, "1,000,000"},
      {1500000, "1,500,000"},
      {22500000, "22,500,000"},
      {2147483647, "2,147,483,647"},
      {5000000000LL, "5,000,000,000"},
      {std::numeric_limits<std::int64_t>::max(), "9,223,372,036,854,775,807"},
      {-100, "-100"},     // the sign is not a digit: no separator after it
      {-2500000, "-2,500,000"},
  };
  for (const Case& c : cases) EXPECT_EQ(Gold::GoldToString(c.gold), c.text) << c.gold;
}

class Money : public ::testing::Test {
 protected:
  // A money display as a screen has it: the text on the display's first child.
  Gold* MakeDisplay(std::int64_t defaultGold) {
    eng::Scene& scene = engine.activeScene();
    eng::GameObject* display = scene.CreateGameObject("MoneyPanel");
    text = scene.CreateGameObject("MoneyText", display)->AddComponent<eng::Text>();
    eng::GameObject* holder = scene.CreateGameObject("Money");
    holder->SetActive(false);  // fields first, then the component wakes
    auto* gold = holder->AddComponent<Gold>();
    gold->DefaultGold = defaultGold;
    gold->sGold = display;
    holder->SetActive(true);
    return gold;
  }
  eng::Engine engine;
  eng::Text* text = nullptr;
};

TEST_F(Money, AFreshStoreGetsTheDefaultAndShowsIt) {
  Gold* gold = MakeDisplay(5'000'000);
  eng::Log::Capture log;
  engine.RunFrames(1);
  EXPECT_EQ(engine.store().GetLong("Gold"), 5'000'000);
  EXPECT_EQ(gold->vang, 5'000'000);
  EXPECT_EQ(text->text, "$ 5,000,000");
  EXPECT_TRUE(log.Contains("MoneyText"));
}

TEST_F(Money, AnExistingBalanceIsKeptAddedToAndReset) {
  engine.store().SetInt("Gold", 5'000'000);
  Gold* gold = MakeDisplay(1'000);
  engine.RunFrames(1);
  EXPECT_EQ(gold->vang, 5'000'000);

  gold->SetGold(-3'000'000);
  EXPECT_EQ(gold->vang, 2'000'000);
  EXPECT_EQ(engine.store().GetLong("Gold"), 2'000'000);
  // A sale adds half the price, rounded down: value 7 brings 3,500,000.
  gold->SetGold((7LL * 1'000'000) >> 1);
  EXPECT_EQ(gold->vang, 5'500'000);
  EXPECT_EQ(text->text, "$ 5,000,000") << "shown only when asked";
  gold->ShowGold();
  EXPECT_EQ(text->text, "$ 5,500,000");

  // Balances past the 32-bit range neither wrap nor saturate.
  gold->SetGold(3'000'000'000LL);
  EXPECT_EQ(engine.store().GetLong("Gold"), 3'005'500'000LL);

  gold->ResetGold();
  EXPECT_EQ(gold->vang, 1'000);
  EXPECT_EQ(engine.store().GetLong("Gold"), 1'000);
  EXPECT_EQ(text->text, "$ 5,500,000") << "reset does not refresh the display";
}

}  // namespace
