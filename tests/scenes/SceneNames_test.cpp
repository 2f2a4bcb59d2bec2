/*
 * Pins the positions in the scenes' open lists that code uses as bare numbers or named constants.
 * Inserting or reordering an entry would silently send a button to another screen; here it fails
 * instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "scenes/SceneNames.h"

namespace {

namespace N = scenes::SceneNames;

TEST(SceneNames, ThePositionsTheCodeUsesHoldTheirScenes) {
  const struct {
    std::string_view scene;
    int position;
    std::string_view target;
  } fixed[] = {
      {N::kSeason, 2, N::kLeagueCalendar}, {N::kSeason, 3, N::kCupCalendar},
      {N::kMatch, 0, N::kSeason},          {N::kMatch, 1, N::kFriendly},
      {N::kMainMenu, 2, N::kMainMenu},     {N::kLineUp, 0, N::kFriendly},
      {N::kLineUp, 1, N::kPreMatch},       {N::kMainMenu, N::kMenuLineUp, N::kLineUp},
      {N::kMainMenu, N::kMenuSeason, N::kSeason},
      {N::kCupCalendar, N::kCupSeason, N::kSeason},
      {N::kCupCalendar, N::kCupPreMatch, N::kPreMatch},
      {N::kCupCalendar, N::kCupAgain, N::kCupCalendar},
      {N::kPreMatch, N::kPreMatchCupCalendar, N::kCupCalendar},
  };
  for (const auto& f : fixed) {
    const auto list = N::OpenList(f.scene);
    // Fatal, so that a list that is too short stops the test before it is indexed out of range.
    ASSERT_LT(f.position, static_cast<int>(list.size())) << f.scene;
    EXPECT_EQ(list[static_cast<size_t>(f.position)], f.target) << f.scene << " position " << f.position;
  }
}

}  // namespace
