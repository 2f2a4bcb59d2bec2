#pragma once
// A behaviour attached to a GameObject.
//
// Lifecycle (all callbacks run on the main thread, never in the shared world):
// - `Awake` once, when the component first exists on an object that is active
//   in the scene (at once for AddComponent, after the whole copy for
//   Instantiate, after the builder returns for a scene load).
// - `OnEnable` / `OnDisable` each time the component becomes (or stops being)
//   enabled on an object active in the scene.
// - `Start` once, at step 2 of the first frame after it was first enabled, in
//   the order components were enabled; always before its first Update or
//   FixedUpdate.
// - `Update`, `LateUpdate` once a frame, `FixedUpdate` once per fixed step,
//   while enabled and active, in creation order.
// - `OnDestroy` when the component or its object is destroyed (end of frame).
// Physics contacts reach disabled components too (so a handler can enable
// one); pointer events reach enabled components only (a disabled button must
// not react).
//
// Every component class puts ENG_COMPONENT(ClassName) in its public section and
// lists its authored fields in `Fields()` (see Fields.h). The macro also tells
// the engine which callbacks the class overrides: only those components are
// visited by the per-frame passes (Update, FixedUpdate, LateUpdate) and by
// contact delivery, so a Transform or a collider costs nothing per frame. (A
// class that inherits the macro from a concrete base instead of stating its
// own is treated as overriding them all, safely.)

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {

class GameObject;
class Transform;
class Scene;
class Engine;
class Time;
class Random;
class Store;
class Input;
class Collider;
struct Collision;
struct PointerEvent;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  // Kept with the object pointer: game code reads it everywhere, every frame.
  Transform* transform() const { return transform_; }
  Scene& scene() const;
  Engine& engine() const;
  Time& time() const;
  Random& random() const;
  Store& store() const;
  Input& input() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;
  const std::string& name() const;

  // Component lookups on this component's object.
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Timed sequences owned by this component.
  RoutineHandle StartRoutine(Routine r);
  void StopRoutine(RoutineHandle h);
  void StopAllRoutines();
  bool IsRunning(RoutineHandle h) const;
  // Room made now for `copies` routines running at once on this object, so
  // that starting them in play allocates nothing (their frames: see
  // ReserveRoutineFrames).
  void ReserveRoutines(std::size_t copies);

  // Scene helpers (same as the scene's).
  GameObject* Instantiate(const GameObject& tmpl);
  GameObject* Instantiate(const GameObject& tmpl, Vector3 position, Quaternion rotation);
  void Destroy(Object* o) const;

  // Callbacks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*c*/) {}
  virtual void OnCollisionStay(const Collision& /*c*/) {}
  virtual void OnCollisionExit(const Collision& /*c*/) {}
  virtual void OnPointerDown(const PointerEvent& /*e*/) {}
  virtual void OnPointerUp(const PointerEvent& /*e*/) {}
  virtual void OnPointerClick(const PointerEvent& /*e*/) {}
  virtual void OnBeginDrag(const PointerEvent& /*e*/) {}
  virtual void OnDrag(const PointerEvent& /*e*/) {}
  virtual void OnEndDrag(const PointerEvent& /*e*/) {}
  virtual void OnScroll(const PointerEvent& /*e*/) {}

  // Authored fields for Instantiate.
  virtual void Fields(FieldVisitor& /*v*/) {}
  // A new, default-constructed component of the same dynamic type.
  virtual Component* CreateEmpty() const = 0;
  virtual const char* TypeName() const = 0;
  // Called on a clone after its fields were copied, before Awake; lets engine
  // components copy state that is not a plain field (meshes, materials).
  virtual void CopyFrom(const Component& /*src*/, const Remap& /*m*/) {}

  std::uint64_t creationIndex() const { return creationIndex_; }

  // True for a component whose only effect is on the drawn picture (a mesh
  // renderer, a text mesh): while nothing draws the scene, an animator need
  // not pose a part whose subtree holds nothing else.
  virtual bool onlyDraws() const { return false; }

  // Bits of the callbacks a class overrides (ENG_COMPONENT fills it in; one
  // bit for each of Enter, Stay and Exit, as most classes hear only Enter),
  // and the class the macro was stated in.
  enum Callback : std::uint16_t {
    kUpdate = 1,
    kFixedUpdate = 2,
    kLateUpdate = 4,
    kTriggerEnter = 8,
    kTriggerStay = 16,
    kTriggerExit = 32,
    kCollisionEnter = 64,
    kCollisionStay = 128,
    kCollisionExit = 256,
    kTriggerContacts = kTriggerEnter | kTriggerStay | kTriggerExit,
    kCollisionContacts = kCollisionEnter | kCollisionStay | kCollisionExit,
    kAllCallbacks = 511,
  };
  virtual std::uint16_t OverriddenCallbacks() const { return kAllCallbacks; }
  virtual const std::type_info& DeclaredType() const { return typeid(Component); }
  // The number of the class the macro was stated in (see detail::ClassIdOf).
  virtual std::uint32_t DeclaredClassId() const { return 0; }
  // What this component's class overrides, as the scene found it on creation.
  std::uint16_t callbacks() const { return callbacks_; }
  // The number of this component's own class, or 0 for a class that did not
  // state ENG_COMPONENT itself (lookups then cast).
  std::uint32_t classId() const { return classId_; }

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;  // the object's, which lives as long as it
  std::uint64_t creationIndex_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableReported_ = false;  // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool startQueued_ = false;
  std::uint16_t callbacks_ = kAllCallbacks;
  std::uint32_t classId_ = 0;
};

