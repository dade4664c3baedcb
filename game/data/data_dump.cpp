/*
 * Reads the live data singleton into one JSON object, built afresh on each call. Values come from
 * the manager's getters and fields, except the stage number, which is read straight from the
 * settings store.
 */
#include "game/data/data_dump.h"

#include "engine/settings_store.h"
#include "game/data/data_manager.h"
#include "game/data/preload_control.h"

namespace sv {

nlohmann::json DataDumpSection() {
  DataManager* dm = DataManager::instance;
  if (!dm || !dm->deps().store) return nlohmann::json::object();
  const ISettingsStore& store = *dm->deps().store;
  nlohmann::json j;
  j["coins"] = dm->GetCoin();
  // Read without the write-on-absent of the property: the dump must not change the record.
  j["CurGameStage"] = store.GetInt("CurGameStage", 1);
  const std::string_view mode = EnumName(dm->CurGameMode());
  j["mode"] = std::string(mode);
  j["curStageIdx"] = dm->curStageIdx();
  j["maxStageBall"] = dm->maxStageBall;
  j["isGameClear"] = dm->isGameClear;
  const bool preload = dm->ActiveScene() == SceneType::Preload;
  // The popup is asked for only when the preload scene is active and its control exists.
  j["popup"] =
      preload && PreloadControl::instance ? PreloadPopupName(PreloadControl::instance->popup()) : "none";
  return j;
}

}  // namespace sv
