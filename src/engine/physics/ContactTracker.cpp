#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <bit>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

namespace {

template <class A, class B>
inline bool KeyLess(const A& x, const B& y) {
  return x.ka < y.ka || (x.ka == y.ka && x.kb < y.kb);
}

// Touch records (with their point lists) made up front: more pairs than a
// match has touching at once (every player on the ground, some on each other,
// the ball, the volumes), so a new peak of pairs in play takes no allocation.
constexpr std::size_t kTouchRoom = 128;
// A pair keeps which components of an object hear contacts among its first
// this many (an object with more is looked through whole).
constexpr std::size_t kKeptHearers = 64;

}  // namespace

bool ContactTracker::Live(const Collider* c, std::uint32_t serial) {
  return c && c->record_ >= 0 && c->serial_ == serial;
}

ContactTracker::ContactTracker() {
  current_.resize(kTouchRoom);
  for (Current& c : current_) c.touch.points.reserve(2 * kManifoldPoints);
}

void ContactTracker::DropSolid() { --used_; }

void ContactTracker::Forget(const Collider& c) {
  ++departures_;
  if (dispatching_) return;
  carried_ = false;
  const Collider* p = &c;
  previous_.erase(std::remove_if(previous_.begin(), previous_.end(),
                                 [p](const Pair& x) { return x.a.get() == p || x.b.get() == p; }),
                  previous_.end());
  // The touches kept in order; those dropped go behind them by swaps, so that
  // every record keeps its point list's room.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < used_; ++i) {
    Current& x = current_[i];
    if (x.touch.a == p || x.touch.b == p) continue;
    if (i != kept) std::swap(current_[kept], x);
    ++kept;
  }
  used_ = kept;
}

inline void ContactTracker::TakeTouch(Pair& p, const Current& c) {
  if (p.a.get() != c.touch.a || p.b.get() != c.touch.b || p.bodyA.get() != c.touch.bodyA ||
      p.bodyB.get() != c.touch.bodyB) {
    p.a = c.touch.a;
    p.b = c.touch.b;
    p.bodyA = c.touch.bodyA;
    p.bodyB = c.touch.bodyB;
    p.heardScene = nullptr;  // other objects to look through
  }
  p.ka = c.ka;
  p.kb = c.kb;
  p.serialA = c.touch.a->serial_;
  p.serialB = c.touch.b->serial_;
  p.trigger = c.touch.trigger;
}

inline std::uint16_t ContactTracker::Handles(Phase phase, bool trigger) {
  static constexpr std::uint16_t kTrigger[] = {Component::kTriggerEnter, Component::kTriggerStay,
                                               Component::kTriggerExit};
  static constexpr std::uint16_t kCollision[] = {Component::kCollisionEnter, Component::kCollisionStay,
                                                 Component::kCollisionExit};
  return (trigger ? kTrigger : kCollision)[static_cast<int>(phase)];
}

inline bool ContactTracker::Heard(const Pair& p) {
  return p.heardScene && p.heardVersion == p.heardScene->structureVersion() && p.heardTrigger == p.trigger;
}

inline int ContactTracker::First(const Pair& p, const Collider& a, const Collider& b) {
  // A trigger pair starts with the trigger's side, and between two triggers
  // with the older one; a solid pair with a's.
  return p.trigger && !a.isTrigger && b.isTrigger ? 1 : 0;
}

inline bool ContactTracker::Silent(const Pair& p, std::uint16_t handles) {
  return !(p.hearsAny & handles) && Heard(p);
}

