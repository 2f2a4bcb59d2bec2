#pragma once
// Parses the animation data files (JSON) into clips and controllers.
//
// The loader only parses and checks; AnimationLibrary reads the files, keeps
// what it parsed and writes the log lines. Every fault refuses the whole file
// with a LoadError whose message names the fault (the library prefixes the
// file); a refused controller leaves its animators in their rest pose.
//
// Clip file: one or more clips.
//   {
//     "clips": [
//       {
//         "name": "passP",              unique in the file
//         "length": 0.6,                seconds, > 0
//         "loop": false,                optional, default false
//         "tracks": [
//           {
//             "path": "Hips/Spine",     child names below the animator's object,
//                                       '/'-separated; "" is the object itself
//             "position": [{"t": 0.0, "v": [0, 0.42, 0]}, ...],   local, optional
//             "rotation": [{"t": 0.0, "q": [0, 0, 0, 1]}, ...],   quaternion x y z w,
//                      or [{"t": 0.0, "euler": [0, 90, 0]}, ...], degrees (Quaternion::Euler)
//             "scale":    [{"t": 0.0, "v": [1, 1, 1]}, ...]       optional
//           }
//         ],
//         "events": [{"name": "kick", "normalizedTime": 0.35}]    optional, 0..1
//       }
//     ]
//   }
//   Key times "t" are seconds in [0, length], strictly increasing per channel;
//   a path appears once per clip; a track drives at least one channel.
//
// Controller file:
//   {
//     "clipFiles": ["humanoid.clips.json"],   relative to this file's folder
//     "parameters": [{"name": "speed", "type": "float", "default": 0},
//                    {"name": "hurt",  "type": "bool",  "default": false}],   optional
//     "entry": "idle",
//     "states": [
//       {"name": "idle", "clip": "idle", "speed": 1},        speed optional (1), >= 0
//       {"name": "move", "speed": 1,                         a 1D blend on a float:
//        "blend": {"parameter": "speed",                     thresholds increasing
//                  "motions": [{"clip": "idle", "threshold": 0.1},
//                              {"clip": "jog",  "threshold": 1.2},
//                              {"clip": "run",  "threshold": 3.0}]}}
//     ],
//     "transitions": [                                       optional
//       {"from": "idle", "to": "move",
//        "conditions": [{"parameter": "speed", "mode": "greater", "threshold": 0.1}],
//        "exitTime": 0.9,                                    optional: no exit time
//        "duration": 0.1}                                    optional crossfade (0), seconds
//     ],
//     "anyState": [{"to": "hurt", "conditions": [{"parameter": "hurt", "mode": "true"}]}]
//   }
//   Condition modes: "greater" and "less" (float parameters, with "threshold"),
//   "true" and "false" (bool parameters). State names are unique; every
//   state, transition target, parameter and clip named must exist. A clip
//   name found in several clip files is taken from the first one listed.

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

namespace eng {

// The clips of one clip file.
struct ClipSet {
  std::vector<ClipPtr> clips;
  ClipPtr Find(std::string_view name) const {
    for (const ClipPtr& c : clips)
      if (c->name == name) return c;
    return nullptr;
  }
};
using ClipSetPtr = std::shared_ptr<const ClipSet>;

class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace AnimationLoader {

// Throws LoadError.
ClipSetPtr ParseClipFile(std::string_view text);

// `clipFile` returns the clip set of a name listed in "clipFiles" (as written
// in the file) or throws LoadError. `file` is recorded in the controller.
// Throws LoadError.
ControllerPtr ParseController(std::string_view text, const std::string& file,
                              const std::function<ClipSetPtr(const std::string&)>& clipFile);

}  // namespace AnimationLoader
}  // namespace eng
