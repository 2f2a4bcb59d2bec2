#pragma once
// The build's advertising identifiers. The interstitial's ad unit is one
// value on every platform; the ad network's game identifiers are carried by
// the ad components and read by nothing. None of them is a secret: an ad
// unit identifier ships inside every app that shows its ads.

namespace AdConfig {

inline constexpr const char* kInterstitialUnit = "football-interstitial-0001";
inline constexpr const char* kAndroidGameId = "4400001";
inline constexpr const char* kIosGameId = "4400002";

}  // namespace AdConfig
