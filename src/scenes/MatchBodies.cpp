/*
 * Turns bare game objects into match bodies: physics, a humanoid model, ball and tackle triggers,
 * markers and the script that drives them. BodyKit::Make prepares the tuning values, materials,
 * meshes and animation names once, and the dressing functions share them between bodies.
 * DressOutfield and DressKeeper work on a root the caller supplies, while BuildOfficial creates
 * its own. Each runs Body before Model, because Model looks up the Recorder that Body adds. The
 * script's fields are filled in after the parts they point to exist.
 */
#include "scenes/MatchBodies.h"

#include <filesystem>

#include "clubs/ChiSo.h"
#include "common/PitchFrame.h"
#include "engine/anim/Animator.h"
#include "engine/anim/DrawnMarker.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "match/FootShot.h"
#include "match/GKA.h"
#include "match/GkShoot.h"
#include "match/Heading.h"
#include "match/ParkedVolumes.h"
#include "match/PlaA.h"
#include "match/AnimNames.h"
#include "match/TrongTai.h"
#include "match/getBall.h"
#include "matchflow/Recorder.h"
#include "scenes/MatchSceneParts.h"

namespace scenes {

namespace {

using MV = MatchValue;
using eng::GameObject;
using eng::Vector3;

// Gives the name back unchanged when the file exists under the data folder, and an empty name
// otherwise. The error_code overload keeps a failed lookup from throwing; it counts as a missing
// file.
std::string IfShipped(std::string_view file) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::path(FOOTBALL_DATA_DIR) / file, ec) ? std::string(file) : "";
}

eng::MaterialPtr Made(const char* name, eng::Color c, const char* shader = "Lit") {
  auto m = std::make_shared<eng::Material>(shader);
  m->name = name;
  m->SetColor(c);
  return m;
}

// The position is local to the parent. With the default layer of -1 the object keeps the layer it
// was created with.
GameObject* Child(eng::Scene& s, GameObject* parent, const char* name, Vector3 at, int layer = -1) {
  GameObject* go = s.CreateGameObject(name, parent);
  go->transform()->SetLocalPosition(at);
  if (layer >= 0) go->layer = layer;
  return go;
}

GameObject* Drawn(eng::Scene& s, GameObject* parent, const char* name, Vector3 at, const eng::MeshPtr& mesh,
                  const eng::MaterialPtr& m) {
  GameObject* go = Child(s, parent, name, at);
  auto* r = go->AddComponent<eng::MeshRenderer>();
  // Mesh and material are the kit's own, not copies, so recolouring that material itself would
  // show on the other bodies that use it.
  r->mesh = mesh;
  r->sharedMaterials = {m};
  return go;
}

eng::SphereCollider* TriggerSphere(GameObject* go, float radius, Vector3 centre = {}) {
  auto* c = go->AddComponent<eng::SphereCollider>();
  c->isTrigger = true;
  c->radius = radius;
  c->center = centre;
  return c;
}

// A volume a clip brings out of its park place for its window.
void Parked(GameObject& root, GameObject* volume, Vector3 park) {
  // A root has one ParkedVolumes, made by the first call and extended by later ones.
  auto* parked = root.GetComponent<ParkedVolumes>();
  if (!parked) parked = root.AddComponent<ParkedVolumes>();
  // There is one park place per root and the last call sets it, so all volumes of a body have to
  // be parked at the same point.
  parked->park = park;
  // The volume's collider is looked up here, so TriggerSphere has to run on it before Parked.
  parked->volumes.emplace_back(volume->GetComponent<eng::Collider>());
}

void Body(GameObject& root, float radius, float height, float mass, float drag, eng::PhysicsMaterial surface) {
  auto* rb = root.AddComponent<eng::Rigidbody>();
  rb->mass = mass;
  rb->drag = drag;
  // With rotation frozen, collisions cannot topple the body or spin it; the model below the root
  // is what turns.
  rb->SetFreezeRotation(true);
  auto* c = root.AddComponent<eng::CapsuleCollider>();
  c->radius = radius;
  c->height = height;
  // Lifting the capsule by half its height puts the root's origin at the feet.
  c->center = {0, height / 2, 0};
  c->material = surface;
  root.AddComponent<eng::ConstantForce>();
  // Model connects to this Recorder, so Body has to come first.
  root.AddComponent<Recorder>();
}

