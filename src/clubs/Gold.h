#pragma once
// The user's money, on the money display of the screens that show it. The
// balance lives in the save store under "Gold" (64-bit, so it cannot wrap);
// `vang` is the balance as this component last loaded or stored it.
//
// At Start the authored default is stored when "Gold" is absent, then the
// balance is loaded and shown. There is no lower bound: callers check the
// balance before they pay.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class Gold : public eng::Component {
 public:
  ENG_COMPONENT(Gold)

  std::int64_t DefaultGold = 0;     // starting balance of a career
  std::int64_t vang = 0;            // balance as last loaded or stored
  int vangtest = 0;                 // not used
  eng::Ref<eng::GameObject> sGold;  // the money display; its first child carries the text

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(DefaultGold, vang, vangtest, sGold);
  }

  void Start() override;
  // Display text = "$ " + the balance with thousands separators.
  void ShowGold();
  // vang = stored balance + vv, stored back. vv may be negative.
  void SetGold(std::int64_t vv);
  // The balance back to the default; the display is not refreshed.
  void ResetGold();
  // Decimal text with "," between groups of three digits: 950, 1,000,
  // 22,500,000; a minus sign stays in front.
  static std::string GoldToString(std::int64_t G);
};
