#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
// Gathers pointers to a component's authored fields, in declaration order.
class FieldCollector final : public FieldVisitor {
 public:
  std::vector<std::pair<void*, const FieldOps*>> fields;

 protected:
  void Visit(void* f, const FieldOps* ops) override { fields.emplace_back(f, ops); }
};
}  // namespace

Scene::Scene(Engine& engine, std::string name, bool runsCallbacks)
    : engine_(engine), name_(std::move(name)), runsCallbacks_(runsCallbacks), routines_(engine.time()) {}

Scene::~Scene() { Clear(); }

void Scene::Clear() {
  clearing_ = true;
  routines_.StopAll();
  if (runsCallbacks_) {
    // Unload: everything is disabled, then destroyed, in creation order.
    for (size_t i = 0; i < components_.size(); ++i) Deactivate(components_[i]);
    for (size_t i = 0; i < components_.size(); ++i)
      if (components_[i]->awoken_) components_[i]->OnDestroy();
  }
  routines_.StopAll();
  std::vector<GameObject*> roots;
  roots.swap(roots_);
  objects_.clear();
  components_.clear();
  index_.Clear();
  tagged_.clear();
  fixedUpdaters_.clear();
  updaters_.clear();
  lateUpdaters_.clear();
  startQueue_.clear();
  batchAwake_.clear();
  pendingDestroy_.clear();
  for (GameObject* r : roots) delete r;
  clearing_ = false;
}

void Scene::AddSystem(std::unique_ptr<SceneSystem> system, std::type_index type) {
  const SystemOrder order = system->order();
  auto at = std::upper_bound(systems_.begin(), systems_.end(), order,
                             [](SystemOrder o, const std::unique_ptr<SceneSystem>& s) { return o < s->order(); });
  systemIndex_[type] = system.get();
  systems_.insert(at, std::move(system));
}

GameObject* Scene::NewObject(std::string name, GameObject* parent) {
  if (parent && &parent->scene() != this) {
    Log::Error("scene '" + name_ + "': parent '" + parent->name + "' belongs to another scene; created as a root");
    parent = nullptr;
  }
  auto* go = new GameObject();
  go->name = std::move(name);
  go->scene_ = this;
  go->kinds_ = &kinds_;
  go->creationIndex_ = nextCreationIndex_++;
  go->parent_ = parent;
  go->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
  if (parent)
    parent->children_.push_back(go);
  else
    roots_.push_back(go);
  objects_.push_back(go);
  TagList(go->tag.str()).push_back(go);
  auto* t = new Transform();
  go->transform_ = t;
  go->AttachComponent(std::unique_ptr<Component>(t));
  return go;
}

GameObject* Scene::CreateGameObject(std::string name, GameObject* parent) { return NewObject(std::move(name), parent); }

void Scene::Register(Component* c) {
  c->creationIndex_ = nextCreationIndex_++;
  ++structureVersion_;
  components_.push_back(c);
  index_.Add(c);
  // A class that did not state ENG_COMPONENT itself reports its base's
  // callbacks: treat it as overriding all of them rather than miss one.
  const bool declared = c->DeclaredType() == typeid(*c);
  c->callbacks_ = declared ? c->OverriddenCallbacks() : std::uint16_t{Component::kAllCallbacks};
  // Such a class reports its base's number too: its lookups cast instead.
  c->classId_ = declared ? c->DeclaredClassId() : 0;
  if (!runsCallbacks_) return;
  const std::uint16_t frame = c->callbacks_;
  if (frame & Component::kFixedUpdate) fixedUpdaters_.push_back(c);
  if (frame & Component::kUpdate) updaters_.push_back(c);
  if (frame & Component::kLateUpdate) lateUpdaters_.push_back(c);
  if (batchDepth_ > 0) {
    batchAwake_.emplace_back(c);
    return;
  }
  if (c->gameObject_->activeInHierarchy_) Activate(c);
}

void Scene::EndBatch() {
  assert(batchDepth_ > 0);
  if (--batchDepth_ > 0) return;
  std::vector<Ref<Component>> batch;
  batch.swap(batchAwake_);
  for (auto& r : batch) {
    Component* c = r.get();
    if (c && c->gameObject_->activeInHierarchy_) Activate(c);
  }
}

void Scene::Activate(Component* c) {
  if (!runsCallbacks_ || batchDepth_ > 0) return;
  GameObject* go = c->gameObject_;
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
  }
  if (c->enabled_ && go->activeInHierarchy_ && !c->enableReported_) {
    c->enableReported_ = true;
    c->OnEnable();
    QueueStart(c);
  }
}

