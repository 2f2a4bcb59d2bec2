/*
 * Files each component under its exact dynamic type and remembers, per looked-up type, which of
 * those lists answer it. Queries hold raw pointers to lists owned by byType_, so both must change
 * together. No list stays empty after a call, since lookups read its front.
 */
#include "engine/core/ComponentIndex.h"

#include <algorithm>
#include <typeinfo>

namespace eng {

void ComponentIndex::Add(Component* c) {
  auto [it, fresh] = byType_.try_emplace(typeid(*c));
  if (fresh) {
    it->second = std::make_unique<List>();
    // A type new to the scene joins every lookup it answers.
    for (auto& [type, q] : queries_)
      if (q.test(c)) q.lists.push_back(it->second.get());
  }
  it->second->push_back(c);
}

void ComponentIndex::RemoveDestroyed(const std::vector<Component*>& dying) {
  std::vector<std::type_index> types;
  for (const Component* c : dying) {
    // typeid reads the object itself, so this must run before the dying components are freed.
    std::type_index t = typeid(*c);
    if (std::find(types.begin(), types.end(), t) == types.end()) types.push_back(t);
  }
  for (const std::type_index& t : types) {
    auto it = byType_.find(t);
    if (it == byType_.end()) continue;
    List& l = *it->second;
    l.erase(std::remove_if(l.begin(), l.end(), [](const Component* c) { return c->destroyPending(); }), l.end());
    if (!l.empty()) continue;
    // Queries drop their pointer first, because erasing the type below frees the list.
    for (auto& [type, q] : queries_) q.lists.erase(std::remove(q.lists.begin(), q.lists.end(), &l), q.lists.end());
    byType_.erase(it);
  }
}

void ComponentIndex::Clear() {
  byType_.clear();
  queries_.clear();
}

const ComponentIndex::Lists& ComponentIndex::ListsOf(std::type_index type, IsA test) const {
  auto [it, fresh] = queries_.try_emplace(type);
  // A query that matches nothing is kept too; Add extends it later.
  if (fresh) {
    it->second.test = test;
    for (const auto& [t, l] : byType_)
      if (test(l->front())) it->second.lists.push_back(l.get());
  }
  return it->second.lists;
}

}  // namespace eng
