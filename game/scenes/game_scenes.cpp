/*
 * Binds each scene's build index and name to its builder, so the engine's scene manager can build
 * Preload, Lobby or Ingame by calling the stored lambda.
 */
#include "game/scenes/game_scenes.h"

#include "engine/engine.h"
#include "game/scenes/ingame_scene.h"
#include "game/scenes/lobby_scene.h"
#include "game/scenes/preload_scene.h"

namespace sv {

void RegisterGameScenes(Engine& engine) {
  engine.scenes.Register(kScenePreload, "Preload", [](Engine& e) { BuildPreloadScene(e); });
  engine.scenes.Register(kSceneLobby, "Lobby", [](Engine& e) { BuildLobbyScene(e); });
  engine.scenes.Register(kSceneIngame, "Ingame", [](Engine& e) { BuildIngameScene(e); });
}

}  // namespace sv
