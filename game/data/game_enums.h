// The game's shared vocabulary: modes, scenes, block and item kinds, characters, popups, screen
// states, advertising placements and progress states.
//
// Every value is stored as a 32-bit int in the player record, the stage maps and the cloud record, so
// the numbers never change. EnumName gives the printed name (popup terms, analytics event names,
// language names) exactly as the game prints it, or "" for a number the enumeration does not name.
#pragma once

#include <cstdint>
#include <string_view>

namespace sv {

enum class GameMode : int32_t { STAGE = 0, STAGEBOSS = 1, BALL100 = 2, CLASSIC = 3, SHOOTING = 4 };

enum class SceneType : int32_t { Preload = 0, Lobby = 1, Ingame = 2 };

enum class StageBossType : int32_t { normal = 0, twin = 1, speed = 2 };

enum class BlockTypes : int32_t {
  Blank = 0,
  Normal = 1,
  Triangle1 = 2,
  Triangle2 = 3,
  Triangle3 = 4,
  Triangle4 = 5,
  Speaker = 6,
  Laser_Ver = 7,
  Laser_Hor = 8,
  Laser_XCro = 9,
  Laser_Cro = 10,
  Bounce = 11,
  AddBall = 12,
  Coin = 13,
  Hole_In = 14,
  Hole_Out = 15,
  BombNormal_Hor = 16,
  BombNormal_Ver = 17,
  BombNormal_XCro = 18,
  BombNormal_Cro = 19,
  BombNormal_Box = 20,
  Fixed = 21,
  TriBounce = 22,
  blockS = 23,
  blockM = 24,
  blockL = 25,
  blockRetangle1 = 26,
  blockRetangle2 = 27,
  slideBlock_1 = 28,
  slideBlock_2 = 29,
  slideBlock_3 = 30,
  slideBlock_4 = 31,
  bluemon = 32,
  pinkmon = 33,
  chocomon = 34,
  lemon = 35,
  orangemon = 36,
  chocoballmon = 37,
  eggmon = 38,
  popmon_P = 39,
  popmon_W = 40,
  popmon_Y = 41,
  cakemon = 42,
  cookiemon = 43,
  BombAll = 44,
};

enum class BlockUseType : int32_t { Empty = 0, Block = 1, Item = 2, Obstacle = 3 };

enum class BlockColorType : int32_t {
  none = -1,
  purple = 0,
  blue = 1,
  green = 2,
  yellow = 3,
  orange = 4,
  pink = 5
};

enum class BlockColorSize : int32_t { small = 0, medium = 1, large = 2 };

// The board's field item kinds (Items.ItemInfo in the board code, which aliases this type).
enum class ItemInfo : int32_t {
  None = -1,
  Ball = 0,
  Width = 1,
  Height = 2,
  Cross = 3,
  Xcross = 4,
  PingPong = 5,
  Coin = 6,
  Balls = 7,
  Hole_In = 8,
  Hole_Out = 9,
  Money = 10,
};

enum class InstanceItem : int32_t {
  DoubleBall = 0,
  AllBlockDamage = 1,
  Undo = 2,
  AdBall = 3,
  PlusBall = 4,
  AttackUp = 5,
  FireUp = 6,
  ProjUp = 7,
};

enum class Monster : int32_t {
  none = -1,
  normalBlue = 0,
  normalEgg = 1,
  normalLemon = 2,
  normalOrange = 3,
  normalPink = 4,
  normalChoco = 5,
  hipBlue = 6,
  hipEgg = 7,
  hipLemon = 8,
  hipOrange = 9,
  hipPink = 10,
  hipChoco = 11,
  gangBlue = 12,
  gangEgg = 13,
  gangLemon = 14,
  gangOrange = 15,
  gangPink = 16,
  gangChoco = 17,
};

enum class CharaterSkilltype : int32_t {
  none = -1,
  blueSkill = 0,
  eggSkill = 1,
  lemonSkill = 2,
  orangeSkill = 3,
  pinkSkill = 4,
  chocoSkill = 5,
  blueSkill_2 = 6,
  eggSkill_2 = 7,
  lemonSkill_2 = 8,
  orangeSkill_2 = 9,
  pinkSkill_2 = 10,
  chocoSkill_2 = 11,
};

enum class ShopState : int32_t { Buy = 0, UnUse = 1, Use = 2, PreUse = 3 };

enum class PopupType : int32_t {
  none = 0,
  option = 1,
  exit = 2,
  common = 3,
  loading = 4,
  tuto = 5,
  dailyReward = 6,
  dailyNotice = 7,
  lobbyTip = 8,
  ballSkillInfo = 9,
  emptyRewardAd = 10,
  stageScroll = 11,
  lobbyMenu = 12,
  moreGame = 13,
  getDailyReward = 14,
  puzzle = 15,
  puzzleReward = 16,
  stageReward = 17,
};

// The name is also the localization term of the common popup's message.
enum class CommonState : int32_t {
  none = -1,
  buyCoin = 0,
  coinLack = 1,
  buyBall = 2,
  GetCoinAds = 3,
  GetGift = 4,
  buyPackage = 5,
  GetDailyReward = 6,
  PreMonster = 7,
  ZindleAimPre = 8,
  InternetConnect = 10,
  GameCenterLogin = 11,
  buyMonster = 13,
  PreBall = 14,
};

enum class UIState : int32_t {
  None = 0,
  Back = 1,
  Coin = 2,
  Exit = 3,
  ResultSuc = 4,
  Pause = 5,
  InGame = 6,
  BestScore = 7,
  Plane = 8,
  Tutorial = 9,
  DownBall = 10,
  ResultFailed = 11,
  ReStartGame = 12,
  SoundMute = 13,
  Tutorial2 = 14,
  EffectSoundMute = 15,
  ShootingTuto = 16,
  ShootingEdit = 17,
  WarningSign = 18,
};

enum class ButtonState : int32_t { None = 0, TweenBtn = 1 };

enum class adsType : int32_t {
  none = -1,
  getCoin = 0,
  oneMore = 1,
  rewardCoin = 2,
  rewardItem = 3,
  plusBall = 4,
  continueAD = 5,
  dailyReward = 6,
  preMonster = 7,
  ZindleAim = 8,
  preBall = 9,
};

enum class RewardAdsType : int32_t {
  getCoinLobby = 0,
  getCoinIngame = 1,
  plusBall = 2,
  relay = 3,
  preMonster = 4,
  daily = 5,
};

enum class Language : int32_t {
  English = 0,
  Korean = 1,
  Japanese = 2,
  Chinese_Simplified = 3,
  Chinese_Traditional = 4,
};

enum class StageStarState : int32_t { none = -1, collect = 0, getreward = 1, complete = 2 };

enum class PuzzleState : int32_t { none = -1, collect = 0, getreward = 1, complete = 2 };

enum class IngameRewardState : int32_t { None = 0, Achieve = 1, Rewarded = 2 };

// The name is both the analytics event name and its parameter name.
enum class FirebaseType : int32_t {
  new_user = 0,
  daily_bonus = 1,
  menu = 2,
  use_item = 3,
  use_ruby = 4,
  game_result = 5,
};

enum class GpgsLoginType : int32_t { none = -1, first = 0, login = 1, save = 2 };

std::string_view EnumName(GameMode v);
std::string_view EnumName(SceneType v);
std::string_view EnumName(StageBossType v);
std::string_view EnumName(BlockTypes v);
std::string_view EnumName(BlockUseType v);
std::string_view EnumName(BlockColorType v);
std::string_view EnumName(BlockColorSize v);
std::string_view EnumName(ItemInfo v);
std::string_view EnumName(InstanceItem v);
std::string_view EnumName(Monster v);
std::string_view EnumName(CharaterSkilltype v);
std::string_view EnumName(ShopState v);
std::string_view EnumName(PopupType v);
std::string_view EnumName(CommonState v);
std::string_view EnumName(UIState v);
std::string_view EnumName(ButtonState v);
std::string_view EnumName(adsType v);
std::string_view EnumName(RewardAdsType v);
std::string_view EnumName(Language v);
std::string_view EnumName(StageStarState v);
std::string_view EnumName(PuzzleState v);
std::string_view EnumName(IngameRewardState v);
std::string_view EnumName(FirebaseType v);
std::string_view EnumName(GpgsLoginType v);

template <typename E>
constexpr int32_t ToInt(E v) {
  return static_cast<int32_t>(v);
}

// Cells 7-15 of a map are field items, not bricks.
constexpr bool IsItemBlock(int32_t blockType) {
  return blockType >= 7 && blockType <= 15;
}
// 32-43 are monster bricks; BombAll (44) is not, although it sorts after them.
constexpr bool IsMonsterBlock(int32_t blockType) {
  return blockType >= 32 && blockType <= 43;
}
// The monster number a monster brick creates, or -1 for any other cell.
constexpr int32_t MonsterOfBlock(int32_t blockType) {
  return IsMonsterBlock(blockType) ? blockType - 32 : -1;
}
// A colour of none draws as purple.
constexpr int32_t EffectiveColor(int32_t colorType) {
  return colorType == -1 ? 0 : colorType;
}
// The map cell that places an item of this kind; Blank for None and Money, which no map holds.
BlockTypes ItemInfoToBlockType(ItemInfo item);

}  // namespace sv
