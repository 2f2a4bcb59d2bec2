#pragma once
// The rewarded-ad hook: it finds the scene's gold balance when the scene
// starts, and its operations do nothing (no rewarded ad is offered).

#include <string>

#include "clubs/Gold.h"
#include "engine/core/Component.h"

class RewardAd : public eng::Component {
 public:
  ENG_COMPONENT(RewardAd)

  std::string AndroId_Id;  // the ad network's game identifiers; not read
  std::string IOS_id;
  bool testMode = false;   // not read
  eng::Ref<Gold> gol;      // the scene's balance, found at start

  RewardAd();

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(AndroId_Id, IOS_id, testMode, gol);
  }

  void Start() override;

  void ShowRewardedAd() {}
  void HandleShowResult() {}
};