GameObject* Model(eng::Scene& s, GameObject& root, const BodyKit& kit, const SideLook& look,
                  const std::string& animation) {
  GameObject* model = Child(s, &root, "PlaCon", {});
  auto* animator = model->AddComponent<eng::Animator>();
  // A missing animation file leaves the Animator in place without a controller, and the recorder
  // and the rig can still be set up.
  if (!animation.empty()) animator->SetController(animation);
  eng::HumanoidLook h;
  h.skin = kit.skin;
  h.boots = kit.boots;
  h.shorts = look.shorts;
  h.socks = look.socks;
  h.shirtSides = look.shirtSides;
  h.shirtPanels = look.shirtPanels;
  eng::HumanoidRig::Build(s, model, h, kit.humanoid);
  // The replay records the model's turn and its animation.
  if (auto* recorder = root.GetComponent<Recorder>()) {
    // A root without a Recorder is skipped silently and would be missing from the replay.
    recorder->animsyon = animator;
    recorder->Rotati = model;
  }
  return model;
}

// The shirt's children: 0 a badge point, 1 the collar trim each player
// tints with a hue of his own.
GameObject* Shirt(eng::Scene& s, GameObject* model, const BodyKit& kit) {
  GameObject* humanoid = model->FindChild(eng::HumanoidBones::kRoot);
  GameObject* shirt = humanoid ? humanoid->FindChild(eng::HumanoidBones::kShirt) : nullptr;
  // A rig without a shirt yields null, which Record passes on to the player's record as it is.
  if (!shirt) return nullptr;
  // The shirt hangs from the waist joint (0.44 at scale 1); the neck is at 0.684.
  // Only drawing reads the badge point, so a headless match need not pose the
  // body for it.
  Child(s, shirt, "Badge", {0.03f, 0.15f, 0.05f})->AddComponent<eng::DrawnMarker>();
  // Made after the badge to become child 1. Its centre lies at 0.44 + 0.235 = 0.675 at scale 1,
  // just under the neck at 0.684.
  Drawn(s, shirt, "Collar", {0, 0.235f, 0}, kit.collar, kit.trim);
  return shirt;
}

// Name texts above the head (kept hidden: the score display names the
// players) and the captain's armband, which the restarts show.
void Record(eng::Scene& s, GameObject& root, GameObject* model, GameObject* shirt, const BodyKit& kit) {
  ChiSo* record = root.GetComponent<ChiSo>();
  // The ChiSo has to be on the root before dressing. Without one the body gets no name texts and
  // no armband.
  if (!record) return;
  record->Aoo = shirt;
  auto text = [&](const char* name, float y) {
    // The texts hang from the root, not the model, so they do not turn when the model does.
    GameObject* t = Child(s, &root, name, {0, y, 0});
    auto* mesh = t->AddComponent<eng::TextMesh>();
    mesh->anchor = eng::TextAnchor::MiddleCenter;
    mesh->characterSize = 0.05f;
    t->SetActive(false);
    return t;
  };
  record->Tenn = text("Tenn", 0.95f);
  record->Tenn2 = text("Tenn2", 0.9f);
  record->SoAoo = text("SoAoo", 1.05f);
  GameObject* arm = model->FindChild(std::string(eng::HumanoidBones::kRoot) + "/" + eng::HumanoidBones::kUpperArmL);
  // On the arm bone the band follows the animation; if the bone is not found it hangs from the
  // model instead.
  GameObject* band = Drawn(s, arm ? arm : model, "Capp", {0, -0.05f, 0}, kit.band, kit.armband);
  band->SetActive(false);
  record->Capp = band;
}

}  // namespace

