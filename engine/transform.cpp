/*
 * Computes world values by walking up the parent chain on each call. Nothing is cached, so a write
 * to a local field shows in the whole subtree at once, and the world setters convert back into the
 * parent's space. Sibling order is the order of the parent's child list, or of the engine's root
 * list for a transform without a parent.
 */
#include "engine/transform.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"

namespace sv {

Mat23 Transform::LocalToWorld() const {
  Mat23 m = LocalMatrix();
  // Each parent multiplies from the left, so a point passes through the innermost matrix first and
  // the root's last.
  for (const Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
  return m;
}

Vec3 Transform::position() const {
  float z = localPosition.z;
  for (const Transform* p = parent_; p; p = p->parent_) z += p->localPosition.z;
  Vec2 w = parent_ ? parent_->LocalToWorld().Apply(localPosition.xy()) : localPosition.xy();
  return {w, z};
}

void Transform::SetPosition(Vec3 world) {
  float pz = 0;
  for (const Transform* p = parent_; p; p = p->parent_) pz += p->localPosition.z;
  Vec2 l = parent_ ? parent_->WorldToLocal().Apply(world.xy()) : world.xy();
  localPosition = {l, world.z - pz};
}

float Transform::rotation() const {
  float r = localRotation;
  // Angles are summed without wrapping: 350 under a parent at 20 gives 370.
  for (const Transform* p = parent_; p; p = p->parent_) r += p->localRotation;
  return r;
}

void Transform::SetRotation(float worldDeg) {
  localRotation = worldDeg - (parent_ ? parent_->rotation() : 0.f);
}

Vec2 Transform::lossyScale() const {
  Vec2 s = localScale.xy();
  for (const Transform* p = parent_; p; p = p->parent_) s = {s.x * p->localScale.x, s.y * p->localScale.y};
  return s;
}

// Follows the first child with a matching name at each level and does not go back to try a later
// namesake. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_) {
      if (c->owner_->name == head) {
        next = c;
        break;
      }
    }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
  const auto& sibs = parent_ ? parent_->children_ : owner_->engine()->rootTransforms();
  auto it = std::find(sibs.begin(), sibs.end(), this);
  return it == sibs.end() ? -1 : static_cast<int>(it - sibs.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& sibs = parent_ ? parent_->children_ : owner_->engine()->mutableRootTransforms();
  auto it = std::find(sibs.begin(), sibs.end(), this);
  if (it == sibs.end()) return;
  sibs.erase(it);
  // The range is taken after removal, so the index is the final position. With four siblings three
  // remain, and a huge index clamps to 3, which appends.
  size_t i = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(sibs.size())));
  sibs.insert(sibs.begin() + static_cast<long>(i), this);
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  // Moving under itself or a descendant is refused, since the cycle would make the parent walks
  // endless.
  if (p == parent_ || (p && p->IsChildOf(this))) return;
  Vec3 wp;
  float wr = 0;
  Vec2 ws;
  // World values must be read before Reparent, while the old parent chain still applies.
  if (worldPositionStays) {
    wp = position();
    wr = rotation();
    ws = lossyScale();
  }
  owner_->engine()->Reparent(this, p);
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vec2 ps = parent_ ? parent_->lossyScale() : Vec2{1, 1};
    // Divides out the new parent's scale: world scale 2 under a parent at 4 becomes 0.5. An axis
    // where the parent's scale is zero takes the world scale as it is, avoiding a division by
    // zero.
    localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, localScale.z};
  }
}

}  // namespace sv
