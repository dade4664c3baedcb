// Transform: an object's place in the tree: local position (x, y, z), rotation about z in degrees and
// scale, relative to its parent. World values are derived on demand from the parent chain; z is only
// a sort hint and adds up down the tree. Owned by its GameObject.
#pragma once

#include <string_view>
#include <vector>

#include "engine/math.h"

namespace sv {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Vec3 localPosition;
  float localRotation = 0;  // degrees about z, counter-clockwise
  Vec3 localScale{1, 1, 1};

  GameObject* gameObject() const { return owner_; }
  Transform* parent() const { return parent_; }
  // Moves this transform under `p` (nullptr: a root). With worldPositionStays the world position,
  // rotation and scale are kept; otherwise the local values are kept.
  void SetParent(Transform* p, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_[static_cast<size_t>(i)]; }
  const std::vector<Transform*>& children() const { return children_; }
  // A descendant by name path "A/B/C" (direct children first level); nullptr when missing.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  bool IsChildOf(const Transform* other) const;  // true for itself too

  Mat23 LocalMatrix() const { return Mat23::TRS(localPosition.xy(), localRotation, localScale.xy()); }
  Mat23 LocalToWorld() const;
  Mat23 WorldToLocal() const { return LocalToWorld().Inverse(); }

  Vec3 position() const;
  void SetPosition(Vec3 world);
  void SetPosition(Vec2 world) { SetPosition(Vec3(world, position().z)); }
  float rotation() const;  // world degrees
  void SetRotation(float worldDeg);
  Vec2 lossyScale() const;

  Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }
  Vec2 TransformVector(Vec2 v) const { return LocalToWorld().ApplyVector(v); }

 private:
  friend class Engine;
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace sv
