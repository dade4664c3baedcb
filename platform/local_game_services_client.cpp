/*
 * Plays the part of an online games service using files under Dir(). Requests with a callback are
 * posted to calls_ with the delay replySeconds, and their checks run inside the posted function,
 * so they judge sign-in and network at reply time and not at the call. Scores and achievements
 * load in the constructor, the profile at sign-in. A saved game must be opened during the current
 * sign-in before it can be read or written, which open_ tracks.
 */
#include "platform/local_game_services_client.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/platform_log.h"

namespace sv {

namespace fs = std::filesystem;

const char* SavedGameStatusName(SavedGameStatus status) {
  switch (status) {
    case SavedGameStatus::kOk:
      return "ok";
    case SavedGameStatus::kNotSignedIn:
      return "not signed in";
    case SavedGameStatus::kBadName:
      return "bad name";
    case SavedGameStatus::kNotOpen:
      return "not open";
    case SavedGameStatus::kNetworkUnreachable:
      return "network unreachable";
    case SavedGameStatus::kIoError:
      return "i/o error";
  }
  return "?";
}

namespace {
// A file that cannot be opened gives nullopt, while an empty file gives an empty string, so
// callers can tell the two apart.
std::optional<std::string> ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return text;
}

// Write to a temporary file, sync it, then rename over the old one.
bool WriteWhole(const fs::path& path, const std::string& bytes) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  // The temporary file sits beside the target because rename replaces a file in one step only
  // within one filesystem.
  std::string tmp = path.string() + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  // write may take fewer bytes than asked: if a first call takes 4096 of 10000, the next starts at
  // offset 4096 with 5904 left.
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    done += static_cast<size_t>(n);
  }
  // Sync before the rename; otherwise a crash could leave the final name on data that never
  // reached the disk.
  bool ok = ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}
}  // namespace

LocalGameServicesClient::LocalGameServicesClient(LocalGameServicesConfig config,
                                                 std::function<bool()> networkReachable, RandomSource& random)
    : config_(std::move(config)), networkReachable_(std::move(networkReachable)), random_(random) {
  // Progress is read before any sign-in, so BestScore and IsUnlocked answer from the saved data
  // straight away.
  LoadProgress();
}

std::string LocalGameServicesClient::Dir() const {
  return (fs::path(config_.dataDir) / "games").string();
}

// Returns false for both a missing and a damaged profile; SignIn answers either by making a new
// one. profile_ changes only after the id has been checked.
bool LocalGameServicesClient::LoadProfile() {
  auto text = ReadWhole(fs::path(Dir()) / "profile.json");
  if (!text) return false;
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("id") || !j["id"].is_string() ||
      j["id"].get<std::string>().empty()) {
    PlatformLog::Log("games: profile.json is damaged; making a new local profile");
    return false;
  }
  profile_.id = j["id"].get<std::string>();
  profile_.displayName = j.value("displayName", config_.playerName);
  return true;
}

bool LocalGameServicesClient::SaveProfile() {
  nlohmann::json j = {{"id", profile_.id}, {"displayName", profile_.displayName}};
  return WriteWhole(fs::path(Dir()) / "profile.json",
                    j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
}

// A missing file is the normal first run and stays silent. In a readable file, entries of the
// wrong type are skipped one by one and the rest are kept.
void LocalGameServicesClient::LoadProgress() {
  auto text = ReadWhole(fs::path(Dir()) / "progress.json");
  if (!text) return;
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    PlatformLog::Log("games: progress.json is damaged; leaderboards and achievements start empty");
    return;
  }
  if (j.contains("leaderboards") && j["leaderboards"].is_object()) {
    for (const auto& [id, v] : j["leaderboards"].items()) {
      if (v.is_number_integer()) best_[id] = v.get<int64_t>();
    }
  }
  if (j.contains("achievements") && j["achievements"].is_array()) {
    for (const auto& v : j["achievements"]) {
      if (v.is_string()) unlocked_.insert(v.get<std::string>());
    }
  }
}

