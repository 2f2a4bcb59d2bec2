// SDL events into the engine's input: keys, pointer, touches, focus and quit.

#include "engine/platform/SdlInputTranslator.h"

#include <gtest/gtest.h>

#include <optional>

using namespace eng;

namespace {

// Feeds hand-built SDL events through the translator and checks the Input state that results.
// Small builders fill in the event fields a test needs, and the fixture's Feed passes each event
// on together with the shared Input. Down and up edges last until BeginFrame, while held state
// carries over, so tests call BeginFrame between events to tell the two apart. Resizing and
// quitting are also reported through Translate's result.
SDL_Event KeyEvent(SDL_Keycode k, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = k;
  return e;
}

// The defaults describe the left button of an ordinary mouse. Pass SDL_TOUCH_MOUSEID as the device
// to imitate the mouse events SDL makes from touches.
SDL_Event MouseButton(int x, int y, bool down, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  e.button.button = button;
  return e;
}

// Finger positions are fractions of the window from 0 to 1, measured from the top left, unlike the
// window points of mouse events.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

class TranslatorTest : public ::testing::Test {
 protected:
  // A window of 640 × 360 points shows a screen of 1280 × 720 pixels, so both axes scale by 2.
  void SetUp() override { t.SetSizes(640, 360, 1280, 720); }
  SdlInputTranslator::Result Feed(const SDL_Event& e) { return t.Translate(e, input); }
  // A copy: pointers() hands out a fresh list each call.
  std::optional<Pointer> Touch(int id) const {
    // No value means that no pointer has this id in the current frame.
    for (const Pointer& p : input.pointers())
      if (p.id == id) return p;
    return std::nullopt;
  }
  SdlInputTranslator t;
  Input input;
};

TEST_F(TranslatorTest, KeysHaveDownHeldAndUpEdges) {
  Feed(KeyEvent(SDLK_w, true));
  EXPECT_TRUE(input.GetKeyDown(Key::W));
  EXPECT_TRUE(input.GetKey(Key::W));
  input.BeginFrame();
  // The key is already held, so a repeated down event must not make a second down edge.
  Feed(KeyEvent(SDLK_w, true));  // auto-repeat
  EXPECT_FALSE(input.GetKeyDown(Key::W));
  EXPECT_TRUE(input.GetKey(Key::W));
  input.BeginFrame();
  Feed(KeyEvent(SDLK_w, false));
  EXPECT_TRUE(input.GetKeyUp(Key::W));
  EXPECT_FALSE(input.GetKey(Key::W));
}

TEST_F(TranslatorTest, KeysMapByTheirLabels) {
  // The first and last letter and digit probe the ends of their ranges. Keypad Enter shares
  // Return, and a key without a mapping gives Unknown.
  const std::pair<SDL_Keycode, Key> cases[] = {{SDLK_a, Key::A},         {SDLK_z, Key::Z},
                                               {SDLK_0, Key::Num0},      {SDLK_9, Key::Num9},
                                               {SDLK_SPACE, Key::Space}, {SDLK_KP_ENTER, Key::Return},
                                               {SDLK_F12, Key::F12},     {SDLK_LSHIFT, Key::LeftShift},
                                               {SDLK_UP, Key::Up},       {SDLK_CAPSLOCK, Key::Unknown}};
  for (auto [sdl, key] : cases) EXPECT_EQ(SdlInputTranslator::KeyFromSdl(sdl), key) << SDL_GetKeyName(sdl);
}

TEST_F(TranslatorTest, MousePositionIsInScreenPixelsFromTheBottomLeft) {
  // The window is half the screen's size: window points scale by 2.
  Feed(MouseButton(100, 0, true));
  // SDL counts y downwards from 0 to 359, so the top row becomes (359 - 0) × 2 = 718, and x
  // becomes 100 × 2 = 200. The bottom row, 359, gives 0 below.
  EXPECT_EQ(input.mousePosition(), Vector2(200, 718));
  EXPECT_TRUE(input.GetMouseButtonDown());
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 0;
  move.motion.y = 359;
  Feed(move);
  EXPECT_EQ(input.mousePosition(), Vector2(0, 0));
  // The left button is still down from the first event, so the right button's release must not end
  // it.
  Feed(MouseButton(0, 0, true, 0, SDL_BUTTON_RIGHT));
  Feed(MouseButton(0, 0, false, 0, SDL_BUTTON_RIGHT));
  EXPECT_TRUE(input.GetMouseButton()) << "other buttons leave the left one alone";
}

TEST_F(TranslatorTest, TouchesAreSeparatePointersAndMadeUpMouseEventsAreDropped) {
  Feed(Finger(SDL_FINGERDOWN, 1001, 0.25f, 0.75f));  // joystick
  Feed(Finger(SDL_FINGERDOWN, 2002, 0.9f, 0.5f));    // a button, held at the same time
  Feed(MouseButton(10, 10, true, SDL_TOUCH_MOUSEID));
  EXPECT_FALSE(input.GetMouseButton()) << "a tap is one pointer, not two";
  // Pointer ids are small numbers given in order of landing, not SDL's finger ids: 1001 gets 0 and
  // 2002 gets 1.
  auto stick = Touch(0);
  auto button = Touch(1);
  ASSERT_TRUE(stick && button);
  EXPECT_TRUE(stick->held && stick->pressed && button->held);
  // 0.25 × 1280 is 320, and y is flipped: (1 - 0.75) × 720 is 180.
  EXPECT_EQ(stick->position, Vector2(320, 180));
  input.BeginFrame();
  Feed(Finger(SDL_FINGERMOTION, 1001, 0.5f, 0.5f));
  Feed(Finger(SDL_FINGERUP, 2002, 0.9f, 0.5f));
  EXPECT_EQ(Touch(0)->position, Vector2(640, 360));
  EXPECT_TRUE(Touch(1)->released);
  input.BeginFrame();
  // A lifted finger stays listed with its released flag for the rest of that frame, then
  // BeginFrame drops it and frees its id.
  EXPECT_FALSE(Touch(1).has_value());
  // A new finger takes the lowest free id.
  Feed(Finger(SDL_FINGERDOWN, 3003, 0.1f, 0.1f));
  ASSERT_TRUE(Touch(1).has_value());
  EXPECT_TRUE(Touch(1)->pressed);
  // Motion and lift of a finger never seen going down change nothing.
  Feed(Finger(SDL_FINGERUP, 9999, 0.0f, 0.0f));
  EXPECT_TRUE(Touch(0)->held && Touch(1)->held);
}

TEST_F(TranslatorTest, LosingFocusReleasesEverythingHeld) {
  Feed(KeyEvent(SDLK_d, true));
  Feed(MouseButton(5, 5, true));
  // Clears the down edges first, so what follows comes from the focus loss alone.
  input.BeginFrame();
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Feed(focus);
  EXPECT_FALSE(input.GetKey(Key::D));
  // The forced release counts as an up edge, so code that waits for a key to be let go still sees
  // it.
  EXPECT_TRUE(input.GetKeyUp(Key::D));
  EXPECT_FALSE(input.GetMouseButton());
}

TEST_F(TranslatorTest, WheelResizeAndQuit) {
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -2;
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  Feed(wheel);
  // A flipped wheel reports reversed signs, so -2 is negated to 2.
  EXPECT_EQ(input.scrollDelta(), Vector2(0, 2));
  SDL_Event resize{};
  resize.type = SDL_WINDOWEVENT;
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  EXPECT_EQ(Feed(resize), SdlInputTranslator::Result::Resized);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(Feed(quit), SdlInputTranslator::Result::Quit);
  // Quit shows up twice, in the returned result and as a flag on the input.
  EXPECT_TRUE(input.quitRequested());
}

}  // namespace
