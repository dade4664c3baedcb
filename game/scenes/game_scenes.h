// The game's three scenes by build index: Preload (0), Lobby (1) and Ingame (2).
#pragma once

namespace sv {

class Engine;

enum SceneIndex { kScenePreload = 0, kSceneLobby = 1, kSceneIngame = 2 };

// Registers the scene builders with the engine's scene manager.
void RegisterGameScenes(Engine& engine);

}  // namespace sv