void ContactTracker::Dispatch() {
  // Sorted by key through a list of small records: the touches themselves
  // stay where they are. Bullet keeps its pairs in the same order from step
  // to step, so the touches mostly come as they came last time, and the
  // order found then serves again.
  // (No callback below adds touches or pairs, and a collider leaving the
  // world while they run drops nothing from these lists: their records stay
  // where they are until the end.)
  const std::size_t used = used_;
  Current* const touches = current_.data();
  bool asBefore = arrival_.size() == used;
  arrival_.resize(used);
  Arrival* const arrived = arrival_.data();
  for (std::size_t i = 0; i < used; ++i) {
    Arrival& k = arrived[i];
    const Current& c = touches[i];
    if (k.ka != c.ka || k.kb != c.kb || k.trigger != c.touch.trigger) {
      k = {c.ka, c.kb, c.touch.trigger};
      asBefore = false;
    }
  }
  if (!asBefore) {
    order_.clear();
    for (std::size_t i = 0; i < used; ++i) order_.push_back({current_[i].ka, current_[i].kb, i});
    std::sort(order_.begin(), order_.end(), [](const Key& x, const Key& y) {
      if (x.ka != y.ka) return x.ka < y.ka;
      if (x.kb != y.kb) return x.kb < y.kb;
      return x.index < y.index;
    });
  }
  // One entry per pair: a body's compound may give one manifold per child, and
  // a swept trigger contact may repeat an overlap found by the narrow phase.
  // Touches that come as the last step's did, with a key each, give the same
  // entries and the same pairs as then.
  const bool carried = asBefore && carried_;
  if (!carried) unique_.clear();
  for (std::size_t o = 0; !carried && o < order_.size(); ++o) {
    const Key& k = order_[o];
    Current& c = current_[k.index];
    if (!unique_.empty()) {
      Current& first = current_[unique_.back()];
      if (first.ka == c.ka && first.kb == c.kb) {
        auto& pts = first.touch.points;
        pts.insert(pts.end(), c.touch.points.begin(), c.touch.points.end());
        continue;
      }
    }
    unique_.push_back(k.index);
  }
  dispatching_ = true;

  // Callbacks may change both colliders' state, so every delivery re-checks
  // liveness, and every pair takes this step's colliders and serials before
  // the first callback runs.
  bool same = carried || unique_.size() == previous_.size();
  for (std::size_t j = 0; !carried && same && j < unique_.size(); ++j) {
    const Current& c = current_[unique_[j]];
    const Pair& p = previous_[j];
    same = p.ka == c.ka && p.kb == c.kb && p.trigger == c.touch.trigger;
  }
  if (same) {
    // The same pairs as at the last step, each of the same kind: all stay.
    Pair* const pairs = previous_.data();
    const std::size_t* const at = unique_.data();
    const std::size_t n = unique_.size();
    for (std::size_t j = 0; j < n; ++j) {
      Pair& p = pairs[j];
      const Current& c = touches[at[j]];
      const Touch& t = c.touch;
      // Nearly always the same colliders on the same bodies.
      if (p.a.get() == t.a && p.b.get() == t.b && p.bodyA.get() == t.bodyA && p.bodyB.get() == t.bodyB) {
        p.serialA = t.a->serial_;
        p.serialB = t.b->serial_;
      } else {
        TakeTouch(p, c);
      }
    }
    // Every pair now holds colliders found in the world in this step.
    settled_ = departures_;
    for (std::size_t j = 0; j < n; ++j) {
      Pair& p = pairs[j];
      if (!Silent(p, Handles(Phase::Stay, p.trigger))) Deliver(Phase::Stay, p, &touches[at[j]].touch);
    }
    // Keep only the pairs whose colliders are still in the world; a handler may
    // have disabled one, which must not come back as an Exit next step.
    if (departures_ != settled_)
      previous_.erase(std::remove_if(previous_.begin(), previous_.end(),
                                     [](const Pair& p) { return !Live(p.a.get(), p.serialA) || !Live(p.b.get(), p.serialB); }),
                      previous_.end());
    settled_ = kUnsettled;
  } else {
    // This step's pairs. One that goes on as it was takes over the last step's
    // (most pairs touch for many steps running); the rest are new.
    std::vector<Pair>& before = scratchBefore_;
    before.clear();
    before.swap(previous_);
    std::vector<Pair>& next = scratchNext_;
    next.clear();
    std::size_t old = 0;
    for (std::size_t u : unique_) {
      const Current& c = current_[u];
      while (old < before.size() && KeyLess(before[old], c)) ++old;
      if (old < before.size() && before[old].ka == c.ka && before[old].kb == c.kb &&
          before[old].trigger == c.touch.trigger)
        next.push_back(std::move(before[old]));
      else
        next.emplace_back();
      TakeTouch(next.back(), c);
    }

    // Merge the two sorted lists. (A last-step pair that went on to this
    // step's is read below only for its key and kind.)
    size_t i = 0, j = 0;
    while (i < before.size() || j < next.size()) {
      bool takeOld = j >= next.size() || (i < before.size() && KeyLess(before[i], next[j]));
      bool same = i < before.size() && j < next.size() && before[i].ka == next[j].ka && before[i].kb == next[j].kb;
      if (same) {
        // A solid pair that turned into a trigger pair (or back) starts afresh.
        if (before[i].trigger == next[j].trigger) {
          Deliver(Phase::Stay, next[j], &current_[unique_[j]].touch);
        } else {
          Deliver(Phase::Exit, before[i], nullptr);
          Deliver(Phase::Enter, next[j], &current_[unique_[j]].touch);
        }
        ++i;
        ++j;
      } else if (takeOld) {
        Deliver(Phase::Exit, before[i], nullptr);
        ++i;
      } else {
        Deliver(Phase::Enter, next[j], &current_[unique_[j]].touch);
        ++j;
      }
    }

    for (auto& p : next)
      if (Live(p.a.get(), p.serialA) && Live(p.b.get(), p.serialB)) previous_.push_back(std::move(p));
    next.clear();
    before.clear();
  }
  dispatching_ = false;
  carried_ = unique_.size() == order_.size() && previous_.size() == unique_.size();
  used_ = 0;
}

