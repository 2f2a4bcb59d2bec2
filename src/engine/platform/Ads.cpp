/*
 * Each call writes a log line; the one piece of state is a flag that Initialize sets and the other
 * two calls do not check, so they work in any order.
 */
#include "engine/platform/Ads.h"

#include "engine/core/Log.h"

namespace eng {

void Ads::Initialize(const std::string& appId) {
  initialized_ = true;
  Log::Info("ads: initialised for '" + appId + "' (stand-in, no network)");
}

void Ads::RequestInterstitial(const std::string& adUnitId) {
  Log::Info("ads: interstitial '" + adUnitId + "' requested; none will load");
}

void Ads::ShowInterstitial(const std::function<void()>& onClosed) {
  Log::Info("ads: no interstitial loaded; reported closed");
  if (onClosed) onClosed();
}

}  // namespace eng
