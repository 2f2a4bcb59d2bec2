/*
 * Assigning different text stores it before telling the scene, which is handed the old text
 * because value_ no longer holds it.
 */
#include "engine/core/Tag.h"

#include <ostream>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace eng {

Tag& Tag::operator=(std::string_view t) {
  if (value_ == t) return *this;
  std::string old = std::move(value_);
  value_ = std::string(t);
  owner_.scene().TagChanged(&owner_, old);
  return *this;
}

std::ostream& operator<<(std::ostream& os, const Tag& t) { return os << t.value_; }

}  // namespace eng
