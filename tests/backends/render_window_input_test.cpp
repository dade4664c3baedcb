// The window's side of input: letterboxing of any window size, pointer mapping from mouse and touch,
// and the back key, pause and quit as the game hears them.
#include <gtest/gtest.h>

#include "backends/sdl/letterbox.h"
#include "backends/sdl/sdl_event_translator.h"

namespace sv {
namespace {

// Builds SDL events by hand, passes them to an SdlEventTranslator and compares the InputEvents
// that come back, after first checking the Letterbox arithmetic that pointer positions rest on.
// The events go straight to Translate, not through SDL's queue. The translator tests call
// SetGeometry before the first Translate, because positions are scaled by the window and pixel
// sizes given there. The translator remembers the press, the finger it follows and the paused
// state between calls, so the order of events inside a test is part of what is tested.
TEST(RenderLetterbox, FitsTheVirtualScreenCentredWithBars) {
  struct Case {
    int w, h;
    // The scale is the smaller of w/720 and h/1280, and what is left over is split into two equal
    // bars. For 1000x800 that is min(1.389, 0.625) = 0.625, so the box is 450 wide and offX is
    // (1000 - 450) / 2 = 275.
    float scale, offX, offY;
  } cases[] = {
      {720, 1280, 1.f, 0, 0},           // exact
      {450, 800, 0.625f, 0, 0},         // the default window
      {900, 1600, 1.25f, 0, 0},         // the default window at double density
      {1000, 800, 0.625f, 275, 0},      // wide: bars left and right
      {450, 1000, 0.625f, 0, 100},      // tall: bars top and bottom
      {1280, 720, 0.5625f, 437.5f, 0},  // landscape
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    Letterbox b = Letterbox::Fit(c.w, c.h);
    EXPECT_FLOAT_EQ(b.scale, c.scale);
    EXPECT_FLOAT_EQ(b.offsetX, c.offX);
    EXPECT_FLOAT_EQ(b.offsetY, c.offY);
    // Corners of the virtual screen land on the box, and map back.
    Vec2 tl = b.WorldToPixel({-360, 640}), br = b.WorldToPixel({360, -640});
    // World coordinates are centred with y up, while pixels start at the top left with y down, so
    // (-360, 640) must land on the box's smallest pixel coordinates.
    EXPECT_NEAR(tl.x, c.offX, 1e-3);
    EXPECT_NEAR(tl.y, c.offY, 1e-3);
    EXPECT_NEAR(br.x, c.w - c.offX, 1e-3);
    EXPECT_NEAR(br.y, c.h - c.offY, 1e-3);
    Vec2 s = b.PixelToScreen(tl);
    EXPECT_NEAR(s.x, 0, 1e-3);
    EXPECT_NEAR(s.y, 1280, 1e-3);  // top-left pixel is the top of a bottom-left-origin screen
  }
}

// SDL_Event is a union, so the coordinates must go into the member that matches the type. A which
// of SDL_TOUCH_MOUSEID marks the mouse events SDL makes from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
  }
  return e;
}

// SDL gives touch positions as fractions of the window from 0 to 1, y down, not in points.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.fingerId = id;
  return e;
}

SDL_Event Window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// SDL sets repeat to nonzero on the key-down events it sends while a key is held.
SDL_Event Key(SDL_Keycode k, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = k;
  e.key.repeat = repeat;
  return e;
}

TEST(RenderWindowInput, MousePositionsMapThroughTheLetterbox) {
  struct Case {
    const char* what;
    // Window points and drawable pixels are given apart because high-density displays make them
    // differ. In the 900x1600 row, point (225, 200) is pixel (450, 400); dividing by 1.25 gives
    // (360, 320), and flipping y gives (360, 960).
    int winW, winH, pxW, pxH;
    int x, y;  // window points
    Vec2 screen;
  } cases[] = {
      {"default window, centre", 450, 800, 450, 800, 225, 400, {360, 640}},
      {"default window, bottom-left", 450, 800, 450, 800, 0, 800, {0, 0}},
      {"default window, top-right", 450, 800, 450, 800, 450, 0, {720, 1280}},
      {"high density: points are half the pixels", 450, 800, 900, 1600, 225, 200, {360, 960}},
      {"wide window with bars", 1000, 800, 1000, 800, 275 + 45, 400, {72, 640}},
      {"tall window with bars", 450, 1000, 450, 1000, 225, 100 + 80, {360, 1152}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new translator for each row keeps a press from one case out of the next.
    SdlEventTranslator t;
    t.SetGeometry(c.winW, c.winH, c.pxW, c.pxH);
    auto down = t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, c.x, c.y));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].type, InputEvent::kPointerDown);
    EXPECT_NEAR(down[0].pos.x, c.screen.x, 0.01);
    EXPECT_NEAR(down[0].pos.y, c.screen.y, 0.01);
    auto up = t.Translate(Mouse(SDL_MOUSEBUTTONUP, c.x, c.y));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].type, InputEvent::kPointerUp);
  }
}

