#include "Controllers.h"

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "JsonOut.h"
#include "Timings.h"
#include "match/AnimNames.h"

namespace genanim {

namespace {

using Json = nlohmann::ordered_json;
namespace N = AnimNames;

std::string S(std::string_view s) { return std::string(s); }

// Band changes cross-fade quickly: both sides of a band edge show nearly the
// same clip, so the fade only hides the change of cycle phase.
constexpr float kBandFade = 0.1f;
// A kick, throw or dive hands back to locomotion in this long, ending with
// its clip.
constexpr float kReturnFade = 0.12f;
// Reactions (a foul, the ball held or lost) must read at once.
constexpr float kReactionFade = 0.1f;
constexpr float kCelebrationFade = 0.15f;
// Hysteresis round each band edge, so a speed hovering on an edge does not
// flicker between two states.
constexpr float kEdge = 0.1f;
constexpr float kRunEdge = 0.2f;
// Backpedal while moving away from the ball within 55° of straight away
// (gocV 0); back to running forward beyond 65°.
constexpr float kBackIn = 55, kBackOut = 65;
// The scorer's arms-out run needs him moving.
constexpr float kCeleRunSpeed = 0.5f;
// "gocV" reads 90 whenever the ball is far, so that is its resting value.
constexpr float kGocVDefault = 90;

Json Cond(std::string_view p, const char* mode) { return {{"parameter", S(p)}, {"mode", mode}}; }
Json Cond(std::string_view p, const char* mode, float threshold) {
  return {{"parameter", S(p)}, {"mode", mode}, {"threshold", Rounded(threshold, 4)}};
}
Json Faster(float v) { return Cond(N::kSpeed, "greater", v); }
Json Slower(float v) { return Cond(N::kSpeed, "less", v); }
Json Is(std::string_view p) { return Cond(p, "true"); }
Json Not(std::string_view p) { return Cond(p, "false"); }

class Builder {
 public:
  Builder(std::string clipFile, const std::vector<Timing>& timings) : timings_(timings) {
    doc_["clipFiles"] = Json::array({std::move(clipFile)});
    doc_["parameters"] = Json::array();
    doc_["entry"] = S(N::kIdle);
    doc_["states"] = Json::array();
    doc_["transitions"] = Json::array();
    doc_["anyState"] = Json::array();
  }

  void Float(std::string_view name, float def = 0) {
    doc_["parameters"].push_back({{"name", S(name)}, {"type", "float"}, {"default", Rounded(def, 4)}});
  }
  void Bool(std::string_view name) {
    doc_["parameters"].push_back({{"name", S(name)}, {"type", "bool"}, {"default", false}});
  }

  // A state named after the clip it plays.
  void State(std::string_view name) { doc_["states"].push_back({{"name", S(name)}, {"clip", S(name)}}); }
  // A 1D blend; its first motion is the clip the state is named after.
  void Blend(std::string_view name, std::string_view parameter,
             std::vector<std::pair<std::string_view, float>> motions) {
    Json m = Json::array();
    for (auto& [clip, threshold] : motions) m.push_back({{"clip", S(clip)}, {"threshold", Rounded(threshold, 4)}});
    doc_["states"].push_back({{"name", S(name)}, {"blend", {{"parameter", S(parameter)}, {"motions", m}}}});
  }

  // Every transition waits while a replay drives the states by name.
  void Go(std::string_view from, std::string_view to, std::vector<Json> when, float fade) {
    doc_["transitions"].push_back(Transition(to, std::move(when), fade, -1, from));
  }
  // At the end of a one-shot clip, with the fade finishing as the clip does.
  void AtEnd(std::string_view from, std::string_view to, std::vector<Json> when, float fade) {
    const float exit = 1.0f - fade / Find(timings_, from).length;
    doc_["transitions"].push_back(Transition(to, std::move(when), fade, exit, from));
  }
  void FromAny(std::string_view to, std::vector<Json> when, float fade) {
    doc_["anyState"].push_back(Transition(to, std::move(when), fade, -1, ""));
  }

  Json Done() { return std::move(doc_); }

