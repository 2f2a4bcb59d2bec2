#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

namespace {

template <class A, class B>
inline bool KeyLess(const A& x, const B& y) {
  return x.ka < y.ka || (x.ka == y.ka && x.kb < y.kb);
}

// Bullet keeps at most four points a manifold: a list with this room never
// grows for one.
constexpr std::size_t kManifoldPoints = 4;
// Point lists made up front: more solid pairs than a match has touching at
// once (every player on the ground, some on each other, the ball), so a new
// peak of pairs in play takes no allocation.
constexpr std::size_t kSpareLists = 64;

}  // namespace

bool ContactTracker::Live(const Collider* c, std::uint32_t serial) {
  return c && c->record_ >= 0 && c->serial_ == serial;
}

ContactTracker::ContactTracker() {
  sparePoints_.reserve(kSpareLists);
  for (std::size_t i = 0; i < kSpareLists; ++i) {
    sparePoints_.emplace_back();
    sparePoints_.back().reserve(kManifoldPoints);
  }
}

std::vector<ContactPoint> ContactTracker::TakePoints() {
  if (sparePoints_.empty()) {
    std::vector<ContactPoint> v;
    v.reserve(kManifoldPoints);
    return v;
  }
  std::vector<ContactPoint> v = std::move(sparePoints_.back());
  sparePoints_.pop_back();
  return v;
}

void ContactTracker::Add(Touch t) {
  Current c;
  if (t.a->creationIndex() > t.b->creationIndex()) {
    std::swap(t.a, t.b);
    std::swap(t.bodyA, t.bodyB);
    for (auto& p : t.points) p.normal = -p.normal;
    t.relativeVelocity = -t.relativeVelocity;
  }
  c.ka = t.a->creationIndex();
  c.kb = t.b->creationIndex();
  c.touch = std::move(t);
  current_.push_back(std::move(c));
}

void ContactTracker::Forget(const Collider& c) {
  const Collider* p = &c;
  previous_.erase(std::remove_if(previous_.begin(), previous_.end(),
                                 [p](const Pair& x) { return x.a.get() == p || x.b.get() == p; }),
                  previous_.end());
  current_.erase(std::remove_if(current_.begin(), current_.end(),
                                [p](const Current& x) { return x.touch.a == p || x.touch.b == p; }),
                 current_.end());
}

void ContactTracker::Dispatch() {
  // Sorted by key through a list of small records: the touches themselves
  // (with their point lists) move once, below.
  order_.clear();
  for (std::size_t i = 0; i < current_.size(); ++i) order_.push_back({current_[i].ka, current_[i].kb, i});
  std::sort(order_.begin(), order_.end(), [](const Key& x, const Key& y) {
    if (x.ka != y.ka) return x.ka < y.ka;
    if (x.kb != y.kb) return x.kb < y.kb;
    return x.index < y.index;
  });
  // One entry per pair: a body's compound may give one manifold per child, and
  // a swept trigger contact may repeat an overlap found by the narrow phase.
  std::vector<Current>& now = scratchNow_;
  now.clear();
  for (const Key& k : order_) {
    Current& c = current_[k.index];
    if (!now.empty() && now.back().ka == c.ka && now.back().kb == c.kb) {
      auto& pts = now.back().touch.points;
      pts.insert(pts.end(), c.touch.points.begin(), c.touch.points.end());
      Recycle(c.touch.points);
      continue;
    }
    now.push_back(std::move(c));
  }
  current_.clear();

  // This step's pairs. One that goes on as it was takes over the last step's
  // Refs (most pairs touch for many steps running); the rest get new ones.
  std::vector<Pair>& before = scratchBefore_;
  before.clear();
  before.swap(previous_);
  std::vector<Pair>& next = scratchNext_;
  next.clear();
  std::size_t old = 0;
  for (const auto& c : now) {
    while (old < before.size() && KeyLess(before[old], c)) ++old;
    Pair p;
    if (old < before.size() && before[old].ka == c.ka && before[old].kb == c.kb &&
        before[old].trigger == c.touch.trigger) {
      Pair& last = before[old];
      p.a = std::move(last.a);
      p.b = std::move(last.b);
      p.bodyA = std::move(last.bodyA);
      p.bodyB = std::move(last.bodyB);
      if (p.a.get() != c.touch.a) p.a = c.touch.a;
      if (p.b.get() != c.touch.b) p.b = c.touch.b;
      if (p.bodyA.get() != c.touch.bodyA) p.bodyA = c.touch.bodyA;
      if (p.bodyB.get() != c.touch.bodyB) p.bodyB = c.touch.bodyB;
    } else {
      p.a = c.touch.a;
      p.b = c.touch.b;
      p.bodyA = c.touch.bodyA;
      p.bodyB = c.touch.bodyB;
    }
    p.ka = c.ka;
    p.kb = c.kb;
    p.serialA = c.touch.a->serial_;
    p.serialB = c.touch.b->serial_;
    p.trigger = c.touch.trigger;
    next.push_back(std::move(p));
  }

  // Merge the two sorted lists; callbacks may change both colliders' state, so
  // the lists are private copies and every delivery re-checks liveness. (A
  // last-step pair whose Refs went on to this step's is read below only for
  // its key and kind.)
  size_t i = 0, j = 0;
  while (i < before.size() || j < next.size()) {
    bool takeOld = j >= next.size() || (i < before.size() && KeyLess(before[i], next[j]));
    bool same = i < before.size() && j < next.size() && before[i].ka == next[j].ka && before[i].kb == next[j].kb;
    if (same) {
      // A solid pair that turned into a trigger pair (or back) starts afresh.
      if (before[i].trigger == next[j].trigger) {
        Deliver(Phase::Stay, next[j], &now[j].touch);
      } else {
        Deliver(Phase::Exit, before[i], nullptr);
        Deliver(Phase::Enter, next[j], &now[j].touch);
      }
      ++i;
      ++j;
    } else if (takeOld) {
      Deliver(Phase::Exit, before[i], nullptr);
      ++i;
    } else {
      Deliver(Phase::Enter, next[j], &now[j].touch);
      ++j;
    }
  }

  // Keep only the pairs whose colliders are still in the world; a handler may
  // have disabled one, which must not come back as an Exit next step.
  for (auto& p : next)
    if (Live(p.a.get(), p.serialA) && Live(p.b.get(), p.serialB)) previous_.push_back(std::move(p));
  next.clear();
  before.clear();
  for (auto& c : now) Recycle(c.touch.points);
}

