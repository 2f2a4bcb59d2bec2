#pragma once
// Authored fields of a component, as `Instantiate` sees them.
//
// A component lists its authored (public) fields in `Fields()`; a clone gets
// those values copied from the template, with every reference that points into
// the cloned hierarchy remapped to the copy. Everything not listed is working
// state and starts at the defaults of a freshly constructed component. A field
// forgotten in `Fields()` therefore starts at its default on clones.
//
//   void Fields(eng::FieldVisitor& v) override { Base::Fields(v); v(speed, target, spots); }
//
// Supported field types: anything copy-assignable; `Ref<T>` (remapped);
// std::vector and std::array of supported types (element-wise).

#include <array>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

// Maps template objects to their copies during one Instantiate.
class Remap {
 public:
  void Add(const Object* from, Object* to) { map_[from] = to; }
  template <class T>
  Ref<T> Map(const Ref<T>& r) const {
    T* p = r.get();
    if (!p) return r;
    auto it = map_.find(static_cast<const Object*>(p));
    return it == map_.end() ? r : Ref<T>(static_cast<T*>(it->second));
  }
  Object* MapRaw(const Object* p) const {
    auto it = map_.find(p);
    return it == map_.end() ? const_cast<Object*>(p) : it->second;
  }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

template <class T>
struct FieldTraits {
  static void Copy(T& dst, const T& src, const Remap&) { dst = src; }
};
template <class T>
struct FieldTraits<Ref<T>> {
  static void Copy(Ref<T>& dst, const Ref<T>& src, const Remap& m) { dst = m.Map(src); }
};
template <class T, class A>
struct FieldTraits<std::vector<T, A>> {
  static void Copy(std::vector<T, A>& dst, const std::vector<T, A>& src, const Remap& m) {
    dst.resize(src.size());
    for (size_t i = 0; i < src.size(); ++i) FieldTraits<T>::Copy(dst[i], src[i], m);
  }
};
template <class T, size_t N>
struct FieldTraits<std::array<T, N>> {
  static void Copy(std::array<T, N>& dst, const std::array<T, N>& src, const Remap& m) {
    for (size_t i = 0; i < N; ++i) FieldTraits<T>::Copy(dst[i], src[i], m);
  }
};
template <class T, size_t N>
struct FieldTraits<T[N]> {
  static void Copy(T (&dst)[N], const T (&src)[N], const Remap& m) {
    for (size_t i = 0; i < N; ++i) FieldTraits<T>::Copy(dst[i], src[i], m);
  }
};

struct FieldOps {
  void (*copy)(void* dst, const void* src, const Remap& m);
};

template <class T>
inline const FieldOps kFieldOps{[](void* d, const void* s, const Remap& m) {
  FieldTraits<T>::Copy(*static_cast<T*>(d), *static_cast<const T*>(s), m);
}};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  template <class... Ts>
  void operator()(Ts&... fields) {
    (Visit(&fields, &kFieldOps<Ts>), ...);
  }

 protected:
  virtual void Visit(void* field, const FieldOps* ops) = 0;
};

}  // namespace eng