 private:
  static Json Transition(std::string_view to, std::vector<Json> when, float fade, float exit, std::string_view from) {
    when.push_back(Not(N::kReplay));
    Json t;
    if (!from.empty()) t["from"] = S(from);
    t["to"] = S(to);
    t["conditions"] = std::move(when);
    if (exit >= 0) t["exitTime"] = Rounded(exit, 4);
    t["duration"] = Rounded(fade, 4);
    return t;
  }

  const std::vector<Timing>& timings_;
  Json doc_;
};

// Every parameter the code sets, "gocV" resting at 90.
void Parameters(Builder& b, std::span<const N::ParameterName> list) {
  for (const N::ParameterName& p : list) {
    if (p.isBool)
      b.Bool(p.name);
    else
      b.Float(p.name, p.name == N::kGocV ? kGocVDefault : 0);
  }
}

const float kJogUp = kJogSpeed + kEdge, kJogDown = kJogSpeed - kEdge;
const float kRunDown = kRunSpeed - kRunEdge;

// idle (standing to jogging), jog (jogging to running), run, and with
// `backpedal` the "back" state, reached by "gocV".
void Locomotion(Builder& b, bool backpedal) {
  b.Blend(N::kIdle, N::kSpeed, {{N::kIdle, kIdleTop}, {N::kJog, kJogSpeed}});
  b.Blend(N::kJog, N::kSpeed, {{N::kJog, kJogSpeed}, {N::kRun, kRunSpeed}});
  b.State(N::kRun);
  if (backpedal) b.State(N::kBack);
}

void LocomotionMoves(Builder& b, bool backpedal) {
  const Json away = Cond(N::kGocV, "less", kBackIn);
  if (backpedal) b.Go(N::kIdle, N::kBack, {Faster(kJogUp), away}, kBandFade);
  b.Go(N::kIdle, N::kJog, {Faster(kJogUp)}, kBandFade);
  if (backpedal) b.Go(N::kJog, N::kBack, {away}, kBandFade);
  b.Go(N::kJog, N::kRun, {Faster(kRunSpeed)}, kBandFade);
  b.Go(N::kJog, N::kIdle, {Slower(kJogDown)}, kBandFade);
  if (backpedal) b.Go(N::kRun, N::kBack, {away}, kBandFade);
  b.Go(N::kRun, N::kJog, {Slower(kRunDown)}, kBandFade);
  if (backpedal) {
    b.Go(N::kBack, N::kIdle, {Slower(kJogDown)}, kBandFade);
    b.Go(N::kBack, N::kJog, {Cond(N::kGocV, "greater", kBackOut)}, kBandFade);
  }
}

}  // namespace

Json PlayerController() {
  Builder b("player.clips.json", PlayerTimings());
  Parameters(b, N::kPlayerParameters);
  Locomotion(b, true);
  b.State(N::kCeleRun);
  for (std::string_view s : {N::kIdleThrow, N::kThrowIn, N::kPassP, N::kPassT, N::kPassLP, N::kPassLT, N::kShootP,
                             N::kShootT, N::kHeader, N::kTackle, N::kHurtState})
    b.State(s);
  b.Blend(N::kCele, N::kCe,
          {{"cele", 0}, {"cele1", 1}, {"cele2", 2}, {"cele3", 3}, {"cele4", 4}, {"cele5", 5}, {"cele6", 6}});
  for (std::string_view s : {N::kWin1, N::kWin2, N::kWin3, N::kSad1, N::kSad2, N::kSad3, N::kLiftCup}) b.State(s);

  // The scorer's run takes over his locomotion while "ghiB" is set.
  for (std::string_view s : {N::kIdle, N::kJog, N::kRun, N::kBack})
    b.Go(s, N::kCeleRun, {Is(N::kGhiB), Faster(kCeleRunSpeed)}, kBandFade);
  LocomotionMoves(b, true);
  b.Go(N::kCeleRun, N::kIdle, {Not(N::kGhiB)}, kBandFade);
  // A thrower who moves off puts the ball down.
  b.Go(N::kIdleThrow, N::kIdle, {Faster(kCeleRunSpeed)}, kBandFade);
  b.Go(N::kHurtState, N::kIdle, {Not(N::kHurt)}, kCelebrationFade);
  for (std::string_view s :
       {N::kThrowIn, N::kPassP, N::kPassT, N::kPassLP, N::kPassLT, N::kShootP, N::kShootT, N::kHeader, N::kTackle})
    b.AtEnd(s, N::kIdle, {}, kReturnFade);
  for (std::string_view s : {N::kCele, N::kWin1, N::kWin2, N::kWin3}) b.AtEnd(s, N::kIdle, {}, kCelebrationFade);
  b.FromAny(N::kHurtState, {Is(N::kHurt)}, kReactionFade);
  return b.Done();
}

Json KeeperController() {
  Builder b("keeper.clips.json", KeeperTimings());
  Parameters(b, N::kKeeperParameters);
  Locomotion(b, false);
  b.Blend(N::kReady, N::kSpeed, {{N::kReady, kIdleTop}, {N::kJog, kJogSpeed}});
  b.State(N::kHoldBall);
  const std::vector<std::string_view> oneShots = {N::kNhatBong,    N::kBatGiua,  N::kBatP,       N::kBatT,
                                                  N::kNemLen,      N::kPhatBong, N::kKeeperPass, N::kKeeperPassL,
                                                  N::kKeeperShoot, N::kWin1,     N::kWin2,       N::kWin3};
  for (std::string_view s : oneShots) b.State(s);
  for (std::string_view s : {N::kSad1, N::kSad2, N::kSad3, N::kLiftCup}) b.State(s);

  const std::vector<Json> watching = {Is(N::kIsPlay), Not(N::kCoBall)};
  for (std::string_view s : {N::kIdle, N::kReady, N::kJog, N::kRun})
    b.Go(s, N::kHoldBall, {Is(N::kHaveBall)}, kReactionFade);
  b.Go(N::kIdle, N::kJog, {Faster(kJogUp)}, kBandFade);
  b.Go(N::kIdle, N::kReady, watching, kBandFade);
  b.Go(N::kReady, N::kJog, {Faster(kJogUp)}, kBandFade);
  b.Go(N::kReady, N::kIdle, {Not(N::kIsPlay)}, kBandFade);
  b.Go(N::kReady, N::kIdle, {Is(N::kCoBall)}, kBandFade);
  b.Go(N::kJog, N::kRun, {Faster(kRunSpeed)}, kBandFade);
  b.Go(N::kJog, N::kReady, {Slower(kJogDown), Is(N::kIsPlay), Not(N::kCoBall)}, kBandFade);
  b.Go(N::kJog, N::kIdle, {Slower(kJogDown)}, kBandFade);
  b.Go(N::kRun, N::kJog, {Slower(kRunDown)}, kBandFade);
  b.Go(N::kHoldBall, N::kIdle, {Not(N::kHaveBall)}, kReactionFade);
  // After a save, a throw or a kick: on to holding the ball, watching the
  // play, or standing.
  for (std::string_view s : oneShots) {
    b.AtEnd(s, N::kHoldBall, {Is(N::kHaveBall)}, kReturnFade);
    b.AtEnd(s, N::kReady, watching, kReturnFade);
    b.AtEnd(s, N::kIdle, {}, kReturnFade);
  }
  return b.Done();
}

Json RefereeController() {
  Builder b("officials.clips.json", OfficialTimings());
  Parameters(b, N::kOfficialParameters);
  Locomotion(b, true);
  LocomotionMoves(b, true);
  return b.Done();
}

// A linesman faces the pitch and side-steps along his line whichever way he
// goes ("gocV" cannot tell left from right, and he never turns while running).
Json LinesmanController() {
  Builder b("officials.clips.json", OfficialTimings());
  Parameters(b, N::kOfficialParameters);
  b.Blend(N::kIdle, N::kSpeed, {{N::kIdle, kIdleTop}, {N::kSide, kJogSpeed}});
  b.State(N::kSide);
  b.Go(N::kIdle, N::kSide, {Faster(kJogUp)}, kBandFade);
  b.Go(N::kSide, N::kIdle, {Slower(kJogDown)}, kBandFade);
  return b.Done();
}

}  // namespace genanim