void ContactTracker::Listen(Pair& p, Collider& a, Rigidbody* bodyA, Collider& b, Rigidbody* bodyB) {
  // The collider's own object, then its body's object when that is another.
  GameObject* objects[4] = {a.gameObject(), bodyA ? bodyA->gameObject() : nullptr, b.gameObject(),
                            bodyB ? bodyB->gameObject() : nullptr};
  if (objects[1] == objects[0]) objects[1] = nullptr;
  if (objects[3] == objects[2]) objects[3] = nullptr;
  const Scene& scene = objects[0]->scene();
  constexpr std::uint16_t kContacts = Component::kTriggerContacts | Component::kCollisionContacts;
  const std::uint16_t phases[3] = {Handles(Phase::Enter, p.trigger), Handles(Phase::Stay, p.trigger),
                                   Handles(Phase::Exit, p.trigger)};
  for (int k = 0; k < 4; ++k) {
    std::uint16_t bits = 0;
    std::uint64_t who = 0;
    std::uint64_t calls[3] = {};
    if (objects[k]) {
      const auto& comps = objects[k]->components();
      for (std::size_t i = 0; i < comps.size(); ++i) {
        const std::uint16_t cb = comps[i]->callbacks();
        bits |= cb;
        if (!(cb & kContacts) || i >= kKeptHearers) continue;
        const std::uint64_t bit = std::uint64_t{1} << i;
        who |= bit;
        for (int ph = 0; ph < 3; ++ph)
          if (cb & phases[ph]) calls[ph] |= bit;
      }
    }
    p.objects[k] = objects[k];
    p.hears[k] = bits;
    p.hearers[k] = who;
    for (int ph = 0; ph < 3; ++ph) p.calls[ph][k] = calls[ph];
  }
  for (int ph = 0; ph < 3; ++ph) {
    p.callsAny[ph] = 0;
    for (int k = 0; k < 4; ++k)
      if (p.calls[ph][k]) p.callsAny[ph] |= static_cast<std::uint8_t>(1u << k);
  }
  p.hearsAny = p.hears[0] | p.hears[1] | p.hears[2] | p.hears[3];
  p.heardScene = &scene;
  p.heardVersion = scene.structureVersion();
  p.heardTrigger = p.trigger;
  p.heardWhole = true;
  for (GameObject* go : objects)
    if (go && go->components().size() > kKeptHearers) p.heardWhole = false;
}

// The usual trigger delivery: only the components the pair keeps for this
// phase (which still holds, and someone hears it), while no component comes or
// goes and no collider leaves the world. Otherwise the rest goes the long way
// from where this one stopped.
[[gnu::always_inline]] inline void ContactTracker::DeliverKept(Phase phase, Pair& p, const Touch* t) {
  Collider* a = p.a.get();
  Collider* b = p.b.get();
  const int first = First(p, *a, *b);
  const Scene& scene = *p.heardScene;
  const int ph = static_cast<int>(phase);
  Collider* self[2] = {a, b};
  for (int s = 0; s < 2; ++s) {
    const int side = s == 0 ? first : 1 - first;
    Collider& other = *self[1 - side];
    for (unsigned objs = (p.callsAny[ph] >> (2 * side)) & 3u; objs; objs &= objs - 1) {
      const int k = 2 * side + std::countr_zero(objs);
      for (std::uint64_t who = p.calls[ph][k]; who; who &= who - 1) {
        const std::size_t i = static_cast<std::size_t>(std::countr_zero(who));
        Component& c = *p.objects[k]->components()[i];
        switch (phase) {
          case Phase::Enter: c.OnTriggerEnter(other); break;
          case Phase::Stay: c.OnTriggerStay(other); break;
          case Phase::Exit: c.OnTriggerExit(other); break;
        }
        if (p.heardVersion != scene.structureVersion() || departures_ != settled_) {
          // (A trigger pair's sending never reads the bodies.)
          Send(phase, p, t, {a, b, p.bodyA.get(), p.bodyB.get(), first}, s, k, i + 1);
          return;
        }
      }
    }
  }
}

