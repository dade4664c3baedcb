// GameServicesClient: the game-services client as the play-services singleton drives it: sign-in with
// a player profile, leaderboards and achievements by id, their screens, and saved games by name.
// Every result arrives later as a callback from Pump on the frame loop's thread, never inside the
// request. Reports without a signed-in player fail (the callback says so); nothing throws.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sv {

struct PlayerProfile {
  std::string id;
  std::string displayName;
};

enum class SavedGameStatus {
  kOk,
  kNotSignedIn,
  kBadName,  // empty, too long, or characters outside letters, digits, '_', '-', '.'
  kNotOpen,  // write or read of a saved game not opened in this session
  kNetworkUnreachable,
  kIoError,
};
const char* SavedGameStatusName(SavedGameStatus status);

struct SavedGameInfo {
  std::string name;
  bool exists = false;  // false: opened, but nothing was ever written under this name
  std::string description;
  int64_t playedTimeMs = 0;
};

// What the leaderboard or achievement screen lists while it is up.
struct GamesScreen {
  enum class Kind { kNone, kLeaderboards, kAchievements };
  struct Row {
    std::string id;
    int64_t score = 0;      // leaderboards: the player's best
    bool unlocked = false;  // achievements
    bool operator==(const Row&) const = default;
  };
  Kind kind = Kind::kNone;
  std::vector<Row> rows;
  bool operator==(const GamesScreen&) const = default;
};

class GameServicesClient {
 public:
  virtual ~GameServicesClient() = default;

  virtual void SignIn(std::function<void(bool ok)> done) = 0;
  virtual void SignOut() = 0;
  virtual bool IsSignedIn() const = 0;
  virtual PlayerProfile Player() const = 0;  // empty when signed out

  virtual const std::vector<std::string>& LeaderboardIds() const = 0;
  virtual const std::vector<std::string>& AchievementIds() const = 0;
  virtual void SubmitScore(const std::string& leaderboardId, int64_t score,
                           std::function<void(bool ok)> done) = 0;
  virtual void UnlockAchievement(const std::string& achievementId, std::function<void(bool ok)> done) = 0;
  virtual void ShowLeaderboards() = 0;
  virtual void ShowAchievements() = 0;
  virtual const GamesScreen& Screen() const = 0;
  virtual void CloseScreen() = 0;

  virtual void OpenSavedGame(const std::string& name,
                             std::function<void(SavedGameStatus, const SavedGameInfo&)> done) = 0;
  virtual void WriteSavedGame(const std::string& name, const std::string& bytes,
                              const std::string& description, int64_t playedTimeMs,
                              std::function<void(SavedGameStatus)> done) = 0;
  virtual void ReadSavedGame(const std::string& name,
                             std::function<void(SavedGameStatus, const std::string& bytes)> done) = 0;

  // Scripts: `signin ok|fail`.
  virtual void SetSignInResult(bool ok) = 0;
  virtual void Pump(double realSeconds) = 0;
};

}  // namespace sv
