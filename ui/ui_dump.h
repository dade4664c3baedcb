// The widget toolkit's face to scenario scripts and tests: the "ui" dump section, finding an
// interactive widget by its name path ("Lobby/Panel/PlayButton", the object path) and tapping it.
//
// Listed and tappable are the visible interactive widgets: hit targets (see EventSystem) with a
// pointer handler, some part inside their clip windows and on the screen, final alpha above zero.
// A tap is refused (false, one log line) when the widget is missing, disabled, or covered at its
// visible centre by another hit target: a player could not tap it either.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace sv {

class Engine;
class Widget;

// {"widgets": [{"name", "label", "enabled", "type", ["value"]}, ...]} top-most first, and the same
// keyed by name path in "byName" (the top-most of equal names), for `expect ui.byName.A/B.label`.
nlohmann::json UiDump(Engine& engine);
// The top-most visible interactive widget with that name path; nullptr when none.
Widget* FindInteractive(Engine& engine, std::string_view path);
// Press, release and click on the widget's object, as a finger would at its visible centre.
bool Click(Engine& engine, Widget* widget);
bool Tap(Engine& engine, std::string_view path);

}  // namespace sv
