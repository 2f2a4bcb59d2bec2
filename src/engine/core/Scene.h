#pragma once
// A scene: the objects of one screen, their components and timed sequences,
// and the per-scene systems of the engine modules (physics, UI, animation).
//
// - The scene owns its objects. Objects are created with CreateGameObject or
//   Instantiate; Destroy is deferred to the end of the frame, where OnDisable
//   and OnDestroy run and Refs go null. A handler may destroy its own parent.
// - A scene made with `runsCallbacks = false` (the shared world) never calls a
//   component callback: its objects are templates that other scenes clone.
// - While a builder fills a scene (and during Instantiate) Awake and OnEnable
//   are held back until the whole batch exists, so authored fields set by the
//   builder are in place when Awake runs.
// - Lookups: type lookups see every component of the scene, disabled ones and
//   those on inactive objects too; tag and name lookups see active objects
//   only. Results are in creation order. Type and tag lookups go through
//   indexes kept on create, destroy and tag change, so their cost follows the
//   number of matches, not the size of the scene; name lookups scan.
// - The per-frame passes (FixedUpdate, Update, LateUpdate) visit only the
//   components whose class overrides that callback (see Component.h).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/ComponentIndex.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Transform.h"

namespace eng {

class Engine;
class Scene;

// Where a scene system stands in each pass of the frame: lower first, systems
// of one order in the order they were made. Fixed here, so the order in which
// a scene happens to create its systems never decides the frame.
enum class SystemOrder : int {
  Physics = 100,    // the fixed step and its contacts
  Animation = 200,  // sampling before LateUpdate
  Ui = 300,         // pointer events, button looks, the overlay
  Game = 1000,      // systems of the game, after the engine's
};

// A per-scene service of an engine module, called at fixed points of the frame.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  virtual SystemOrder order() const { return SystemOrder::Game; }
  virtual void BeginFrame() {}             // step 1, after input is gathered
  virtual void FixedStep(float /*dt*/) {}  // step 3, after FixedUpdate
  virtual void AfterUpdate() {}            // step 4, after Update
  virtual void BeforeLateUpdate() {}       // between steps 5 and 6
  virtual void EndFrame() {}               // after LateUpdate, before render
};

class Scene {
 public:
  Scene(Engine& engine, std::string name, bool runsCallbacks = true);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  Engine& engine() const { return engine_; }
  bool runsCallbacks() const { return runsCallbacks_; }

  GameObject* CreateGameObject(std::string name, GameObject* parent = nullptr);
  // Deep copy of `tmpl` (from any scene) into this scene, under `parent`
  // (which may be the template itself or inside it: the copy is of the
  // hierarchy as it was before the call). A component whose copy does not
  // list the same fields as its template is copied with default fields and
  // one log line (a class missing its own ENG_COMPONENT).
  GameObject* Instantiate(const GameObject& tmpl, GameObject* parent = nullptr);
  GameObject* Instantiate(const GameObject& tmpl, Vector3 position, Quaternion rotation,
                          GameObject* parent = nullptr);
  // Deferred to the end of the frame. Destroying a Transform is refused. An
  // object of another scene (the shared world) is handed to that scene, which
  // frees it at the end of the frame as well.
  void Destroy(Object* o);
  // Immediate teardown of everything (scene unload, tests).
  void Clear();

  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  GameObject* Find(std::string_view name) const;
  template <class T>
  T* FindObjectOfType() const {
    return index_.First<T>();
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    index_.Collect(out);
    return out;
  }
  // Calls f(T*) for every T of the scene in creation order, without building
  // a list (the renderer's per-frame collection). f may create components
  // (they are not visited).
  template <class T, class F>
  void ForEachComponentOfType(F&& f) const {
    index_.ForEach<T>(std::forward<F>(f));
  }
  const std::vector<GameObject*>& roots() const { return roots_; }
  const std::vector<GameObject*>& objects() const { return objects_; }
  const std::vector<Component*>& components() const { return components_; }

