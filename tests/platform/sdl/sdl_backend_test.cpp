/*
 * Checks how SDL events become the engine's input events, and which locales the SDL device backend
 * reports. Small builders fill in an SDL_Event by hand; the tests pass it to Translate with the
 * window size in pixels and, for dense screens, the pixels per point, then examine the list that
 * comes back. The backend remembers things between calls, such as which pointer a finger has and
 * whether the game is paused, so the order of events within a test matters. The locale test
 * changes the process environment and puts it back.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/sdl_backend.hpp"
#include "platform/sdl/sdl_device_backend.hpp"

namespace quill {
namespace {

using K = InputEvent::Kind;

// SDL_Event is a union, and motion and button lay out their fields differently, so the position
// has to be written through the member that matches the type.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
  }
  return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// SDL reports the turn both as a whole number and as a float, so both are set. The zeroed
// direction is SDL_MOUSEWHEEL_NORMAL.
SDL_Event Wheel(int x, int y, int notches) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = notches;
  e.wheel.preciseY = float(notches);
  e.wheel.mouseX = x;
  e.wheel.mouseY = y;
  return e;
}

SDL_Event Key(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  return e;
}

SDL_Event Window(Uint8 event, int w = 0, int h = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  e.window.data1 = w;
  e.window.data2 = h;
  return e;
}

// The window is 540 x 960; SDL counts rows from the top, the engine from the bottom.
TEST(SdlInputTest, TheLeftMouseButtonIsPointerZeroWithYFromTheBottom) {
  SdlBackend p;
  // Row 0 is the top one, so y is 960 - 1 - 0 = 959; the move to row 959 below gives 0.
  auto down = p.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 10, 0), 540, 960);
  ASSERT_EQ(down.size(), 1u);
  EXPECT_EQ(down[0].kind, K::PointerDown);
  EXPECT_EQ(down[0].pointerId, 0);
  EXPECT_EQ(down[0].position, (Vector2{10, 959}));
  auto move = p.Translate(Mouse(SDL_MOUSEMOTION, 30, 959), 540, 960);
  ASSERT_EQ(move.size(), 1u);
  EXPECT_EQ(move[0].kind, K::PointerMove);
  EXPECT_EQ(move[0].position, (Vector2{30, 0}));
  EXPECT_TRUE(p.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT), 540, 960).empty());
}

// A high-density screen (a phone's browser at 2.625 pixels a point): mouse, wheel and window
// sizes come in points and reach the game in pixels; fingers come as fractions of the window
// and need no scaling.
TEST(SdlInputTest, PointsBecomePixelsOnAHighDensityScreen) {
  SdlBackend p;
  const float ppp = 2.625f;
  // A window of 412 x 915 points, which is 1081.5 x 2401.875 pixels, rounded to whole ones.
  const int w = 1082, h = 2402;
  struct Case {
    SDL_Event event;
    Vector2 position;
  };
  // The expected y is the last row, 2401, less the scaled row: 200 points are 525 pixels, which
  // leaves 1876. The finger's 0.25 is taken of the 2402 pixels directly, giving 600.5; scaling it
  // by 2.625 as well would put it off the screen.
  const Case cases[] = {
      {Mouse(SDL_MOUSEBUTTONDOWN, 100, 200), {262.5f, 2401 - 525.0f}},
      {Mouse(SDL_MOUSEMOTION, 412, 0), {1081.5f, 2401}},
      {Mouse(SDL_MOUSEBUTTONUP, 0, 914), {0, 2401 - 2399.25f}},
      {Wheel(40, 80, 1), {105, 2401 - 210.0f}},
      {Finger(SDL_FINGERDOWN, 5, 0.5f, 0.25f), {541, 2401 - 600.5f}},
  };
  for (const Case& c : cases) {
    const auto out = p.Translate(c.event, w, h, ppp);
    ASSERT_EQ(out.size(), 1u) << "event " << c.event.type;
    EXPECT_NEAR(out[0].position.x, c.position.x, 1e-3) << "event " << c.event.type;
    EXPECT_NEAR(out[0].position.y, c.position.y, 1e-3) << "event " << c.event.type;
  }
  // The size must be rounded to the nearest pixel to agree with w and h; cutting off the fraction
  // would give 1081 x 2401.
  const auto resize = p.Translate(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 412, 915), w, h, ppp);
  ASSERT_EQ(resize.size(), 1u);
  EXPECT_EQ(resize[0].width, 1082);
  EXPECT_EQ(resize[0].height, 2402);
}

TEST(SdlInputTest, EachFingerIsAPointerOfItsOwn) {
  SdlBackend p;
  auto a = p.Translate(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f), 540, 960);
  auto b = p.Translate(Finger(SDL_FINGERDOWN, 91, 0.1f, 0.9f), 540, 960);
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(b.size(), 1u);
  // Id 0 is the mouse's, so a finger must not be given it.
  EXPECT_NE(a[0].pointerId, 0);
  EXPECT_NE(b[0].pointerId, 0);
  EXPECT_NE(a[0].pointerId, b[0].pointerId);
  EXPECT_NEAR(a[0].position.x, 270, 1e-3);
  EXPECT_NEAR(a[0].position.y, 959 - 240, 1e-3);
  auto upA = p.Translate(Finger(SDL_FINGERUP, 77, 0.5f, 0.25f), 540, 960);
  ASSERT_EQ(upA.size(), 1u);
  EXPECT_EQ(upA[0].kind, K::PointerUp);
  EXPECT_EQ(upA[0].pointerId, a[0].pointerId);
  // Lifting the first finger must not renumber the second, which is still down.
  auto moveB = p.Translate(Finger(SDL_FINGERMOTION, 91, 0.2f, 0.9f), 540, 960);
  ASSERT_EQ(moveB.size(), 1u);
  EXPECT_EQ(moveB[0].pointerId, b[0].pointerId);
}

TEST(SdlInputTest, WheelNotchesAreATenthEach) {
  SdlBackend p;
  SDL_Event e = Wheel(100, 900, 2);
  auto out = p.Translate(e, 540, 960);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].kind, K::Wheel);
  EXPECT_NEAR(out[0].wheel, 0.2f, 1e-6);
  EXPECT_EQ(out[0].position, (Vector2{100, 59}));  // the mouse's place, for what lies under it
  // A flipped wheel reports its turn with the opposite sign, so the same two notches now count as
  // -0.2.
  e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  EXPECT_NEAR(p.Translate(e, 540, 960)[0].wheel, -0.2f, 1e-6);
}

TEST(SdlInputTest, KeysAndWindowChanges) {
  SdlBackend p;
  struct Case {
    SDL_Event event;
    std::vector<K> kinds;
  };
  // The rows run in order on one backend, and each starts from the pause state the rows before it
  // left. FOCUS_GAINED gives nothing because RESTORED has already resumed the game, so moving a
  // row can change what its neighbours should expect.
  const Case cases[] = {
      {Key(SDLK_ESCAPE), {K::BackKey}},
      {Key(SDLK_AC_BACK), {K::BackKey}},
      {Key(SDLK_a), {}},
      {Window(SDL_WINDOWEVENT_FOCUS_LOST), {K::Pause}},
      {Window(SDL_WINDOWEVENT_MINIMIZED), {}},  // already paused
      {Window(SDL_WINDOWEVENT_RESTORED), {K::Resume}},
      {Window(SDL_WINDOWEVENT_FOCUS_GAINED), {}},
      {Window(SDL_WINDOWEVENT_SIZE_CHANGED, 720, 1280), {K::Resize}},
      {Window(SDL_WINDOWEVENT_HIDDEN), {K::Pause}},
      {Window(SDL_WINDOWEVENT_FOCUS_LOST), {}},  // already paused
      {Window(SDL_WINDOWEVENT_SHOWN), {K::Resume}},
  };
  for (const Case& c : cases) {
    std::vector<K> kinds;
    for (const auto& e : p.Translate(c.event, 540, 960))
      kinds.push_back(e.kind);
    EXPECT_EQ(kinds, c.kinds) << "event " << c.event.type << "/" << int(c.event.window.event);
  }
  // The new size comes from the event itself, not from the 540 x 960 passed beside it.
  auto resize = p.Translate(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 720, 1280), 540, 960);
  EXPECT_EQ(resize[0].width, 720);
  EXPECT_EQ(resize[0].height, 1280);
}

// In a window the environment decides the language as it does headless (SDL alone reads only
// LANG and LANGUAGE), and numbers likewise.
TEST(SdlDeviceBackend, TheEnvironmentsLocaleDecidesInTheUsualPriority) {
  const std::vector<const char*> variables = {"LC_ALL", "LC_MESSAGES", "LANG", "LC_NUMERIC",
                                              "LANGUAGE"};
  // Values are copied because the pointer from getenv may not survive a later setenv. An empty
  // optional marks a variable that was unset, which is different from one set to an empty string.
  std::vector<std::optional<std::string>> saved;
  for (const char* v : variables) {
    const char* value = std::getenv(v);
    saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
  }
  // LC_ALL decides both answers in the first row. In the second, LC_MESSAGES and LC_NUMERIC each
  // beat LANG for their own answer. In the third, LANG serves for both, and LANGUAGE is passed
  // over.
  struct Case {
    std::vector<const char*> values;  // as variables, nullptr unset
    std::string messages, numbers;
  } cases[] = {
      {{"de_DE.UTF-8", nullptr, "en_US.UTF-8", nullptr, nullptr}, "de_DE.UTF-8", "de_DE.UTF-8"},
      {{nullptr, "it_IT", "en_US", "fr_FR", "ru"}, "it_IT", "fr_FR"},
      {{nullptr, nullptr, "pt_BR", nullptr, "de"}, "pt_BR", "pt_BR"},
  };
  // One backend serves all the rows, so it has to read the environment on each call instead of
  // once when made.
  SdlDeviceBackend backend(nullptr);
  for (const Case& c : cases) {
    for (size_t i = 0; i < variables.size(); ++i) {
      if (c.values[i]) {
        ::setenv(variables[i], c.values[i], 1);
      } else {
        ::unsetenv(variables[i]);
      }
    }
    EXPECT_EQ(backend.PreferredLocale(), c.messages);
    EXPECT_EQ(backend.FormatsLocale(), c.numbers);
  }
  for (size_t i = 0; i < variables.size(); ++i) {
    if (saved[i]) {
      ::setenv(variables[i], saved[i]->c_str(), 1);
    } else {
      ::unsetenv(variables[i]);
    }
  }
}

}  // namespace
}  // namespace quill
