// Map cell kinds (BlockTypes values) and their footprints as the stage generator and checker see them.
#pragma once

namespace sv {

enum StageKind : int {
  kBlank = 0,
  kNormal = 1,
  kTriangle1 = 2,
  kTriangle4 = 5,
  kSpeaker = 6,
  kLaserVer = 7,
  kLaserHor = 8,
  kLaserXCro = 9,
  kLaserCro = 10,
  kBounce = 11,
  kAddBall = 12,
  kCoin = 13,
  kHoleIn = 14,
  kHoleOut = 15,
  kBombHor = 16,
  kBombVer = 17,
  kBombXCro = 18,
  kBombCro = 19,
  kBombBox = 20,
  kFixed = 21,
  kTriBounce = 22,
  kBlockS = 23,
  kBlockM = 24,
  kBlockL = 25,
  kBlockRect1 = 26,
  kBlockRect2 = 27,
  kSlide1 = 28,
  kSlide2 = 29,
  kSlide3 = 30,
  kSlide4 = 31,
  kMonsterFirst = 32,
  kMonsterLast = 43,
  kBombAll = 44,
  kKindCount = 45,
};

inline bool IsItemKind(int k) {
  return k >= kLaserVer && k <= kHoleOut;
}
inline bool IsLaserKind(int k) {
  return k >= kLaserVer && k <= kLaserCro;
}
inline bool IsBombKind(int k) {
  return k >= kBombHor && k <= kBombBox;
}
inline bool IsMonsterKind(int k) {
  return k >= kMonsterFirst && k <= kMonsterLast;
}
inline bool IsTriangleKind(int k) {
  return k >= kTriangle1 && k <= kTriangle4;
}
// Kinds whose origin cell stands for several cells (covered cells carry the kind with health 0).
inline bool IsMultiCellKind(int k) {
  return (k >= kBlockS && k <= kSlide4) || k == kBombAll;
}

// Cells a kind spans, extending right and down from its origin.
inline void Footprint(int kind, int& w, int& h) {
  w = 1;
  h = 1;
  switch (kind) {
    case kBlockS:
    case kBombAll:
      w = 2;
      h = 2;
      break;
    case kBlockM:
      w = 3;
      h = 3;
      break;
    case kBlockL:
      w = 4;
      h = 4;
      break;
    case kBlockRect1:
      w = 1;
      h = 2;
      break;
    case kBlockRect2:
      w = 2;
      h = 1;
      break;
    case kSlide1:
      w = 1;
      h = 2;
      break;
    case kSlide2:
      w = 1;
      h = 3;
      break;
    case kSlide3:
      w = 2;
      h = 1;
      break;
    case kSlide4:
      w = 3;
      h = 1;
      break;
    default:
      break;
  }
}

// The area a boss figure takes on the board: `width` cells from its cell to the right and `mHeight`
// rows below it (the boss templates use the same mHeight). Monster number = kind - 32.
struct BossSize {
  int width;
  int mHeight;
};
inline BossSize BossSizeOf(int monster) {
  switch (monster) {
    case 7:
    case 8:
    case 9:
      return {2, 1};  // the little popcorn monsters
    case 10:
    case 11:
      return {4, 3};  // cake and cookie, the big ones
    default:
      return {3, 2};
  }
}
constexpr int kBossMonsterCount = 12;

}  // namespace sv
