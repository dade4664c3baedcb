/*
 * Builds the platform's configuration by laying a JSON text over built-in values. Load reads the
 * file and hands its text to FromText, which starts from Defaults and lets ReadList and ReadMap
 * change entries in place. A bad entry therefore leaves the good ones around it in effect.
 * Complaints gather in one string, which Load writes to the log as a single line.
 */
#include "platform/platform_settings.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/platform_log.h"

namespace sv {

namespace {
// Replaces the list whole or leaves it alone. Entries go into a local list first, so ["a", 5]
// keeps the default list and adds a complaint instead of leaving "a" behind.
void ReadList(const nlohmann::json& j, const char* name, std::vector<std::string>* out,
              std::string* problem) {
  if (!j.contains(name)) return;
  const auto& v = j[name];
  std::vector<std::string> list;
  // An empty array is refused like a wrong type, so the list keeps its default entries.
  bool ok = v.is_array() && !v.empty();
  for (size_t i = 0; ok && i < v.size(); ++i) {
    ok = v[i].is_string();
    if (ok) list.push_back(v[i].get<std::string>());
  }
  if (ok) {
    *out = std::move(list);
  } else {
    *problem += std::string(problem->empty() ? "" : "; ") + "\"" + name + "\" is not a list of texts";
  }
}

// Merges instead of replacing: {"banner": "x"} changes that one ad unit and keeps the other eight,
// and a name without a default is added. An entry whose value is not text is passed over.
void ReadMap(const nlohmann::json& j, const char* name, std::map<std::string, std::string>* out,
             std::string* problem) {
  if (!j.contains(name)) return;
  const auto& v = j[name];
  if (!v.is_object()) {
    *problem += std::string(problem->empty() ? "" : "; ") + "\"" + name + "\" is not an object";
    return;
  }
  for (const auto& [k, text] : v.items()) {
    if (text.is_string()) (*out)[k] = text.get<std::string>();
  }
}
}  // namespace

PlatformSettings PlatformSettings::Defaults() {
  PlatformSettings s;
  s.storeSecretKeys = {"sv-record-7f3c9a51e2d84b06", "honey-glaze-2c81f0d97a4e3b65",
                       "macaron-0b5e6a9c41d27f38"};
  s.networkReachable = true;
  s.playerName = "Player";
  s.adUnits = {{"banner", "house-banner"},
               {"mediumRectangle", "house-medium-rectangle"},
               {"interstitial", "house-interstitial"},
               {"rewardedMain", "house-rewarded-main"},
               {"rewardedStage", "house-rewarded-stage"},
               {"rewardedAddBall", "house-rewarded-add-ball"},
               {"rewardedRelay", "house-rewarded-relay"},
               {"rewardedPreview", "house-rewarded-preview"},
               {"rewardedDaily", "house-rewarded-daily"}};
  s.houseAdCreatives = {"HouseAd_Classic", "HouseAd_Stage", "HouseAd_Shooting", "HouseAd_Ball100"};
  s.leaderboardIds = {"leaderboard_classic", "leaderboard_ball100", "leaderboard_stars",
                      "leaderboard_shooting"};
  s.achievementIds = {"achievement_classic_5000", "achievement_ball100_10000", "achievement_stage_100",
                      "achievement_stars_500"};
  s.links = {{"storePage", "https://play.example.com/store/apps/details?id=com.sugarvolley"},
             {"moreGames", "https://play.example.com/store/apps/developer?id=SugarVolley"}};
  return s;
}

// `problem` must not be null and should arrive empty, because the readers append to it with "; "
// between complaints. A text that is no JSON object yields the plain defaults.
PlatformSettings PlatformSettings::FromText(std::string_view text, std::string* problem) {
  PlatformSettings s = Defaults();
  // The false turns exceptions off: malformed text comes back as a discarded value, tested next.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    *problem = "not a JSON object";
    return s;
  }
  ReadList(j, "storeSecretKeys", &s.storeSecretKeys, problem);
  ReadList(j, "houseAdCreatives", &s.houseAdCreatives, problem);
  ReadList(j, "leaderboardIds", &s.leaderboardIds, problem);
  ReadList(j, "achievementIds", &s.achievementIds, problem);
  ReadMap(j, "adUnits", &s.adUnits, problem);
  ReadMap(j, "links", &s.links, problem);
  if (j.contains("networkReachable")) {
    if (j["networkReachable"].is_boolean()) {
      s.networkReachable = j["networkReachable"].get<bool>();
    } else {
      *problem += std::string(problem->empty() ? "" : "; ") + "\"networkReachable\" is not true or false";
    }
  }
  if (j.contains("playerName") && j["playerName"].is_string())
    s.playerName = j["playerName"].get<std::string>();
  return s;
}

PlatformSettings PlatformSettings::Load(const std::string& dataDir) {
  std::filesystem::path file = std::filesystem::path(dataDir) / kFileName;
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened gives the defaults without a log line; one that opens but is
  // malformed is logged.
  if (!in) return Defaults();
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string problem;
  PlatformSettings s = FromText(text, &problem);
  if (!problem.empty()) {
    PlatformLog::Log("settings: " + file.string() + ": " + problem + "; using the defaults for that");
  }
  return s;
}

// An unknown name gives an empty string; find is used because operator[] would insert and cannot
// run on a const map.
std::string PlatformSettings::AdUnit(const std::string& name) const {
  auto it = adUnits.find(name);
  return it == adUnits.end() ? std::string() : it->second;
}

}  // namespace sv
