// PlayerData: the data singleton's state and rules, free of the engine so that they can be tested
// alone. DataManager (the scene component) is this class plus its life cycle.
//
// It wraps the player's record in the settings store (typed properties, read at each use; ten int
// lists kept in memory and written back whole after every change), the run-time fields of the game
// being started, the stage catalogue's derived values, the progress and reward ledger and the cloud
// record. Every dependency comes in through PlayerDataDeps; the store and the clock are required, the
// others may be null (nothing loads, nothing is reported, no scene switches).
//
// Index arguments outside a list are ignored by setters and read as the entry's default by getters,
// so a short list restored from elsewhere never reads past its end.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "game/data/content_tables.h"
#include "game/data/date_time.h"
#include "game/data/game_data.h"
#include "game/data/game_enums.h"
#include "game/data/map_data_list.h"

namespace sv {

class ISettingsStore;
class IResourceLoader;
class IGameClock;
class IGameRandom;
class IPlayServices;
class IGameAnalytics;
class IDataHost;

struct PlayerDataDeps {
  ISettingsStore* store = nullptr;       // required
  IGameClock* clock = nullptr;           // required
  IResourceLoader* resources = nullptr;  // null: no map or table loads
  IGameRandom* random = nullptr;         // null: hundred-ball map 1
  IPlayServices* games = nullptr;        // null: nobody signed in, nothing reported
  IGameAnalytics* analytics = nullptr;   // null: events dropped
  IDataHost* host = nullptr;             // null: no scene switch, network off, not a development run
};

class PlayerData {
 public:
  static constexpr int maxStageNum = 1000;
  static constexpr int Ball100MaxIdx = 31;  // exclusive
  static constexpr int maxShopMonster = 18;
  static constexpr int maxShopBall = 25;
  static constexpr int BossTermNum = 10;
  static constexpr int maxChapterNum = 100;
  static constexpr int maxPuzzleNum = 10;
  static constexpr int maxInstanceItem = 3;
  static constexpr int maxIngameRewardLevel = 20;
  static constexpr int maxAchievement = 5;
  static constexpr int FirstLoginCoin = 300;
  static constexpr int LongTimeUserCoin = 3000;
  static constexpr int GiftCoin = 30;
  static constexpr int GiftCoolMinutes = 30;
  static constexpr int GetCoinAdsCoolMinutes = 10;

  PlayerData() = default;
  explicit PlayerData(const PlayerDataDeps& deps) : deps_(deps) {}
  void SetDeps(const PlayerDataDeps& deps) { deps_ = deps; }
  const PlayerDataDeps& deps() const { return deps_; }

  // ---- Configuration (scene values) ----
  std::array<int, 3> correctionValue = {0, 220, 455};
  std::string Path = "NewMapData/";
  std::string colorPath = "BlockColorData";
  std::string IngameData = "IngameRewardData";
  std::string fireMsg = "FireBaseMsg";
  int LobbyRewardTerm = 100;
  std::vector<int> upgradeStartBallCoins;
  std::vector<int> upgradeFireBallCoins;
  // The ball and character catalogue's sprite name of a ball; set by the catalogue when it starts.
  std::function<std::string(int)> ballSpriteOf;

  // ---- Run-time fields (not persisted) ----
  MapDataList curMapDataList;
  std::string mapText;
  std::vector<int> curStageStarScoreList;
  int maxStageBall = 0;
  int BossHPCount = 0;
  StageBossType curBossType = StageBossType::normal;
  float curBossSpeed = 0.f;
  int stageSetIndex = 0;
  int stagePosCorrection = 0;
  bool isGameClear = false;
  bool isTestMode = false;
  bool isFirstLoginLobby = false;
  Language languageState = Language::English;
  std::optional<GameData> myCloudData;
  int gameplayCount = 0;
  std::vector<IngameRewardRow> IngameRewardList;
  std::vector<std::string> FireBaseMsgList;
  std::vector<BlockColorItem> blockColorLists;

  // ---- In-memory lists, each mirrored whole under its key ----
  std::vector<int> stageStarList;          // "StageStar"
  std::vector<int> stageScoreList;         // "StageScore"
  std::vector<int> stageLockList;          // "StageClear"
  std::vector<int> stageChapterStateList;  // "stageChapterState"
  std::vector<int> monsterList;            // "monsterList"
  std::vector<int> monsterPreViewList;     // "shopMonsterPreViewList"
  std::vector<int> ballList;               // "ballList"
  std::vector<int> ballPreViewList;        // "ballPreViewList"
  std::vector<int> instanceItemList;       // "InstanceItemList"
  std::vector<int> PuzzleStateList;        // "PuzzleStateList"