void ContactTracker::Recycle(std::vector<ContactPoint>& points) {
  if (points.capacity() == 0) return;  // trigger touches carry none
  points.clear();
  sparePoints_.push_back(std::move(points));
}

void ContactTracker::Deliver(Phase phase, const Pair& p, const Touch* t) {
  Collider* a = p.a.get();
  Collider* b = p.b.get();
  auto alive = [&] { return Live(a, p.serialA) && Live(b, p.serialB); };
  if (!alive()) return;

  // Calls one callback on every component of `go` whose class handles this
  // kind of contact, disabled ones included (a class that does not override
  // the callback would do nothing in it). Indices, not iterators: a handler
  // may add components.
  static constexpr std::uint16_t kTrigger[] = {Component::kTriggerEnter, Component::kTriggerStay,
                                               Component::kTriggerExit};
  static constexpr std::uint16_t kCollision[] = {Component::kCollisionEnter, Component::kCollisionStay,
                                                 Component::kCollisionExit};
  const std::uint16_t handles = (p.trigger ? kTrigger : kCollision)[static_cast<int>(phase)];
  auto callAll = [&](GameObject* go, auto&& call) {
    for (size_t k = 0; k < go->components().size(); ++k) {
      Component& c = *go->components()[k];
      if (!(c.callbacks() & handles)) continue;
      if (!alive()) return;
      call(c);
    }
  };
  Rigidbody* bodyA = p.bodyA.get();
  Rigidbody* bodyB = p.bodyB.get();
  auto bodyOf = [&](const Collider& c) { return &c == a ? bodyA : bodyB; };
  // The collider's own object, then its body's object when that is another.
  auto each = [&](Collider& self, auto&& call) {
    GameObject* own = self.gameObject();
    Rigidbody* rb = bodyOf(self);
    GameObject* root = rb ? rb->gameObject() : nullptr;
    callAll(own, call);
    if (root && root != own) callAll(root, call);
  };

  if (p.trigger) {
    // The trigger's side first; between two triggers, the older one.
    Collider* first = a->isTrigger || !b->isTrigger ? a : b;
    Collider* second = first == a ? b : a;
    auto send = [&](Collider& self, Collider& other) {
      each(self, [&](Component& c) {
        switch (phase) {
          case Phase::Enter: c.OnTriggerEnter(other); break;
          case Phase::Stay: c.OnTriggerStay(other); break;
          case Phase::Exit: c.OnTriggerExit(other); break;
        }
      });
    };
    send(*first, *second);
    if (alive()) send(*second, *first);
    return;
  }

  // Whether a component of the collider's object or its body's handles it:
  // the record below is built only for someone.
  auto heard = [&](Collider& self) {
    auto any = [&](GameObject* go) {
      for (const auto& c : go->components())
        if (c->callbacks() & handles) return true;
      return false;
    };
    Rigidbody* rb = bodyOf(self);
    return any(self.gameObject()) || (rb && rb->gameObject() != self.gameObject() && any(rb->gameObject()));
  };
  auto send = [&](Collider& self, Collider& other, bool flip) {
    if (!heard(self)) return;
    // One reused record: no allocation per contact and step.
    Collision& col = scratchCollision_;
    col.contacts.clear();
    col.point = col.normal = col.relativeVelocity = {};
    col.collider = &other;
    col.gameObject = other.gameObject();
    col.rigidbody = bodyOf(other);
    col.thisCollider = &self;
    if (t) {
      float deepest = 0.0f;
      for (const auto& pt : t->points) {
        ContactPoint cp = pt;
        if (flip) cp.normal = -cp.normal;
        if (col.contacts.empty() || cp.separation < deepest) {
          deepest = cp.separation;
          col.point = cp.point;
          col.normal = cp.normal;
        }
        col.contacts.push_back(cp);
      }
      col.relativeVelocity = flip ? -t->relativeVelocity : t->relativeVelocity;
    }
    each(self, [&](Component& c) {
      switch (phase) {
        case Phase::Enter: c.OnCollisionEnter(col); break;
        case Phase::Stay: c.OnCollisionStay(col); break;
        case Phase::Exit: c.OnCollisionExit(col); break;
      }
    });
  };
  send(*a, *b, false);
  if (alive()) send(*b, *a, true);
}

}  // namespace eng
