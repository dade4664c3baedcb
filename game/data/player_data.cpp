/*
 * Keeps the player's record: settings, coins, scores, stage, shop and puzzle progress, the saved
 * board and the cloud copy. Scalars go to the settings store on each call, while the progress
 * lists live in memory and their setters write them back whole. DataStart has to run first, since
 * a list not yet loaded is empty, answers defaults and ignores writes. GameStartCall or
 * NextStagePlay then prepares a round and SaveGameData books a cleared stage. SaveGameDataChange
 * builds the cloud text, GetGameDataChange takes one in, and GetCloudDataLocal replaces local
 * progress with it.
 */
#include "game/data/player_data.h"

#include <algorithm>
#include <numeric>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/settings_store.h"
#include "game/data/data_host.h"
#include "game/data/game_analytics.h"
#include "game/data/game_clock.h"
#include "game/data/game_random.h"
#include "game/data/play_services.h"

namespace sv {
namespace {

// Store keys of the progress lists. If one is changed, initUserLocalData finds nothing under the
// new name and starts that list afresh.
constexpr const char* kStageStar = "StageStar";
constexpr const char* kStageScore = "StageScore";
constexpr const char* kStageClear = "StageClear";
constexpr const char* kChapterState = "stageChapterState";
constexpr const char* kPuzzleState = "PuzzleStateList";
constexpr const char* kMonsterList = "monsterList";
constexpr const char* kMonsterPreview = "shopMonsterPreViewList";
constexpr const char* kBallList = "ballList";
constexpr const char* kBallPreview = "ballPreViewList";
constexpr const char* kInstanceItems = "InstanceItemList";

// The sign is tested before the cast, because -1 turned into size_t would be a huge number.
bool InRange(const std::vector<int>& l, int i) {
  return i >= 0 && static_cast<size_t>(i) < l.size();
}
int At(const std::vector<int>& l, int i, int def) {
  return InRange(l, i) ? l[i] : def;
}

// A list from elsewhere (the cloud) brought to the standard size: missing entries take `fill`, extra
// ones are dropped.
std::vector<int> Fit(std::vector<int> l, size_t size, int fill) {
  // For a size of 8, a list of 5 gains three entries of fill and a list of 10 loses its last two.
  l.resize(size, fill);
  return l;
}

// Key("BlockPos", 3) is "BlockPos3".
std::string Key(std::string_view prefix, int n) {
  return std::string(prefix) + std::to_string(n);
}

// The reward of puzzle p: a monster (true) or a ball, and its index.
struct PuzzleReward {
  bool monster;
  int index;
};
// The position is the puzzle number: puzzle 0 gives monster 1 and puzzle 1 gives ball 23. If
// maxPuzzleNum grows without new rows here, the missing ones are zero-filled and stand for ball 0.
constexpr PuzzleReward kPuzzleRewards[PlayerData::maxPuzzleNum] = {
    {true, 1},  {false, 23}, {false, 10}, {true, 2}, {true, 3},
    {false, 2}, {false, 1},  {true, 4},   {true, 5}, {true, 6},
};

}  // namespace

// ===================================================================== helpers

DateTime PlayerData::Now() const {
  // The clock is required: unlike the host, the games service and the resources, it is used
  // without a null test.
  return deps_.clock->Now();
}
std::string PlayerData::NowText() const {
  return Now().ToText();
}
bool PlayerData::IsNetworkReachable() const {
  return deps_.host && deps_.host->IsNetworkReachable();
}
bool PlayerData::IsDevelopmentRun() const {
  return deps_.host && deps_.host->IsDevelopmentRun();
}

// The first read stores 1, which makes stage and reward levels start at 1 and is why the getters
// built on this are not const. A stored 0 is returned as it is.
int PlayerData::GetIntOrWriteOne(std::string_view key) {
  if (!store().HasKey(key)) {
    store().SetInt(key, 1);
    return 1;
  }
  return store().GetInt(key, 1);
}

void PlayerData::WriteList(std::string_view key, const std::vector<int>& list) {
  store().SetIntArray(key, list);
}

// ===================================================================== scalar properties

GameMode PlayerData::CurGameMode() const {
  return static_cast<GameMode>(store().GetInt("GameMode", 0));
}
void PlayerData::SetCurGameMode(GameMode m) {
  store().SetInt("GameMode", ToInt(m));
}
int PlayerData::CurGameStage() {
  return GetIntOrWriteOne("CurGameStage");
}
void PlayerData::SetCurGameStage(int v) {
  store().SetInt("CurGameStage", v);
}
int PlayerData::CurrentScore() const {
  return store().GetInt("CScore", 0);
}
void PlayerData::SetCurrentScore(int v) {
  store().SetInt("CScore", v);
}
std::string PlayerData::FirstLoginTime() const {
  return store().GetString("FirstLoginTime");
}
void PlayerData::SetFirstLoginTime(std::string_view v) {
  store().SetString("FirstLoginTime", v);
}
bool PlayerData::AutoSave() const {
  return store().GetBool("AutoSave");
}
void PlayerData::SetAutoSave(bool v) {
  store().SetBool("AutoSave", v);
}
bool PlayerData::ShootingTuto() const {
  return store().GetBool("ShootingTuto");
}
void PlayerData::SetShootingTuto(bool v) {
  store().SetBool("ShootingTuto", v);
}
bool PlayerData::BossTuto() const {
  return store().GetBool("BossTuto");
}
void PlayerData::SetBossTuto(bool v) {
  store().SetBool("BossTuto", v);
}
bool PlayerData::ZindleAimUse() const {
  return store().GetBool("ZindleAimUse");
}
void PlayerData::SetZindleAimUse(bool v) {
  store().SetBool("ZindleAimUse", v);
}
bool PlayerData::ZindleAimPreUse() const {
  return store().GetBool("ZindleAimPreUse");
}
void PlayerData::SetZindleAimPreUse(bool v) {
  store().SetBool("ZindleAimPreUse", v);
}
bool PlayerData::NoAdsUse() const {
  return store().GetBool("NoAdsUse");
}
void PlayerData::SetNoAdsUse(bool v) {
  store().SetBool("NoAdsUse", v);
}
bool PlayerData::LobbyTutorial() const {
  return store().GetBool("LobbyTutorial");
}
void PlayerData::SetLobbyTutorial(bool v) {
  store().SetBool("LobbyTutorial", v);
}
int PlayerData::LobbyTutoStep() const {
  return store().GetInt("LobbyTipStep");
}
void PlayerData::SetLobbyTutoStep(int v) {
  store().SetInt("LobbyTipStep", v);
}
bool PlayerData::LobbyTipView() const {
  return store().GetBool("LobbyTipView");
}
void PlayerData::SetLobbyTipView(bool v) {
  store().SetBool("LobbyTipView", v);
}
int PlayerData::StartBall() const {
  return store().GetInt("StartBalls");
}
void PlayerData::SetStartBall(int v) {
  store().SetInt("StartBalls", v);
}
int PlayerData::FirePower() const {
  return store().GetInt("FirePowers");
}
void PlayerData::SetFirePower(int v) {
  store().SetInt("FirePowers", v);
}
int PlayerData::BallSprite() const {
  return store().GetInt("BallSprite");
}
void PlayerData::SetBallSprite(int v) {
  store().SetInt("BallSprite", v);
}
int PlayerData::PreBallSprite() const {
  return store().GetInt("PreBallSprite");
}
void PlayerData::SetPreBallSprite(int v) {
  store().SetInt("PreBallSprite", v);
}
int PlayerData::SelectMoster() const {
  return store().GetInt("SelectMoster");
}
void PlayerData::SetSelectMoster(int v) {
  store().SetInt("SelectMoster", v);
}
int PlayerData::PreSelectMoster() const {
  return store().GetInt("PreSelectMoster");
}
void PlayerData::SetPreSelectMoster(int v) {
  store().SetInt("PreSelectMoster", v);
}
int PlayerData::PlaneSprite() const {
  return store().GetInt("PlaneSprite");
}
void PlayerData::SetPlaneSprite(int v) {
  store().SetInt("PlaneSprite", v);
}
int PlayerData::IngameRewardLevel() {
  return GetIntOrWriteOne("IngameRewardLevel");
}
void PlayerData::SetIngameRewardLevel(int v) {
  store().SetInt("IngameRewardLevel", v);
}
int PlayerData::LobbyRewardLevel() {
  return GetIntOrWriteOne("LobbyRewardLevel");
}
void PlayerData::SetLobbyRewardLevel(int v) {
  store().SetInt("LobbyRewardLevel", v);
}
int PlayerData::TotalStarCount() const {
  return store().GetInt("TotalStarCount");
}
void PlayerData::SetTotalStarCount(int v) {
  store().SetInt("TotalStarCount", v);
}
std::string PlayerData::LobbyRewardTime() const {
  return store().GetString("LobbyRewardTime");
}
void PlayerData::SetLobbyRewardTime(std::string_view v) {
  store().SetString("LobbyRewardTime", v);
}
std::string PlayerData::LobbyGetCoinAds() const {
  return store().GetString("LobbyGetCoinAds");
}
void PlayerData::SetLobbyGetCoinAds(std::string_view v) {
  store().SetString("LobbyGetCoinAds", v);
}
std::string PlayerData::DailyRewardTime() const {
  return store().GetString("DailyRewardTime");
}
void PlayerData::SetDailyRewardTime(std::string_view v) {
  store().SetString("DailyRewardTime", v);
}
int PlayerData::DailyRewardCount() const {
  return store().GetInt("DailyRewardCount");
}
void PlayerData::SetDailyRewardCount(int v) {
  store().SetInt("DailyRewardCount", v);
}
bool PlayerData::DailyRewardAD() const {
  return store().GetBool("DailyRewardAD");
}
void PlayerData::SetDailyRewardAD(bool v) {
  store().SetBool("DailyRewardAD", v);
}
bool PlayerData::longtimeUserReward() const {
  return store().GetBool("longtimeUserReward");
}
void PlayerData::SetLongtimeUserReward(bool v) {
  store().SetBool("longtimeUserReward", v);
}

// ===================================================================== coins, scores, states

void PlayerData::SetCoin(int delta) {
  // Takes a change, not a new balance: with 120 coins, SetCoin(-50) leaves 70. Nothing stops it at
  // zero, so a caller that spends has to check the balance first. Code that needs an absolute
  // amount writes the "Money" key itself.
  store().SetInt("Money", GetCoin() + delta);
}
int PlayerData::GetCoin() const {
  return store().GetInt("Money");
}

namespace {
// STAGE and STAGEBOSS share one best score. The nullptr for an unknown mode tells both callers to
// leave the store alone.
const char* BestScoreKey(int mode) {
  switch (mode) {
    case 0:
    case 1:
      return "Score";
    case 2:
      return "Ball100Score";
    case 3:
      return "ClassicScore";
    case 4:
      return "ShootingScore";
    default:
      return nullptr;
  }
}
}  // namespace

// A mode of -1 asks for the current mode. A result of -1 means the mode has no score key, which is
// different from 0, no score stored yet.
int PlayerData::GetBestScore(int mode) const {
  if (mode == -1) mode = ToInt(CurGameMode());
  const char* key = BestScoreKey(mode);
  return key ? store().GetInt(key) : -1;
}

// Writes the current score without comparing it with the stored best, so it is meant for a caller
// that has already found a new best. The store is written before the games service is looked at,
// so the score is kept without one.
void PlayerData::SetBestScore() {
  const GameMode mode = CurGameMode();
  const char* key = BestScoreKey(ToInt(mode));
  if (!key) return;
  const int best = CurrentScore();
  store().SetInt(key, best);
  IPlayServices* games = deps_.games;
  if (!games) return;
  // A classic score of 4999 goes to board 0 only; 5000 also asks for achievement 0. The request
  // may be repeated with each new best, since setAchievements does nothing once the flag for that
  // index is set.
  if (mode == GameMode::CLASSIC) {
    games->setScoreLeaderBoard(0, best);
    if (best >= 5000) games->setAchievements(0);
  } else if (mode == GameMode::SHOOTING) {
    games->setScoreLeaderBoard(3, best);
  } else if (mode == GameMode::BALL100) {
    if (best >= 10000) games->setAchievements(1);
  }
}

// Adds by default: 300 stored and data 200 give 500. With reset the stored score becomes 200.
void PlayerData::SetIngameRewardScore(int data, bool reset) {
  store().SetInt("IngameRewardScore", reset ? data : GetIngameRewardScore() + data);
}
int PlayerData::GetIngameRewardScore() const {
  return store().GetInt("IngameRewardScore");
}

IngameRewardState PlayerData::GetIngameRewardState(int id) const {
  return static_cast<IngameRewardState>(store().GetInt(Key("IngameRewardState", id)));
}
void PlayerData::SetIngameRewardState(int id, IngameRewardState state) {
  store().SetInt(Key("IngameRewardState", id), ToInt(state));
}

// Reads the flag that GameServicesBridge::setAchievements sets when the client has answered, so it
// is still false while a report is on its way.
bool PlayerData::GetAchievement(int i) const {
  return store().GetBool(Key("Achievement_", i));
}
void PlayerData::SetAchievement(int i) {
  store().SetBool(Key("Achievement_", i), true);
}

std::string PlayerData::GetBall(int index) const {
  return ballSpriteOf ? ballSpriteOf(index) : std::string();
}

// ===================================================================== lists

std::vector<int> PlayerData::initUserLocalData(std::string_view pKey, int stanCount, int firstData,
                                               int otherData, int initDataType) {
  std::vector<int> list;
  // A negative count becomes 0 first, since the cast would turn it into an enormous size.
  const size_t standard = static_cast<size_t>(std::max(stanCount, 0));
  if (store().HasKey(pKey)) {
    list = store().GetIntArray(pKey);
    if (list.size() >= standard) return list;  // a longer list stays longer, unwritten
    // A shorter stored list keeps its values and grows with zeros, whatever otherData is: five
    // entries for a standard of eight gain three zeros.
    list.resize(standard, 0);
  } else {
    // Type 0 gives firstData to the first entry, type 1 to the first two, type 2 to all of them.
    // For a count of 4, firstData 1 and otherData 0, type 0 builds 1, 0, 0, 0 and type 1 builds 1,
    // 1, 0, 0. An unknown type leaves the list empty, and it is stored that way.
    switch (initDataType) {
      case 0:
        list.assign(standard, otherData);
        if (!list.empty()) list[0] = firstData;
        break;
      case 1:
        list.assign(standard, otherData);
        for (size_t i = 0; i < 2 && i < list.size(); ++i) list[i] = firstData;
        break;
      case 2:
        list.assign(standard, firstData);
        break;
      default:
        break;
    }
  }
  WriteList(pKey, list);
  return list;
}

// Stars only rise: a replay that earns 1 leaves a stored 3 in place and writes nothing.
void PlayerData::SetStageStarList(int i, int stars) {
  if (!InRange(stageStarList, i) || stars <= stageStarList[i]) return;
  stageStarList[i] = stars;
  WriteList(kStageStar, stageStarList);
}
int PlayerData::GetStageStarList(int i) const {
  return At(stageStarList, i, 0);
}

// Takes the newest score even when it is lower, unlike the star and clear lists.
void PlayerData::SetStageScoreList(int i, int score) {
  if (!InRange(stageScoreList, i)) return;
  stageScoreList[i] = score;
  WriteList(kStageScore, stageScoreList);
}
int PlayerData::GetStageScoreList(int i) const {
  return At(stageScoreList, i, 0);
}

// Progress is 0 for closed, 1 for open and 2 for cleared, and it only rises. SaveStageInfo can
// therefore open the next stage with 1 without undoing a stage already cleared.
void PlayerData::SetStageClearList(int i, int state) {
  if (!InRange(stageLockList, i) || state <= stageLockList[i]) return;
  stageLockList[i] = state;
  WriteList(kStageClear, stageLockList);
}
bool PlayerData::GetStageClearList(int i) const {
  return At(stageLockList, i, 0) > 0;
}
int PlayerData::GetStageProgress(int i) const {
  return At(stageLockList, i, 0);
}

void PlayerData::SetChapterStateList(int i, StageStarState state) {
  if (!InRange(stageChapterStateList, i)) return;
  stageChapterStateList[i] = ToInt(state);
  WriteList(kChapterState, stageChapterStateList);
}
// An index outside the list answers none. Code that looks at the chapter after the last one then
// tries to open it, and SetChapterStateList ignores that index.
StageStarState PlayerData::GetChapterStateList(int i) const {
  return static_cast<StageStarState>(At(stageChapterStateList, i, -1));
}

void PlayerData::SetMonsterList(int i, ShopState state) {
  if (!InRange(monsterList, i)) return;
  monsterList[i] = ToInt(state);
  WriteList(kMonsterList, monsterList);
}
// An index outside the list reads as Buy, that is, not owned.
ShopState PlayerData::GetMonsterList(int i) const {
  return static_cast<ShopState>(At(monsterList, i, 0));
}

void PlayerData::SetMonsterPreviewList(int i, int v) {
  if (!InRange(monsterPreViewList, i)) return;
  monsterPreViewList[i] = v;
  WriteList(kMonsterPreview, monsterPreViewList);
}
int PlayerData::GetMonsterPreviewList(int i) const {
  return At(monsterPreViewList, i, 0);
}

// Ends one trial: only the first PreUse entry goes back to Buy, and PreSelectMoster keeps its
// value. ResetPreviewMonster clears all trials and the selection.
void PlayerData::ClearPreviewMonsterList() {
  auto it = std::find(monsterList.begin(), monsterList.end(), ToInt(ShopState::PreUse));
  if (it == monsterList.end()) return;
  *it = ToInt(ShopState::Buy);
  WriteList(kMonsterList, monsterList);
}

void PlayerData::SetBallList(int i, ShopState state) {
  if (!InRange(ballList, i)) return;
  ballList[i] = ToInt(state);
  WriteList(kBallList, ballList);
}
ShopState PlayerData::GetBallList(int i) const {
  return static_cast<ShopState>(At(ballList, i, 0));
}

void PlayerData::SetBallPreViewList(int i, int v) {
  if (!InRange(ballPreViewList, i)) return;
  ballPreViewList[i] = v;
  WriteList(kBallPreview, ballPreViewList);
}
int PlayerData::GetBallPreViewList(int i) const {
  return At(ballPreViewList, i, 0);
}

// The ball version has the same limits: it stops at the first trial and leaves PreBallSprite
// alone.
void PlayerData::ClearPreviewBallList() {
  auto it = std::find(ballList.begin(), ballList.end(), ToInt(ShopState::PreUse));
  if (it == ballList.end()) return;
  *it = ToInt(ShopState::Buy);
  WriteList(kBallList, ballList);
}

// Adds to the stock, so using an item passes -1. The count is not held at zero; the caller checks
// the stock first.
void PlayerData::SetInstanceItemList(InstanceItem item, int delta) {
  const int i = ToInt(item);
  if (!InRange(instanceItemList, i)) return;
  instanceItemList[i] += delta;
  WriteList(kInstanceItems, instanceItemList);
}
int PlayerData::GetInstanceItemList(InstanceItem item) const {
  return At(instanceItemList, ToInt(item), 0);
}

// An entry holds -1 while the puzzle is closed, 0 to 9 for its finished chapters, 10 when the
// reward is ready and 11 once it is taken. Any value is stored as given, so callers keep to that
// range.
void PlayerData::SetPuzzleStateList(int i, int v) {
  if (!InRange(PuzzleStateList, i)) return;
  PuzzleStateList[i] = v;
  WriteList(kPuzzleState, PuzzleStateList);
}
int PlayerData::GetPuzzleStateList(int i) const {
  return At(PuzzleStateList, i, -1);
}

// ===================================================================== snapshot

void PlayerData::SetSaveFile(bool v) {
  store().SetBool("SaveFile", v);
}
bool PlayerData::GetSaveFile() const {
  return store().GetBool("SaveFile");
}
void PlayerData::SetOnemore(bool v) {
  store().SetBool("SetOneMore", v);
}
bool PlayerData::GetOneMoreBool() const {
  return store().GetBool("SetOneMore");
}
void PlayerData::SetSaveOnemoreCnt(int v) {
  store().SetInt("OneMoreCnt", v);
}
int PlayerData::GetSaveOnemoreCnt() const {
  return store().GetInt("OneMoreCnt");
}
void PlayerData::SetSaveBrickPosCnt(int v) {
  store().SetInt("PosCnt", v);
}
int PlayerData::GetSaveBrickPosCnt() const {
  return store().GetInt("PosCnt");
}
void PlayerData::SetSaveBrickBool(bool v) {
  store().SetBool("PosBool", v);
}
bool PlayerData::GetSaveBrickBool() const {
  return store().GetBool("PosBool");
}
void PlayerData::SetSaveBrickCount(int v) {
  store().SetInt("SaveBrickCnt", v);
}
int PlayerData::GetSaveBrickCount() const {
  return store().GetInt("SaveBrickCnt");
}
// The board is stored row by row, each row under its own key: row 4 uses "BlockPos4", "blocks4",
// "Items4" and "Specials4". Rows of an earlier, taller board stay until they are overwritten or
// the store is wiped, so a reader has to know how many rows are current.
void PlayerData::SetBrickPos(int row, Vec2 pos) {
  store().SetVector2(Key("BlockPos", row), pos);
}
Vec2 PlayerData::GetBrickPos(int row) const {
  return store().GetVector2(Key("BlockPos", row));
}
void PlayerData::SetSaveBlock(const std::vector<int>& list, int row) {
  WriteList(Key("blocks", row), list);
}
std::vector<int> PlayerData::GetSaveBlock(int row) const {
  return store().GetIntArray(Key("blocks", row));
}
void PlayerData::SetSaveItems(const std::vector<int>& list, int row) {
  WriteList(Key("Items", row), list);
}
std::vector<int> PlayerData::GetSaveItems(int row) const {
  return store().GetIntArray(Key("Items", row));
}
void PlayerData::SetSaveSpecial(const std::vector<int>& list, int row) {
  WriteList(Key("Specials", row), list);
}
std::vector<int> PlayerData::GetSaveSpecial(int row) const {
  return store().GetIntArray(Key("Specials", row));
}

// ===================================================================== start-up

void PlayerData::DataStart() {
  // The flag is only read here. InitGameData reads it again to hand out the starting items and
  // then sets it, so setting it at this point would lose those items.
  if (!store().GetBool("firstLogin")) {
    // The wipe comes before the starting values, which it would otherwise erase. It also leaves
    // the balance at 0, and that is why SetCoin, which adds, gives exactly FirstLoginCoin.
    store().DeleteAll();
    SetStartBall(1);
    SetFirePower(1);
    SetCoin(FirstLoginCoin);
  }
  const DateTime now = Now();
  const std::string first = FirstLoginTime();
  if (first.empty()) {
    SetFirstLoginTime(now.ToText());
  } else {
    const std::optional<DateTime> last = DateTime::Parse(first);
    if (!last) {
      // Unreadable: start the day afresh without ending today's trials on a guess.
      SV_LOG_WARN("FirstLoginTime \"%s\" is not a date-time; restarting it", first.c_str());
      SetFirstLoginTime(now.ToText());
    } else if (last->day != now.day) {  // only the day of month counts
      SetFirstLoginTime(now.ToText());
      // The day's trials end here. The preview keys have to go before InitGameData runs below, so
      // that it builds fresh preview lists and does not load yesterday's.
      store().DeleteKey(kMonsterPreview);
      store().DeleteKey(kBallPreview);
      SetPreSelectMoster(0);
      SetPreBallSprite(0);
    }
  }
  InitGameData();
  initFireBaseMsg();
  SetBrickColorData();
}

// The item list is loaded before the starting items are added, because SetInstanceItemList ignores
// an index outside the list and an unloaded list is empty. RepairCompletedPuzzles comes after
// InitStageList because it compares the puzzle list with the chapter list.
void PlayerData::InitGameData() {
  LoadIngameRewardData();
  InitStageList(isTestMode);
  InitShopList();
  instanceItemList = initUserLocalData(kInstanceItems, maxInstanceItem, 0, 0, 0);
  if (!store().GetBool("firstLogin")) {
    store().SetBool("firstLogin", true);
    SetInstanceItemList(InstanceItem::AllBlockDamage, 3);
    SetInstanceItemList(InstanceItem::DoubleBall, 3);
    SetInstanceItemList(InstanceItem::Undo, 3);
  }
  RepairCompletedPuzzles();
}

void PlayerData::LoadIngameRewardData() {
  // Cleared before anything can fail, so a missing table leaves no levels at all, and TargetValue
  // then answers 0 for a target that is still open.
  IngameRewardList.clear();
  if (!deps_.resources) return;
  if (auto text = deps_.resources->LoadText(IngameData)) {
    IngameRewardList = ParseIngameRewardData(*text, IngameData);
  } else {
    LogOnce(LogLevel::kWarn, "reward:" + IngameData, "reward table %s is missing", IngameData.c_str());
  }
  if (IngameRewardList.size() < static_cast<size_t>(maxIngameRewardLevel)) {
    SV_LOG_WARN("%s has %zu levels of %d; the missing levels cannot be reached", IngameData.c_str(),
                IngameRewardList.size(), maxIngameRewardLevel);
  }
}

// Stage lists start at 0 throughout. Chapters and puzzles start with entry 0 at 0 and the rest at
// -1, so the first of each is open and the others are closed.
void PlayerData::InitStageList(bool testForm) {
  stageStarList = initUserLocalData(kStageStar, maxStageNum, 0, 0, 0);
  stageScoreList = initUserLocalData(kStageScore, maxStageNum, 0, 0, 0);
  stageLockList = initUserLocalData(kStageClear, maxStageNum, 0, 0, 0);
  stageChapterStateList = initUserLocalData(kChapterState, maxChapterNum, 0, -1, 0);
  PuzzleStateList = initUserLocalData(kPuzzleState, maxPuzzleNum, 0, -1, 0);
  if (testForm) {
    // Every stage playable and every chapter open, for trying content out of order.
    for (int& p : stageLockList) p = std::max(p, 1);
    for (int& c : stageChapterStateList) c = std::max(c, 0);
    // The opened stages and chapters go into the store, so they stay open in later runs without
    // test mode until the store is wiped. The max above keeps a cleared stage at 2.
    WriteList(kStageClear, stageLockList);
    WriteList(kChapterState, stageChapterStateList);
  }
}

// initUserLocalData returns a stored list that is longer than the standard size unchanged. Such a
// list is dropped here together with its preview list and rebuilt as 1, 0, 0 and so on, which
// gives up the ownership it held and leaves monster 0 owned.
void PlayerData::LoadMonsterPair() {
  monsterList = initUserLocalData(kMonsterList, maxShopMonster, 1, 0, 0);
  if (monsterList.size() > static_cast<size_t>(maxShopMonster)) {
    store().DeleteKey(kMonsterList);
    store().DeleteKey(kMonsterPreview);
    monsterList = initUserLocalData(kMonsterList, maxShopMonster, 1, 0, 0);
  }
  monsterPreViewList = initUserLocalData(kMonsterPreview, maxShopMonster, 1, 0, 0);
}

// Balls follow the same rule. Both keys are deleted together, so the list and its preview are
// built again at the same length.
void PlayerData::LoadBallPair() {
  ballList = initUserLocalData(kBallList, maxShopBall, 1, 0, 0);
  if (ballList.size() > static_cast<size_t>(maxShopBall)) {
    store().DeleteKey(kBallList);
    store().DeleteKey(kBallPreview);
    ballList = initUserLocalData(kBallList, maxShopBall, 1, 0, 0);
  }
  ballPreViewList = initUserLocalData(kBallPreview, maxShopBall, 1, 0, 0);
}

void PlayerData::InitShopList() {
  LoadMonsterPair();
  LoadBallPair();
}

// A message number is a position in this list, so the order of the table matters: number 0 sends
// its first line.
void PlayerData::initFireBaseMsg() {
  if (!deps_.resources) return;
  if (auto text = deps_.resources->LoadText(fireMsg)) {
    std::vector<std::string> lines = ParseFireBaseMsgList(*text, fireMsg);
    FireBaseMsgList.insert(FireBaseMsgList.end(), lines.begin(), lines.end());
  } else {
    LogOnce(LogLevel::kWarn, "msg:" + fireMsg, "analytics message table %s is missing", fireMsg.c_str());
  }
}

// A missing table leaves the colours loaded earlier in place.
void PlayerData::SetBrickColorData() {
  if (!deps_.resources) return;
  if (auto text = deps_.resources->LoadText(colorPath)) {
    blockColorLists = ParseBlockColorData(*text, colorPath);
  } else {
    LogOnce(LogLevel::kWarn, "color:" + colorPath, "brick colour table %s is missing", colorPath.c_str());
  }
}

// Starts stage progress over, adds LongTimeUserCoin, turns an old "ShopBallList" into monster
// ownership and goes to the lobby. InitGameData has to follow the deletions, so that the lists are
// built anew, and precede the conversion, because SetMonsterList ignores indexes outside a loaded
// list.
void PlayerData::GameResetReward() {
  for (const char* key : {"FirstLoginTime", kStageStar, kStageScore, kStageClear, kChapterState,
                          "ShopBallPreViewList", "BallSprite", "PreBallSprite"}) {
    store().DeleteKey(key);
  }
  // The cloud balance is taken only when the local one is exactly 0, and the bonus on the next
  // line is added to it: cloud 300 and local 0 end at 300 plus LongTimeUserCoin.
  if (myCloudData && myCloudData->coin > 0 && GetCoin() == 0) store().SetInt("Money", myCloudData->coin);
  SetCoin(LongTimeUserCoin);
  SetCurGameStage(1);
  SetFirstLoginTime(NowText());
  InitGameData();
  if (store().HasKey("ShopBallList")) {
    std::vector<int> old = store().GetIntArray("ShopBallList");
    for (int& v : old) {
      // A selected entry becomes merely owned, so the conversion below does not mark a second
      // monster as in use.
      if (v == 2) v = 1;
    }
    // Entry i of the old list stands for kOldOrder[i]: a 1 in entry 0 makes hipBlue (6) owned, a 1
    // in entry 1 hipPink (10). Entries after the sixth are ignored.
    static constexpr Monster kOldOrder[6] = {Monster::hipBlue,  Monster::hipPink, Monster::hipChoco,
                                             Monster::hipLemon, Monster::hipEgg,  Monster::hipOrange};
    for (size_t i = 0; i < 6 && i < old.size(); ++i) {
      if (old[i] > 0) SetMonsterList(ToInt(kOldOrder[i]), static_cast<ShopState>(old[i]));
    }
    // Removed after the conversion, so another reset does not apply the old ownership a second
    // time.
    store().DeleteKey("ShopBallList");
  }
  store().DeleteKey("StartTutorial");
  FireBaseMsgList.clear();  // reloading appends; start from the table again
  initFireBaseMsg();
  SetBrickColorData();
  SceneLoad(SceneType::Lobby);
  SetFirebaseAnalyticsStageClearLog(FirebaseType::new_user, 0);
  if (!store().GetBool("GoogleLogin_")) SetLongtimeUserReward(true);
}

// The flag is set in any case; the save needs a cloud record already taken in during this run.
void PlayerData::LongTimeUserCheckAndGameSave() {
  SetLongtimeUserReward(true);
  if (!IsDevelopmentRun() && myCloudData) CallGameDataSave();
}

// Test mode wipes the store whatever resetStages says; otherwise only resetStages does.
// InitStageList has to come last because it rebuilds the in-memory lists from the store, which the
// wipe has emptied.
void PlayerData::CheckTestModeStart(bool testMode, bool resetStages) {
  isTestMode = testMode;
  auto wipe = [&] {
    store().DeleteAll();
    SetStartBall(1);
    SetFirePower(1);
    SetCurGameStage(1);
    SetCoin(FirstLoginCoin);
    store().SetBool("BGMState_", true);
    if (testMode) SetLobbyTutorial(true);
  };
  if (testMode) {
    const int inMemory = std::accumulate(stageStarList.begin(), stageStarList.end(), 0);
    wipe();
    // The wipe has already cleared the stored total, so TotalStarCount() is 0 here and the sum
    // taken from memory becomes the new total: 42 stars in the lists give 42.
    SetTotalStarCount(TotalStarCount() + inMemory);
  } else if (resetStages) {
    wipe();
  }
  InitStageList(testMode);
}

// ===================================================================== scenes

void PlayerData::SceneLoad(SceneType scene) {
  if (deps_.host) deps_.host->LoadScene(scene);
}

SceneType PlayerData::GetSceneType() const {
  return deps_.host ? deps_.host->ActiveScene() : SceneType::Preload;
}

// Prepares a round from nothing. The mode is stored first because the map choice, the ball count
// and the star scores read it back. The map comes before the ball count and star scores, which are
// copied from it. The scene is loaded after all of this, so the board finds its data ready.
void PlayerData::GameStartCall(int mode) {
  maxStageBall = 0;
  SetCurGameMode(static_cast<GameMode>(mode));
  BossHPCount = 0;
  curBossType = StageBossType::normal;
  curBossSpeed = 0.f;
  isGameClear = false;
  const GameMode m = CurGameMode();
  if (m == GameMode::STAGE || m == GameMode::BALL100) SetCurSelectMap();
  SetStageBallCount();
  if (m == GameMode::STAGE) {
    SetStageStarScore();
    if (IsBossMap()) BossHPCount = curMapDataList.BossHPCount;
  }
  SetCurrentScore(0);
  // The score was just set to 0, so this adds nothing to the collected score. It settles the
  // targets left by the previous round, such as moving to the next level when both rewards were
  // taken.
  CheckIngameReward();
  SceneLoad(SceneType::Ingame);
  if (deps_.host) deps_.host->RequestInterstitial();
}

// Plays the stage that CurGameStage names and does not advance it; that is the work of
// SaveGameData and SaveStageInfo. The mode also stays as it was. The time scale returns to 1
// first, so the new round does not inherit a paused or altered speed.
void PlayerData::NextStagePlay() {
  if (deps_.host) deps_.host->SetTimeScale(1.0);
  SetCurSelectMap();
  if (CurGameMode() == GameMode::STAGE) {
    SetStageStarScore();
    if (IsBossMap()) BossHPCount = curMapDataList.BossHPCount;
  }
  SetStageBallCount();
  SetCurrentScore(0);
  CheckIngameReward();
  SceneLoad(SceneType::Ingame);
}

void PlayerData::CallLobby() {
  SceneLoad(SceneType::Lobby);
  if (!IsDevelopmentRun()) SetFirebaseAnalyticsStageClearLog(FirebaseType::new_user, 0);
}

// ===================================================================== stage catalogue

void PlayerData::SetCurSelectMap() {
  // Emptied first, so a missing or unreadable file gives a map without cells and not the previous
  // stage's bricks.
  curMapDataList = MapDataList{};
  std::string path = Path;
  if (CurGameMode() == GameMode::BALL100) {
    // The upper bound is exclusive: if Ball100MaxIdx were 11, the draw would give 1 to 10. Without
    // a generator it is map 1.
    const int k = deps_.random ? deps_.random->Range(1, Ball100MaxIdx) : 1;
    path += "Ball/" + std::to_string(k);
  } else {
    if (CurGameStage() <= 0) SetCurGameStage(1);
    path += "Stage/" + std::to_string(CurGameStage());
  }
  if (!deps_.resources) return;
  std::optional<std::string> text = deps_.resources->LoadText(path);
  if (!text) {
    LogOnce(LogLevel::kWarn, "map:" + path, "stage map %s is missing; playing an empty map", path.c_str());
    return;
  }
  // The raw text is kept even when parsing fails and the map stays empty.
  mapText = *text;
  if (std::optional<MapDataList> map = ParseMapDataList(*text, path)) curMapDataList = std::move(*map);
}

// STAGE takes its count from the loaded map, so SetCurSelectMap has to run before this. Classic
// and boss mode leave maxStageBall as it was, which is 0 after GameStartCall.
void PlayerData::SetStageBallCount() {
  switch (CurGameMode()) {
    case GameMode::SHOOTING:
      maxStageBall = 10;
      break;
    case GameMode::BALL100:
      maxStageBall = 100;
      break;
    case GameMode::STAGE:
      if (CurGameStage() == 0) SetCurGameStage(1);
      maxStageBall = curMapDataList.BallCount;
      break;
    default:
      break;
  }
}

void PlayerData::SetStageStarScore() {
  curStageStarScoreList.assign(curMapDataList.StartArr.begin(), curMapDataList.StartArr.end());
}

// Picks a cell by line and position. The hundred-ball mode ignores isAdd and reads the starting
// lines; modes other than it and STAGE answer a Blank cell, as does any position outside the list.
BlockShow PlayerData::GetBlockShowData(int lineIndex, int brickIndex, bool isAdd) const {
  const std::vector<BlockShow>* list = nullptr;
  const GameMode mode = CurGameMode();
  if (mode == GameMode::BALL100) {
    list = &curMapDataList.myBlockDatas;
  } else if (mode == GameMode::STAGE) {
    list = isAdd ? &curMapDataList.AddBlockDatas : &curMapDataList.myBlockDatas;
  }
  if (!list) return {};
  const int64_t idx = static_cast<int64_t>(lineIndex) * curMapDataList.curRow + brickIndex;
  if (idx < 0 || idx >= static_cast<int64_t>(list->size())) return {};
  return (*list)[static_cast<size_t>(idx)];
}

int PlayerData::GetCurStageAddLineCount() const {
  const int n = static_cast<int>(curMapDataList.AddBlockDatas.size());
  // An empty map has 0 cells per line, and dividing by it would crash. Otherwise only full lines
  // count: 47 cells at 15 per line are 3 lines.
  if (curMapDataList.curRow == 0) return 0;
  if (curMapDataList.curRow == -1) return -n;
  return n / curMapDataList.curRow;
}

// Shooting is reported as CLASSIC. The other modes answer what the loaded map says in MyGM, not
// the player's chosen mode.
GameMode PlayerData::GetCurStageMode() const {
  const GameMode mode = CurGameMode();
  if (mode == GameMode::CLASSIC || mode == GameMode::SHOOTING) return GameMode::CLASSIC;
  return static_cast<GameMode>(curMapDataList.MyGM);
}

// The share may pass 1: a score of 1200 against 1000 is 1.2. GetStageStarCount does the capping.
float PlayerData::GetStageStarValue() const {
  const int full = At(curStageStarScoreList, 2, 0);
  const int score = CurrentScore();
  // A map without a full-score threshold rates any score as full.
  if (full <= 0) return score > 0 ? 1.f : 0.f;
  return static_cast<float>(score) / static_cast<float>(full);
}

// Only the full score counts, not the two lower thresholds: against 1000, a score of 599 earns 1
// star, 600 earns 2 and 1000 earns 3. Outside a result, a stage already stored with three stars
// answers 3 whatever the present score.
int PlayerData::GetStageStarCount(bool isResult) {
  if (!isResult && GetStageStarList(CurGameStage() - 1) > 2) return 3;
  const float v = CurrentScore() > At(curStageStarScoreList, 2, 0) ? 1.f : GetStageStarValue();
  if (v >= 1.f) return 3;
  if (v >= 0.6f) return 2;
  if (v > 0.f) return 1;
  return 0;
}

int PlayerData::SetStageSetIndex() {
  const GameMode mode = CurGameMode();
  int set = 0;
  if (mode == GameMode::STAGE) {
    // 15 cells per line pick board set 1, 21 pick set 2 and any other width set 0. Shooting has no
    // width test and uses set 1.
    if (curMapDataList.curRow == 15) set = 1;
    if (curMapDataList.curRow == 21) set = 2;
  } else if (mode == GameMode::SHOOTING) {
    set = 1;
  }
  stageSetIndex = set;
  // Uses the set found above as its index, so a new board set also needs an entry in
  // correctionValue. Classic and hundred-ball get no correction.
  stagePosCorrection = (mode == GameMode::STAGE || mode == GameMode::SHOOTING) ? correctionValue[set] : 0;
  return set;
}

// A boss round needs the STAGE mode, a stage number divisible by BossTermNum and a boss map. This
// is more than a question: on false it rewrites the loaded map's MyGM to STAGE, and
// GetCurStageMode then no longer reports a boss for it.
bool PlayerData::CheckBossStage() {
  const bool boss = CurGameMode() == GameMode::STAGE && CurGameStage() % BossTermNum == 0 && IsBossMap();
  if (!boss) curMapDataList.MyGM = ToInt(GameMode::STAGE);
  return boss;
}

// ===================================================================== ledger

void PlayerData::SaveGameData(bool isNext) {
  const GameMode mode = CurGameMode();
  if ((mode == GameMode::STAGE || mode == GameMode::STAGEBOSS) && isGameClear) {
    const int b = CurGameStage();
    // Stage numbers start at 1, so for a boss that ends a chapter b / 10 is the chapter that
    // follows: stage 10 opens chapter 1, which holds stages 11 to 20. Only a closed chapter is
    // changed, so one already completed is not set back to collecting.
    if (IsBossMap() && b < maxStageNum && GetChapterStateList(b / 10) == StageStarState::none) {
      SetChapterStateList(b / 10, StageStarState::collect);
    }
    if (CurrentScore() >= 1) {
      SaveStageInfo(2, isNext);
      // Without isNext the booking itself has already moved on one stage; moving again would skip one.
      if (isNext && CurGameStage() < maxStageNum) SetCurGameStage(CurGameStage() + 1);
    } else if (IsBossMap()) {
      SaveStageInfo(2, isNext);
    }
  }
  // The host is told on each call, cleared or not, and only after the booking, so it sees the new
  // numbers.
  if (deps_.host) deps_.host->OnGameBooked();
  if (isNext && AutoSave()) CallGameDataSave();
}

// Stage numbers count from 1 and the lists from 0: for stage 12, entry 11 is the stage just played
// and entry 12 the next one. The star sums before and after the update show whether this round
// earned any new stars.
void PlayerData::SaveStageInfo(int num, bool isNext) {
  const int s = CurGameStage();
  const int before = GetTotalStarCount();
  SetStageClearList(s - 1, num);
  SetStageScoreList(s - 1, CurrentScore());
  // A boss is booked with three stars whatever its score. The setter only raises, so a weaker
  // replay takes none away.
  SetStageStarList(s - 1, IsBossMap() ? 3 : GetStageStarCount(false));
  // Winning opens the next stage; one that already has stars needs no opening.
  if (s < maxStageNum && GetStageStarList(s) == 0) SetStageClearList(s, 1);
  if (!isNext) SetCurGameStage(s + 1);
  const int after = GetTotalStarCount();
  // Going from 498 to 501 stars reports 501 to board 2 and asks for achievement 3. A replay that
  // adds no stars reports nothing.
  if (after > before && deps_.games) {
    deps_.games->setScoreLeaderBoard(2, after);
    if (after >= 500) deps_.games->setAchievements(3);
  }
  // The stars now stored for the stage just played (a replay adds them again).
  SetTotalStarCount(TotalStarCount() + GetStageStarList(s - 1));
}

// Searches from the end for the highest stage that is open but not cleared and returns its number
// counted from 1: progress 2, 2, 1, 0 gives 3. When no entry is 1, the stored stage number is the
// answer.
int PlayerData::curStageIdx() const {
  for (int i = static_cast<int>(stageLockList.size()) - 1; i >= 0; --i) {
    if (stageLockList[i] == 1) return i + 1;
  }
  return store().GetInt("CurGameStage", 1);
}

// Finds the highest chapter still collecting stars and folds it into 0 to 19: chapter 23 gives 3.
// It is 0 when none is collecting.
int PlayerData::GetCurrentChapterIdx() const {
  for (int i = static_cast<int>(stageChapterStateList.size()) - 1; i >= 0; --i) {
    if (stageChapterStateList[i] == ToInt(StageStarState::collect)) return i % 20;
  }
  return 0;
}

bool PlayerData::isLastStage() {
  // The number passes the end when SaveStageInfo books the final stage without isNext, so this is
  // true after that stage and not while it is played.
  return CurGameStage() == maxStageNum + 1;
}

// Counts the stars in the stage list, where a replay cannot count twice. TotalStarCount is a
// separate stored number that grows with each booking, and the lobby gift is measured against that
// one.
int PlayerData::GetTotalStarCount() const {
  return std::accumulate(stageStarList.begin(), stageStarList.end(), 0);
}

namespace {
// How far a target is: 1 when it is no longer open, else collected / needed. A level the table does
// not describe cannot be reached; a target needing nothing is reached at once.
float TargetValue(IngameRewardState state, int collected, const std::vector<IngameRewardRow>& table,
                  int level, int target) {
  // An achieved or rewarded target reads as full even when the collected score says otherwise, so
  // its gauge does not fall back.
  if (state != IngameRewardState::None) return 1.f;
  if (level < 1 || static_cast<size_t>(level) > table.size()) return 0.f;
  // Levels start at 1 and rows at 0, so level 3 reads row 2. With 150 collected and 600 needed the
  // result is 0.25.
  const IngameRewardRow& row = table[static_cast<size_t>(level - 1)];
  const int needed = target == 1 ? row.rewardItemScore_1 : row.rewardItemScore_2;
  if (needed <= 0) return 1.f;
  return static_cast<float>(collected) / static_cast<float>(needed);
}
}  // namespace

float PlayerData::GetIngameRewardItemValue_1() {
  return TargetValue(GetIngameRewardState(1), GetIngameRewardScore(), IngameRewardList, IngameRewardLevel(),
                     1);
}

float PlayerData::GetIngameRewardItemValue_2() {
  return TargetValue(GetIngameRewardState(2), GetIngameRewardScore(), IngameRewardList, IngameRewardLevel(),
                     2);
}

// Adds the round's score to the collected total, then moves the two targets along: None becomes
// Achieve when the score suffices, and once both are Rewarded the next level begins. It adds on
// each call, so calling it twice with the same score counts that score twice.
void PlayerData::CheckIngameReward() {
  SetIngameRewardScore(CurrentScore(), false);
  const float v1 = GetIngameRewardItemValue_1();
  const float v2 = GetIngameRewardItemValue_2();
  // The value is also 1 for a target already achieved or rewarded, so the state is asked again.
  // Without that, a taken reward would return to Achieve and could be taken once more.
  if (v1 >= 1.f && GetIngameRewardState(1) == IngameRewardState::None) {
    SetIngameRewardState(1, IngameRewardState::Achieve);
  }
  if (v2 >= 1.f && GetIngameRewardState(2) == IngameRewardState::None) {
    SetIngameRewardState(2, IngameRewardState::Achieve);
  }
  if (GetIngameRewardState(1) == IngameRewardState::Rewarded &&
      GetIngameRewardState(2) == IngameRewardState::Rewarded) {
    // At the highest level the number stays, but both targets open again and the collected score
    // starts from 0.
    if (IngameRewardLevel() < maxIngameRewardLevel) SetIngameRewardLevel(IngameRewardLevel() + 1);
    SetIngameRewardState(1, IngameRewardState::None);
    SetIngameRewardState(2, IngameRewardState::None);
    SetIngameRewardScore(0, true);
  }
}

// Level 1 needs LobbyRewardTerm stars and each further level 50 more, so level 3 needs
// LobbyRewardTerm + 100.
int PlayerData::GetLobbyRewardCount() {
  return LobbyRewardTerm + 50 * LobbyRewardLevel() - 50;
}

// A timer that was never set or cannot be read counts as over, so a damaged value does not hold a
// reward back for good.
bool PlayerData::CoolDownOver(std::string_view key, int minutes) const {
  const std::string stored = store().GetString(key);
  if (stored.empty()) return true;
  const std::optional<DateTime> then = DateTime::Parse(stored);
  if (!then) {
    LogOnce(LogLevel::kWarn, std::string("timer:") + std::string(key), "timer %.*s holds no date-time",
            static_cast<int>(key.size()), key.data());
    return true;
  }
  // Seconds still to wait: started at 10:00:00 for 30 minutes and asked at 10:28:30, r is 90,
  // which splits into 1 minute and 30 seconds, so the wait goes on. After the end both parts are
  // zero or negative, because integer division rounds toward zero.
  const int64_t r = then->ToSeconds() + int64_t{minutes} * 60 - Now().ToSeconds();
  // Only the minutes and seconds parts of the remaining span count, as the timers always have.
  const int64_t minutesPart = r / 60 % 60;
  const int64_t secondsPart = r % 60;
  return minutesPart <= 0 && secondsPart <= 0;
}

bool PlayerData::GetLobbyRewardTime() const {
  return CoolDownOver("LobbyRewardTime", GiftCoolMinutes);
}
bool PlayerData::GetLobbyGetCoinAdsTime() const {
  return CoolDownOver("LobbyGetCoinAds", GetCoinAdsCoolMinutes);
}

// Compares the day of the month and not the elapsed hours: a reward taken at 23:59 is available
// again at midnight. A time that is missing or unreadable counts as available.
bool PlayerData::GetDailyRewardTime() const {
  const std::string stored = DailyRewardTime();
  if (stored.empty()) return true;
  const std::optional<DateTime> then = DateTime::Parse(stored);
  return !then || then->day != Now().day;
}

PuzzleState PlayerData::GetPuzzleState(int i) const {
  switch (GetPuzzleStateList(i)) {
    case 11:
      return PuzzleState::complete;
    case 10:
      return PuzzleState::getreward;
    case -1:
      return PuzzleState::none;
    default:
      return PuzzleState::collect;
  }
}

// May run repeatedly for one puzzle, as GetCloudBallNCharData does after a cloud load. An entry on
// trial also becomes owned.
void PlayerData::PuzzleRewardCheck(int i) {
  if (i < 0 || i >= maxPuzzleNum) return;
  const PuzzleReward r = kPuzzleRewards[i];
  // Owned; a reward the player already has selected stays selected.
  if (r.monster) {
    if (GetMonsterList(r.index) != ShopState::Use) SetMonsterList(r.index, ShopState::UnUse);
  } else if (GetBallList(r.index) != ShopState::Use) {
    SetBallList(r.index, ShopState::UnUse);
  }
}

// Ends all monster trials and clears the trial selection. The list is written only when an entry
// really changed.
void PlayerData::ResetPreviewMonster() {
  SetPreSelectMoster(0);
  bool changed = false;
  for (int& v : monsterList) {
    if (v == ToInt(ShopState::PreUse)) {
      v = ToInt(ShopState::Buy);
      changed = true;
    }
  }
  if (changed) WriteList(kMonsterList, monsterList);
}

// The ball counterpart of ResetPreviewMonster, with the same single write at the end.
void PlayerData::ResetPreviewBall() {
  SetPreBallSprite(0);
  bool changed = false;
  for (int& v : ballList) {
    if (v == ToInt(ShopState::PreUse)) {
      v = ToInt(ShopState::Buy);
      changed = true;
    }
  }
  if (changed) WriteList(kBallList, ballList);
}

bool PlayerData::isChristmasDays() const {
  return Now().month == 12;
}

// The price depends on the present level: level 1 reads entry 0. A level outside the table answers
// 0, which the caller has to tell apart from a real price.
int PlayerData::ReturenStartBallCoin() const {
  return At(upgradeStartBallCoins, StartBall() - 1, 0);
}
int PlayerData::ReturenFireBallCoin() const {
  return At(upgradeFireBallCoins, FirePower() - 1, 0);
}

// The stars are compared, not spent: raising the level makes the next gift need 50 more. Waiting
// out the cool-down is left to the caller, who can ask GetLobbyRewardTime; the time written here
// starts it again.
bool PlayerData::TakeStarGift() {
  if (TotalStarCount() < GetLobbyRewardCount()) return false;
  SetCoin(GiftCoin);
  SetLobbyRewardTime(NowText());
  SetLobbyRewardLevel(LobbyRewardLevel() + 1);
  if (AutoSave()) CallGameDataSave();
  return true;
}

void PlayerData::TakeDailyReward() {
  const int count = DailyRewardCount();
  // A cycle of six: counts 0, 2 and 4 give one item each, counts 1, 3 and 5 give 50, 100 and 150
  // coins.
  switch (count) {
    case 0:
      SetInstanceItemList(InstanceItem::AllBlockDamage, 1);
      break;
    case 1:
      SetCoin(50);
      break;
    case 2:
      SetInstanceItemList(InstanceItem::Undo, 1);
      break;
    case 3:
      SetCoin(100);
      break;
    case 4:
      SetInstanceItemList(InstanceItem::DoubleBall, 1);
      break;
    case 5:
      SetCoin(150);
      break;
    default:
      break;
  }
  const bool available = GetDailyRewardTime();
  // After count 5 the cycle returns to 0. The count moves on with each call, while the time is
  // stamped only if the day's reward was still due.
  SetDailyRewardCount(count <= 4 ? count + 1 : 0);
  if (available) SetDailyRewardTime(NowText());
  if (AutoSave()) CallGameDataSave();
}

// Only a chapter in collect is looked at, so one whose reward was already taken is not offered
// again.
void PlayerData::CheckChapterStars(int chapter) {
  if (GetChapterStateList(chapter) != StageStarState::collect) return;
  int stars = 0;
  // Chapter 2 covers stage entries 20 to 29. The 30 stars needed are three for each of its ten
  // stages.
  for (int s = chapter * 10; s < chapter * 10 + 10; ++s) stars += GetStageStarList(s);
  if (stars < 30) return;
  SetChapterStateList(chapter, StageStarState::getreward);
  // Only a closed next chapter is opened; one further along keeps its state.
  if (GetChapterStateList(chapter + 1) == StageStarState::none) {
    SetChapterStateList(chapter + 1, StageStarState::collect);
  }
}

// The caller has to make sure that the chapter's reward is ready, as only the index is checked
// here. A second call for the same chapter would count it twice in its puzzle.
void PlayerData::TakeChapterReward(int chapter) {
  if (!InRange(stageChapterStateList, chapter)) return;
  SetChapterStateList(chapter, StageStarState::complete);
  if (GetChapterStateList(chapter + 1) == StageStarState::none) {
    SetChapterStateList(chapter + 1, StageStarState::collect);
  }
  // Ten chapters fill one puzzle: chapter 23 belongs to puzzle 2. A closed puzzle at -1 goes
  // straight to 1, because this chapter already counts; the tenth chapter brings it to 10, reward
  // ready.
  const int p = chapter / 10;
  const int v = GetPuzzleStateList(p);
  SetPuzzleStateList(p, v < 0 ? 1 : v + 1);
}

// Hands over the monster or ball, marks the puzzle as taken and opens the next one. The next
// puzzle is set to 0 only while it is closed, so progress already made there is kept. The cloud
// save does not depend on AutoSave here.
void PlayerData::TakePuzzleReward(int puzzle) {
  if (!InRange(PuzzleStateList, puzzle)) return;
  PuzzleRewardCheck(puzzle);
  SetPuzzleStateList(puzzle, 11);
  if (InRange(PuzzleStateList, puzzle + 1) && PuzzleStateList[puzzle + 1] < 0)
    SetPuzzleStateList(puzzle + 1, 0);
  if (!IsDevelopmentRun()) CallGameDataSave();
}

// Puzzle 2 counts chapters 20 to 29. A chapter beyond the list reads as none and counts as not
// done.
int PlayerData::DoneChaptersOfPuzzle(int puzzle) const {
  int done = 0;
  for (int c = puzzle * 10; c < puzzle * 10 + 10; ++c) {
    if (GetChapterStateList(c) == StageStarState::complete) ++done;
  }
  return done;
}

void PlayerData::RepairCompletedPuzzles() {
  for (int p = 0; p < static_cast<int>(PuzzleStateList.size()); ++p) {
    const int done = DoneChaptersOfPuzzle(p);
    // Only the taken state is examined: a puzzle at 11 with 7 completed chapters goes back to 7,
    // and its remaining chapters can be played for the reward.
    if (PuzzleStateList[p] == 11 && done < 10) SetPuzzleStateList(p, done);
  }
}

void PlayerData::RepairPuzzlesToChapters() {
  for (int p = 0; p < static_cast<int>(PuzzleStateList.size()); ++p) {
    const int done = DoneChaptersOfPuzzle(p);
    // All ten chapters done allow the taken state (11) as well as reward-ready (10).
    const int allowed = done == 10 ? 11 : done;
    // Stricter than RepairCompletedPuzzles, since it lowers any value above what the chapters
    // support: 9 with 7 chapters done becomes 7, while 11 with all ten done stays. Values that are
    // too low are left alone.
    if (PuzzleStateList[p] > allowed) SetPuzzleStateList(p, done);
  }
}

// ===================================================================== cloud record

std::string PlayerData::SaveGameDataChange() {
  // Gathers the record and returns its text, but it is not free of side effects: trials end in
  // memory, and the two level getters store a 1 when their key is missing. The progress lists come
  // from memory, so they have to be loaded before this runs.
  GameData d;
  if (deps_.games) {
    d.UId = deps_.games->PlayerId();
    d.UName = deps_.games->PlayerName();
  }
  d.coin = GetCoin();
  d.ball100Score = store().GetInt("Ball100Score");
  d.ClassicScore = store().GetInt("ClassicScore");
  d.ShootingScore = store().GetInt("ShootingScore");
  d.LobbyRewardLevel = LobbyRewardLevel();
  d.IngameRewardLevel = IngameRewardLevel();
  d.IngameRewardScore = GetIngameRewardScore();
  d.TotalStarCount = TotalStarCount();
  d.longtimeUserReward = longtimeUserReward();
  d.ZindleAim = ZindleAimUse();
  d.UseNoAds = NoAdsUse();
  d.SelectBall = BallSprite();
  d.SelectMonster = SelectMoster();
  // The record carries the highest open stage, not the one last selected, so play resumes there
  // after a load.
  d.CurGameStage = curStageIdx();
  d.GiftGetTime = LobbyRewardTime();
  d.GetCoinADsState = LobbyGetCoinAds();
  // The two flags note whether each cool-down was already over at the time of saving.
  // GetCloudDataLocal decides by them whether to keep the stored time or start the wait again.
  d.isGiftTime = GetLobbyRewardTime();
  d.isGetCoinTime = GetLobbyGetCoinAdsTime();
  d.DailyTime = DailyRewardTime();
  d.DailyCount = DailyRewardCount();
  d.isDailyAds = DailyRewardAD();
  d.isDailyRewardGet = GetDailyRewardTime();
  d.isDailyAdd = true;
  d.ingameItems = instanceItemList;
  d.stageStars = stageStarList;
  d.stageScores = stageScoreList;
  d.stageLocks = stageLockList;
  d.stageChapterList = stageChapterStateList;
  // Trials never travel: in memory they end now, in the store with the next write of the list.
  for (int& v : monsterList) {
    if (v == ToInt(ShopState::PreUse)) v = ToInt(ShopState::Buy);
  }
  for (int& v : ballList) {
    if (v == ToInt(ShopState::PreUse)) v = ToInt(ShopState::Buy);
  }
  d.monsterList = monsterList;
  d.ballList = ballList;
  d.puzzleStateList = PuzzleStateList;
  // The position in the list is the achievement number, and GetCloudDataLocal reads it back the
  // same way.
  for (int i = 0; i < maxAchievement; ++i) d.Achievements.push_back(GetAchievement(i));
  return WriteGameData(d);
}

// The reason of the load decides how much of the record is used. For first, only coins, the
// long-time reward flag and the items are taken; for login the record is merely kept for display;
// for save it replaces local progress through GetCloudDataLocal.
void PlayerData::GetGameDataChange(std::string_view text) {
  std::optional<GameData> record = JsonToOject(text);
  if (!record) {
    SV_LOG_WARN("cloud record is not readable (%zu bytes); treated as no record", text.size());
    // The preload scene is waiting for an answer, and an unreadable record has to release it as
    // well.
    if (GetSceneType() == SceneType::Preload && deps_.host) deps_.host->CheckLongTimeReward();
    return;
  }
  myCloudData = std::move(record);
  const GpgsLoginType reason = deps_.games ? deps_.games->LoginType() : GpgsLoginType::none;
  switch (reason) {
    case GpgsLoginType::first:
      store().SetInt("Money", myCloudData->coin);
      SetLongtimeUserReward(myCloudData->longtimeUserReward);
      // The record's list may have another length, and SetInstanceItemList ignores an item whose
      // index the list does not hold.
      instanceItemList = Fit(myCloudData->ingameItems, maxInstanceItem, 0);
      WriteList(kInstanceItems, instanceItemList);
      if (GetSceneType() == SceneType::Preload && deps_.host) deps_.host->CheckLongTimeReward();
      break;
    case GpgsLoginType::login:
      if (GetSceneType() == SceneType::Lobby && deps_.host) deps_.host->RefreshOptionsPopup();
      break;
    case GpgsLoginType::save:
      // The trial selections go first, because the monster and ball lists that come with the
      // record contain no trials.
      SetPreBallSprite(0);
      SetPreSelectMoster(0);
      GetCloudDataLocal();
      break;
    case GpgsLoginType::none:
      break;
  }
}

// Replaces local progress with the record in myCloudData. GetCloudStageData has to run before
// GetCloudBallNCharData, which hands out rewards from the merged puzzle list.
void PlayerData::GetCloudDataLocal() {
  if (!myCloudData) return;
  GameData& r = *myCloudData;
  // Written to the key directly, since SetCoin would add the record's coins to the local ones.
  store().SetInt("Money", r.coin);
  store().SetInt("Ball100Score", r.ball100Score);
  store().SetInt("ClassicScore", r.ClassicScore);
  store().SetInt("ShootingScore", r.ShootingScore);
  if (deps_.games) {
    deps_.games->setScoreLeaderBoard(1, r.ball100Score);
    deps_.games->setScoreLeaderBoard(0, r.ClassicScore);
  }
  // Levels start at 1; a record without them (or with nonsense) must not leave a level the reward
  // table cannot describe.
  SetIngameRewardLevel(std::clamp(r.IngameRewardLevel, 1, maxIngameRewardLevel));
  SetLobbyRewardLevel(std::max(r.LobbyRewardLevel, 1));
  SetIngameRewardScore(r.IngameRewardScore, false);
  SetZindleAimUse(r.ZindleAim);
  SetNoAdsUse(r.UseNoAds);
  SetLongtimeUserReward(r.longtimeUserReward);
  SetBallSprite(r.SelectBall);
  SetSelectMoster(r.SelectMonster);
  SetCurGameStage(r.CurGameStage);

  const std::string now = NowText();
  // Without a time in the record the timer is cleared and the gift is available. A cool-down that
  // was over when saved keeps its old time. One still running starts again in full from now, and
  // the copy in memory is changed to match.
  if (!r.GiftGetTime) {
    SetLobbyRewardTime("");
  } else if (r.isGiftTime) {
    SetLobbyRewardTime(*r.GiftGetTime);
  } else {
    SetLobbyRewardTime(now);
    r.GiftGetTime = now;
  }
  // The coin advertisement timer follows the same three cases.
  if (!r.GetCoinADsState) {
    SetLobbyGetCoinAds("");
  } else if (r.isGetCoinTime) {
    SetLobbyGetCoinAds(*r.GetCoinADsState);
  } else {
    SetLobbyGetCoinAds(now);
    r.GetCoinADsState = now;
  }
  SetDailyRewardAD(r.isDailyAds);
  SetDailyRewardCount(r.DailyCount);
  SetDailyRewardTime(r.DailyTime.empty() ? std::string() : now);

  GetCloudStageData();
  GetCloudBallNCharData();

  instanceItemList = Fit(r.ingameItems, maxInstanceItem, 0);
  WriteList(kInstanceItems, instanceItemList);

  if (deps_.games) {
    // Reports achievements the record has but this device has not marked. The flag is not set
    // here; it follows when the client answers.
    for (size_t i = 0; i < r.Achievements.size() && i < static_cast<size_t>(maxAchievement); ++i) {
      if (r.Achievements[i] && !GetAchievement(static_cast<int>(i))) {
        deps_.games->setAchievements(static_cast<int>(i));
      }
    }
  }
  SetLobbyTipView(true);
  // The request has been carried out. Going back to none keeps a later load from overwriting local
  // progress again.
  if (deps_.games) deps_.games->SetLoginType(GpgsLoginType::none);
  monsterPreViewList = initUserLocalData(kMonsterPreview, maxShopMonster, 1, 0, 0);
  // The merge keeps the larger puzzle value, so a local value may now stand above what the
  // record's chapters support. This lowers it.
  RepairPuzzlesToChapters();
  if (GetSceneType() == SceneType::Lobby && deps_.host) deps_.host->RefreshOptionsPopup();
}

// The record's stage, score and chapter lists win even where local progress is further; only the
// puzzle list is merged.
void PlayerData::GetCloudStageData() {
  if (!myCloudData) return;
  const GameData& r = *myCloudData;
  stageStarList = Fit(r.stageStars, maxStageNum, 0);
  stageScoreList = Fit(r.stageScores, maxStageNum, 0);
  stageLockList = Fit(r.stageLocks, maxStageNum, 0);
  stageChapterStateList = Fit(r.stageChapterList, maxChapterNum, -1);
  WriteList(kStageStar, stageStarList);
  WriteList(kStageScore, stageScoreList);
  WriteList(kStageClear, stageLockList);
  WriteList(kChapterState, stageChapterStateList);

  // Puzzle progress only rises: the larger of the record's and the local value, entry by entry.
  std::vector<int> puzzles = Fit(PuzzleStateList, maxPuzzleNum, -1);
  // Record 3, 5 and local 4, 2 give 4, 5. Entries past the end of the record's list keep the local
  // value.
  for (size_t i = 0; i < r.puzzleStateList.size() && i < puzzles.size(); ++i) {
    const int local = i < PuzzleStateList.size() ? PuzzleStateList[i] : r.puzzleStateList[i];
    puzzles[i] = std::max(r.puzzleStateList[i], local);
  }
  PuzzleStateList = std::move(puzzles);
  WriteList(kPuzzleState, PuzzleStateList);
  // The stored total can be above the plain star count, because replays add to it. The larger
  // value is kept, so the total does not fall below the stars in the lists.
  SetTotalStarCount(std::max(r.TotalStarCount, GetTotalStarCount()));
}

namespace {
// Leaves only the entry at selected in use: trials go back to Buy, any other Use becomes owned,
// and entry 0 is marked owned when something else is selected. With selected 2, the list 0, 2, 3,
// 0 becomes 1, 1, 2, 0. A selected index outside the list leaves no entry in use.
void RebuildOwnership(std::vector<int>& l, int selected) {
  if (selected != 0 && !l.empty() && l[0] == 0) l[0] = 1;
  for (size_t i = 0; i < l.size(); ++i) {
    if (l[i] == ToInt(ShopState::PreUse)) l[i] = ToInt(ShopState::Buy);
    if (static_cast<int>(i) == selected) {
      l[i] = ToInt(ShopState::Use);
    } else if (l[i] == ToInt(ShopState::Use)) {
      l[i] = ToInt(ShopState::UnUse);
    }
  }
}
}  // namespace

void PlayerData::GetCloudBallNCharData() {
  if (!myCloudData) return;
  const GameData& r = *myCloudData;
  std::vector<int> monsters = r.monsterList;
  RebuildOwnership(monsters, r.SelectMonster);
  // RebuildOwnership has no effect on an empty list, so a record without monsters is caught here
  // and gets monster 0 as owned.
  if (monsters.empty()) {
    monsters.assign(maxShopMonster, 0);
    monsters[0] = 1;
  }
  monsterList = Fit(std::move(monsters), maxShopMonster, 0);
  WriteList(kMonsterList, monsterList);

  std::vector<int> balls = r.ballList;
  RebuildOwnership(balls, r.SelectBall);
  if (balls.empty()) balls.assign(maxShopBall, 1);  // an older record: every ball owned
  ballList = Fit(std::move(balls), maxShopBall, 0);
  WriteList(kBallList, ballList);

  // Puzzles whose reward was taken hand it over again, which restores ownership that the record's
  // lists lack. PuzzleRewardCheck leaves an entry in use as it is.
  for (int p = 0; p < static_cast<int>(PuzzleStateList.size()); ++p) {
    if (PuzzleStateList[p] > 10) PuzzleRewardCheck(p);
  }
}

// Brings stage, stars and coins of the in-memory copy up to what was just saved, so
// GetTotalCloudStarCount answers for the new record. The other fields stay as they were loaded.
// Without a loaded record there is nothing to update.
void PlayerData::CloudSaveGameDataSetup() {
  if (!myCloudData) return;
  myCloudData->CurGameStage = curStageIdx();
  myCloudData->stageStars = stageStarList;
  myCloudData->coin = GetCoin();
}

// The saves in this class pass through this test. Offline, in a development run or without a games
// service the call does nothing, so callers need not check for themselves.
void PlayerData::CallGameDataSave() {
  if (IsNetworkReachable() && !IsDevelopmentRun() && deps_.games) deps_.games->SaveToCloud();
}

int PlayerData::GetTotalCloudStarCount() const {
  if (!myCloudData) return 0;
  return std::accumulate(myCloudData->stageStars.begin(), myCloudData->stageStars.end(), 0);
}

// ===================================================================== analytics

void PlayerData::SetFirebaseAnalyticsStageClearLog(FirebaseType type, int msgIdx) {
  if (msgIdx < 0 || static_cast<size_t>(msgIdx) >= FireBaseMsgList.size()) {
    LogOnce(LogLevel::kWarn, "fbmsg:" + std::to_string(msgIdx), "analytics message %d is not in the table",
            msgIdx);
    return;
  }
  // Passes a view into the list, not a copy, so the list has to stay unchanged until the call
  // returns.
  SetFirebaseAnalyticsStageClearLog(type, std::string_view(FireBaseMsgList[static_cast<size_t>(msgIdx)]));
}

void PlayerData::SetFirebaseAnalyticsStageClearLog(FirebaseType type, std::string_view text) {
  // An event raised without a network is dropped here and not kept for later.
  if (!deps_.analytics || !IsNetworkReachable()) return;
  const std::string_view name = EnumName(type);
  deps_.analytics->LogEvent(name, name, text);
}

}  // namespace sv