bool LocalGameServicesClient::SaveProgress() {
  nlohmann::json j = {{"leaderboards", best_}, {"achievements", unlocked_}};
  return WriteWhole(fs::path(Dir()) / "progress.json",
                    j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
}

void LocalGameServicesClient::SignIn(std::function<void(bool ok)> done) {
  calls_.Post(config_.replySeconds, [this, done] {
    // Asking again while signed in succeeds, as the platform clients do.
    bool ok = signedIn_ || (signInResult_ && networkReachable_());
    if (ok && !signedIn_) {
      if (!LoadProfile()) {
        unsigned char raw[8];
        random_.CryptoBytes(raw, sizeof raw);
        // Eight bytes make 16 hex digits plus the terminator. Each snprintf writes two digits and
        // a zero that the next one overwrites: i = 0 fills 0 to 2, i = 1 fills 2 to 4, and i = 7
        // ends at 16.
        char hex[17];
        for (int i = 0; i < 8; ++i) std::snprintf(hex + 2 * i, 3, "%02x", raw[i]);
        profile_ = {std::string("local_") + hex, config_.playerName};
        if (!SaveProfile()) {
          PlatformLog::Log("games: could not write the local profile");
          // An id that was not saved would be different at the next start, so sign-in fails
          // instead.
          ok = false;
        }
      }
    }
    // Set before the callback runs, so done already sees the new state.
    signedIn_ = ok;
    if (!ok) PlatformLog::Log("games: sign-in failed");
    if (done) done(ok);
  });
}

// Best scores and achievements stay in memory, but open saves are forgotten and must be opened
// again. Requests still queued are not cancelled; they check whatever sign-in state holds when
// they run.
void LocalGameServicesClient::SignOut() {
  signedIn_ = false;
  open_.clear();
  screen_ = GamesScreen{};
}

int64_t LocalGameServicesClient::BestScore(const std::string& leaderboardId) const {
  auto it = best_.find(leaderboardId);
  return it == best_.end() ? 0 : it->second;
}

void LocalGameServicesClient::SubmitScore(const std::string& leaderboardId, int64_t score,
                                          std::function<void(bool ok)> done) {
  calls_.Post(config_.replySeconds, [this, leaderboardId, score, done] {
    bool known = std::find(config_.leaderboardIds.begin(), config_.leaderboardIds.end(), leaderboardId) !=
                 config_.leaderboardIds.end();
    bool ok = signedIn_ && known && networkReachable_();
    if (ok) {
      auto it = best_.find(leaderboardId);
      // A score no better than the stored one succeeds without a write: with a best of 500,
      // submitting 450 calls done(true) and changes nothing, while 620 is stored and saved. The
      // first score is stored whatever its value.
      if (it == best_.end() || score > it->second) {
        best_[leaderboardId] = score;
        ok = SaveProgress();
      }
    }
    if (!ok) PlatformLog::Log("games: score for leaderboard \"" + leaderboardId + "\" not recorded");
    if (done) done(ok);
  });
}

void LocalGameServicesClient::UnlockAchievement(const std::string& achievementId,
                                                std::function<void(bool ok)> done) {
  calls_.Post(config_.replySeconds, [this, achievementId, done] {
    bool known = std::find(config_.achievementIds.begin(), config_.achievementIds.end(), achievementId) !=
                 config_.achievementIds.end();
    bool ok = signedIn_ && known && networkReachable_();
    // For an achievement already unlocked, insert gives false in second; that counts as success
    // and needs no write.
    if (ok && unlocked_.insert(achievementId).second) ok = SaveProgress();
    if (!ok) PlatformLog::Log("games: achievement \"" + achievementId + "\" not unlocked");
    if (done) done(ok);
  });
}

void LocalGameServicesClient::ShowLeaderboards() {
  if (!signedIn_) {
    PlatformLog::Log("games: leaderboards need a signed-in player");
    return;
  }
  // The rows are a snapshot in the configured order; a score recorded later shows only when the
  // screen is opened again.
  screen_ = GamesScreen{};
  screen_.kind = GamesScreen::Kind::kLeaderboards;
  for (const auto& id : config_.leaderboardIds) screen_.rows.push_back({id, BestScore(id), false});
}

void LocalGameServicesClient::ShowAchievements() {
  if (!signedIn_) {
    PlatformLog::Log("games: achievements need a signed-in player");
    return;
  }
  screen_ = GamesScreen{};
  screen_.kind = GamesScreen::Kind::kAchievements;
  for (const auto& id : config_.achievementIds) screen_.rows.push_back({id, 0, IsUnlocked(id)});
}

// The name becomes part of a file name under saves, so no slash and no leading dot may pass:
// "slot_1" is accepted, "../x" fails at its first character and "a/b" at the slash.
bool LocalGameServicesClient::IsValidSaveName(const std::string& name) {
  if (name.empty() || name.size() > 100 || name.front() == '.') return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

// The first failing test decides the status: a signed-out player with a bad name gets
// kNotSignedIn.
SavedGameStatus LocalGameServicesClient::CheckSave(const std::string& name, bool mustBeOpen) const {
  if (!signedIn_) return SavedGameStatus::kNotSignedIn;
  if (!networkReachable_()) return SavedGameStatus::kNetworkUnreachable;
  if (!IsValidSaveName(name)) return SavedGameStatus::kBadName;
  if (mustBeOpen && !open_.count(name)) return SavedGameStatus::kNotOpen;
  return SavedGameStatus::kOk;
}

// A save that does not exist yet still opens with kOk and exists false, which makes its first
// write possible. Existence is judged by the .json file alone.
void LocalGameServicesClient::OpenSavedGame(const std::string& name,
                                            std::function<void(SavedGameStatus, const SavedGameInfo&)> done) {
  calls_.Post(config_.replySeconds, [this, name, done] {
    SavedGameInfo info;
    info.name = name;
    SavedGameStatus status = CheckSave(name, false);
    if (status == SavedGameStatus::kOk) {
      fs::path meta = fs::path(Dir()) / "saves" / (name + ".json");
      std::error_code ec;
      if (fs::exists(meta, ec)) {
        auto text = ReadWhole(meta);
        auto j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        if (!text || j.is_discarded() || !j.is_object()) {
          // Damaged metadata keeps this call from adding the name to open_.
          status = SavedGameStatus::kIoError;
        } else {
          info.exists = true;
          info.description = j.value("description", "");
          info.playedTimeMs = j.value("playedTimeMs", int64_t{0});
        }
      }
      if (status == SavedGameStatus::kOk) open_.insert(name);
    }
    if (status != SavedGameStatus::kOk) {
      PlatformLog::Log("games: open of saved game \"" + name + "\" failed: " + SavedGameStatusName(status));
    }
    if (done) done(status, info);
  });
}

void LocalGameServicesClient::WriteSavedGame(const std::string& name, const std::string& bytes,
                                             const std::string& description, int64_t playedTimeMs,
                                             std::function<void(SavedGameStatus)> done) {
  // bytes and description are copied into the function, since the caller's references may be gone
  // when it runs.
  calls_.Post(config_.replySeconds, [this, name, bytes, description, playedTimeMs, done] {
    SavedGameStatus status = CheckSave(name, true);
    if (status == SavedGameStatus::kOk) {
      fs::path dir = fs::path(Dir()) / "saves";
      nlohmann::json meta = {{"description", description}, {"playedTimeMs", playedTimeMs}};
      // Data first: a crash between the two leaves metadata pointing at the older, whole data.
      if (!WriteWhole(dir / (name + ".bin"), bytes) ||
          !WriteWhole(dir / (name + ".json"),
                      meta.dump(2, ' ', false, nlohmann::json::error_handler_t::replace))) {
        // A failed data write ends the || there, so the metadata is then left alone.
        status = SavedGameStatus::kIoError;
      }
    }
    if (status != SavedGameStatus::kOk) {
      PlatformLog::Log("games: write of saved game \"" + name + "\" failed: " + SavedGameStatusName(status));
    }
    if (done) done(status);
  });
}

void LocalGameServicesClient::ReadSavedGame(const std::string& name,
                                            std::function<void(SavedGameStatus, const std::string&)> done) {
  calls_.Post(config_.replySeconds, [this, name, done] {
    SavedGameStatus status = CheckSave(name, true);
    std::string bytes;
    if (status == SavedGameStatus::kOk) {
      fs::path data = fs::path(Dir()) / "saves" / (name + ".bin");
      std::error_code ec;
      // An open save without a data file, such as a new one, reads as kOk with empty bytes.
      if (fs::exists(data, ec)) {
        auto read = ReadWhole(data);
        if (read) {
          bytes = std::move(*read);
        } else {
          status = SavedGameStatus::kIoError;
        }
      }
    }
    if (status != SavedGameStatus::kOk) {
      PlatformLog::Log("games: read of saved game \"" + name + "\" failed: " + SavedGameStatusName(status));
    }
    if (done) done(status, bytes);
  });
}

}  // namespace sv
