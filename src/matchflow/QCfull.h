#pragma once
// The interstitial-ad hook, on the object that carries `PausM`. Its set-up
// (at the scene's start, and again at the start of the second half)
// initialises the ad SDK and requests an interstitial, replacing the one
// before; `Show` (the period-end screen's ad offer) shows it when it has
// loaded and writes "QC show" in every case: an ad not loaded is skipped,
// never retried, and a shown ad is not replaced until the set-up runs again.
//
// The engine's ads service stands in for the SDK: no network, requests are
// logged and nothing ever loads, so `Show` only logs. Without the service
// (a test's bare engine) the hook only logs.

#include <string>

#include "engine/core/Component.h"

class QCfull : public eng::Component {
 public:
  ENG_COMPONENT(QCfull)

  std::string interstitial;  // the ad unit of the interstitial requested; "" for none
  std::string AndroId_Id;    // the ad network's game identifiers; not read
  std::string IOS_id;
  bool testMode = false;     // not read

  QCfull();

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(interstitial, AndroId_Id, IOS_id, testMode);
  }

  void Start() override;

  // Initialises the SDK, requests an interstitial and logs "Start QC".
  void SetUp();
  void RequestInterstitial();
  void Show();
};
