#pragma once
// Voice handles: a slot (channel) number and the generation of the sound the
// slot played when the handle was made, packed into one non-negative int, so
// a handle outlived by its sound never touches the slot's next sound.

namespace eng::VoiceHandle {

inline constexpr int kSlotBits = 16;
inline constexpr int kSlotMask = (1 << kSlotBits) - 1;
inline constexpr unsigned kGenerationMask = 0x7FFF;

inline int Make(int slot, unsigned generation) {
  return static_cast<int>(((generation & kGenerationMask) << kSlotBits) | static_cast<unsigned>(slot & kSlotMask));
}
inline int Slot(int handle) { return handle & kSlotMask; }
inline unsigned Generation(int handle) { return (static_cast<unsigned>(handle) >> kSlotBits) & kGenerationMask; }

}  // namespace eng::VoiceHandle
