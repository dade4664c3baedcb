// The autoplay bot and the game-driving steps it shares with scenario scripts: start a game the
// way a lobby button does, and aim and release through real pointer events. The bot aims by casting
// the aim guide's rays from the launch point (it sees the board as the player does, never the
// future), plays until the game ends or the turn limit, prints one progress line per turn and a JSON
// summary as its last line. The seed wobbles its hand a little; for a seed it plays the same game
// every time.
#pragma once

#include <string>

namespace sv {

class Application;
struct AppOptions;

// GameStartCall(mode) on the data singleton (made when the run has none yet), then frames until the
// in-game scene is up and a volley can be aimed. `mode` is a GameMode name; `balls` > 0 replaces a
// stage map's ball count and `bossHp` > 0 a boss map's total hit points (the calibration tool tries
// values without rewriting the maps).
bool StartGame(Application& app, const std::string& mode, int stage, std::string* why, int balls = 0,
               int bossHp = 0);
// Press at the launch point, drag to `deg` degrees from straight up (+ right), release.
void AimAndRelease(Application& app, float deg);
// The bot's choice of angle for the board as it stands now.
float ChooseAim(Application& app);
// The whole --autoplay run; the process exit code.
int RunAutoplay(Application& app, const AppOptions& options);

}  // namespace sv
