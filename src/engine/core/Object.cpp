/*
 * Counts the object as one holder of its record, so whichever holder leaves last frees it.
 */
#include "engine/core/Object.h"

namespace eng {

namespace detail {
void ReleaseLife(Life* life) {
  if (--life->refs == 0 && life->obj == nullptr) delete life;
}
}  // namespace detail

Object::Object() : life_(new detail::Life{this, 1}) {}

Object::~Object() {
  life_->obj = nullptr;
  detail::ReleaseLife(life_);
}

}  // namespace eng
