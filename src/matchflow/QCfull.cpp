/*
 * Requests an interstitial through the engine's ads service and shows it at most once per request:
 * `interstitial` doubles as the mark of a pending ad, filled by `RequestInterstitial` and emptied
 * by `Show`.
 */
#include "matchflow/QCfull.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Ads.h"
#include "matchflow/AdConfig.h"

QCfull::QCfull() : AndroId_Id(AdConfig::kAndroidGameId), IOS_id(AdConfig::kIosGameId) {}

void QCfull::Start() { SetUp(); }

void QCfull::SetUp() {
  if (eng::Ads* ads = engine().service<eng::Ads>()) ads->Initialize(AdConfig::kInterstitialUnit);
  RequestInterstitial();
  eng::Log::Info("Start QC");
}

void QCfull::RequestInterstitial() {
  interstitial = AdConfig::kInterstitialUnit;
  if (eng::Ads* ads = engine().service<eng::Ads>()) ads->RequestInterstitial(interstitial);
}

void QCfull::Show() {
  eng::Ads* ads = engine().service<eng::Ads>();
  if (ads && !interstitial.empty() && ads->IsInterstitialLoaded()) {
    ads->ShowInterstitial(nullptr);
    // Until the next request fills it, `Show` only logs.
    interstitial.clear();
  }
  eng::Log::Info("QC show");
}
