// tool_gen_match_anim: writes the humanoid's match animation, posed on the
// real eng::HumanoidRig:
//   anim/player.json, anim/player.clips.json        outfield players
//   anim/keeper.json, anim/keeper.clips.json        goalkeepers
//   anim/referee.json, anim/linesman.json,
//   anim/officials.clips.json                       the three officials
//   humanoid_timings.json                           clip lengths, loops and strike windows (Timings.cpp)
// The body volumes' strike and park positions come from match.json in the
// same folder.
// Deterministic: the same build writes the same bytes.
//
//   tool_gen_match_anim [data-folder]     (default: the build's data folder)
//
// Controllers (the animator sits on the model "PlaCon"; clips drive
// "Humanoid/<bone>" and the body volumes "Shot", "Heading", "Tackle", which
// wait at (0, -2, 0) outside their strike windows). Every state plays the clip
// it is named after (for a blend, its first motion). Every transition also
// needs "replay" false.
//
// player.json
//   parameters: speed, NhinBall, DK, hurt, Luc, gocV (default 90), ghiB, ce, replay
//   idle     blend on speed: idle 0.1, jog 1.2        -> jog above 1.3; back above 1.3 with gocV < 55
//   jog      blend on speed: jog 1.2, run 3.0         -> run above 3; idle below 1.1; back with gocV < 55
//   run                                               -> jog below 2.8; back with gocV < 55
//   back     backpedal                                -> idle below 1.1; jog with gocV > 65
//   celeRun  the scorer's run, from any of the above while ghiB and speed > 0.5; -> idle when ghiB clears
//   idleThrow (loop)                                  -> idle when he moves off (speed > 0.5)
//   throwIn, passP, passT, passLP, passLT, shootP, shootT, header, tackle   -> idle at their end
//   hurt (loop), from any state while hurt            -> idle when hurt clears
//   cele     blend on ce: cele 0, cele1 1 ... cele6 6 -> idle at its end
//   win1, win2, win3                                  -> idle at their end
//   sad1, sad2, sad3 (hold their last pose), liftCup (loop)
//
// keeper.json
//   parameters: speed, isPlay, HaveBall, coBall, replay
//   idle     blend on speed: idle 0.1, jog 1.2        -> holdBall; jog above 1.3; ready while isPlay and not coBall
//   ready    blend on speed: ready 0.1, jog 1.2       -> holdBall; jog above 1.3; idle without isPlay or with coBall
//   jog, run as the player's (no backpedal)           -> holdBall while HaveBall
//   holdBall (loop)                                   -> idle when HaveBall clears
//   nhatBong, BatGiua, BatP, BatT, nemLen, phatBong, pass, passL, shoot, win1..3
//            -> at their end: holdBall while HaveBall, else ready while watching, else idle
//   sad1..3 (hold), liftCup (loop)
//
// referee.json   parameters: speed, gocV (default 90), replay; idle, jog, run, back as the player's
// linesman.json  parameters: the same; idle (blend: idle 0.1, side 1.2) <-> side (side-step) at 1.3 / 1.1
//
// Times and windows are in Timings.cpp; the match code's names in
// src/match/AnimNames.h.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Body.h"
#include "Controllers.h"
#include "JsonOut.h"
#include "Moves.h"

