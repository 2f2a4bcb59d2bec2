// The main camera with its driver, the free-camera buttons' component, the
// light and the match's sound object.

#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "matchflow/CamZoom.h"
#include "matchflow/CameraMove.h"
#include "scenes/MatchSceneParts.h"

namespace scenes {

namespace {

using MV = MatchValue;

// Builds the match's view and its sound sources into the scene held by the MatchBuild.
// BuildCamerasLightAndSound copies the match values into the camera, its mover, the free-camera
// component and the light, then calls SoundObject. Nothing is returned: the camera and the sound
// root carry tags, and the sounds below that root are told apart by child order alone.
constexpr eng::Color kSky{0.47f, 0.62f, 0.80f, 1};

// The sounds, by the child index the match plays them at: 0 the goal (its
// child 0), 1 a foul's whistle, 2 the period whistle, 3 the restarts and
// kicks (children 0 corner, 1 penalty, 2 free kick, 3 throw-in, 4 offside,
// 5 goal kick, 6 header, 9 to 11 kicks).
void SoundObject(eng::Scene& s) {
  eng::Audio* audio = s.engine().service<eng::Audio>();
  // Without an audio service every clip is null, but the whole tree is still built, so the child
  // indices hold.
  auto clip = [audio](const char* name) { return audio ? audio->Clip(name) : nullptr; };
  eng::GameObject* root = s.CreateGameObject("Sounds");
  root->tag = std::string(MatchTags::kAudio);
  // Each node gets an AudioSource, even one that only groups others; a null sound leaves its clip
  // unset.
  auto source = [&](eng::GameObject* parent, const std::string& name, const char* sound) {
    eng::GameObject* go = s.CreateGameObject(name, parent);
    auto* a = go->AddComponent<eng::AudioSource>();
    if (sound) a->clip = clip(sound);
    return go;
  };
  // The inner call runs first, making Goal child 0 of the root and the cheer child 0 of Goal.
  // Reordering these calls would shift the indices.
  source(source(root, "Goal", nullptr), "GoalCheer", "crowd");
  source(root, "FoulWhistle", "whistle");
  source(root, "PeriodWhistle", "whistle");
  eng::GameObject* calls = source(root, "Calls", nullptr);
  const char* names[] = {"Corner", "Penalty", "FreeKick", "ThrowIn", "Offside", "GoalKick",
                         "Header", "Spare7",  "Spare8",   "Kick9",   "Kick10",  "Kick11"};
  // Entries 0 to 5 whistle, 6 and 9 to 11 kick. Spares 7 and 8 get the whistle and must stay, or
  // Kick9 would slide down to index 7.
  for (int i = 0; i < 12; ++i) source(calls, names[i], i >= 6 && i != 7 && i != 8 ? "kick" : "whistle");
}

}  // namespace

void BuildCamerasLightAndSound(MatchBuild& b) {
  eng::Scene& s = b.scene;
  eng::GameObject* camera = s.CreateGameObject("MainCamera");
  camera->tag = std::string(MatchTags::kMainCamera);
  // The camera starts at preset 0, which is also the first entry of the mover's offSmoth.
  const eng::Vector3 broadcast = b.Vec(MV::CameraPreset0);
  camera->transform()->SetPositionAndRotation(broadcast, eng::Quaternion::Euler(CameraMove::kPitchDegrees, 0, 0));
  auto* cam = camera->AddComponent<eng::Camera>();
  cam->fieldOfView = b[MV::CameraFieldOfView];
  cam->nearClipPlane = 0.1f;
  cam->farClipPlane = 200.0f;
  cam->backgroundColor = kSky;
  auto* mover = camera->AddComponent<CameraMove>();
  mover->distance = b[MV::CameraDistance];
  mover->height = b[MV::CameraHeight];
  mover->heightDamping = b[MV::CameraHeightDamping];
  mover->zlook = b[MV::CameraZLook];
  mover->distanceToBall = b[MV::CameraFieldOfView];
  mover->smoothSpeed = b[MV::CameraSmoothSpeed];
  mover->offSmoth = {b.Vec(MV::CameraPreset0), b.Vec(MV::CameraPreset1), b.Vec(MV::CameraPreset2),
                     b.Vec(MV::CameraPreset3)};
  auto* free = s.CreateGameObject("FreeCamera")->AddComponent<CamZoom>();
  free->smoothSpeed = b[MV::FreeCameraSmoothSpeed];

  eng::GameObject* sun = s.CreateGameObject("Sun");
  sun->transform()->SetRotation(eng::Quaternion::Euler(b[MV::LightPitch], b[MV::LightYaw], 0));
  auto* light = sun->AddComponent<eng::Light>();
  light->intensity = b[MV::LightIntensity];
  light->ambient = {0.45f, 0.45f, 0.48f, 1};

  SoundObject(s);
}

}  // namespace scenes
