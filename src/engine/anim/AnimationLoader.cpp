/*
 * Turns the JSON text of clip files and controller files into checked, immutable shared objects.
 * Small helpers fetch and type-check each value, and the first fault throws out of the whole
 * parse, so no half-built result escapes. A clip is built track by track against its length. A
 * controller is built in a fixed order (clip files, parameters, state names, state contents,
 * entry, transitions), because each step looks up names that earlier steps registered.
 */
#include "engine/anim/AnimationLoader.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/LogText.h"

namespace eng::AnimationLoader {

namespace {

using nlohmann::json;

// Being noreturn lets helpers such as ParseJson and FindClip end in a call to it without a return
// value.
[[noreturn]] void Fail(const std::string& what) { throw LoadError(what); }

// Names come from the file: cut and escaped, so a fault stays one short line.
std::string Quote(std::string_view s) { return Quoted(s); }

json ParseJson(std::string_view text) {
  try {
    return json::parse(text);
  } catch (const json::exception& e) {
    // The whole family: a number past a double's range is no parse error.
    Fail("bad JSON: " + Quoted(e.what(), 160));
  }
}

// The reference points into the parsed document, so it is valid only while that document lives.
// `where` is the prefix that tells the reader of the log which element is at fault.
const json& Need(const json& obj, const char* key, const std::string& where) {
  if (!obj.is_object()) Fail(where + ": expected an object");
  auto it = obj.find(key);
  if (it == obj.end()) Fail(where + ": missing " + Quote(key));
  return *it;
}

// Does not check that `obj` is an object; callers have already run Need on the same value. A key
// present with the value null counts as present, so the type check that follows refuses it.
const json* Maybe(const json& obj, const char* key) {
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

float Number(const json& v, const std::string& where) {
  if (!v.is_number()) Fail(where + ": expected a number");
  // Checked as a double before narrowing: 1e300 is finite here but would not fit a float.
  double d = v.get<double>();
  // Out-of-range values would become infinities in single precision.
  if (!std::isfinite(d) || std::fabs(d) > 1e30) Fail(where + ": number out of range");
  return static_cast<float>(d);
}

std::string Text(const json& v, const std::string& where) {
  if (!v.is_string()) Fail(where + ": expected a string");
  return v.get<std::string>();
}

bool Flag(const json& v, const std::string& where) {
  if (!v.is_boolean()) Fail(where + ": expected true or false");
  return v.get<bool>();
}

const json& Array(const json& v, const std::string& where) {
  if (!v.is_array()) Fail(where + ": expected an array");
  return v;
}

std::vector<float> Numbers(const json& v, std::size_t n, const std::string& where) {
  if (!v.is_array() || v.size() != n) Fail(where + ": expected " + std::to_string(n) + " numbers");
  std::vector<float> out;
  for (const json& x : v) out.push_back(Number(x, where));
  return out;
}

// `previous` is ignored for the first key, which may therefore sit at 0. With length 0.6, times 0,
// 0.3, 0.6 pass, and 0, 0.3, 0.3 fails at the third key. Strictly rising times give sampling a
// non-zero span to divide by.
float KeyTime(const json& key, float previous, bool first, float length, const std::string& where) {
  float t = Number(Need(key, "t", where), where + " \"t\"");
  if (t < 0.0f || t > length) Fail(where + ": key time " + std::to_string(t) + " is outside the clip's length");
  if (!first && t <= previous) Fail(where + ": key times must increase");
  return t;
}

std::vector<Vector3Key> VectorKeys(const json& keys, float length, const std::string& where) {
  std::vector<Vector3Key> out;
  for (const json& k : Array(keys, where)) {
    float t = KeyTime(k, out.empty() ? 0.0f : out.back().time, out.empty(), length, where);
    auto v = Numbers(Need(k, "v", where), 3, where + " \"v\"");
    out.push_back({t, {v[0], v[1], v[2]}});
  }
  return out;
}

std::vector<RotationKey> RotationKeys(const json& keys, float length, const std::string& where) {
  std::vector<RotationKey> out;
  for (const json& k : Array(keys, where)) {
    float t = KeyTime(k, out.empty() ? 0.0f : out.back().time, out.empty(), length, where);
    Quaternion q;
    // When a key carries both forms, "q" wins and "euler" is not looked at.
    if (const json* qv = Maybe(k, "q")) {
      auto v = Numbers(*qv, 4, where + " \"q\"");
      q = {v[0], v[1], v[2], v[3]};
      // Tested before normalising, which would otherwise divide by a length near zero. Other
      // lengths are accepted and scaled: [0, 0, 0, 2] becomes [0, 0, 0, 1].
      float n = std::sqrt(Quaternion::Dot(q, q));
      if (n < 1e-6f) Fail(where + ": a rotation key has a zero quaternion");
      q = q.normalized();
    } else if (const json* ev = Maybe(k, "euler")) {
      auto v = Numbers(*ev, 3, where + " \"euler\"");
      q = Quaternion::Euler(v[0], v[1], v[2]);
    } else {
      Fail(where + ": a rotation key needs \"q\" or \"euler\"");
    }
    out.push_back({t, q});
  }
  return out;
}

// `index` names the clip in messages only until its own name has been read.
ClipPtr ParseClip(const json& c, std::size_t index) {
  std::string where = "clip " + std::to_string(index);
  auto clip = std::make_shared<AnimationClip>();
  clip->name = Text(Need(c, "name", where), where + " \"name\"");
  where = "clip " + Quote(clip->name);
  // Read before the tracks, since every key time is checked against it.
  clip->length = Number(Need(c, "length", where), where + " \"length\"");
  if (!(clip->length > 0.0f)) Fail(where + ": length must be above 0");
  if (const json* l = Maybe(c, "loop")) clip->loop = Flag(*l, where + " \"loop\"");

  for (const json& t : Array(Need(c, "tracks", where), where + " \"tracks\"")) {
    ClipTrack track;
    track.path = Text(Need(t, "path", where + " track"), where + " track \"path\"");
    std::string tw = where + " track " + Quote(track.path);
    // Paths are compared as exact text. Two tracks on one path would both drive the same
    // transform, with no rule for which one wins.
    for (const ClipTrack& other : clip->tracks)
      if (other.path == track.path) Fail(tw + ": the path appears twice");
    if (const json* k = Maybe(t, "position")) track.position = VectorKeys(*k, clip->length, tw + " position");
    if (const json* k = Maybe(t, "rotation")) track.rotation = RotationKeys(*k, clip->length, tw + " rotation");
    if (const json* k = Maybe(t, "scale")) track.scale = VectorKeys(*k, clip->length, tw + " scale");
    // An empty key array leaves its channel empty, so a track with only "position": [] is refused
    // here as well.
    if (track.channels() == 0) Fail(tw + ": no keys");
    // Must follow the rotation keys, and must happen while the clip is still mutable. Three keys
    // give two arcs; SampleRotation compares these counts to decide whether it can use them.
    track.PrepareArcs();
    clip->tracks.push_back(std::move(track));
  }

  if (const json* evs = Maybe(c, "events")) {
    for (const json& e : Array(*evs, where + " \"events\"")) {
      AnimationEvent ev;
      ev.name = Text(Need(e, "name", where + " event"), where + " event \"name\"");
      ev.normalizedTime = Number(Need(e, "normalizedTime", where + " event"), where + " event \"normalizedTime\"");
      if (ev.normalizedTime < 0.0f || ev.normalizedTime > 1.0f)
        Fail(where + " event " + Quote(ev.name) + ": normalizedTime must be within 0..1");
      clip->events.push_back(std::move(ev));
    }
    // The file may list events in any order; those with equal times keep their file order.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.normalizedTime < b.normalizedTime; });
  }
  return clip;
}

// Controller parsing state: the clips visible to it and the paths they drive.
struct ControllerBuilder {
  // In the order the controller lists them, which is also the search order of FindClip.
  std::vector<ClipSetPtr> clipSets;
  // The controller being filled in. Lookups below see only what has been added to it so far, and
  // Motion adds to its path table.
  AnimatorController& out;

  ClipPtr FindClip(const std::string& name, const std::string& where) const {
    for (const ClipSetPtr& s : clipSets)
      if (ClipPtr c = s->Find(name)) return c;
    Fail(where + " names clip " + Quote(name) + ", which none of its clip files holds");
  }

  // Maps each track of the clip to an entry in the controller's shared path table, adding paths
  // not met before. If the table holds only "Hips" and the clip drives "Hips" and "Hips/Spine",
  // the second path is appended and trackTargets becomes {0, 1}. trackTargets runs parallel to the
  // clip's tracks, so it needs exactly one entry per track, in the same order.
  StateMotion Motion(const std::string& clipName, const std::string& where) {
    StateMotion m;
    m.clip = FindClip(clipName, where);
    for (const ClipTrack& t : m.clip->tracks) {
      int idx = -1;
      for (std::size_t i = 0; i < out.paths.size(); ++i)
        if (out.paths[i].path == t.path) idx = static_cast<int>(i);
      if (idx < 0) {
        out.paths.push_back({t.path, 0});
        idx = static_cast<int>(out.paths.size()) - 1;
      }
      // Collects the channels that any motion drives on this path: position (1) from one clip and
      // rotation (2) from another give 3.
      out.paths[idx].channels |= t.channels();
      m.trackTargets.push_back(idx);
    }
    return m;
  }

  // Returns an index into the controller's parameters, so these must be complete before any state
  // or transition is parsed.
  int Parameter(const json& v, const std::string& where) const {
    std::string name = Text(v, where);
    int p = out.FindParameter(name);
    if (p < 0) Fail(where + ": unknown parameter " + Quote(name));
    return p;
  }

  int State(const json& v, const std::string& where) const {
    std::string name = Text(v, where);
    int s = out.FindState(name);
    if (s < 0) Fail(where + ": no state named " + Quote(name));
    return s;
  }

  // Needs all states and parameters registered, as it stores both as indices. It does not read
  // "from"; the caller decides which list the transition joins.
  AnimatorTransition Transition(const json& t, const std::string& where) const {
    AnimatorTransition tr;
    tr.to = State(Need(t, "to", where), where + " \"to\"");
    if (const json* c = Maybe(t, "conditions")) {
      for (const json& cj : Array(*c, where + " \"conditions\"")) {
        TransitionCondition cond;
        cond.parameter = Parameter(Need(cj, "parameter", where + " condition"), where + " condition");
        const AnimatorParameter& p = out.parameters[cond.parameter];
        std::string mode = Text(Need(cj, "mode", where + " condition"), where + " condition \"mode\"");
        std::string cw = where + " condition on " + Quote(p.name);
        // The mode must suit the parameter's type, so a threshold is never compared with a bool
        // and a truth test never meets a float.
        if (mode == "greater" || mode == "less") {
          cond.mode = mode == "greater" ? ConditionMode::Greater : ConditionMode::Less;
          if (p.type != ParameterType::Float) Fail(cw + ": \"" + mode + "\" needs a float parameter");
          cond.threshold = Number(Need(cj, "threshold", cw), cw + " \"threshold\"");
        } else if (mode == "true" || mode == "false") {
          cond.mode = mode == "true" ? ConditionMode::True : ConditionMode::False;
          if (p.type != ParameterType::Bool) Fail(cw + ": \"" + mode + "\" needs a bool parameter");
        } else {
          Fail(cw + ": unknown mode " + Quote(mode));
        }
        tr.conditions.push_back(cond);
      }
    }
    if (const json* e = Maybe(t, "exitTime")) {
      // A separate flag, because an exit time of 0 is a legal value and differs from having none.
      // Values above 1 are accepted too.
      tr.hasExitTime = true;
      tr.exitTime = Number(*e, where + " \"exitTime\"");
      if (tr.exitTime < 0.0f) Fail(where + ": exitTime must not be negative");
    }
    if (const json* d = Maybe(t, "duration")) {
      tr.duration = Number(*d, where + " \"duration\"");
      if (tr.duration < 0.0f) Fail(where + ": duration must not be negative");
    }
    return tr;
  }
};

}  // namespace

ClipSetPtr ParseClipFile(std::string_view text) {
  json doc = ParseJson(text);
  auto set = std::make_shared<ClipSet>();
  std::size_t i = 0;
  for (const json& c : Array(Need(doc, "clips", "file"), "\"clips\"")) {
    ClipPtr clip = ParseClip(c, i++);
    // Checked before the clip is added, or it would find itself.
    if (set->Find(clip->name)) Fail("clip " + Quote(clip->name) + " appears twice");
    set->clips.push_back(std::move(clip));
  }
  return set;
}

ControllerPtr ParseController(std::string_view text, const std::string& file,
                              const std::function<ClipSetPtr(const std::string&)>& clipFile) {
  json doc = ParseJson(text);
  auto ctrl = std::make_shared<AnimatorController>();
  ctrl->file = file;
  ControllerBuilder b{{}, *ctrl};

  // Resolved first, since states look their clips up in these sets. A file that cannot be used
  // makes the callback throw, which ends the whole parse.
  for (const json& f : Array(Need(doc, "clipFiles", "file"), "\"clipFiles\""))
    b.clipSets.push_back(clipFile(Text(f, "\"clipFiles\"")));

  if (const json* ps = Maybe(doc, "parameters")) {
    for (const json& p : Array(*ps, "\"parameters\"")) {
      AnimatorParameter param;
      param.name = Text(Need(p, "name", "parameter"), "parameter \"name\"");
      std::string pw = "parameter " + Quote(param.name);
      if (ctrl->FindParameter(param.name) >= 0) Fail(pw + " appears twice");
      std::string type = Text(Need(p, "type", pw), pw + " \"type\"");
      if (type == "float") {
        param.type = ParameterType::Float;
        if (const json* d = Maybe(p, "default")) param.defaultValue = Number(*d, pw + " \"default\"");
      } else if (type == "bool") {
        param.type = ParameterType::Bool;
        // Bool defaults share the float field: true is stored as 1, false as 0.
        if (const json* d = Maybe(p, "default")) param.defaultValue = Flag(*d, pw + " \"default\"") ? 1.0f : 0.0f;
      } else {
        Fail(pw + ": unknown type " + Quote(type) + " (float or bool)");
      }
      ctrl->parameters.push_back(std::move(param));
    }
  }

  // A reference into `doc`, walked twice below.
  const json& states = Array(Need(doc, "states", "file"), "\"states\"");
  if (states.empty()) Fail("\"states\" is empty");
  // Names first, so that transitions may name states declared later.
  for (const json& s : states) {
    AnimatorState st;
    st.name = Text(Need(s, "name", "state"), "state \"name\"");
    if (ctrl->FindState(st.name) >= 0) Fail("state " + Quote(st.name) + " appears twice");
    ctrl->states.push_back(std::move(st));
  }
  // Second pass, matched by index: the first pass added exactly one state per entry. The vector no
  // longer grows, so `st` stays valid throughout.
  for (std::size_t i = 0; i < states.size(); ++i) {
    const json& s = states[i];
    AnimatorState& st = ctrl->states[i];
    std::string sw = "state " + Quote(st.name);
    if (const json* sp = Maybe(s, "speed")) {
      st.speed = Number(*sp, sw + " \"speed\"");
      if (st.speed < 0.0f) Fail(sw + ": speed must not be negative");
    }
    const json* clip = Maybe(s, "clip");
    const json* blend = Maybe(s, "blend");
    // Equal when both are present or both are missing; either case is refused.
    if ((clip != nullptr) == (blend != nullptr)) Fail(sw + ": needs either \"clip\" or \"blend\"");
    if (clip) {
      st.motions.push_back(b.Motion(Text(*clip, sw + " \"clip\""), sw));
    } else {
      std::string bw = sw + " blend";
      st.blendParameter = b.Parameter(Need(*blend, "parameter", bw), bw + " \"parameter\"");
      if (ctrl->parameters[st.blendParameter].type != ParameterType::Float)
        Fail(bw + ": the blend parameter must be a float");
      for (const json& m : Array(Need(*blend, "motions", bw), bw + " \"motions\"")) {
        StateMotion motion = b.Motion(Text(Need(m, "clip", bw), bw + " \"clip\""), bw);
        motion.threshold = Number(Need(m, "threshold", bw), bw + " \"threshold\"");
        // Thresholds 0.1, 1.2, 3.0 pass; 0.1, 1.2, 1.2 fails at the third motion. Strict order
        // keeps neighbouring motions a non-zero distance apart.
        if (!st.motions.empty() && motion.threshold <= st.motions.back().threshold)
          Fail(bw + ": thresholds must increase");
        st.motions.push_back(std::move(motion));
      }
      if (st.motions.size() < 2) Fail(bw + ": needs at least two motions");
    }
  }

  ctrl->entryState = b.State(Need(doc, "entry", "file"), "\"entry\"");

  if (const json* ts = Maybe(doc, "transitions")) {
    std::size_t i = 0;
    for (const json& t : Array(*ts, "\"transitions\"")) {
      std::string tw = "transition " + std::to_string(i++);
      int from = b.State(Need(t, "from", tw), tw + " \"from\"");
      // Appended in file order to the state they leave, so the order in the file is kept within
      // each state.
      ctrl->states[from].transitions.push_back(b.Transition(t, tw));
    }
  }
  if (const json* ts = Maybe(doc, "anyState")) {
    std::size_t i = 0;
    for (const json& t : Array(*ts, "\"anyState\"")) ctrl->anyStateTransitions.push_back(b.Transition(t, "anyState transition " + std::to_string(i++)));
  }
  return ctrl;
}

}  // namespace eng::AnimationLoader
