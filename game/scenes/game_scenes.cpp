#include "game/scenes/game_scenes.h"

#include "engine/engine.h"

namespace sv {
namespace {

// Until the start-up flow is in: show the title for a moment, then go to the lobby.
class PreloadPlaceholder : public Component {
  SV_COMPONENT(PreloadPlaceholder)

 protected:
  void Start() override {
    Invoke("CallLobby", 1.0, [this] { engine()->scenes.LoadScene(kSceneLobby); });
  }
};

}  // namespace

void RegisterGameScenes(Engine& engine) {
  // Placeholder scenes until the start-up flow, the lobby and the board are in.
  engine.scenes.Register(kScenePreload, "Preload", [](Engine& e) {
    e.CreateObject("PreloadRoot")->AddComponent<PreloadPlaceholder>();
  });
  engine.scenes.Register(kSceneLobby, "Lobby", [](Engine& e) { e.CreateObject("LobbyRoot"); });
  engine.scenes.Register(kSceneIngame, "Ingame", [](Engine& e) { e.CreateObject("IngameRoot"); });
}

}  // namespace sv