std::shared_ptr<const BodyKit> BodyKit::Make(const MatchValues& values,
                                             std::shared_ptr<const eng::HumanoidMeshes> humanoid) {
  auto kit = std::make_shared<BodyKit>();
  kit->values = values;
  kit->humanoid = std::move(humanoid);
  kit->skin = Made("Skin", {0.86f, 0.68f, 0.54f, 1});
  kit->boots = Made("Boots", {0.08f, 0.08f, 0.09f, 1});
  kit->trim = Made("Trim", {1, 1, 1, 1});
  kit->marker = Made("Marker", {1.0f, 0.85f, 0.1f, 1}, "Unlit");
  kit->ring = Made("Ring", {0.95f, 0.95f, 0.95f, 1}, "Unlit");
  kit->armband = Made("Armband", {1.0f, 0.80f, 0.05f, 1});
  kit->flag = Made("Flag", {0.95f, 0.75f, 0.05f, 1});
  const float arrow = values[MV::PlayerArrowLength];
  // The box is centred on its own middle, so the arrows place it half a length forward to make it
  // start at their origin.
  kit->shaft = eng::MeshFactory::Box({0.03f, 0.005f, arrow});
  kit->pointer = eng::MeshFactory::Sphere(0.03f, 8, 6);
  kit->disc = eng::MeshFactory::Cylinder(0.12f, 0.004f, 16);
  kit->band = eng::MeshFactory::Cylinder(0.024f, 0.03f, 10);
  kit->collar = eng::MeshFactory::Cylinder(0.032f, 0.012f, 12);
  kit->flagCloth = eng::MeshFactory::Box({0.004f, 0.07f, 0.09f});
  // The files are checked once here rather than for each body. A missing one leaves the name
  // empty, and Model then sets no controller.
  kit->playerAnimation = IfShipped(AnimNames::kPlayerController);
  kit->keeperAnimation = IfShipped(AnimNames::kKeeperController);
  kit->refereeAnimation = IfShipped(AnimNames::kRefereeController);
  kit->linesmanAnimation = IfShipped(AnimNames::kLinesmanController);
  return kit;
}

// The root has to carry its ChiSo already if names and armband are wanted. Triggers under the
// model turn with the player; Hold, the markers and the arrow sit on the root and do not.
void DressOutfield(eng::Scene& s, GameObject& root, const BodyKit& kit, const SideLook& look) {
  const MatchValues& v = kit.values;
  const int triggers = MatchLayers::kBodyTriggers;
  Body(root, v[MV::PlayerCapsuleRadius], v[MV::PlayerCapsuleHeight], v[MV::PlayerMass], v[MV::PlayerDrag], {0, 0});
  // Its pointers stay unset until the assignments at the end, so nothing in between may rely on
  // them.
  auto* p = root.AddComponent<PlaA>();
  GameObject* model = Model(s, root, kit, look, kit.playerAnimation);
  GameObject* shirt = Shirt(s, model, kit);

  GameObject* aro = Child(s, &root, "Aro", v.Vec(MV::PlayerArrowPosition));
  Drawn(s, aro, "Shaft", {0, 0, v[MV::PlayerArrowLength] / 2}, kit.shaft, kit.marker);
  // An empty node at the shaft's far end. The arrow's origin and this tip mark the two ends, and
  // the kick script gets both even though the arrow starts hidden.
  GameObject* tip = Child(s, aro, "Tip", {0, 0, v[MV::PlayerArrowLength]});
  aro->SetActive(false);

  const Vector3 parked = v.Vec(MV::PlayerParked);
  // The three action volumes start at the same park place and are collected in the root's
  // ParkedVolumes in the order kick, heading, tackle.
  GameObject* shot = Child(s, model, "Shot", parked, triggers);
  shot->tag = std::string(MatchTags::kKick);
  TriggerSphere(shot, v[MV::PlayerShotRadius]);
  Parked(root, shot, parked);
  auto* foot = shot->AddComponent<FootShot>();
  foot->Bo = &root;
  foot->Fro = aro;
  foot->Go = tip;
  GameObject* head = Child(s, model, "Heading", parked, triggers);
  TriggerSphere(head, v[MV::PlayerHeadingRadius]);
  Parked(root, head, parked);
  head->AddComponent<Heading>()->Bo = &root;
  // Unlike the other two volumes, the tackle has no script and no field in PlaA; its tag and its
  // entry in ParkedVolumes are what identify it.
  GameObject* leg = Child(s, model, "Tackle", parked, triggers);
  leg->tag = std::string(MatchTags::kTackle);
  TriggerSphere(leg, v[MV::PlayerTackleRadius]);
  Parked(root, leg, parked);
  GameObject* facing = Child(s, model, "Go", v.Vec(MV::PlayerFacingMarker));

  // The ball-holding trigger is not parked, so it stays in place around the player whatever clip
  // is playing.
  GameObject* hold = Child(s, &root, "Hold", v.Vec(MV::PlayerHoldPosition), triggers);
  TriggerSphere(hold, v[MV::PlayerHoldRadius], v.Vec(MV::PlayerHoldCentre));
  GameObject* holding = Child(s, hold, "BoBall", v.Vec(MV::PlayerHoldingPoint));
  hold->AddComponent<getBall>()->BoBall = holding;
  GameObject* att = Child(s, &root, "Att", {v[MV::PlayerAttackMarkerX], 0, 0});
  GameObject* poin = Drawn(s, &root, "Poin", {0, v[MV::PlayerPointerHeight], 0}, kit.pointer, kit.marker);
  poin->SetActive(false);
  // Raised 0.01 so that the 0.004 thick disc spans 0.008 to 0.012 above the feet and does not
  // coincide with the ground. Unlike the pointer, it is left active.
  GameObject* ring = Drawn(s, &root, "tenDo", {0, 0.01f, 0}, kit.disc, kit.ring);
  Record(s, root, model, shirt, kit);

  p->PlaCon = model;
  p->Att = att;
  p->tenDo = ring;
  p->Go = facing;
  p->Aro = aro;
  p->Shot = shot;
  p->Hold = hold;
  p->Heade = head;
  p->Poin = poin;
  p->ForceMax = v[MV::PlayerForceMax];
  // Players of both sides get the same two masks; nothing here tells a player which side is his
  // own.
  p->TeA = eng::LayerBit(MatchLayers::kSideA);
  p->TeB = eng::LayerBit(MatchLayers::kSideB);
}

