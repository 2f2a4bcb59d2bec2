/*
 * Translate takes one SDL event at a time, writes its effect into the given Input and returns a
 * result that tells the caller when the window's size or picture needs attention. The caller must
 * repeat SetSizes whenever the window or the screen changes size, because both position
 * conversions scale by the stored sizes. The finger map is the other state: a touch going down
 * adds an entry, a move looks it up and a lift removes it.
 */
#include "engine/platform/SdlInputTranslator.h"

#include <algorithm>

namespace eng {

void SdlInputTranslator::SetSizes(int windowWidth, int windowHeight, int screenWidth, int screenHeight) {
  // The window's sides are divisors in FromWindow, so they must not be 0.
  windowWidth_ = std::max(1, windowWidth);
  windowHeight_ = std::max(1, windowHeight);
  screenWidth_ = std::max(1, screenWidth);
  screenHeight_ = std::max(1, screenHeight);
}

Vector2 SdlInputTranslator::FromWindow(float x, float y) const {
  float sx = static_cast<float>(screenWidth_) / static_cast<float>(windowWidth_);
  float sy = static_cast<float>(screenHeight_) / static_cast<float>(windowHeight_);
  // The extra 1 maps pixel rows onto pixel rows: in a 720 high window y 0 becomes 719 and y 719
  // becomes 0, before scaling to the screen.
  return {x * sx, (static_cast<float>(windowHeight_) - 1.0f - y) * sy};
}

Vector2 SdlInputTranslator::FromTouch(float nx, float ny) const {
  // SDL gives touches as fractions of the window, so only the screen's size matters: ny 0.25 on a
  // 720 high screen gives 540.
  return {Mathf::Clamp01(nx) * static_cast<float>(screenWidth_), (1.0f - Mathf::Clamp01(ny)) * static_cast<float>(screenHeight_)};
}

int SdlInputTranslator::PointerIdFor(SDL_FingerID f, bool allocate) {
  auto it = fingers_.find(f);
  if (it != fingers_.end()) return it->second;
  if (!allocate) return -1;
  // With ids 0 and 2 in use the next finger gets 1. The map holds only fingers that are down, so
  // the search is short.
  int id = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& p) { return p.second == id; })) ++id;
  fingers_[f] = id;
  return id;
}

void SdlInputTranslator::ReleaseAll(Input& input) {
  // SetKey is called only for keys that are held. Touches are left alone; their entries stay until
  // each finger's own lift event.
  for (int k = 1; k < static_cast<int>(Key::Count); ++k)
    if (input.GetKey(static_cast<Key>(k))) input.SetKey(static_cast<Key>(k), false);
  if (input.GetMouseButton()) input.SetMouseButton(false);
}

SdlInputTranslator::Result SdlInputTranslator::Translate(const SDL_Event& e, Input& input) {
  switch (e.type) {
    case SDL_QUIT:
      input.RequestQuit();
      return Result::Quit;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // SDL repeats the key down event while a key is held, and the repeats are passed on too. A
      // key without a mapping arrives as Key::Unknown.
      input.SetKey(KeyFromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
      return Result::None;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return Result::None;
      input.SetMousePosition(FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      return Result::None;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return Result::None;
      // The position goes in before the button, so a press counts at its own spot even when no
      // motion event came first.
      input.SetMousePosition(FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      input.SetMouseButton(e.type == SDL_MOUSEBUTTONDOWN);
      return Result::None;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return Result::None;
      // A flipped wheel reports reversed signs; multiplying by -1 gives the same direction for
      // both kinds.
      float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      input.AddScroll({static_cast<float>(e.wheel.x) * dir, static_cast<float>(e.wheel.y) * dir});
      return Result::None;
    }
    case SDL_FINGERDOWN:
      input.TouchDown(PointerIdFor(e.tfinger.fingerId, true), FromTouch(e.tfinger.x, e.tfinger.y));
      return Result::None;
    case SDL_FINGERMOTION: {
      // A move or lift of a finger that was never seen going down gets -1 and is dropped.
      int id = PointerIdFor(e.tfinger.fingerId, false);
      if (id >= 0) input.TouchMove(id, FromTouch(e.tfinger.x, e.tfinger.y));
      return Result::None;
    }
    case SDL_FINGERUP: {
      int id = PointerIdFor(e.tfinger.fingerId, false);
      if (id >= 0) {
        input.TouchUp(id, FromTouch(e.tfinger.x, e.tfinger.y));
        // Frees the pointer id for the next finger, so this must follow the lookup above.
        fingers_.erase(e.tfinger.fingerId);
      }
      return Result::None;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) return Result::Resized;
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_RESTORED)
        return Result::Exposed;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll(input);
      return Result::None;
    default:
      return Result::None;
  }
}

Key SdlInputTranslator::KeyFromSdl(SDL_Keycode k) {
  // Relies on Key listing letters, digits and F1 to F12 in unbroken runs in SDL's order: SDLK_c
  // becomes Key::A plus 2.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftCtrl;
    case SDLK_RCTRL: return Key::RightCtrl;
    default: return Key::Unknown;
  }
}

}  // namespace eng
