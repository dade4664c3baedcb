/*
 * Signs the player in, carries the cloud record between PlayerData and the game-services client,
 * and reports scores and achievements. Start-up enters through StartAutoSignIn, which reaches
 * LoadFromCloud directly or by way of LoginGPGS, and the bytes read end in
 * PlayerData::GetGameDataChange. Saving runs the other way, from SaveGameDataChange to a written
 * saved game. Callbacks that use the bridge first test their weak copy of alive_, because the
 * captured this may be gone by then. onLoading and onSaving stay true from the open request to the
 * last answer, so a new exit path in a callback has to clear them.
 */
#include "game/data/game_services_bridge.h"

#include "engine/log.h"
#include "engine/settings_store.h"
#include "game/data/data_host.h"
#include "game/data/player_data.h"
#include "platform/game_services_client.h"

namespace sv {

GameServicesBridge::GameServicesBridge(GameServicesClient* client, ISettingsStore* store, PlayerData* data,
                                       IDataHost* host)
    : client_(client), store_(store), data_(data), host_(host) {}

bool GameServicesBridge::bLogin() const {
  return client_ && client_->IsSignedIn();
}
std::string GameServicesBridge::PlayerId() const {
  return client_ ? client_->Player().id : std::string();
}
std::string GameServicesBridge::PlayerName() const {
  return client_ ? client_->Player().displayName : std::string();
}

// lId is a position in the client's list of leaderboard ids. An index outside that list is still
// submitted, with an empty id, and the result is ignored.
void GameServicesBridge::setScoreLeaderBoard(int lId, int score) {
  if (!client_) return;
  const auto& ids = client_->LeaderboardIds();
  const std::string id = lId >= 0 && static_cast<size_t>(lId) < ids.size() ? ids[lId] : std::string();
  client_->SubmitScore(id, score, [](bool) {});
}

// For idx 3 the flag is "Achievement_3", the same key PlayerData::GetAchievement(3) reads. The
// callback holds the store and key itself, so it can set the flag without touching the bridge.
void GameServicesBridge::setAchievements(int idx) {
  if (!client_ || !store_) return;
  const std::string key = "Achievement_" + std::to_string(idx);
  if (store_->GetBool(key)) return;
  const auto& ids = client_->AchievementIds();
  const std::string id = idx >= 0 && static_cast<size_t>(idx) < ids.size() ? ids[idx] : std::string();
  std::weak_ptr<bool> alive = alive_;
  ISettingsStore* store = store_;
  // Marked as reported once the client answers, whatever it says, so it is never sent twice.
  client_->UnlockAchievement(id, [alive, store, key](bool) {
    if (alive.lock()) store->SetBool(key, true);
  });
}

std::string GameServicesBridge::SavedGameName() const {
  return PlayerId() + "_DATA";
}

void GameServicesBridge::ContinueStartUp() {
  if (host_ && host_->ActiveScene() == SceneType::Preload) host_->CheckLongTimeReward();
}

void GameServicesBridge::StartAutoSignIn() {
  if (!client_ || !store_) {
    ContinueStartUp();
    return;
  }
  if (!host_ || !host_->IsNetworkReachable()) {
    store_->SetBool("GoogleLogin_", false);
    return;
  }
  if (store_->HasKey("GoogleLogin_") && !store_->GetBool("GoogleLogin_")) return;
  // Set before the load starts, because GetGameDataChange asks LoginType() when the bytes arrive
  // and chooses by it how much of the record to apply.
  mType = GpgsLoginType::first;
  // Already signed in: nothing else would ever answer the waiting start-up, so load at once.
  if (client_->IsSignedIn()) {
    LoadFromCloud();
  } else {
    LoginGPGS();
  }
}

void GameServicesBridge::LoginGPGS() {
  if (!client_) return;
  std::weak_ptr<bool> alive = alive_;
  client_->SignIn([this, alive](bool ok) {
    if (!alive.lock()) return;
    if (store_) store_->SetBool("GoogleLogin_", ok);
    if (host_ && host_->ActiveScene() == SceneType::Lobby) host_->RefreshOptionsPopup();
    if (ok) {
      SV_LOG_INFO("Authenticate is succeeded!");
      LoadFromCloud();
    } else {
      SV_LOG_INFO("Authenticate is failed!");
      ContinueStartUp();
    }
  });
}

void GameServicesBridge::LoadFromCloud() {
  if (!client_) return;
  if (!client_->IsSignedIn()) LoginGPGS();
  // Fixed here and copied into both callbacks, so the read addresses the same saved game that was
  // opened.
  const std::string name = SavedGameName();
  std::weak_ptr<bool> alive = alive_;
  onLoading = true;
  client_->OpenSavedGame(name, [this, alive, name](SavedGameStatus status, const SavedGameInfo& info) {
    if (!alive.lock()) return;
    if (status != SavedGameStatus::kOk) {
      SV_LOG_INFO("Fail");
      onLoading = false;
      ContinueStartUp();
      return;
    }
    if (!info.exists) {
      onLoading = false;
      ContinueStartUp();
      return;
    }
    client_->ReadSavedGame(name, [this, alive](SavedGameStatus readStatus, const std::string& bytes) {
      if (!alive.lock()) return;
      onLoading = false;
      if (readStatus != SavedGameStatus::kOk) {
        SV_LOG_INFO("Load Fail");
        ContinueStartUp();
        return;
      }
      if (bytes.empty()) {
        ContinueStartUp();
        return;
      }
      // There is no ContinueStartUp on this path: with the reason first, or with unreadable text,
      // GetGameDataChange itself lets the preload scene go on.
      if (data_) data_->GetGameDataChange(bytes);
    });
  });
}

void GameServicesBridge::SaveToCloud() {
  if (!client_ || !data_) return;
  if (!client_->IsSignedIn()) LoginGPGS();
  saveData = data_->SaveGameDataChange();
  const std::string name = SavedGameName();
  const DateTime now = data_->Now();
  // Milliseconds since midnight by the game clock: 01:02:03 gives 3,723,000.
  const int64_t playedMs = (now.hour * 3600 + now.minute * 60 + now.second) * int64_t{1000};
  const std::string description = "Saved at " + now.ToText();
  std::weak_ptr<bool> alive = alive_;
  onSaving = true;
  // The saved-game info goes unused here: a record that does not exist yet is written just like an
  // existing one.
  client_->OpenSavedGame(name, [this, alive, name, description, playedMs](SavedGameStatus status,
                                                                          const SavedGameInfo&) {
    if (!alive.lock()) return;
    if (status != SavedGameStatus::kOk) {
      SV_LOG_INFO("Fail");
      onSaving = false;
      return;
    }
    client_->WriteSavedGame(name, saveData, description, playedMs, [this, alive](SavedGameStatus written) {
      if (!alive.lock()) return;
      onSaving = false;
      if (written != SavedGameStatus::kOk) {
        SV_LOG_INFO("Save Fail");
        return;
      }
      SV_LOG_INFO("Save Complete");
      // Done only after a confirmed write, so the in-memory cloud copy does not claim progress
      // that the cloud has not taken.
      if (data_) data_->CloudSaveGameDataSetup();
      if (host_ && host_->ActiveScene() == SceneType::Lobby) host_->RefreshOptionsPopup();
    });
  });
}

}  // namespace sv
