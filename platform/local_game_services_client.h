// LocalGameServicesClient: GameServicesClient kept in "<data dir>/games/": the local profile
// (profile.json, made at the first sign-in), the best score per leaderboard and the unlocked
// achievements (progress.json), and one file per saved game (saves/<name>.bin with <name>.json for its
// description and played time). Files are replaced whole (write, sync, rename), so a crash leaves the
// old or the new version. Sign-in fails while the network is unreachable or after `signin fail`.
#pragma once

#include <map>
#include <set>

#include "platform/delayed_calls.h"
#include "platform/game_services_client.h"
#include "platform/random_source.h"

namespace sv {

struct LocalGameServicesConfig {
  std::string dataDir;
  std::string playerName = "Player";
  std::vector<std::string> leaderboardIds;
  std::vector<std::string> achievementIds;
  double replySeconds = 0.3;  // delay of every result
};

class LocalGameServicesClient : public GameServicesClient {
 public:
  LocalGameServicesClient(LocalGameServicesConfig config, std::function<bool()> networkReachable,
                          RandomSource& random);

  void SignIn(std::function<void(bool ok)> done) override;
  void SignOut() override;
  bool IsSignedIn() const override { return signedIn_; }
  PlayerProfile Player() const override { return signedIn_ ? profile_ : PlayerProfile{}; }

  const std::vector<std::string>& LeaderboardIds() const override { return config_.leaderboardIds; }
  const std::vector<std::string>& AchievementIds() const override { return config_.achievementIds; }
  void SubmitScore(const std::string& leaderboardId, int64_t score,
                   std::function<void(bool ok)> done) override;
  void UnlockAchievement(const std::string& achievementId, std::function<void(bool ok)> done) override;
  void ShowLeaderboards() override;
  void ShowAchievements() override;
  const GamesScreen& Screen() const override { return screen_; }
  void CloseScreen() override { screen_ = GamesScreen{}; }

  void OpenSavedGame(const std::string& name,
                     std::function<void(SavedGameStatus, const SavedGameInfo&)> done) override;
  void WriteSavedGame(const std::string& name, const std::string& bytes, const std::string& description,
                      int64_t playedTimeMs, std::function<void(SavedGameStatus)> done) override;
  void ReadSavedGame(const std::string& name,
                     std::function<void(SavedGameStatus, const std::string& bytes)> done) override;

  void SetSignInResult(bool ok) override { signInResult_ = ok; }
  void Pump(double realSeconds) override { calls_.Pump(realSeconds); }

  int64_t BestScore(const std::string& leaderboardId) const;
  bool IsUnlocked(const std::string& achievementId) const { return unlocked_.count(achievementId) > 0; }
  static bool IsValidSaveName(const std::string& name);

 private:
  std::string Dir() const;
  bool LoadProfile();
  bool SaveProfile();
  void LoadProgress();
  bool SaveProgress();
  SavedGameStatus CheckSave(const std::string& name, bool mustBeOpen) const;

  LocalGameServicesConfig config_;
  std::function<bool()> networkReachable_;
  RandomSource& random_;
  DelayedCalls calls_;
  bool signInResult_ = true;
  bool signedIn_ = false;
  PlayerProfile profile_;
  std::map<std::string, int64_t> best_;
  std::set<std::string> unlocked_;
  std::set<std::string> open_;
  GamesScreen screen_;
};

}  // namespace sv