TEST(RenderWindowInput, PressesOnTheBarsAreIgnoredAndDragsAreClamped) {
  SdlEventTranslator t;
  t.SetGeometry(1000, 800, 1000, 800);  // bars 275 points wide each side
  // x = 100 lies in the left bar, which covers 0 to 275, so the press is dropped and the
  // translator must not count the pointer as down.
  EXPECT_TRUE(t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 100, 400)).empty());
  EXPECT_TRUE(t.Translate(Mouse(SDL_MOUSEBUTTONUP, 100, 400)).empty());  // no release without a press
  ASSERT_EQ(t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 500, 400)).size(), 1u);
  // A drag that began on the screen goes on outside it. Here x becomes (950 - 275) / 0.625 = 1080
  // and y becomes 1280 + 80 = 1360, which are clamped to 720 and 1280.
  auto drag = t.Translate(Mouse(SDL_MOUSEMOTION, 950, -50));
  ASSERT_EQ(drag.size(), 1u);
  EXPECT_FLOAT_EQ(drag[0].pos.x, 720);
  EXPECT_FLOAT_EQ(drag[0].pos.y, 1280);
  // The release must still be reported off the screen, or the game would keep a pointer that is
  // never lifted. The raw position (-440, -160) is clamped to (0, 0).
  auto up = t.Translate(Mouse(SDL_MOUSEBUTTONUP, 0, 900));
  ASSERT_EQ(up.size(), 1u);
  EXPECT_FLOAT_EQ(up[0].pos.x, 0);
  EXPECT_FLOAT_EQ(up[0].pos.y, 0);
}

TEST(RenderWindowInput, TouchIsTheFingerAndItsEmulatedMouseIsIgnored) {
  SdlEventTranslator t;
  t.SetGeometry(450, 800, 450, 800);
  // The fractions become point (225, 200); dividing by 0.625 gives (360, 320), and flipping y
  // gives 960.
  auto down = t.Translate(Finger(SDL_FINGERDOWN, 0.5f, 0.25f));
  ASSERT_EQ(down.size(), 1u);
  EXPECT_EQ(down[0].type, InputEvent::kPointerDown);
  EXPECT_NEAR(down[0].pos.x, 360, 0.01);
  EXPECT_NEAR(down[0].pos.y, 960, 0.01);
  // SDL's mouse copies of the touch, and a second finger, change nothing.
  EXPECT_TRUE(t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 225, 200, SDL_TOUCH_MOUSEID)).empty());
  EXPECT_TRUE(t.Translate(Mouse(SDL_MOUSEMOTION, 10, 10, SDL_TOUCH_MOUSEID)).empty());
  EXPECT_TRUE(t.Translate(Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 2)).empty());
  EXPECT_TRUE(t.Translate(Finger(SDL_FINGERUP, 0.1f, 0.1f, 2)).empty());
  // Finger 1 is still followed here, so the second finger's release did not end the gesture.
  auto move = t.Translate(Finger(SDL_FINGERMOTION, 0.5f, 0.5f));
  ASSERT_EQ(move.size(), 1u);
  EXPECT_NEAR(move[0].pos.y, 640, 0.01);
  auto up = t.Translate(Finger(SDL_FINGERUP, 0.5f, 0.5f));
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0].type, InputEvent::kPointerUp);
  // The mouse works again once the finger is up.
  EXPECT_EQ(t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 225, 400)).size(), 1u);
}

TEST(RenderWindowInput, BackKeyPauseResumeAndQuit) {
  // One translator runs through the whole table, so the rows depend on their order. Pause and
  // resume are reported only when the state changes, and whichever of focus or minimise events
  // comes first makes the change. SDL sends SDL_QUIT after the last window closes, so the quit
  // must not be reported twice.
  SdlEventTranslator t;
  t.SetGeometry(450, 800, 450, 800);
  struct Case {
    const char* what;
    SDL_Event e;
    std::vector<InputEvent::Type> expect;
  } cases[] = {
      {"escape", Key(SDLK_ESCAPE), {InputEvent::kKeyDown}},
      {"held escape repeats nothing", Key(SDLK_ESCAPE, 1), {}},
      {"android back", Key(SDLK_AC_BACK), {InputEvent::kKeyDown}},
      {"other keys", Key(SDLK_SPACE), {}},
      {"focus lost pauses", Window(SDL_WINDOWEVENT_FOCUS_LOST), {InputEvent::kPause}},
      {"then minimised: already paused", Window(SDL_WINDOWEVENT_MINIMIZED), {}},
      {"restored resumes", Window(SDL_WINDOWEVENT_RESTORED), {InputEvent::kResume}},
      {"focus back: already running", Window(SDL_WINDOWEVENT_FOCUS_GAINED), {}},
      {"minimised pauses", Window(SDL_WINDOWEVENT_MINIMIZED), {InputEvent::kPause}},
      {"focus gained resumes", Window(SDL_WINDOWEVENT_FOCUS_GAINED), {InputEvent::kResume}},
      {"close quits", Window(SDL_WINDOWEVENT_CLOSE), {InputEvent::kQuit}},
      {"and the quit after it is the same quit", SDL_Event{SDL_QUIT}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto out = t.Translate(c.e);
    // This has to be an ASSERT, because the loop below indexes expect by the size of out.
    ASSERT_EQ(out.size(), c.expect.size());
    for (size_t i = 0; i < out.size(); ++i) {
      EXPECT_EQ(out[i].type, c.expect[i]);
      if (out[i].type == InputEvent::kKeyDown) {
        EXPECT_EQ(out[i].key, KeyCode::kEscape);
      }
    }
  }
}

}  // namespace
}  // namespace sv
