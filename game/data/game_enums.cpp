/*
 * Gives enumerators their names as text and maps item kinds to block kinds. Each EnumName overload
 * is a plain switch chosen by the static type of its argument, so a value held as an int must be
 * cast back to its enum first. No state is kept, and calls may come in any order. The returned
 * text repeats the enumerator's spelling exactly, case and underscores included, and several enums
 * share texts, so a name identifies a value only together with its type.
 */
#include "game/data/game_enums.h"
namespace sv {
// The view refers to a string literal, so it stays valid for the whole run and the caller may keep
// it without copying. The switch has no default, which lets compilers warn about an enumerator
// left out when the enum grows.
std::string_view EnumName(GameMode v) {
  switch (v) {
    case GameMode::STAGE:
      return "STAGE";
    case GameMode::STAGEBOSS:
      return "STAGEBOSS";
    case GameMode::BALL100:
      return "BALL100";
    case GameMode::CLASSIC:
      return "CLASSIC";
    case GameMode::SHOOTING:
      return "SHOOTING";
  }
  // Reached when the value matches no case, for instance after a cast from a stored number. The
  // view is empty and its data() is null, so test empty() before handing the pointer to C string
  // functions.
  return {};
}

std::string_view EnumName(SceneType v) {
  switch (v) {
    case SceneType::Preload:
      return "Preload";
    case SceneType::Lobby:
      return "Lobby";
    case SceneType::Ingame:
      return "Ingame";
  }
  return {};
}

// These texts are lower case, unlike the scene names above; a comparison must match the case
// exactly.
std::string_view EnumName(StageBossType v) {
  switch (v) {
    case StageBossType::normal:
      return "normal";
    case StageBossType::twin:
      return "twin";
    case StageBossType::speed:
      return "speed";
  }
  return {};
}

// The spelling mixes styles, such as Laser_Ver, blockS and slideBlock_1, so build no name by rule;
// take it from here. Renaming an enumerator does not change the string beside it, as the two are
// separate.
std::string_view EnumName(BlockTypes v) {
  switch (v) {
    case BlockTypes::Blank:
      return "Blank";
    case BlockTypes::Normal:
      return "Normal";
    case BlockTypes::Triangle1:
      return "Triangle1";
    case BlockTypes::Triangle2:
      return "Triangle2";
    case BlockTypes::Triangle3:
      return "Triangle3";
    case BlockTypes::Triangle4:
      return "Triangle4";
    case BlockTypes::Speaker:
      return "Speaker";
    case BlockTypes::Laser_Ver:
      return "Laser_Ver";
    case BlockTypes::Laser_Hor:
      return "Laser_Hor";
    // XCro and Cro are two different kinds; ItemInfoToBlockType yields the first for Xcross and
    // the second for Cross.
    case BlockTypes::Laser_XCro:
      return "Laser_XCro";
    case BlockTypes::Laser_Cro:
      return "Laser_Cro";
    case BlockTypes::Bounce:
      return "Bounce";
    case BlockTypes::AddBall:
      return "AddBall";
    case BlockTypes::Coin:
      return "Coin";
    case BlockTypes::Hole_In:
      return "Hole_In";
    case BlockTypes::Hole_Out:
      return "Hole_Out";
    case BlockTypes::BombNormal_Hor:
      return "BombNormal_Hor";
    case BlockTypes::BombNormal_Ver:
      return "BombNormal_Ver";
    case BlockTypes::BombNormal_XCro:
      return "BombNormal_XCro";
    case BlockTypes::BombNormal_Cro:
      return "BombNormal_Cro";
    case BlockTypes::BombNormal_Box:
      return "BombNormal_Box";
    case BlockTypes::Fixed:
      return "Fixed";
    case BlockTypes::TriBounce:
      return "TriBounce";
    case BlockTypes::blockS:
      return "blockS";
    case BlockTypes::blockM:
      return "blockM";
    case BlockTypes::blockL:
      return "blockL";
    case BlockTypes::blockRetangle1:
      return "blockRetangle1";
    case BlockTypes::blockRetangle2:
      return "blockRetangle2";
    case BlockTypes::slideBlock_1:
      return "slideBlock_1";
    case BlockTypes::slideBlock_2:
      return "slideBlock_2";
    case BlockTypes::slideBlock_3:
      return "slideBlock_3";
    case BlockTypes::slideBlock_4:
      return "slideBlock_4";
    case BlockTypes::bluemon:
      return "bluemon";
    case BlockTypes::pinkmon:
      return "pinkmon";
    case BlockTypes::chocomon:
      return "chocomon";
    case BlockTypes::lemon:
      return "lemon";
    case BlockTypes::orangemon:
      return "orangemon";
    case BlockTypes::chocoballmon:
      return "chocoballmon";
    case BlockTypes::eggmon:
      return "eggmon";
    case BlockTypes::popmon_P:
      return "popmon_P";
    case BlockTypes::popmon_W:
      return "popmon_W";
    case BlockTypes::popmon_Y:
      return "popmon_Y";
    case BlockTypes::cakemon:
      return "cakemon";
    case BlockTypes::cookiemon:
      return "cookiemon";
    case BlockTypes::BombAll:
      return "BombAll";
  }
  // Different from Blank, which is a real kind and returns the text "Blank".
  return {};
}

// The Empty enumerator returns the five-letter text "Empty", while an unknown value returns a view
// of length 0; only the latter makes empty() true.
std::string_view EnumName(BlockUseType v) {
  switch (v) {
    case BlockUseType::Empty:
      return "Empty";
    case BlockUseType::Block:
      return "Block";
    case BlockUseType::Item:
      return "Item";
    case BlockUseType::Obstacle:
      return "Obstacle";
  }
  return {};
}

// The value without a colour is "none" in lower case here, whereas ItemInfo, UIState and
// ButtonState use "None".
std::string_view EnumName(BlockColorType v) {
  switch (v) {
    case BlockColorType::none:
      return "none";
    case BlockColorType::purple:
      return "purple";
    case BlockColorType::blue:
      return "blue";
    case BlockColorType::green:
      return "green";
    case BlockColorType::yellow:
      return "yellow";
    case BlockColorType::orange:
      return "orange";
    case BlockColorType::pink:
      return "pink";
  }
  return {};
}

// There is no none value in this switch, so an unset size has no name of its own.
std::string_view EnumName(BlockColorSize v) {
  switch (v) {
    case BlockColorSize::small:
      return "small";
    case BlockColorSize::medium:
      return "medium";
    case BlockColorSize::large:
      return "large";
  }
  return {};
}

// Ball and Balls keep separate names here although ItemInfoToBlockType merges them, so the item
// name holds more than the block kind made from it. Coin, Hole_In and Hole_Out have the same text
// as their BlockTypes counterparts.
std::string_view EnumName(ItemInfo v) {
  switch (v) {
    case ItemInfo::None:
      return "None";
    case ItemInfo::Ball:
      return "Ball";
    case ItemInfo::Width:
      return "Width";
    case ItemInfo::Height:
      return "Height";
    case ItemInfo::Cross:
      return "Cross";
    case ItemInfo::Xcross:
      return "Xcross";
    case ItemInfo::PingPong:
      return "PingPong";
    case ItemInfo::Coin:
      return "Coin";
    case ItemInfo::Balls:
      return "Balls";
    case ItemInfo::Hole_In:
      return "Hole_In";
    case ItemInfo::Hole_Out:
      return "Hole_Out";
    case ItemInfo::Money:
      return "Money";
  }
  return {};
}

// PlusBall starts with a capital here, while adsType and RewardAdsType return "plusBall"; a
// case-sensitive comparison between them fails.
std::string_view EnumName(InstanceItem v) {
  switch (v) {
    case InstanceItem::DoubleBall:
      return "DoubleBall";
    case InstanceItem::AllBlockDamage:
      return "AllBlockDamage";
    case InstanceItem::Undo:
      return "Undo";
    case InstanceItem::AdBall:
      return "AdBall";
    case InstanceItem::PlusBall:
      return "PlusBall";
    case InstanceItem::AttackUp:
      return "AttackUp";
    case InstanceItem::FireUp:
      return "FireUp";
    case InstanceItem::ProjUp:
      return "ProjUp";
  }
  return {};
}

// Apart from none, the names are three groups (normal, hip, gang) of the same six endings in the
// same order: Blue, Egg, Lemon, Orange, Pink, Choco. That makes 18 monsters.
std::string_view EnumName(Monster v) {
  switch (v) {
    case Monster::none:
      return "none";
    case Monster::normalBlue:
      return "normalBlue";
    case Monster::normalEgg:
      return "normalEgg";
    case Monster::normalLemon:
      return "normalLemon";
    case Monster::normalOrange:
      return "normalOrange";
    case Monster::normalPink:
      return "normalPink";
    case Monster::normalChoco:
      return "normalChoco";
    case Monster::hipBlue:
      return "hipBlue";
    case Monster::hipEgg:
      return "hipEgg";
    case Monster::hipLemon:
      return "hipLemon";
    case Monster::hipOrange:
      return "hipOrange";
    case Monster::hipPink:
      return "hipPink";
    case Monster::hipChoco:
      return "hipChoco";
    case Monster::gangBlue:
      return "gangBlue";
    case Monster::gangEgg:
      return "gangEgg";
    case Monster::gangLemon:
      return "gangLemon";
    case Monster::gangOrange:
      return "gangOrange";
    case Monster::gangPink:
      return "gangPink";
    case Monster::gangChoco:
      return "gangChoco";
  }
  return {};
}

// Six skills and the same six again with the ending _2, in the order blue, egg, lemon, orange,
// pink, choco. Monster has three groups of six against two here, so the two sets of names do not
// pair one to one.
std::string_view EnumName(CharaterSkilltype v) {
  switch (v) {
    case CharaterSkilltype::none:
      return "none";
    case CharaterSkilltype::blueSkill:
      return "blueSkill";
    case CharaterSkilltype::eggSkill:
      return "eggSkill";
    case CharaterSkilltype::lemonSkill:
      return "lemonSkill";
    case CharaterSkilltype::orangeSkill:
      return "orangeSkill";
    case CharaterSkilltype::pinkSkill:
      return "pinkSkill";
    case CharaterSkilltype::chocoSkill:
      return "chocoSkill";
    case CharaterSkilltype::blueSkill_2:
      return "blueSkill_2";
    case CharaterSkilltype::eggSkill_2:
      return "eggSkill_2";
    case CharaterSkilltype::lemonSkill_2:
      return "lemonSkill_2";
    case CharaterSkilltype::orangeSkill_2:
      return "orangeSkill_2";
    case CharaterSkilltype::pinkSkill_2:
      return "pinkSkill_2";
    case CharaterSkilltype::chocoSkill_2:
      return "chocoSkill_2";
  }
  return {};
}

// "Use" is also the ending of "UnUse" and "PreUse", so compare the whole text; a substring search
// would confuse the three states.
std::string_view EnumName(ShopState v) {
  switch (v) {
    case ShopState::Buy:
      return "Buy";
    case ShopState::UnUse:
      return "UnUse";
    case ShopState::Use:
      return "Use";
    case ShopState::PreUse:
      return "PreUse";
  }
  return {};
}

// Some names contain others: puzzle is the start of puzzleReward, and dailyReward and
// getDailyReward are separate popups. Match the full text.
std::string_view EnumName(PopupType v) {
  switch (v) {
    case PopupType::none:
      return "none";
    case PopupType::option:
      return "option";
    case PopupType::exit:
      return "exit";
    case PopupType::common:
      return "common";
    case PopupType::loading:
      return "loading";
    case PopupType::tuto:
      return "tuto";
    case PopupType::dailyReward:
      return "dailyReward";
    case PopupType::dailyNotice:
      return "dailyNotice";
    case PopupType::lobbyTip:
      return "lobbyTip";
    case PopupType::ballSkillInfo:
      return "ballSkillInfo";
    case PopupType::emptyRewardAd:
      return "emptyRewardAd";
    case PopupType::stageScroll:
      return "stageScroll";
    case PopupType::lobbyMenu:
      return "lobbyMenu";
    case PopupType::moreGame:
      return "moreGame";
    case PopupType::getDailyReward:
      return "getDailyReward";
    case PopupType::puzzle:
      return "puzzle";
    case PopupType::puzzleReward:
      return "puzzleReward";
    case PopupType::stageReward:
      return "stageReward";
  }
  return {};
}

// GetDailyReward here and getDailyReward in PopupType differ only in the first letter, so a
// comparison that ignores case would mix up values of the two enums.
std::string_view EnumName(CommonState v) {
  switch (v) {
    case CommonState::none:
      return "none";
    case CommonState::buyCoin:
      return "buyCoin";
    case CommonState::coinLack:
      return "coinLack";
    case CommonState::buyBall:
      return "buyBall";
    case CommonState::GetCoinAds:
      return "GetCoinAds";
    case CommonState::GetGift:
      return "GetGift";
    case CommonState::buyPackage:
      return "buyPackage";
    case CommonState::GetDailyReward:
      return "GetDailyReward";
    case CommonState::PreMonster:
      return "PreMonster";
    case CommonState::ZindleAimPre:
      return "ZindleAimPre";
    case CommonState::InternetConnect:
      return "InternetConnect";
    case CommonState::GameCenterLogin:
      return "GameCenterLogin";
    case CommonState::buyMonster:
      return "buyMonster";
    case CommonState::PreBall:
      return "PreBall";
  }
  return {};
}

// Tutorial and Tutorial2 are separate states, as are SoundMute and EffectSoundMute, so neither
// prefix nor suffix matching can tell them apart.
std::string_view EnumName(UIState v) {
  switch (v) {
    case UIState::None:
      return "None";
    case UIState::Back:
      return "Back";
    case UIState::Coin:
      return "Coin";
    case UIState::Exit:
      return "Exit";
    case UIState::ResultSuc:
      return "ResultSuc";
    case UIState::Pause:
      return "Pause";
    case UIState::InGame:
      return "InGame";
    case UIState::BestScore:
      return "BestScore";
    case UIState::Plane:
      return "Plane";
    case UIState::Tutorial:
      return "Tutorial";
    case UIState::DownBall:
      return "DownBall";
    case UIState::ResultFailed:
      return "ResultFailed";
    case UIState::ReStartGame:
      return "ReStartGame";
    case UIState::SoundMute:
      return "SoundMute";
    case UIState::Tutorial2:
      return "Tutorial2";
    case UIState::EffectSoundMute:
      return "EffectSoundMute";
    case UIState::ShootingTuto:
      return "ShootingTuto";
    case UIState::ShootingEdit:
      return "ShootingEdit";
    case UIState::WarningSign:
      return "WarningSign";
  }
  return {};
}

std::string_view EnumName(ButtonState v) {
  switch (v) {
    case ButtonState::None:
      return "None";
    case ButtonState::TweenBtn:
      return "TweenBtn";
  }
  return {};
}

// ZindleAim keeps its capital among names that start in lower case, and CommonState has the longer
// ZindleAimPre; the texts are not interchangeable.
std::string_view EnumName(adsType v) {
  switch (v) {
    case adsType::none:
      return "none";
    case adsType::getCoin:
      return "getCoin";
    case adsType::oneMore:
      return "oneMore";
    case adsType::rewardCoin:
      return "rewardCoin";
    case adsType::rewardItem:
      return "rewardItem";
    case adsType::plusBall:
      return "plusBall";
    case adsType::continueAD:
      return "continueAD";
    case adsType::dailyReward:
      return "dailyReward";
    case adsType::preMonster:
      return "preMonster";
    case adsType::ZindleAim:
      return "ZindleAim";
    case adsType::preBall:
      return "preBall";
  }
  return {};
}

// Overlaps adsType only in part: plusBall and preMonster read the same in both, but getCoin there
// faces getCoinLobby and getCoinIngame here, and dailyReward faces daily. Text from one enum
// therefore cannot stand in for the other.
std::string_view EnumName(RewardAdsType v) {
  switch (v) {
    case RewardAdsType::getCoinLobby:
      return "getCoinLobby";
    case RewardAdsType::getCoinIngame:
      return "getCoinIngame";
    case RewardAdsType::plusBall:
      return "plusBall";
    case RewardAdsType::relay:
      return "relay";
    case RewardAdsType::preMonster:
      return "preMonster";
    case RewardAdsType::daily:
      return "daily";
  }
  return {};
}

// These are the enumerator names, not locale codes; the two Chinese entries carry an underscore.
std::string_view EnumName(Language v) {
  switch (v) {
    case Language::English:
      return "English";
    case Language::Korean:
      return "Korean";
    case Language::Japanese:
      return "Japanese";
    case Language::Chinese_Simplified:
      return "Chinese_Simplified";
    case Language::Chinese_Traditional:
      return "Chinese_Traditional";
  }
  return {};
}

// PuzzleState below returns the same four texts, so a logged "collect" does not show which of the
// two it came from unless the type is recorded as well.
std::string_view EnumName(StageStarState v) {
  switch (v) {
    case StageStarState::none:
      return "none";
    case StageStarState::collect:
      return "collect";
    case StageStarState::getreward:
      return "getreward";
    case StageStarState::complete:
      return "complete";
  }
  return {};
}

std::string_view EnumName(PuzzleState v) {
  switch (v) {
    case PuzzleState::none:
      return "none";
    case PuzzleState::collect:
      return "collect";
    case PuzzleState::getreward:
      return "getreward";
    case PuzzleState::complete:
      return "complete";
  }
  return {};
}

// Capitalised, unlike the two reward states above, so "None" here does not equal their "none".
std::string_view EnumName(IngameRewardState v) {
  switch (v) {
    case IngameRewardState::None:
      return "None";
    case IngameRewardState::Achieve:
      return "Achieve";
    case IngameRewardState::Rewarded:
      return "Rewarded";
  }
  return {};
}

// Lower-case words joined by underscores, for example "daily_bonus"; the text must change together
// with anything that matches on it.
std::string_view EnumName(FirebaseType v) {
  switch (v) {
    case FirebaseType::new_user:
      return "new_user";
    case FirebaseType::daily_bonus:
      return "daily_bonus";
    case FirebaseType::menu:
      return "menu";
    case FirebaseType::use_item:
      return "use_item";
    case FirebaseType::use_ruby:
      return "use_ruby";
    case FirebaseType::game_result:
      return "game_result";
  }
  return {};
}

std::string_view EnumName(GpgsLoginType v) {
  switch (v) {
    case GpgsLoginType::none:
      return "none";
    case GpgsLoginType::first:
      return "first";
    case GpgsLoginType::login:
      return "login";
    case GpgsLoginType::save:
      return "save";
  }
  return {};
}

// Works one way only: Ball and Balls both give AddBall, and None and Money both give Blank, so the
// item cannot be recovered from the block. The result is a named BlockTypes value for any input.
BlockTypes ItemInfoToBlockType(ItemInfo item) {
  switch (item) {
    case ItemInfo::Ball:
    case ItemInfo::Balls:
      return BlockTypes::AddBall;
    // Width runs across, so it gives the horizontal laser, and Height gives the vertical one;
    // swapping the two would turn both lasers by 90 degrees.
    case ItemInfo::Width:
      return BlockTypes::Laser_Hor;
    case ItemInfo::Height:
      return BlockTypes::Laser_Ver;
    case ItemInfo::Cross:
      return BlockTypes::Laser_Cro;
    case ItemInfo::Xcross:
      return BlockTypes::Laser_XCro;
    case ItemInfo::PingPong:
      return BlockTypes::Bounce;
    case ItemInfo::Coin:
      return BlockTypes::Coin;
    case ItemInfo::Hole_In:
      return BlockTypes::Hole_In;
    case ItemInfo::Hole_Out:
      return BlockTypes::Hole_Out;
    // Listed by name instead of under a default, so a compiler can still report an item added
    // later without a mapping.
    case ItemInfo::None:
    case ItemInfo::Money:
      break;
  }
  // Also the result for a value outside the enum. Blank can thus mean no item, Money or an unknown
  // value; a caller that must tell them apart has to look at the item itself.
  return BlockTypes::Blank;
}

}  // namespace sv