  RoutineScheduler& routines() { return routines_; }
  // Changes whenever an existing object moves to another parent (new objects
  // and destroyed ones change no survivor's ancestors): caches of ancestor
  // chains compare it.
  std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
  // Changes whenever a component comes or goes or an object moves to another
  // parent: caches of what a subtree holds compare it.
  std::uint64_t structureVersion() const { return structureVersion_; }

  // The system of type T, created on first use (T(Scene&)). A system made
  // during a pass of the frame joins from the next pass.
  template <class T>
  T& System() {
    if (T* found = FindSystem<T>()) return *found;
    auto made = std::make_unique<T>(*this);
    T& ref = *made;
    AddSystem(std::move(made), typeid(T));
    return ref;
  }
  template <class T>
  T* FindSystem() const {
    auto it = systemIndex_.find(typeid(T));
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
  }
  // In frame order (SystemOrder, then creation).
  const std::vector<std::unique_ptr<SceneSystem>>& systems() const { return systems_; }

  // Holds Awake/OnEnable back until the matching End (nestable).
  void BeginBatch() { ++batchDepth_; }
  void EndBatch();

  // Frame phases, called by the Engine in the order of Engine.h.
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void ProcessDestroys();
  bool hasPendingDestroys() const { return !pendingDestroy_.empty(); }

 private:
  friend class GameObject;
  friend class Component;
  friend class Tag;
  // Keyed by tag, looked up by string_view without building a string.
  struct TagHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view k) const { return std::hash<std::string_view>{}(k); }
  };
  using TagIndex = std::unordered_map<std::string, std::vector<GameObject*>, TagHash, std::equal_to<>>;

  GameObject* NewObject(std::string name, GameObject* parent);
  // The list of a tag, made (with room, see Scene.cpp) on the tag's first use.
  std::vector<GameObject*>& TagList(const std::string& tag);
  void TagChanged(GameObject* go, const std::string& oldTag);
  const std::vector<GameObject*>* Tagged(std::string_view tag) const;
  GameObject* CloneTree(const GameObject& src, GameObject* parent, Remap& remap,
                        std::vector<std::pair<const Component*, Component*>>& pairs);
  void AddSystem(std::unique_ptr<SceneSystem> system, std::type_index type);
  void AttachCopy(GameObject* copy, GameObject* parent);
  void CopyFields(const Component& src, Component& dst, const Remap& remap);
  void Register(Component* c);
  void Activate(Component* c);
  void Deactivate(Component* c);
  void ActivityChanged(GameObject* go);
  void SetEnabled(Component* c, bool on);
  void QueueStart(Component* c);
  void CollectSubtree(GameObject* go, std::vector<GameObject*>& out);
  void DeleteNow(std::vector<GameObject*>& objs, std::vector<Component*>& comps);
  void RunEach(const std::vector<Component*>& list, void (Component::*callback)());

  Engine& engine_;
  std::string name_;
  bool runsCallbacks_;
  std::vector<GameObject*> roots_;     // owned
  std::vector<GameObject*> objects_;   // every object, creation order
  std::vector<Component*> components_; // every component, creation order
  ComponentIndex index_;               // the same, by dynamic type
  ComponentKinds kinds_;               // for GameObject::GetComponent
  TagIndex tagged_;                    // objects by tag, creation order; a list re-tagging emptied stays
  // Components whose class overrides the callback, creation order.
  std::vector<Component*> fixedUpdaters_, updaters_, lateUpdaters_;
  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<Component>> batchAwake_;
  std::vector<Ref<Object>> pendingDestroy_;
  RoutineScheduler routines_;
  struct ActivityLists {
    std::vector<GameObject*> changed, stack, off;
    std::vector<Ref<GameObject>> refs;
  };
  std::vector<std::unique_ptr<ActivityLists>> activityScratch_;  // ActivityChanged's, by nesting depth
  std::size_t activityDepth_ = 0;
  std::vector<std::unique_ptr<SceneSystem>> systems_;
  std::unordered_map<std::type_index, SceneSystem*> systemIndex_;
  std::uint64_t nextCreationIndex_ = 1;
  std::uint64_t hierarchyVersion_ = 0;
  std::uint64_t structureVersion_ = 0;
  int batchDepth_ = 0;
  bool clearing_ = false;
};

}  // namespace eng
