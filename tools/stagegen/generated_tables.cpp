#include "tools/stagegen/generated_tables.h"

#include <cmath>

#include "tools/stagegen/stage_kinds.h"

namespace sv {

namespace {

long RoundTo(double v, long step) {
  return std::lround(v / static_cast<double>(step)) * step;
}

std::string Join(const std::string& body) {
  return body.empty() ? body : body.substr(0, body.size() - 1);
}

}  // namespace

std::string IngameRewardTableText() {
  // Score collected over games; the coin target comes about twice as soon as the bomb target.
  std::string out;
  for (int level = 1; level <= 20; ++level) {
    long coinScore = RoundTo(1500.0 * std::pow(level, 1.25), 100);
    long itemScore = RoundTo(3000.0 * std::pow(level, 1.3), 100);
    out +=
        std::to_string(level) + "," + std::to_string(coinScore) + ",5," + std::to_string(itemScore) + ",1\n";
  }
  return Join(out);
}

// Upgrade prices stay within reach of a stage player's coins: tens early, a few thousand at the top.
std::string UpgradeStartBallCostText() {
  std::string out;
  for (int level = 1; level <= 99; ++level)
    out += std::to_string(std::lround(50.0 + 5.0 * std::pow(level, 1.5))) + "\n";
  return Join(out);
}

std::string UpgradeFireBallCostText() {
  std::string out;
  for (int level = 1; level <= 99; ++level)
    out += std::to_string(std::lround(80.0 + 8.0 * std::pow(level, 1.5))) + "\n";
  return Join(out);
}

std::string BossSizeTableText() {
  std::string out;
  for (int m = 0; m < kBossMonsterCount; ++m) {
    BossSize s = BossSizeOf(m);
    out += std::to_string(m) + "," + std::to_string(s.width) + "," + std::to_string(s.mHeight) + "\n";
  }
  return Join(out);
}

}  // namespace sv
