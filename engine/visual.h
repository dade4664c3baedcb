// IVisual: what tweeners and animators may change on a drawn component (colour, alpha, size, sprite)
// without knowing which kind of sprite, label or panel it is. Drawing components implement it.
#pragma once

#include <string>

#include "engine/math.h"

namespace sv {

class GameObject;

class IVisual {
 public:
  virtual ~IVisual() = default;
  virtual Color GetColor() const = 0;
  virtual void SetColor(Color c) = 0;
  virtual float GetAlpha() const { return GetColor().a; }
  virtual void SetAlpha(float a) {
    Color c = GetColor();
    c.a = a;
    SetColor(c);
  }
  virtual float GetWidth() const { return 0; }
  virtual void SetWidth(float w) { (void)w; }
  virtual float GetHeight() const { return 0; }
  virtual void SetHeight(float h) { (void)h; }
  virtual std::string GetSpriteName() const { return {}; }
  virtual void SetSpriteName(const std::string& name) { (void)name; }
};

// The first component of `go` that is an IVisual, or nullptr.
IVisual* FindVisual(GameObject* go);

}  // namespace sv
