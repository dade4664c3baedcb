// The cloud record as a damaged or hostile saved game could hold it. Reading must never crash; what
// reads must write and read back to the same record; and applying it as a full restore must leave
// every list of the player's record at its standard size, so later accessors stay inside them.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/data/game_clock.h"
#include "game/data/game_data.h"
#include "game/data/play_services.h"
#include "game/data/player_data.h"
#include "platform/memory_settings_store.h"

namespace {

class FixedClock : public sv::IGameClock {
 public:
  sv::DateTime Now() const override { return {2026, 3, 5, 12, 0, 0}; }
};

class RestoreReason : public sv::IPlayServices {
 public:
  bool bLogin() const override { return false; }
  std::string PlayerId() const override { return {}; }
  std::string PlayerName() const override { return {}; }
  void setScoreLeaderBoard(int, int) override {}
  void setAchievements(int) override {}
  void SaveToCloud() override {}
  sv::GpgsLoginType LoginType() const override { return type; }
  void SetLoginType(sv::GpgsLoginType t) override { type = t; }
  sv::GpgsLoginType type = sv::GpgsLoginType::save;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto record = sv::ParseGameData(text);
  if (record && sv::ParseGameData(sv::WriteGameData(*record)) != record) std::abort();

  sv::MemorySettingsStore store;
  FixedClock clock;
  RestoreReason games;
  sv::PlayerDataDeps deps;
  deps.store = &store;
  deps.clock = &clock;
  deps.games = &games;
  sv::PlayerData player(deps);
  player.DataStart();
  player.GetGameDataChange(text);
  if (record) {
    if (player.stageStarList.size() != 1000 || player.stageLockList.size() != 1000 ||
        player.stageScoreList.size() != 1000 || player.stageChapterStateList.size() != 100 ||
        player.PuzzleStateList.size() != 10 || player.monsterList.size() != 18 ||
        player.ballList.size() != 25 || player.instanceItemList.size() != 3) {
      std::abort();
    }
    player.SaveGameDataChange();
  }
  return 0;
}
