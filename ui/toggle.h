// Toggle: an on/off switch, optionally in a group where exactly one is on (radio tabs).
//
// A click flips the value; in a group (group != 0) a click on the one that is on keeps it on unless
// optionCanBeNone. Turning one on turns the others of its group off first, across the whole engine,
// inactive members included. `activeSprite` (a widget in the toggle's tree) shows the value by its
// alpha. onChange runs after every change with Toggle::current set to the toggle that changed.
#pragma once

#include <functional>
#include <vector>

#include "engine/component.h"
#include "ui/pointer_handler.h"

namespace sv {

class Widget;

class Toggle : public Component, public IPointerHandler {
  SV_COMPONENT(Toggle)

 public:
  Toggle();
  Toggle(const Toggle& o);
  ~Toggle() override;

  int group = 0;
  bool startsActive = false;
  bool optionCanBeNone = false;
  Widget* activeSprite = nullptr;
  std::vector<std::function<void()>> onChange;

  static Toggle* current;

  bool value() const { return value_; }
  // Sets the value; notify=false changes it without running onChange.
  void Set(bool state, bool notify = true);
  // The toggle of `group` that is on in the current engine, or nullptr.
  static Toggle* GetActiveToggle(int group);

  void OnClick() override;

 protected:
  void Awake() override;
  void OnCloned(const CloneMap& map) override;

 private:
  void ShowValue();
  bool value_ = false;
  bool awoken_ = false, setEarly_ = false;  // a value set before waking wins over startsActive
};

}  // namespace sv
