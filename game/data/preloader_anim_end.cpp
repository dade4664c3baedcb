/*
 * Passes the end of the title on to PreloadControl, whether it arrives as a "NextStep" message or
 * from the real-time timer set in Start.
 */
#include "game/data/preloader_anim_end.h"

#include "game/data/preload_control.h"

namespace sv {

void PreloaderAnimEnd::Start() {
  if (endAfterSeconds >= 0) InvokeRealtime("NextStep", endAfterSeconds, [this] { NextStep(); });
}

void PreloaderAnimEnd::NextStep() {
  if (PreloadControl::instance) PreloadControl::instance->NextStep();
}

bool PreloaderAnimEnd::OnMessage(std::string_view method, const MessageArg&) {
  if (method != "NextStep") return false;
  NextStep();
  return true;
}

}  // namespace sv
