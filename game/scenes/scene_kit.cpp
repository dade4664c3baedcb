/*
 * Creates the game objects and interface components that the scene builders are made of. Label and
 * button calls go through Node, so positions are always local to the parent. AddButton joins a
 * sprite, an optional caption and a click handler that plays the tap sound. The returned pointers
 * let a builder adjust whatever the defaults do not suit.
 */
#include "game/scenes/scene_kit.h"

#include "engine/engine.h"
#include "game/services/sound_manager.h"
#include "platform/platform_services.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/sprite.h"

namespace sv::kit {

GameObject* Node(Engine& e, const char* name, GameObject* parent, Vec2 pos) {
  // A null parent makes a top-level object, whose local position is then its position in the
  // scene.
  GameObject* go = e.CreateObject(name, parent ? parent->transform() : nullptr);
  go->transform()->localPosition = Vec3(pos, 0);
  return go;
}

Sprite* AddSprite(GameObject* go, const std::string& sprite, Vec2 size, int depth, SpriteType type) {
  auto* s = go->AddComponent<Sprite>();
  s->spriteName = sprite;
  s->type = type;
  s->width = size.x;
  s->height = size.y;
  s->depth = depth;
  return s;
}

Label* AddLabel(Engine& e, const char* name, GameObject* parent, Vec2 pos, const std::string& text,
                float fontSize, float width, int depth, Color color) {
  GameObject* go = Node(e, name, parent, pos);
  auto* l = go->AddComponent<Label>();
  l->text = text;
  l->fontSize = fontSize;
  l->width = width;
  // Room for one line: a 40 font gets a height of 60. Text too wide for the label shrinks, so
  // callers that want several lines change both overflow and height.
  l->height = fontSize * 1.5f;
  l->color = color;
  l->depth = depth;
  l->overflow = TextOverflow::kShrink;
  return l;
}

Button* AddButton(Engine& e, const char* name, GameObject* parent, Vec2 pos, Vec2 size,
                  const std::string& sprite, const std::string& caption, int depth,
                  std::function<void()> onClick) {
  GameObject* go = Node(e, name, parent, pos);
  AddSprite(go, sprite, size, depth);
  auto* b = go->AddComponent<Button>();
  // The pressed picture is found by name, so the art needs a matching _Pressed sprite unless the
  // caller clears this field.
  b->pressedSprite = sprite + "_Pressed";
  // An empty caption creates no label at all, which leaves the caller free to add its own.
  if (!caption.empty()) {
    Label* l =
        AddLabel(e, "Label", go, {0, 4}, caption, size.y * 0.4f, size.x - 24, depth + 1, Color::White());
    l->effect = TextEffect::kShadow;
    l->effectColor = Color::RGBA8(60, 40, 50, 160);
  }
  // The callback is moved into the handler, which then owns it. An empty callback is allowed and
  // leaves just the tap sound.
  b->onClick.push_back([fn = std::move(onClick)] {
    if (SoundManager::instance) SoundManager::instance->TapSound(0);
    if (fn) fn();
  });
  return b;
}

// Without platform services the key itself is returned, so a scene can still be built and its
// texts told apart.
std::string Term(const char* term) {
  PlatformServices* p = PlatformServices::Current();
  return p ? p->Loc().Get(term) : std::string(term);
}

}  // namespace sv::kit
