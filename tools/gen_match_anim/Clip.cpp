#include "Clip.h"

#include <cmath>
#include <cstdio>

#include "JsonOut.h"
#include "engine/render/HumanoidRig.h"

namespace genanim {

namespace {

using Json = nlohmann::ordered_json;
using eng::Quaternion;
using eng::Vector3;

// Every number of a pose, for sums of poses.
template <class P, class F>
void EachValue(P& p, F f) {
  for (auto* t : {&p.pelvis, &p.torso, &p.head}) {
    f(t->pitch);
    f(t->yaw);
    f(t->tilt);
  }
  for (auto* l : {&p.armL, &p.armR, &p.legL, &p.legR}) {
    f(l->swing);
    f(l->spread);
    f(l->twist);
    f(l->bend);
    f(l->end);
  }
  f(p.shiftX);
  f(p.shiftZ);
  f(p.lift);
}

std::vector<float> Values(const Pose& p) {
  std::vector<float> v;
  EachValue(p, [&](const float& x) { v.push_back(x); });
  return v;
}

Pose FromValues(const std::vector<float>& v, bool grounded) {
  Pose p;
  std::size_t i = 0;
  EachValue(p, [&](float& x) { x = v[i++]; });
  p.grounded = grounded;
  return p;
}

// Keys per second of a one-shot clip; the engine interpolates linearly between
// them, so this is what keeps arcs round.
constexpr float kKeysPerSecond = 30;

// A volume jumps between park and strike within this many seconds, far less
// than a frame, so no physics step sees it half-way.
constexpr float kStep = 0.0005f;

Json Time(double t) { return Rounded(t, 5); }
Json Vec(Vector3 v) { return Json::array({Rounded(v.x, 4), Rounded(v.y, 4), Rounded(v.z, 4)}); }
Json Quat(Quaternion q) { return Json::array({Rounded(q.x, 5), Rounded(q.y, 5), Rounded(q.z, 5), Rounded(q.w, 5)}); }

// How far the engine's interpolation may stray from the authored motion when
// keys are dropped: far below what a viewer can see.
constexpr float kRotationTolerance = 0.25f;    // degrees
constexpr float kPositionTolerance = 0.0005f;  // model units

// The keys worth keeping: each dropped key lies within `tolerance` of the
// interpolation between its kept neighbours; a channel that never moves
// keeps one key.
template <class T, class Mix, class Error>
std::vector<std::size_t> Kept(const std::vector<float>& times, const std::vector<T>& v, Mix mix, Error error,
                              float tolerance) {
  const std::size_t n = v.size();
  bool still = true;
  for (const T& x : v) still = still && error(x, v.front()) <= tolerance;
  if (still) return {0};
  std::vector<std::size_t> kept = {0};
  std::size_t a = 0;
  for (std::size_t b = 2; b < n; ++b) {
    for (std::size_t k = a + 1; k < b; ++k) {
      const float u = (times[k] - times[a]) / (times[b] - times[a]);
      if (error(mix(v[a], v[b], u), v[k]) > tolerance) {
        kept.push_back(b - 1);
        a = b - 1;
        break;
      }
    }
  }
  kept.push_back(n - 1);
  return kept;
}

Json RotationKeys(const std::vector<float>& times, const std::vector<Quaternion>& q) {
  Json keys = Json::array();
  for (std::size_t i : Kept(times, q, Quaternion::Slerp, Quaternion::Angle, kRotationTolerance))
    keys.push_back({{"t", Time(times[i])}, {"q", Quat(q[i])}});
  return keys;
}

Json PositionKeys(const std::vector<float>& times, const std::vector<Vector3>& p) {
  auto mix = [](Vector3 a, Vector3 b, float u) { return Vector3::Lerp(a, b, u); };
  auto error = [](Vector3 a, Vector3 b) { return Vector3::Distance(a, b); };
  Json keys = Json::array();
  for (std::size_t i : Kept(times, p, mix, error, kPositionTolerance))
    keys.push_back({{"t", Time(times[i])}, {"v", Vec(p[i])}});
  return keys;
}

Json VolumeTrack(const Volume& v, const AuthoredClip& c) {
  std::vector<float> times;
  std::vector<Json> values;
  for (const Window& w : c.windows) {
    if (w.volume != v.path) continue;
    const float a = w.from * c.length, b = w.to * c.length;
    if (a - kStep >= 0) {
      times.push_back(a - kStep);
      values.push_back(Vec(v.park));
    }
    times.push_back(a);
    values.push_back(Vec(v.strike));
    times.push_back(b);
    values.push_back(Vec(v.strike));
    if (b + kStep <= c.length) {
      times.push_back(b + kStep);
      values.push_back(Vec(v.park));
    }
  }
  if (times.empty()) {
    times.push_back(0);
    values.push_back(Vec(v.park));
  }
  Json keys = Json::array();
  for (std::size_t i = 0; i < times.size(); ++i) keys.push_back({{"t", Time(times[i])}, {"v", values[i]}});
  return {{"path", v.path}, {"position", keys}};
}

// The keys of a one-shot clip: a cubic Hermite through the authored poses
// with Catmull-Rom slopes, flat at both ends and wherever a value turns back,
// so the motion starts and stops softly and never overshoots an authored
// extreme.
std::vector<Key> Expand(Body& body, const std::vector<Key>& poses) {
  const std::size_t n = poses.size();
  std::vector<std::vector<float>> v;
  for (const Key& k : poses) v.push_back(Values(k.pose));
  std::vector<std::vector<float>> slope(n, std::vector<float>(v.front().size(), 0.0f));
  for (std::size_t i = 1; i + 1 < n; ++i)
    for (std::size_t j = 0; j < v[i].size(); ++j) {
      const float in = v[i][j] - v[i - 1][j], out = v[i + 1][j] - v[i][j];
      if (in * out > 0) slope[i][j] = (v[i + 1][j] - v[i - 1][j]) / (poses[i + 1].t - poses[i - 1].t);
    }
  std::vector<Key> keys;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const float t0 = poses[i].t, t1 = poses[i + 1].t, h = t1 - t0;
    const int steps = std::max(1, static_cast<int>(std::ceil(h * kKeysPerSecond)));
    const Pose& a = poses[i].pose;
    const Pose& b = poses[i + 1].pose;
    // Between a grounded and an airborne pose the pelvis height is blended
    // from the two solved heights.
    const bool mixed = a.grounded != b.grounded;
    const float ya = mixed ? body.Solve(a).pelvis.y : 0, yb = mixed ? body.Solve(b).pelvis.y : 0;
    keys.push_back(poses[i]);
    for (int s = 1; s < steps; ++s) {
      const float u = static_cast<float>(s) / static_cast<float>(steps);
      const float h00 = 2 * u * u * u - 3 * u * u + 1, h10 = u * u * u - 2 * u * u + u;
      const float h01 = -2 * u * u * u + 3 * u * u, h11 = u * u * u - u * u;
      std::vector<float> x(v[i].size());
      for (std::size_t j = 0; j < x.size(); ++j)
        x[j] = h00 * v[i][j] + h10 * h * slope[i][j] + h01 * v[i + 1][j] + h11 * h * slope[i + 1][j];
      Pose p = FromValues(x, a.grounded && b.grounded);
      if (mixed) p.lift = ya + (yb - ya) * u - body.restPelvisHeight();
      keys.push_back({t0 + u * h, p});
    }
  }
  keys.push_back(poses.back());
  return keys;
}

}  // namespace