void Scene::Deactivate(Component* c) {
  if (!runsCallbacks_) return;
  if (c->enableReported_) {
    c->enableReported_ = false;
    c->OnDisable();
  }
}

void Scene::QueueStart(Component* c) {
  if (c->started_ || c->startQueued_) return;
  c->startQueued_ = true;
  startQueue_.emplace_back(c);
}

void Scene::SetEnabled(Component* c, bool on) {
  if (c->enabled_ == on) return;
  c->enabled_ = on;
  if (!runsCallbacks_ || batchDepth_ > 0 || !c->awoken_ || !c->gameObject_->activeInHierarchy_) return;
  if (on)
    Activate(c);
  else
    Deactivate(c);
}

void Scene::ActivityChanged(GameObject* root) {
  // First settle the flags of the whole subtree, then run callbacks on the
  // objects whose state changed, re-checking each one (a callback may change
  // activity again). Each nesting depth has lists of its own, kept for their
  // capacity: turning objects on and off allocates nothing.
  if (activityScratch_.size() <= activityDepth_) activityScratch_.push_back(std::make_unique<ActivityLists>());
  ActivityLists& lists = *activityScratch_[activityDepth_];
  struct Depth {
    std::size_t& d;
    explicit Depth(std::size_t& depth) : d(depth) { ++d; }
    ~Depth() { --d; }
  } depth(activityDepth_);
  std::vector<GameObject*>& changed = lists.changed;
  std::vector<GameObject*>& stack = lists.stack;
  changed.clear();
  stack.assign(1, root);
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    bool eff = g->activeSelf_ && (!g->parent_ || g->parent_->activeInHierarchy_);
    if (eff == g->activeInHierarchy_ && g != root) continue;
    if (eff != g->activeInHierarchy_) changed.push_back(g);
    g->activeInHierarchy_ = eff;
    for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(*it);
  }
  if (changed.empty()) return;
  if (runsCallbacks_ && batchDepth_ == 0) {
    std::vector<Ref<GameObject>>& refs = lists.refs;
    refs.assign(changed.begin(), changed.end());
    for (auto& r : refs) {
      GameObject* g = r.get();
      if (!g) continue;
      for (size_t i = 0; i < g->components_.size(); ++i) {
        Component* c = g->components_[i].get();
        if (g->activeInHierarchy_)
          Activate(c);
        else
          Deactivate(c);
      }
    }
    refs.clear();
  }
  // Routines end with their object's deactivation (those still inactive after
  // the callbacks above).
  std::vector<GameObject*>& off = lists.off;
  off.clear();
  for (GameObject* g : changed)
    if (!g->activeInHierarchy_) off.push_back(g);
  if (!off.empty()) routines_.StopOnObjects(off);
}

GameObject* Scene::CloneTree(const GameObject& src, GameObject* parent, Remap& remap,
                             std::vector<std::pair<const Component*, Component*>>& pairs) {
  GameObject* go = NewObject(src.name, parent);
  go->tag = src.tag;
  go->layer = src.layer;
  go->activeSelf_ = src.activeSelf_;
  go->activeInHierarchy_ = src.activeSelf_ && (!parent || parent->activeInHierarchy_);
  go->transform_->CopyPose(*src.transform_);
  remap.Add(&src, go);
  remap.Add(src.transform_, go->transform_);
  for (size_t i = 1; i < src.components_.size(); ++i) {
    const Component* sc = src.components_[i].get();
    Component* dc = sc->CreateEmpty();
    dc->enabled_ = sc->enabled_;
    go->AttachComponent(std::unique_ptr<Component>(dc));
    remap.Add(sc, dc);
    pairs.emplace_back(sc, dc);
  }
  for (GameObject* ch : src.children_) CloneTree(*ch, go, remap, pairs);
  return go;
}

GameObject* Scene::Instantiate(const GameObject& tmpl, GameObject* parent) {
  if (parent && &parent->scene() != this) {
    Log::Error("scene '" + name_ + "': parent '" + parent->name + "' belongs to another scene; created as a root");
    parent = nullptr;
  }
  BeginBatch();
  Remap remap;
  std::vector<std::pair<const Component*, Component*>> pairs;
  // Built as a root and attached at the end: `parent` may lie inside the
  // template, whose child lists must not grow while they are being copied.
  GameObject* copy = CloneTree(tmpl, nullptr, remap, pairs);
  if (parent) AttachCopy(copy, parent);
  for (auto& [sc, dc] : pairs) CopyFields(*sc, *dc, remap);
  EndBatch();
  return copy;
}