// The root must have no children yet, because the model has to become child 0. The steps before
// Model add components only, and the remaining markers and triggers follow it.
void DressKeeper(eng::Scene& s, GameObject& root, const BodyKit& kit, const SideLook& look) {
  const MatchValues& v = kit.values;
  const int triggers = MatchLayers::kBodyTriggers;
  Body(root, v[MV::KeeperCapsuleRadius], v[MV::KeeperCapsuleHeight], v[MV::KeeperMass], v[MV::KeeperDrag],
       {v[MV::KeeperBallBounce], 0.5f});
  // A second solid collider on the same root for the arms, with the same bounce as the capsule, so
  // the ball rebounds alike from both.
  auto* arms = root.AddComponent<eng::BoxCollider>();
  arms->center = v.Vec(MV::KeeperArmsCentre);
  arms->size = v.Vec(MV::KeeperArmsSize);
  arms->material = {v[MV::KeeperBallBounce], 0.5f};
  auto* k = root.AddComponent<GKA>();
  // The model must be child 0, and the facing marker the first child of its
  // first child.
  GameObject* model = Model(s, root, kit, look, kit.keeperAnimation);
  GameObject* humanoid = model->FindChild(eng::HumanoidBones::kRoot);
  Child(s, humanoid, "Facing", v.Vec(MV::KeeperFacingMarker));
  // Detaching the pelvis and attaching it again moves it behind the facing marker, which makes the
  // marker the first child. Passing false keeps the pelvis's local pose. This holds while the
  // pelvis is the only child the rig puts there before the marker.
  if (GameObject* pelvis = humanoid->FindChild(eng::HumanoidBones::kPelvis)) {
    pelvis->SetParent(nullptr, false);
    pelvis->SetParent(humanoid, false);
  }
  GameObject* shirt = Shirt(s, model, kit);
  GameObject* shot = Child(s, model, "Shot", v.Vec(MV::PlayerParked), triggers);
  shot->tag = std::string(MatchTags::kKick);
  TriggerSphere(shot, v[MV::KeeperShotRadius]);
  Parked(root, shot, v.Vec(MV::PlayerParked));
  auto* gk = shot->AddComponent<GkShoot>();
  gk->Bo = &root;
  // The keeper's kick script gets two fixed points on the model, not the ends of an arrow as for
  // outfield players, so its aim line turns with the body.
  gk->Fro = Child(s, model, "Fro", v.Vec(MV::KeeperAimTail));
  gk->Go = Child(s, model, "Go", v.Vec(MV::KeeperAimHead));

  GameObject* tt = Child(s, &root, "TT", {v[MV::KeeperForwardPointX], 0, 0});
  GameObject* sensor = Child(s, &root, "checkB", {}, triggers);
  TriggerSphere(sensor, v[MV::KeeperSensorRadius], v.Vec(MV::KeeperSensorCentre));
  // The counterpart of the outfield player's Hold: a trigger on the root with getBall and a
  // holding point below it. It is not parked either.
  GameObject* pick = Child(s, &root, "NhanBall", {}, triggers);
  TriggerSphere(pick, v[MV::KeeperPickupRadius], v.Vec(MV::KeeperPickupCentre));
  pick->AddComponent<getBall>()->BoBall = Child(s, pick, "BoBall", v.Vec(MV::KeeperHoldingPoint));
  // This arrow has a shaft but no tip node, since the kick script does not take its points from
  // it.
  GameObject* arrow = Child(s, &root, "ArowBB", v.Vec(MV::PlayerArrowPosition));
  Drawn(s, arrow, "Shaft", {0, 0, v[MV::PlayerArrowLength] / 2}, kit.shaft, kit.marker);
  arrow->SetActive(false);
  GameObject* poin = Drawn(s, &root, "poin", {0, v[MV::PlayerPointerHeight], 0}, kit.pointer, kit.marker);
  poin->SetActive(false);
  GameObject* ring = Drawn(s, &root, "tenDo", {0, 0.01f, 0}, kit.disc, kit.ring);
  Record(s, root, model, shirt, kit);

  k->PlaCon = model;
  k->tenDo = ring;
  k->ArowBB = arrow;
  k->TT = tt;
  k->checkB = sensor;
  k->NhanBall = pick;
  k->Shot = shot;
  k->poin = poin;
  k->jump = v[MV::KeeperJump];
  k->forceMax = v[MV::KeeperForceMax];
}