namespace detail {
std::uint32_t NewClassId();
// A number for each class, the same in every scene, handed out when first
// asked for (never 0): lookups by type compare these instead of casting.
template <class T>
std::uint32_t ClassIdOf() {
  static const std::uint32_t id = NewClassId();
  return id;
}
}  // namespace detail

// Which component classes are a given class (a base, or an interface such as
// AnimationEventReceiver): learnt one pair of classes at a time with a
// dynamic_cast and kept, so that a lookup by type costs a few loads a
// component. Per scene; the answers hold for the whole run.
class ComponentKinds {
 public:
  // 1 when class `cls` is a `query`, 0 when it is not, -1 while not known.
  int Known(std::uint32_t query, std::uint32_t cls) const {
    if (query >= rows_.size() || cls >= rows_[query].size()) return -1;
    return rows_[query][cls];
  }
  void Learn(std::uint32_t query, std::uint32_t cls, bool isA);

 private:
  std::vector<std::vector<std::int8_t>> rows_;  // [query][cls]
};

namespace detail {
// Which callbacks T overrides: &T::Update names Component's own member exactly
// when no class from Component down to T declares one.
template <class T>
constexpr std::uint16_t CallbacksOf() {
  using Frame = void (Component::*)();
  using Trigger = void (Component::*)(Collider&);
  using Contact = void (Component::*)(const Collision&);
  return (std::is_same_v<decltype(&T::Update), Frame> ? 0 : Component::kUpdate) |
         (std::is_same_v<decltype(&T::FixedUpdate), Frame> ? 0 : Component::kFixedUpdate) |
         (std::is_same_v<decltype(&T::LateUpdate), Frame> ? 0 : Component::kLateUpdate) |
         (std::is_same_v<decltype(&T::OnTriggerEnter), Trigger> ? 0 : Component::kTriggerEnter) |
         (std::is_same_v<decltype(&T::OnTriggerStay), Trigger> ? 0 : Component::kTriggerStay) |
         (std::is_same_v<decltype(&T::OnTriggerExit), Trigger> ? 0 : Component::kTriggerExit) |
         (std::is_same_v<decltype(&T::OnCollisionEnter), Contact> ? 0 : Component::kCollisionEnter) |
         (std::is_same_v<decltype(&T::OnCollisionStay), Contact> ? 0 : Component::kCollisionStay) |
         (std::is_same_v<decltype(&T::OnCollisionExit), Contact> ? 0 : Component::kCollisionExit);
}
}  // namespace detail

#define ENG_COMPONENT(T)                                                                                       \
  ::eng::Component* CreateEmpty() const override { return new T(); }                                         \
  const char* TypeName() const override { return #T; }                                                       \
  std::uint16_t OverriddenCallbacks() const override { return ::eng::detail::CallbacksOf<T>(); }            \
  const std::type_info& DeclaredType() const override { return typeid(T); }                                  \
  std::uint32_t DeclaredClassId() const override { return ::eng::detail::ClassIdOf<T>(); }

}  // namespace eng