namespace genanim {
namespace {

using Json = nlohmann::ordered_json;

// Tolerance for a mesh vertex below the ground (the boots' soles sit 3 mm
// under the ankle's rest height).
constexpr float kGroundSlack = 0.006f;

std::vector<AuthoredClip> PlayerClips() {
  const auto& t = PlayerTimings();
  std::vector<AuthoredClip> c = {
      Idle(Find(t, "idle")),     Jog(Find(t, "jog")),         Run(Find(t, "run")),
      Back(Find(t, "back")),     CeleRun(Find(t, "celeRun")), IdleThrow(Find(t, "idleThrow")),
      Hurt(Find(t, "hurt")),     LiftCup(Find(t, "liftCup")), ThrowIn(Find(t, "throwIn")),
      Header(Find(t, "header")), Tackle(Find(t, "tackle"))};
  c.push_back(Pass(Find(t, "passP")));
  c.push_back(Mirrored(Pass(Find(t, "passT")), "passT"));
  c.push_back(LongPass(Find(t, "passLP")));
  c.push_back(Mirrored(LongPass(Find(t, "passLT")), "passLT"));
  c.push_back(Shoot(Find(t, "shootP")));
  c.push_back(Mirrored(Shoot(Find(t, "shootT")), "shootT"));
  for (const std::vector<AuthoredClip>& group : {Celebrations(t), Wins(t), Sads(t)})
    c.insert(c.end(), group.begin(), group.end());
  return c;
}

std::vector<AuthoredClip> KeeperClips() {
  const auto& t = KeeperTimings();
  std::vector<AuthoredClip> c = {Idle(Find(t, "idle")),
                                 KeeperReady(Find(t, "ready")),
                                 Jog(Find(t, "jog")),
                                 Run(Find(t, "run")),
                                 HoldBall(Find(t, "holdBall")),
                                 LiftCup(Find(t, "liftCup")),
                                 PickUp(Find(t, "nhatBong")),
                                 CatchInFront(Find(t, "BatGiua")),
                                 DiveRight(Find(t, "BatP")),
                                 Mirrored(DiveRight(Find(t, "BatT")), "BatT"),
                                 Throw(Find(t, "nemLen")),
                                 Punt(Find(t, "phatBong")),
                                 KeeperKick(Find(t, "pass"), 0.0f),
                                 KeeperKick(Find(t, "passL"), 0.5f),
                                 KeeperKick(Find(t, "shoot"), 1.0f)};
  for (const std::vector<AuthoredClip>& group : {Wins(t), Sads(t)}) c.insert(c.end(), group.begin(), group.end());
  return c;
}

std::vector<AuthoredClip> OfficialClips() {
  const auto& t = OfficialTimings();
  return {Idle(Find(t, "idle")), Jog(Find(t, "jog")), Run(Find(t, "run")), Back(Find(t, "back")),
          SideStep(Find(t, "side"))};
}

Frame Halfway(const Frame& a, const Frame& b) {
  Frame f;
  f.pelvis = eng::Vector3::Lerp(a.pelvis, b.pelvis, 0.5f);
  for (int i = 0; i < kBoneCount; ++i) f.rotation[i] = eng::Quaternion::Slerp(a.rotation[i], b.rotation[i], 0.5f);
  return f;
}

// Each clip exactly once, with the length and loop of its table entry, and
// nothing of the body under the ground at any key.
bool Check(Body& body, const std::vector<AuthoredClip>& clips, const std::vector<Timing>& table, const char* rig) {
  bool ok = true;
  auto fail = [&](const std::string& what) {
    std::fprintf(stderr, "gen_match_anim: %s: %s\n", rig, what.c_str());
    ok = false;
  };
  for (const Timing& t : table) {
    int found = 0;
    for (const AuthoredClip& c : clips) found += c.name == t.clip;
    if (found != 1) fail("clip " + t.clip + " is built " + std::to_string(found) + " times");
  }
  for (const AuthoredClip& c : clips) {
    const Timing& t = Find(table, c.name);
    if (c.length != t.length || c.loop != t.loop) fail("clip " + c.name + " does not follow its timing");
    // At each key and half-way to the next, where the engine's interpolation
    // may carry a swinging foot lower than either key.
    const std::vector<Key> keys = KeysOf(body, c);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      for (const bool half : {false, true}) {
        if (half && i + 1 == keys.size()) break;
        if (half) {
          const Frame a = body.Solve(keys[i].pose), b = body.Solve(keys[i + 1].pose);
          body.Apply(Halfway(a, b));
        } else {
          body.Solve(keys[i].pose);
        }
        std::string part;
        const float low = body.Lowest(&part);
        if (low < -kGroundSlack)
          fail("clip " + c.name + " near " + std::to_string(keys[i].t) + " s: " + part + " " + std::to_string(-low) +
               " under the ground");
      }
    }
  }
  return ok;
}

// A volume's strike position is named by its row in the match's values.
Json TimingsJson(const std::string& controller, const std::vector<Timing>& table,
                 const std::vector<VolumeRow>& volumes) {
  Json vols = Json::array();
  for (const VolumeRow& v : volumes)
    vols.push_back({{"path", v.path}, {"strike", std::string(MatchValues::Info(v.strike).name)}});
  Json clips = Json::array();
  for (const Timing& t : table) {
    Json windows = Json::array();
    for (const Window& w : t.windows)
      windows.push_back({{"volume", w.volume}, {"from", Rounded(w.from, 4)}, {"to", Rounded(w.to, 4)}});
    clips.push_back({{"clip", t.clip}, {"length", Rounded(t.length, 4)}, {"loop", t.loop}, {"windows", windows}});
  }
  return {{"controller", controller}, {"volumes", vols}, {"clips", clips}};
}

bool WriteClips(Body& body, const std::filesystem::path& path, const std::vector<AuthoredClip>& clips,
                const std::vector<Volume>& volumes) {
  Json list = Json::array();
  for (const AuthoredClip& c : clips) {
    Json j;
    if (!ClipJson(body, c, volumes, j)) return false;
    list.push_back(std::move(j));
  }
  return WriteJson(path, {{"clips", std::move(list)}});
}

int Generate(const std::filesystem::path& dir) {
  const MatchValues values = MatchValues::Load((dir / "match.json").string());
  for (const std::string& f : values.faults()) std::fprintf(stderr, "gen_match_anim: %s\n", f.c_str());
  if (!values.faults().empty()) return 1;
  Body body;
  const std::vector<AuthoredClip> player = PlayerClips(), keeper = KeeperClips(), officials = OfficialClips();
  bool ok = Check(body, player, PlayerTimings(), "player");
  ok = Check(body, keeper, KeeperTimings(), "keeper") && ok;
  ok = Check(body, officials, OfficialTimings(), "officials") && ok;
  if (!ok) return 1;

  std::error_code ec;
  std::filesystem::create_directories(dir / "anim", ec);
  ok = WriteClips(body, dir / "anim/player.clips.json", player, Place(PlayerVolumes(), values)) &&
       WriteClips(body, dir / "anim/keeper.clips.json", keeper, Place(KeeperVolumes(), values)) &&
       WriteClips(body, dir / "anim/officials.clips.json", officials, {}) &&
       WriteJson(dir / "anim/player.json", PlayerController()) &&
       WriteJson(dir / "anim/keeper.json", KeeperController()) &&
       WriteJson(dir / "anim/referee.json", RefereeController()) &&
       WriteJson(dir / "anim/linesman.json", LinesmanController());
  Json timings = {{"park", std::string(MatchValues::Info(kParkValue).name)},
                  {"controllers",
                   {TimingsJson("anim/player.json", PlayerTimings(), PlayerVolumes()),
                    TimingsJson("anim/keeper.json", KeeperTimings(), KeeperVolumes()),
                    TimingsJson("anim/referee.json", OfficialTimings(), {}),
                    TimingsJson("anim/linesman.json", OfficialTimings(), {})}}};
  ok = ok && WriteJson(dir / "humanoid_timings.json", timings);
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace genanim

int main(int argc, char** argv) {
  const std::filesystem::path dir =
      argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(FOOTBALL_DATA_DIR);
  return genanim::Generate(dir);
}
