#pragma once
// Base of everything that lives in a scene (game objects and components), and
// `Ref<T>`, the checked handle game code keeps to them.
//
// A `Ref<T>` never dangles: once its object is destroyed (at the end of the
// frame in which Destroy was called) it reads as null. Holding a Ref costs one
// small shared record per object; Refs are not thread-safe (the game is single
// threaded). Plain `T*` obtained from a Ref is valid until the end of the
// current frame at least, never across a frame boundary.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace eng {

class Object;

namespace detail {
// The shared record between an object and the Refs to it. `obj` goes null when
// the object dies; the record itself lives until the last Ref lets go.
struct Life {
  Object* obj = nullptr;
  std::uint32_t refs = 0;
};
void ReleaseLife(Life* life);
}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // True from the Destroy call until the object is freed at the end of the frame.
  bool destroyPending() const { return destroyPending_; }

 private:
  template <class T>
  friend class Ref;
  friend class Scene;
  friend class GameObject;
  detail::Life* life_;
  bool destroyPending_ = false;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Attach(p ? static_cast<Object*>(p)->life_ : nullptr); }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Ref(const Ref<U>& o) {
    Attach(o.life_);
  }
  Ref(const Ref& o) { Attach(o.life_); }
  Ref(Ref&& o) noexcept : life_(std::exchange(o.life_, nullptr)) {}
  Ref& operator=(const Ref& o) {
    if (life_ != o.life_) {
      detail::Life* old = life_;
      Attach(o.life_);
      if (old) detail::ReleaseLife(old);
    }
    return *this;
  }
  Ref& operator=(Ref&& o) noexcept {
    if (this != &o) {
      if (life_) detail::ReleaseLife(life_);
      life_ = std::exchange(o.life_, nullptr);
    }
    return *this;
  }
  Ref& operator=(T* p) { return *this = Ref(p); }
  Ref& operator=(std::nullptr_t) {
    if (life_) detail::ReleaseLife(life_);
    life_ = nullptr;
    return *this;
  }
  ~Ref() {
    if (life_) detail::ReleaseLife(life_);
  }

  T* get() const { return life_ && life_->obj ? static_cast<T*>(life_->obj) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }

  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  template <class U>
  friend class Ref;
  void Attach(detail::Life* l) {
    life_ = l;
    if (l) ++l->refs;
  }
  detail::Life* life_ = nullptr;
};

// Checked downcast: null when the object is not a U (or is gone).
template <class U, class T>
Ref<U> RefCast(const Ref<T>& r) {
  return Ref<U>(dynamic_cast<U*>(r.get()));
}

}  // namespace eng
