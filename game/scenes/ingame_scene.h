// The in-game scene: the screen-state controller and the interface placeholder, the three board
// sets (9, 15 and 21 columns) with their rows, bricks and items, the walls, the bottom line, the
// floor, the touch area, the aiming slider and the ball template. Every layout value is in
// IngameLayout; the builder does the arithmetic once, components never do.
#pragma once

#include <array>

#include "engine/math.h"
#include "engine/tweener.h"

namespace sv {

class Engine;

struct IngameLayout {
  // ---- Field, world units (centre origin, y up) ----
  float wallX = 333;  // inner faces of the side walls
  float topY = 315;   // inner face of the top wall, above the top row of every board set
  float wallThickness = 40;
  float floorTopY = -445;  // top of the floor trigger where landing balls are caught
  float floorHeight = 40;
  // The bottom line: a row arriving with step count bIndex + bCount overlaps it, one step less
  // does not (rows rest at 273 + c - 74k, scaled by 9 / bCount).
  float sideWallY = -430, sideWallHeight = 20;
  float warningY = -300;

  // ---- Board sets, board units (one row step and one cell are 74) ----
  float cell = 74;
  float rowTopY = 273;  // y of a row with step count 0, before the position correction
  // Rows per board set. A row must reach the bottom line (step bIndex + bCount: 9, 16, 23) before
  // the ring refills it, the grey-out starts at step bCount + 1, and a map game shows its opening
  // lines in rows 0..N-3 (N-4 on set 2): the stage maps have 11, 18 and 25 opening lines.
  std::array<int, 3> rowsPerBoard = {13, 20, 28};
  std::array<float, 3> positionCorrection = {0, 220, 455};
  float rowMoveDuration = 0.25f;  // game seconds of a row step outside shooting mode
  float itemRadius = 22;
  std::array<float, 4> triPos = {0, 90, 180, 270};
  // The rotating bouncer's collider: the hull of its four-pointed star, about the cell's centre.
  std::array<Vec2, 4> bouncerPoints = {{{0, 33}, {33, 0}, {0, -33}, {-33, 0}}};
  float bouncerTurn = -360;  // degrees of one turn (clockwise); a turn lasts the board's roTime
  TweenStyle slideStyle = TweenStyle::kPingPong;  // sliding blocks keep running back and forth

  // ---- Bosses, board units ----
  // Art names by monster number (map cell kind - 32): Boss_<name>_Body, _Gray, _00, _01.
  std::array<const char*, 12> bossNames = {"bluemon",   "pinkmon",      "chocomon", "lemon",
                                           "orangemon", "chocoballmon", "eggmon",   "popmon_P",
                                           "popmon_W",  "popmon_Y",     "cakemon",  "cookiemon"};
  // Width in columns and mHeight (rows below the placing cell) by monster number; content's
  // BossSize table, when present, has the last word, since the stage maps were made against it.
  std::array<std::array<int, 2>, 12> bossSize = {
      {{3, 2}, {3, 2}, {3, 2}, {3, 2}, {3, 2}, {3, 2}, {3, 2}, {2, 1}, {2, 1}, {2, 1}, {4, 3}, {4, 3}}};
  float bossMoveDuration = 0.25f;  // game seconds of one descent
  float bossLabelSize = 44;
  float bossFlashFrom = 0.45f, bossFlashDuration = 0.15f;   // the hit flash: alpha back up to 1
  float bossLabelPop = 1.25f, bossLabelPopDuration = 0.1f;  // the hit-point label on each descent
  int bossDepth = 6;                                        // figure; face, label and effects above it

  // ---- Volley ----
  int ballY = -432;  // launch line (ball centres; the ball's bottom rests on y -440)
  float ballRadius = 8;
  float ballSlideDuration = 0.25f;
  float touchAreaBottom = -640;  // the touch area covers the field down to the screen bottom
  float sliderY = -600, sliderWidth = 520, sliderHeight = 40;

  // ---- Result panel (virtual-screen pixels from the centre) ----
  float resultWidth = 560, resultHeight = 460;
  float resultTitleY = 100;
  float continueTime = 10;  // real seconds before an unanswered continue offer is declined
  float resultButtonY = -80, resultButtonLowY = -170;
  float resultButtonGap = 270;  // centre to centre of a pair
  float resultButtonWidth = 250, resultButtonHeight = 80, oneMoreButtonWidth = 420;

  // ---- Physics layers ----
  int ballLayer = 8, wallLayer = 9, itemLayer = 10, lineLayer = 11, brickLayer = 12, floorLayer = 13;
};

// Builds the in-game scene into `engine` (a scene builder for the scene manager).
void BuildIngameScene(Engine& engine, const IngameLayout& layout = IngameLayout());

}  // namespace sv
