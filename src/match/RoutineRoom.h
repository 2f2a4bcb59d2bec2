#pragma once
// Room for the copies of a sequence that a frame starts again every frame its
// condition holds: each copy waits its whole time, so at 60 frames a second
// an object runs up to wait × 60 copies of it at once. The room is made at
// set-up (Component::ReserveRoutines), so the busiest moment in play finds it.

#include <cstddef>

namespace RoutineRoom {

constexpr float kFramesPerSecond = 60.0f;
constexpr std::size_t CopiesOver(float wait) { return static_cast<std::size_t>(wait * kFramesPerSecond) + 1; }
// An object's other sequences (kicks, tackles, celebrations) at once, at most.
constexpr std::size_t kOtherSequences = 16;

}  // namespace RoutineRoom