  // ---- Start-up ----
  // The data singleton's start: first-start wipe and grant, day change, InitGameData, the analytics
  // messages and the colour table.
  void DataStart();
  void InitGameData();
  void LoadIngameRewardData();
  // testForm opens every stage and chapter (the developer test mode).
  void InitStageList(bool testForm = false);
  void InitShopList();
  void initFireBaseMsg();
  void SetBrickColorData();
  std::vector<int> initUserLocalData(std::string_view pKey, int stanCount, int firstData, int otherData,
                                     int initDataType);
  // The returning-player reset and grant, ending with the lobby load.
  void GameResetReward();
  void LongTimeUserCheckAndGameSave();
  // Developer toggles: test mode on/off, with the reset-stages toggle.
  void CheckTestModeStart(bool testMode, bool resetStages);

  // ---- Scenes ----
  void SceneLoad(SceneType scene);
  SceneType GetSceneType() const;
  void GameStartCall(int mode);
  void NextStagePlay();
  void CallLobby();

  // ---- Scalar properties ----
  GameMode CurGameMode() const;
  void SetCurGameMode(GameMode m);
  int CurGameStage();  // absent: 1, written
  void SetCurGameStage(int v);
  int CurrentScore() const;
  void SetCurrentScore(int v);
  std::string FirstLoginTime() const;
  void SetFirstLoginTime(std::string_view v);
  bool AutoSave() const;
  void SetAutoSave(bool v);
  bool ShootingTuto() const;
  void SetShootingTuto(bool v);
  bool BossTuto() const;
  void SetBossTuto(bool v);
  bool ZindleAimUse() const;
  void SetZindleAimUse(bool v);
  bool ZindleAimPreUse() const;
  void SetZindleAimPreUse(bool v);
  bool NoAdsUse() const;
  void SetNoAdsUse(bool v);
  bool LobbyTutorial() const;
  void SetLobbyTutorial(bool v);
  int LobbyTutoStep() const;
  void SetLobbyTutoStep(int v);
  bool LobbyTipView() const;
  void SetLobbyTipView(bool v);
  int StartBall() const;
  void SetStartBall(int v);
  int FirePower() const;
  void SetFirePower(int v);
  int BallSprite() const;
  void SetBallSprite(int v);
  int PreBallSprite() const;
  void SetPreBallSprite(int v);
  int SelectMoster() const;
  void SetSelectMoster(int v);
  int PreSelectMoster() const;
  void SetPreSelectMoster(int v);
  int PlaneSprite() const;
  void SetPlaneSprite(int v);
  int IngameRewardLevel();  // absent: 1, written
  void SetIngameRewardLevel(int v);
  int LobbyRewardLevel();  // absent: 1, written
  void SetLobbyRewardLevel(int v);
  int TotalStarCount() const;
  void SetTotalStarCount(int v);
  std::string LobbyRewardTime() const;
  void SetLobbyRewardTime(std::string_view v);
  std::string LobbyGetCoinAds() const;
  void SetLobbyGetCoinAds(std::string_view v);
  std::string DailyRewardTime() const;
  void SetDailyRewardTime(std::string_view v);
  int DailyRewardCount() const;
  void SetDailyRewardCount(int v);
  bool DailyRewardAD() const;
  void SetDailyRewardAD(bool v);
  bool longtimeUserReward() const;
  void SetLongtimeUserReward(bool v);

  // ---- Coins, scores, reward states, achievements ----
  void SetCoin(int delta);
  int GetCoin() const;
  int GetBestScore(int mode) const;
  void SetBestScore();
  void SetIngameRewardScore(int data, bool reset);
  int GetIngameRewardScore() const;
  IngameRewardState GetIngameRewardState(int id) const;
  void SetIngameRewardState(int id, IngameRewardState state);
  bool GetAchievement(int i) const;
  void SetAchievement(int i);
  std::string GetBall(int index) const;

  // ---- List accessors ----
  void SetStageStarList(int i, int stars);
  int GetStageStarList(int i) const;
  void SetStageScoreList(int i, int score);
  int GetStageScoreList(int i) const;
  void SetStageClearList(int i, int state);
  bool GetStageClearList(int i) const;
  int GetStageProgress(int i) const;  // the raw 0/1/2 behind GetStageClearList
  void SetChapterStateList(int i, StageStarState state);
  StageStarState GetChapterStateList(int i) const;
  void SetMonsterList(int i, ShopState state);
  ShopState GetMonsterList(int i) const;
  void SetMonsterPreviewList(int i, int v);
  int GetMonsterPreviewList(int i) const;
  void ClearPreviewMonsterList();
  void SetBallList(int i, ShopState state);
  ShopState GetBallList(int i) const;
  void SetBallPreViewList(int i, int v);
  int GetBallPreViewList(int i) const;
  void ClearPreviewBallList();
  void SetInstanceItemList(InstanceItem item, int delta);
  int GetInstanceItemList(InstanceItem item) const;
  void SetPuzzleStateList(int i, int v);
  int GetPuzzleStateList(int i) const;