void ContactTracker::Deliver(Phase phase, Pair& p, const Touch* t) {
  const std::uint16_t handles = Handles(phase, p.trigger);
  // Most deliveries: a trigger pair whose kept hearers still hold, while no
  // collider has left the world.
  if (p.trigger && p.heardWhole && departures_ == settled_ && Heard(p)) {
    if (p.hearsAny & handles) DeliverKept(phase, p, t);
    return;
  }
  Rigidbody* bodyA = p.bodyA.get();
  Rigidbody* bodyB = p.bodyB.get();
  const bool heard = Heard(p);
  // Nobody to call: whether the colliders are still in the world is moot.
  if (heard && !(p.hearsAny & handles)) return;
  Collider* a = p.a.get();
  Collider* b = p.b.get();
  if (departures_ != settled_ && !(Live(a, p.serialA) && Live(b, p.serialB))) return;
  if (!heard) Listen(p, *a, bodyA, *b, bodyB);
  if (!(p.hearsAny & handles)) return;
  if (!p.trigger || !p.heardWhole || departures_ != settled_) {
    const Sending d{a, b, bodyA, bodyB, First(p, *a, *b)};
    Send(phase, p, t, d, 0, 2 * d.first, 0);
    return;
  }
  DeliverKept(phase, p, t);
}

void ContactTracker::Send(Phase phase, Pair& p, const Touch* t, const Sending& d, int s0, int k0, std::size_t from0) {
  const std::uint16_t handles = Handles(phase, p.trigger);
  Collider* a = d.a;
  Collider* b = d.b;
  auto alive = [&] { return departures_ == settled_ || (Live(a, p.serialA) && Live(b, p.serialB)); };
  GameObject* const* objects = p.objects;
  const Scene& scene = *p.heardScene;
  // What the pair keeps holds while no component came or went (a handler may
  // add some, and the rest of the delivery then looks afresh).
  auto kept = [&] { return p.heardVersion == scene.structureVersion(); };
  const int ph = static_cast<int>(phase);
  Collider* self[2] = {a, b};

  // The record below is built only for a side someone hears on.
  auto heardOn = [&](int side) {
    for (int k = 2 * side; k < 2 * side + 2; ++k) {
      if (!objects[k]) continue;
      if (kept()) {
        if (p.hears[k] & handles) return true;
        continue;
      }
      for (const auto& c : objects[k]->components())
        if (c->callbacks() & handles) return true;
    }
    return false;
  };
  Collision& col = scratchCollision_;  // one reused record: no allocation per contact and step
  auto build = [&](Collider& me, Collider& other, int side) {
    const bool flip = side == 1;
    col.contacts.clear();
    col.point = col.normal = col.relativeVelocity = {};
    col.collider = &other;
    col.gameObject = other.gameObject();
    col.rigidbody = flip ? d.bodyA : d.bodyB;
    col.thisCollider = &me;
    if (!t) return;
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
  };
  auto call = [&](Component& c, Collider& other) {
    if (p.trigger) {
      switch (phase) {
        case Phase::Enter: c.OnTriggerEnter(other); break;
        case Phase::Stay: c.OnTriggerStay(other); break;
        case Phase::Exit: c.OnTriggerExit(other); break;
      }
      return;
    }
    switch (phase) {
      case Phase::Enter: c.OnCollisionEnter(col); break;
      case Phase::Stay: c.OnCollisionStay(col); break;
      case Phase::Exit: c.OnCollisionExit(col); break;
    }
  };

  // Side 0 is a's (objects 0 and 1), side 1 is b's. Each object's components
  // whose class handles this kind of contact are called, disabled ones
  // included (a class that does not override the callback would do nothing
  // in it), in their order. Indices, not iterators: a handler may add
  // components. A delivery taken up again goes on from component `from0` of
  // object `k0` (whose record, for a solid pair, is already built).
  for (int s = s0; s < 2; ++s) {
    const int side = s == 0 ? d.first : 1 - d.first;
    if (s == 1 && !alive()) return;
    Collider& me = *self[side];
    Collider& other = *self[1 - side];
    const bool resumed = s == s0 && from0 > 0;
    if (!p.trigger && !resumed) {
      if (!heardOn(side)) continue;
      build(me, other, side);
    }
    for (int k = s == s0 ? k0 : 2 * side; k < 2 * side + 2; ++k) {
      GameObject* go = objects[k];
      std::size_t from = 0;
      if (resumed && k == k0) {
        from = from0;
      } else {
        if (!go || (kept() && !(p.hears[k] & handles))) continue;
        if (kept() && go->components().size() <= kKeptHearers) {
          // Only the components that hear this callback.
          const auto& comps = go->components();
          bool changed = false;
          for (std::uint64_t who = p.calls[ph][k]; who; who &= who - 1) {
            const std::size_t i = static_cast<std::size_t>(std::countr_zero(who));
            if (!alive()) return;
            call(*comps[i], other);
            if (!kept()) {
              from = i + 1;
              changed = true;
              break;
            }
          }
          if (!changed) continue;
        }
      }
      const auto& comps = go->components();
      for (std::size_t i = from; i < comps.size(); ++i) {
        Component& c = *comps[i];
        if (!(c.callbacks() & handles)) continue;
        if (!alive()) return;
        call(c, other);
      }
    }
  }
}

}  // namespace eng
