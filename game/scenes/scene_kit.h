// SceneKit: the few building calls every scene builder repeats: a positioned node, a sprite, a label
// and a button with its caption, with the game's ink and cream colours. Layout values stay in the
// builders; this only saves them the boilerplate.
#pragma once

#include <functional>
#include <string>

#include "engine/math.h"
#include "engine/render/draw_list.h"

namespace sv {

class Engine;
class GameObject;
class Sprite;
class Label;
class Button;

namespace kit {

inline constexpr Color kInk = Color::RGBA8(92, 54, 72);
inline constexpr Color kCream = Color::RGBA8(255, 246, 236);

GameObject* Node(Engine& e, const char* name, GameObject* parent, Vec2 pos);
Sprite* AddSprite(GameObject* go, const std::string& sprite, Vec2 size, int depth,
                  SpriteType type = SpriteType::kSliced);
Label* AddLabel(Engine& e, const char* name, GameObject* parent, Vec2 pos, const std::string& text,
                float fontSize, float width, int depth, Color color = kInk);
// A sprite button with a white, shadowed caption; `onClick` runs after the tap sound.
Button* AddButton(Engine& e, const char* name, GameObject* parent, Vec2 pos, Vec2 size,
                  const std::string& sprite, const std::string& caption, int depth,
                  std::function<void()> onClick);
// A localized text for the current language (the term itself when missing).
std::string Term(const char* term);

}  // namespace kit
}  // namespace sv
