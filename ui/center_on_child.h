// CenterOnChild: after a drag of the scroll view above it, springs the view so that the child of
// this object nearest the window's centre (where the fling would end) sits in the centre: a paged
// view. CenterOn springs to a given child. onCenter runs when a target is chosen, with
// centeredObject already set to it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/component.h"

namespace sv {

class ScrollView;

class CenterOnChild : public Component {
  SV_COMPONENT(CenterOnChild)

 public:
  CenterOnChild() = default;
  CenterOnChild(const CenterOnChild& o)
      : Component(o), springStrength(o.springStrength), onCenter(o.onCenter), onFinished(o.onFinished) {}

  float springStrength = 8.f;
  std::vector<std::function<void()>> onCenter;
  std::vector<std::function<void()>> onFinished;  // the spring came to rest

  GameObject* centeredObject() const { return centered_; }
  void Recenter();
  void CenterOn(Transform* target);
  ScrollView* scrollView() const;

 protected:
  void OnCloned(const CloneMap& map) override;

 private:
  GameObject* centered_ = nullptr;
  // The scroll view's spring outlives a destroyed centring: its callback checks this first.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace sv
