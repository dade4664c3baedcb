/*
 * Lists, finds and taps widgets under the conditions a player would meet. UiDump, FindInteractive
 * and Click each collect the hit targets afresh from EventSystem and put them through the same
 * visibility test, so a path the dump lists is one the lookup accepts. Tap resolves a path and
 * hands the widget to Click, which checks it again before sending events.
 */
#include "ui/ui_dump.h"

#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "ui/event_system.h"
#include "ui/label.h"
#include "ui/pointer_handler.h"
#include "ui/progress_bar.h"
#include "ui/toggle.h"
#include "ui/widget.h"

namespace sv {
namespace {
const Rect kScreen{-Input::kScreenWidth / 2, -Input::kScreenHeight / 2, Input::kScreenWidth,
                   Input::kScreenHeight};

bool Visible(const HitTarget& t) {
  if (!t.interactive || t.alpha <= 0.001f) return false;
  Rect r = Rect::Intersect(t.VisibleRect(), kScreen);
  return r.w > 0 && r.h > 0;
}

// Centre of the part left on the screen, not of the widget: if the screen ended at x = 640, a
// visible rectangle from 600 to 700 would be pressed at 620.
Vec2 VisibleCentre(const HitTarget& t) {
  return Rect::Intersect(t.VisibleRect(), kScreen).Center();
}

// Relies on the targets being ordered top-most first, as the first match wins among equal paths.
// The result points into `targets`, so it lasts only as long as that vector.
const HitTarget* FindTarget(const std::vector<HitTarget>& targets, std::string_view path) {
  for (const HitTarget& t : targets)
    if (Visible(t) && t.widget->gameObject()->Path() == path) return &t;
  return nullptr;
}
}  // namespace

nlohmann::json UiDump(Engine& engine) {
  nlohmann::json widgets = nlohmann::json::array();
  nlohmann::json byName = nlohmann::json::object();
  for (const HitTarget& t : EventSystem::CollectTargets(engine)) {
    if (!Visible(t)) continue;
    GameObject* go = t.widget->gameObject();
    nlohmann::json w;
    w["name"] = go->Path();
    const Label* label = go->GetComponentInChildren<Label>();
    w["label"] = label ? label->text : "";
    w["enabled"] = t.accepts;
    for (auto& c : go->components()) {
      if (dynamic_cast<IPointerHandler*>(c.get())) {
        w["type"] = c->TypeName();
        break;
      }
    }
    if (const Toggle* tg = go->GetComponent<Toggle>()) w["value"] = tg->value();
    if (const ProgressBar* pb = go->GetComponent<ProgressBar>()) w["value"] = pb->value();
    std::string name = w["name"];
    // The first entry of a path is kept, the top-most one; later ones appear only in the widgets
    // array.
    if (!byName.contains(name)) {
      nlohmann::json entry = w;
      entry.erase("name");
      byName[name] = std::move(entry);
    }
    widgets.push_back(std::move(w));
  }
  nlohmann::json j;
  j["widgets"] = std::move(widgets);
  j["byName"] = std::move(byName);
  return j;
}

Widget* FindInteractive(Engine& engine, std::string_view path) {
  std::vector<HitTarget> targets = EventSystem::CollectTargets(engine);
  const HitTarget* t = FindTarget(targets, path);
  return t ? t->widget : nullptr;
}

bool Click(Engine& engine, Widget* widget) {
  if (!widget) return false;
  std::vector<HitTarget> targets = EventSystem::CollectTargets(engine);
  const HitTarget* t = nullptr;
  for (const HitTarget& x : targets)
    if (x.widget == widget) t = &x;
  GameObject* go = widget->gameObject();
  std::string path = go->Path();
  if (!t || !Visible(*t)) {
    SV_LOG_WARN("tap %s: not a visible interactive widget", path.c_str());
    return false;
  }
  if (!t->accepts) {
    SV_LOG_WARN("tap %s: disabled", path.c_str());
    return false;
  }
  Vec2 at = VisibleCentre(*t);
  Widget* top = EventSystem::TopMostAt(engine, at);
  if (top != widget) {
    SV_LOG_WARN("tap %s: covered by %s", path.c_str(), top ? top->gameObject()->Path().c_str() : "nothing");
    return false;
  }
  EventSystem::SendPress(go, true, at);
  EventSystem::SendPress(go, false, at);
  // The press handlers may have deactivated or destroyed the object, so the click depends on its
  // state now; the tap still counts as done and returns true.
  if (go->activeInHierarchy() && !go->destroyPending()) EventSystem::SendClick(go);
  return true;
}

bool Tap(Engine& engine, std::string_view path) {
  Widget* w = FindInteractive(engine, path);
  if (!w) {
    SV_LOG_WARN("tap %.*s: no visible interactive widget of that name", static_cast<int>(path.size()),
                path.data());
    return false;
  }
  return Click(engine, w);
}

}  // namespace sv