AuthoredClip Cycle(std::string name, float length, int samples, const std::function<Pose(float)>& at) {
  AuthoredClip c{std::move(name), length, true, {}, {}};
  for (int i = 0; i <= samples; ++i) {
    const float phase = static_cast<float>(i) / static_cast<float>(samples);
    c.keys.push_back({phase * length, at(i == samples ? 0.0f : phase)});
  }
  return c;
}

std::vector<Key> KeysOf(Body& body, const AuthoredClip& c) { return c.smooth ? Expand(body, c.keys) : c.keys; }

AuthoredClip Mirrored(const AuthoredClip& c, std::string name) {
  AuthoredClip m = c;
  m.name = std::move(name);
  for (Key& k : m.keys) k.pose = Mirror(k.pose);
  return m;
}

bool ClipJson(Body& body, const AuthoredClip& c, const std::vector<Volume>& volumes, Json& out) {
  for (const Window& w : c.windows) {
    bool known = false;
    for (const Volume& v : volumes) known = known || v.path == w.volume;
    if (!known) {
      std::fprintf(stderr, "gen_match_anim: clip %s strikes with %s, which this rig lacks\n", c.name.c_str(),
                   w.volume.c_str());
      return false;
    }
  }
  std::vector<float> times;
  std::vector<Frame> frames;
  for (const Key& k : KeysOf(body, c)) {
    times.push_back(k.t);
    frames.push_back(body.Solve(k.pose));
  }
  // Neighbouring keys on one hemisphere, so each step turns the short way the
  // authored angles meant.
  for (std::size_t i = 1; i < frames.size(); ++i)
    for (int b = 0; b < kBoneCount; ++b) {
      Quaternion& q = frames[i].rotation[b];
      if (Quaternion::Dot(frames[i - 1].rotation[b], q) < 0) q = {-q.x, -q.y, -q.z, -q.w};
    }

  Json tracks = Json::array();
  for (int b = 0; b < kBoneCount; ++b) {
    std::vector<Quaternion> rot;
    for (const Frame& f : frames) rot.push_back(f.rotation[b]);
    Json track = {{"path", std::string(eng::HumanoidBones::kRoot) + "/" + std::string(BonePath(static_cast<Bone>(b)))}};
    if (b == kPelvis) {
      std::vector<Vector3> pos;
      for (const Frame& f : frames) pos.push_back(f.pelvis);
      track["position"] = PositionKeys(times, pos);
    }
    track["rotation"] = RotationKeys(times, rot);
    tracks.push_back(std::move(track));
  }
  for (const Volume& v : volumes) tracks.push_back(VolumeTrack(v, c));
  out = {{"name", c.name}, {"length", Rounded(c.length, 5)}, {"loop", c.loop}, {"tracks", std::move(tracks)}};
  return true;
}

}  // namespace genanim