void Scene::AttachCopy(GameObject* copy, GameObject* parent) {
  assert(!roots_.empty() && roots_.back() == copy);
  roots_.pop_back();
  copy->parent_ = parent;
  parent->children_.push_back(copy);
  copy->transform_->Reparented();
  // Only flags: the batch holds every callback back until the copy is whole.
  std::vector<GameObject*> stack{copy};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->activeInHierarchy_ = g->activeSelf_ && g->parent_->activeInHierarchy_;
    for (GameObject* ch : g->children_) stack.push_back(ch);
  }
}

void Scene::CopyFields(const Component& src, Component& dst, const Remap& remap) {
  FieldCollector from, to;
  const_cast<Component&>(src).Fields(from);
  dst.Fields(to);
  // Copying field i onto a field of another type would write over memory, so
  // a mismatch (a class without its own ENG_COMPONENT, or a Fields() that
  // lists different things on two objects) copies nothing.
  bool match = typeid(src) == typeid(dst) && from.fields.size() == to.fields.size();
  for (size_t i = 0; match && i < from.fields.size(); ++i) match = from.fields[i].second == to.fields[i].second;
  if (!match) {
    Log::Error("scene '" + name_ + "': '" + src.gameObject()->name + "': the " + src.TypeName() +
               " copy does not list the same fields as its template; its authored fields start at their defaults");
    return;
  }
  for (size_t i = 0; i < from.fields.size(); ++i) to.fields[i].second->copy(to.fields[i].first, from.fields[i].first, remap);
  dst.CopyFrom(src, remap);
}

GameObject* Scene::Instantiate(const GameObject& tmpl, Vector3 position, Quaternion rotation, GameObject* parent) {
  BeginBatch();
  GameObject* copy = Instantiate(tmpl, parent);
  copy->transform_->SetPositionAndRotation(position, rotation);
  EndBatch();
  return copy;
}

void Scene::Destroy(Object* o) {
  if (!o || o->destroyPending_) return;
  // Each scene frees only what it owns (the shared world's objects stay in
  // its lists until it lets them go).
  Scene* owner = nullptr;
  if (auto* go = dynamic_cast<GameObject*>(o))
    owner = go->scene_;
  else if (auto* c = dynamic_cast<Component*>(o))
    owner = &c->gameObject_->scene();
  if (owner && owner != this) {
    owner->Destroy(o);
    return;
  }
  if (dynamic_cast<Transform*>(o)) {
    Log::Error("scene '" + name_ + "': a Transform cannot be destroyed; destroy its object instead");
    return;
  }
  o->destroyPending_ = true;
  pendingDestroy_.emplace_back(o);
}

void Scene::CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (GameObject* c : go->children_) CollectSubtree(c, out);
}

void Scene::ProcessDestroys() {
  // Handlers may destroy more; loop until nothing is pending.
  while (!pendingDestroy_.empty()) {
    std::vector<Ref<Object>> batch;
    batch.swap(pendingDestroy_);
    std::vector<GameObject*> objs;
    std::vector<Component*> comps;
    for (auto& r : batch) {
      Object* o = r.get();
      if (!o) continue;
      // Skip what an ancestor that is also going takes with it.
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        if (!go->parent_ || !go->parent_->dyingInHierarchy()) CollectSubtree(go, objs);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        if (!c->gameObject_->dyingInHierarchy()) comps.push_back(c);
      }
    }
    DeleteNow(objs, comps);
  }
}