// Officials have no ChiSo, kick volumes or ball triggers. `linesman` chooses the animation and
// nothing else; the flag is built for the referee too.
GameObject* BuildOfficial(eng::Scene& s, const char* name, const BodyKit& kit, const std::vector<eng::MaterialPtr>& kits,
                          float stats, bool linesman) {
  const MatchValues& v = kit.values;
  GameObject* root = s.CreateGameObject(name);
  root->layer = MatchLayers::kOfficials;
  Body(*root, v[MV::OfficialCapsuleRadius], v[MV::OfficialCapsuleHeight], v[MV::OfficialMass], v[MV::OfficialDrag],
       {0, 0});
  SideLook look;
  // The last kit in the list dresses the whole body at first, with one material for shirt sides,
  // panels, shorts and socks. An empty list leaves them null. The script gets the full list.
  look.shirtSides = look.shirtPanels = kits.empty() ? nullptr : kits.back();
  look.shorts = look.socks = kits.empty() ? nullptr : kits.back();
  GameObject* model = Model(s, *root, kit, look, linesman ? kit.linesmanAnimation : kit.refereeAnimation);
  auto* t = root->AddComponent<TrongTai>();
  t->stats = stats;
  t->height = v[MV::OfficialHeight];
  t->weight = v[MV::OfficialWeight];
  t->mat = kits;
  t->PlaCon = model;
  GameObject* humanoid = model->FindChild(eng::HumanoidBones::kRoot);
  t->Aoo = humanoid ? humanoid->FindChild(eng::HumanoidBones::kShirt) : nullptr;
  GameObject* hand = humanoid ? humanoid->FindChild(eng::HumanoidBones::kHandR) : nullptr;
  // Held in the right hand so that it follows the arm, or fixed to the model if that bone is not
  // found. It starts hidden.
  GameObject* flag = Drawn(s, hand ? hand : model, "co", {0, -0.02f, 0.05f}, kit.flagCloth, kit.flag);
  flag->SetActive(false);
  t->co = flag;
  // The official is returned switched off, so the caller has to activate it before it appears in
  // the match.
  root->SetActive(false);
  return root;
}

}  // namespace scenes
