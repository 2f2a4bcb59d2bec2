#pragma once
// Stand-in for an advertising SDK's interstitials. There is no network and
// no ad: every call logs, an ad is never loaded, and showing one reports it
// closed at once, so the game flows on exactly as after a real ad.

#include <functional>
#include <string>

#include "engine/core/Engine.h"

namespace eng {

class Ads final : public EngineService {
 public:
  ServiceOrder order() const override { return ServiceOrder::Platform; }
  void Initialize(const std::string& appId);
  void RequestInterstitial(const std::string& adUnitId);
  bool IsInterstitialLoaded() const { return false; }
  // Calls `onClosed` before returning.
  void ShowInterstitial(const std::function<void()>& onClosed);
  bool initialized() const { return initialized_; }

 private:
  bool initialized_ = false;
};

}  // namespace eng
