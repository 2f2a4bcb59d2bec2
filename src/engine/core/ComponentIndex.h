#pragma once
// Every component of one scene by its dynamic type, each list in creation
// order, so type lookups read a list instead of testing every component.
//
// - A lookup of T reads the lists of the dynamic types that are a T (found
//   once per T with one dynamic_cast on a member of each list, and kept up to
//   date as new types appear), merged in creation order.
// - Add appends (components are created in increasing creation order);
//   RemoveDestroyed drops every component marked for destruction from the
//   lists it names. A list that empties is dropped with its type.
// - ForEach may be called from const code and its callback may create
//   components (they are not visited); it must not free any (the engine only
//   frees at the end of the frame).

#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"

namespace eng {

class ComponentIndex {
 public:
  void Add(Component* c);
  // Removes the components of `dying` (and any other marked component of the
  // same types) from their lists.
  void RemoveDestroyed(const std::vector<Component*>& dying);
  void Clear();

  template <class T>
  T* First() const {
    const Lists& lists = ListsOf<T>();
    const Component* best = nullptr;
    for (const auto* l : lists)
      if (!best || l->front()->creationIndex() < best->creationIndex()) best = l->front();
    return best ? Cast<T>(const_cast<Component*>(best)) : nullptr;
  }
  template <class T, class F>
  void ForEach(F&& f) const {
    const Lists& lists = ListsOf<T>();
    if (lists.empty()) return;
    if (lists.size() == 1) {
      const List& l = *lists.front();  // the list object stays put; a callback may grow it
      for (std::size_t i = 0, n = l.size(); i < n; ++i) f(Cast<T>(l[i]));
      return;
    }
    // A copy: a callback that creates a component of a new type adds a list.
    const Lists copy = lists;
    Merge(copy, [&](Component* c) { f(Cast<T>(c)); });
  }
  template <class T>
  void Collect(std::vector<T*>& out) const {
    ForEach<T>([&](T* c) { out.push_back(c); });
  }

 private:
  using List = std::vector<Component*>;
  using Lists = std::vector<const List*>;
  using IsA = bool (*)(const Component*);
  struct Query {
    IsA test;
    Lists lists;
  };

  template <class T>
  static T* Cast(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>)
      return static_cast<T*>(c);
    else
      return dynamic_cast<T*>(c);
  }
  template <class T>
  const Lists& ListsOf() const {
    return ListsOf(typeid(T), [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
  }
  const Lists& ListsOf(std::type_index type, IsA test) const;
  // Visits the union of `lists` in creation order.
  template <class F>
  static void Merge(const Lists& lists, F&& visit) {
    std::vector<std::size_t> at(lists.size(), 0);
    std::vector<std::size_t> ends(lists.size());
    for (std::size_t k = 0; k < lists.size(); ++k) ends[k] = lists[k]->size();
    for (;;) {
      std::size_t pick = lists.size();
      std::uint64_t best = 0;
      for (std::size_t k = 0; k < lists.size(); ++k) {
        if (at[k] == ends[k]) continue;
        std::uint64_t ci = (*lists[k])[at[k]]->creationIndex();
        if (pick == lists.size() || ci < best) {
          pick = k;
          best = ci;
        }
      }
      if (pick == lists.size()) return;
      visit((*lists[pick])[at[pick]++]);
    }
  }

  std::unordered_map<std::type_index, std::unique_ptr<List>> byType_;
  mutable std::unordered_map<std::type_index, Query> queries_;
};

}  // namespace eng
