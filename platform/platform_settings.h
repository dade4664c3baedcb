// PlatformSettings: the platform's configuration, read from "settings.json" in the data directory.
// Every entry has a built-in default and the file only overrides the entries it names with the right
// kind of value; a missing file means all defaults, a malformed one is logged and ignored.
//
//   storeSecretKeys   list of text   secret strings the record's key is derived from (never logged)
//   networkReachable  bool           initial network state (scripts switch it)
//   playerName        text           display name of the local game-services profile
//   adUnits           object         unit ids: banner, mediumRectangle, interstitial, rewardedMain,
//                                    rewardedStage, rewardedAddBall, rewardedRelay, rewardedPreview,
//                                    rewardedDaily
//   houseAdCreatives  list of text   the promotional creatives the house ad network serves
//   leaderboardIds    list of text   four leaderboard ids by index
//   achievementIds    list of text   achievement ids by index
//   links             object         named https links (store pages, more games)
#pragma once

#include <map>
#include <string>
#include <vector>

namespace sv {

struct PlatformSettings {
  std::vector<std::string> storeSecretKeys;
  bool networkReachable = true;
  std::string playerName;
  std::map<std::string, std::string> adUnits;
  std::vector<std::string> houseAdCreatives;
  std::vector<std::string> leaderboardIds;
  std::vector<std::string> achievementIds;
  std::map<std::string, std::string> links;

  static constexpr const char* kFileName = "settings.json";
  static PlatformSettings Defaults();
  static PlatformSettings FromText(std::string_view json, std::string* problem);
  static PlatformSettings Load(const std::string& dataDir);
  std::string AdUnit(const std::string& name) const;
};

}  // namespace sv