void Scene::DeleteNow(std::vector<GameObject*>& objs, std::vector<Component*>& comps) {
  ++structureVersion_;
  // Held by Ref: a callback below may destroy more of them at once.
  std::vector<Ref<Component>> dying(comps.begin(), comps.end());
  for (GameObject* g : objs) {
    g->destroyPending_ = true;
    for (auto& c : g->components_) {
      c->destroyPending_ = true;
      dying.emplace_back(c.get());
    }
  }
  // Callbacks first (they may still look at the doomed objects), then memory.
  for (auto& r : dying)
    if (Component* c = r.get()) Deactivate(c);
  for (auto& r : dying)
    if (Component* c = r.get())
      if (runsCallbacks_ && c->awoken_) c->OnDestroy();

  auto dead = [](const Object* o) { return o->destroyPending_; };
  // Objects and components created after Destroy but parented under a dying
  // object are dying too: mark the subtrees again before filtering.
  // Only the tops of the doomed subtrees are deleted here; their children go
  // with them. Decide before freeing anything.
  std::vector<GameObject*> tops;
  for (GameObject* g : objs)
    if (!g->parent_ || !g->parent_->destroyPending_) tops.push_back(g);
  std::vector<GameObject*> goneObjects;
  for (GameObject* g : tops) CollectSubtree(g, goneObjects);
  std::vector<Component*> gone;
  for (GameObject* g : goneObjects) {
    g->destroyPending_ = true;
    for (auto& c : g->components_) {
      c->destroyPending_ = true;
      gone.push_back(c.get());
    }
  }
  routines_.StopOnObjects(goneObjects, /*forget=*/true);
  for (Component* c : comps)
    if (c->destroyPending_ && !c->gameObject_->destroyPending_) {
      routines_.StopOwnedBy(c);
      gone.push_back(c);
    }
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), dead), objects_.end());
  components_.erase(std::remove_if(components_.begin(), components_.end(), dead), components_.end());
  index_.RemoveDestroyed(gone);
  // Each tag list is filtered once, however many of its objects go (a whole
  // set-up's worth of untagged objects may go at once).
  std::vector<TagIndex::iterator> filtered;
  for (GameObject* g : goneObjects) {
    auto it = tagged_.find(g->tag.str());
    if (it == tagged_.end() || std::find(filtered.begin(), filtered.end(), it) != filtered.end()) continue;
    filtered.push_back(it);
    auto& v = it->second;
    v.erase(std::remove_if(v.begin(), v.end(), dead), v.end());
  }
  for (TagIndex::iterator it : filtered)
    if (it->second.empty()) tagged_.erase(it);
  for (auto* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_})
    list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());

  for (Component* c : comps) {
    if (!c->destroyPending_) continue;
    GameObject* g = c->gameObject_;
    if (g->destroyPending_) continue;  // goes with its object below
    auto& v = g->components_;
    v.erase(std::remove_if(v.begin(), v.end(), [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
            v.end());
  }
  for (GameObject* g : tops) {
    auto& siblings = g->parent_ ? g->parent_->children_ : roots_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), g), siblings.end());
    g->parent_ = nullptr;
    delete g;
  }
}

void Scene::RunStarts() {
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i].get();
    if (!c) continue;
    c->startQueued_ = false;
    if (c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    c->Start();
  }
  startQueue_.clear();
}

void Scene::RunEach(const std::vector<Component*>& list, void (Component::*callback)()) {
  // Components added during the pass wait for their Start; none are removed
  // before the end of the frame, so indices stay valid.
  for (size_t i = 0, n = list.size(); i < n; ++i) {
    Component* c = list[i];
    if (c->started_ && c->enabled_ && c->gameObject_->activeInHierarchy_) (c->*callback)();
  }
}

void Scene::RunFixedUpdate() { RunEach(fixedUpdaters_, &Component::FixedUpdate); }
void Scene::RunUpdate() { RunEach(updaters_, &Component::Update); }
void Scene::RunLateUpdate() { RunEach(lateUpdaters_, &Component::LateUpdate); }

std::vector<GameObject*>& Scene::TagList(const std::string& tag) {
  auto [it, made] = tagged_.try_emplace(tag);
  // Room from the start for two sides' worth of objects: a celebration tags a
  // whole side over to the other's list and back, which then never grows it.
  constexpr std::size_t kRoom = 32;
  if (made) it->second.reserve(kRoom);
  return it->second;
}

void Scene::TagChanged(GameObject* go, const std::string& oldTag) {
  // A list emptied here stays (lookups read it as no list), so the objects
  // coming back to the tag find their list and its room still there.
  if (auto it = tagged_.find(oldTag); it != tagged_.end()) {
    auto& v = it->second;
    v.erase(std::remove(v.begin(), v.end(), go), v.end());
  }
  auto& v = TagList(go->tag.str());
  auto at = std::lower_bound(v.begin(), v.end(), go, [](const GameObject* a, const GameObject* b) {
    return a->creationIndex_ < b->creationIndex_;
  });
  v.insert(at, go);
}

const std::vector<GameObject*>* Scene::Tagged(std::string_view tag) const {
  auto it = tagged_.find(tag);
  return it == tagged_.end() ? nullptr : &it->second;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  if (const auto* v = Tagged(tag))
    for (GameObject* g : *v)
      if (g->activeInHierarchy_) return g;
  return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  if (const auto* v = Tagged(tag))
    for (GameObject* g : *v)
      if (g->activeInHierarchy_) out.push_back(g);
  return out;
}

GameObject* Scene::Find(std::string_view name) const {
  for (GameObject* g : objects_)
    if (g->activeInHierarchy_ && g->name == name) return g;
  return nullptr;
}

}  // namespace eng