  // ---- Unfinished-game snapshot ----
  void SetSaveFile(bool v);
  bool GetSaveFile() const;
  void SetOnemore(bool v);
  bool GetOneMoreBool() const;
  void SetSaveOnemoreCnt(int v);
  int GetSaveOnemoreCnt() const;
  void SetSaveBrickPosCnt(int v);
  int GetSaveBrickPosCnt() const;
  void SetSaveBrickBool(bool v);
  bool GetSaveBrickBool() const;
  void SetSaveBrickCount(int v);
  int GetSaveBrickCount() const;
  void SetBrickPos(int row, Vec2 pos);
  Vec2 GetBrickPos(int row) const;
  void SetSaveBlock(const std::vector<int>& list, int row);
  std::vector<int> GetSaveBlock(int row) const;
  void SetSaveItems(const std::vector<int>& list, int row);
  std::vector<int> GetSaveItems(int row) const;
  void SetSaveSpecial(const std::vector<int>& list, int row);
  std::vector<int> GetSaveSpecial(int row) const;

  // ---- Stage catalogue ----
  void SetCurSelectMap();
  void SetStageBallCount();
  void SetStageStarScore();
  BlockShow GetBlockShowData(int lineIndex, int brickIndex, bool isAdd) const;
  int GetCurStageAddLineCount() const;
  GameMode GetCurStageMode() const;
  float GetStageStarValue() const;
  int GetStageStarCount(bool isResult);
  // Picks the board set for the game being started; returns it.
  int SetStageSetIndex();
  // True when the game is played with a boss; otherwise the loaded map's mode becomes STAGE.
  bool CheckBossStage();

  // ---- Ledger ----
  void SaveGameData(bool isNext);
  void SaveStageInfo(int num, bool isNext);
  int curStageIdx() const;
  int GetCurrentChapterIdx() const;
  bool isLastStage();
  int GetTotalStarCount() const;
  void CheckIngameReward();
  float GetIngameRewardItemValue_1();
  float GetIngameRewardItemValue_2();
  int GetLobbyRewardCount();
  bool GetLobbyRewardTime() const;
  bool GetLobbyGetCoinAdsTime() const;
  bool GetDailyRewardTime() const;
  PuzzleState GetPuzzleState(int i) const;
  void PuzzleRewardCheck(int i);
  void ResetPreviewMonster();
  void ResetPreviewBall();
  bool isChristmasDays() const;
  int ReturenStartBallCoin() const;
  int ReturenFireBallCoin() const;
  // The star gift: ready when TotalStarCount reaches GetLobbyRewardCount(). Returns false (and
  // changes nothing) when it is not ready.
  bool TakeStarGift();
  // The daily reward of the stored count; the count cycles 0..5.
  void TakeDailyReward();
  // A collecting chapter whose ten stages hold 30 stars becomes reward-ready and opens the next.
  void CheckChapterStars(int chapter);
  void TakeChapterReward(int chapter);
  void TakePuzzleReward(int puzzle);
  // Puzzle repairs: at start-up (a taken puzzle whose chapters are not all done) and after a restore
  // (a puzzle ahead of its done chapters).
  void RepairCompletedPuzzles();
  void RepairPuzzlesToChapters();
  int DoneChaptersOfPuzzle(int puzzle) const;

  // ---- Cloud record ----
  std::string SaveGameDataChange();
  void GetGameDataChange(std::string_view text);
  void GetCloudDataLocal();
  void GetCloudStageData();
  void GetCloudBallNCharData();
  void CloudSaveGameDataSetup();
  void CallGameDataSave();
  static std::optional<GameData> JsonToOject(std::string_view text) { return ParseGameData(text); }
  int GetTotalCloudStarCount() const;

  // ---- Analytics ----
  void SetFirebaseAnalyticsStageClearLog(FirebaseType type, int msgIdx);
  void SetFirebaseAnalyticsStageClearLog(FirebaseType type, std::string_view text);

  // ---- Helpers ----
  std::string NowText() const;
  DateTime Now() const;
  bool IsNetworkReachable() const;
  bool IsDevelopmentRun() const;

 private:
  ISettingsStore& store() const { return *deps_.store; }
  int GetIntOrWriteOne(std::string_view key);
  void WriteList(std::string_view key, const std::vector<int>& list);
  void LoadMonsterPair();
  void LoadBallPair();
  bool CoolDownOver(std::string_view key, int minutes) const;
  bool IsBossMap() const { return curMapDataList.MyGM == ToInt(GameMode::STAGEBOSS); }

  PlayerDataDeps deps_;
};

}  // namespace sv
