// Shared set-up for the widget toolkit tests: a fresh engine with an EventSystem, widget builders
// and a pointer driven in virtual-screen units (centre origin).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/render/draw_list.h"
#include "ui/button.h"
#include "ui/event_system.h"
#include "ui/panel.h"
#include "ui/widget.h"

namespace sv::test {

// Every character is half the font size wide and one font size tall; wraps at any character.
class FakeMeasurer : public ITextMeasurer {
 public:
  Vec2 MeasureText(const std::string& s, const std::string&, float size, float maxWidth) override {
    int n = 0;
    for (unsigned char c : s)
      if ((c & 0xC0) != 0x80) ++n;
    if (n == 0) return {0, 0};
    float cw = size * 0.5f;
    int perLine = maxWidth > 0 ? std::max(1, static_cast<int>(maxWidth / cw + 1e-4f)) : n;
    int lines = (n + perLine - 1) / perLine;
    return {static_cast<float>(std::min(n, perLine)) * cw, static_cast<float>(lines) * size};
  }
};

class UiTest : public ::testing::Test {
 protected:
  UiTest() { events = EventSystem::Ensure(engine); }

  static constexpr Ticks kFrame = 16'667;
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kFrame);
  }

  GameObject* Object(const std::string& name, GameObject* parent = nullptr, Vec2 pos = {}) {
    GameObject* go = engine.CreateObject(name, parent ? parent->transform() : nullptr);
    go->transform()->localPosition = Vec3(pos, 0);
    return go;
  }
  Widget* AddWidget(GameObject* go, float w, float h, int depth = 0) {
    auto* wd = go->AddComponent<Widget>();
    wd->width = w;
    wd->height = h;
    wd->depth = depth;
    return wd;
  }
  // A button of w x h at `pos`; `clicks` counts its clicks.
  Button* AddButton(const std::string& name, GameObject* parent, Vec2 pos, float w, float h, int depth,
                    int* clicks) {
    GameObject* go = Object(name, parent, pos);
    AddWidget(go, w, h, depth);
    auto* b = go->AddComponent<Button>();
    if (clicks) b->onClick.push_back([clicks] { ++*clicks; });
    return b;
  }
  Panel* AddPanel(GameObject* go, int depth) {
    auto* p = go->AddComponent<Panel>();
    p->depth = depth;
    return p;
  }

  // The pointer, in virtual-screen units with the origin at the centre.
  bool Down(Vec2 p) { return Send(InputEvent::kPointerDown, p); }
  bool Move(Vec2 p) { return Send(InputEvent::kPointerMove, p); }
  bool Up(Vec2 p) { return Send(InputEvent::kPointerUp, p); }
  bool Send(InputEvent::Type type, Vec2 p) {
    InputEvent e;
    e.type = type;
    e.pos = Input::WorldToScreen(p);
    return events->HandleEvent(e);
  }
  // Queues the event for the next frame instead (the real input path).
  void Queue(InputEvent::Type type, Vec2 p) {
    InputEvent e;
    e.type = type;
    e.pos = Input::WorldToScreen(p);
    engine.input.Queue(e);
  }

  Engine engine;
  EventSystem* events = nullptr;
};

}  // namespace sv::test
