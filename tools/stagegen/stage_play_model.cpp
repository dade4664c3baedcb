/*
 * Plays a stage map on paper, turn by turn, without ball physics, and reports whether it is
 * cleared, in how many volleys and with what score. Loading turns the map's cells into pieces,
 * items and bosses. Each turn is then a volley that spends damage on them, a check for a clear,
 * and a row step that moves the rows down and may lose the game. Brick rows are worked out from
 * the count of row steps instead of being stored, so one counter moves them together. A run uses
 * up this state, so a fresh simulation is built for each play.
 */
#include "tools/stagegen/stage_play_model.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "tools/stagegen/stage_kinds.h"

namespace sv {

namespace {

constexpr int kMaxVolleys = 300;

// A breakable brick or bomb, placed by the top left cell of its w x h footprint. A broken one
// stays in the list with hp 0, so indexes into the list hold for the whole run.
struct Piece {
  int kind = 0;
  int hp = 0;
  int line = 0;  // unified line: opening lines first, then entering lines
  int col = 0;
  int w = 1, h = 1;
  bool fixedStep = false;  // keeps its screen position (fixed block)
  int step0 = 0;           // step of a fixed block
};

struct Item {
  int kind = 0;
  int line = 0;
  int col = 0;
  bool used = false;
};

struct Boss {
  int hp = 0;
  int col = 0, w = 3;
  int posCount = 0;  // step of its lowest row
  int topStep = 0;
};

class Sim {
 public:
  Sim(const MapDataList& map, double skill, int maxVolleys)
      : skill_(skill), maxVolleys_(maxVolleys) {
    // curRow is used as the number of cells in a line; 9 is the default when it is not set.
    w_ = map.curRow > 0 ? map.curRow : 9;
    bottom_ = StagePlayModel::BottomStep(w_);
    openLines_ = static_cast<int>(map.myBlockDatas.size()) / w_;
    addLines_ = static_cast<int>(map.AddBlockDatas.size()) / w_;
    boss_ = map.MyGM == 1;
    Load(map.myBlockDatas, 0, true);
    Load(map.AddBlockDatas, openLines_, false);
    balls_ = std::max(1, map.BallCount);
  }

  PlayModelResult Run() {
    PlayModelResult r;
    for (int volley = 1; volley <= maxVolleys_; ++volley) {
      Volley();
      r.volleys = volley;
      // A boss stage is cleared when its bosses are dead, whatever bricks remain. Other stages
      // need every piece broken, those still to enter included, and each entering line brought in,
      // even one that holds only items.
      if (boss_) {
        bool alive = false;
        for (const Boss& b : bosses_) alive = alive || b.hp > 0;
        if (!alive && !bosses_.empty()) {
          r.cleared = true;
          break;
        }
      } else if (LiveCells() == 0 && entered_ >= addLines_) {
        r.cleared = true;
        break;
      }
      // No row step follows the last volley, so a one-volley map cannot be lost. When the step
      // does lose, the break comes before closestRows is updated and cleared stays false.
      if (volley == maxVolleys_ || !RowStep()) break;
      r.closestRows = std::min(r.closestRows, closest_);
    }
    r.score = score_;
    return r;
  }

 private:
  void Load(const std::vector<BlockShow>& cells, int lineBase, bool opening) {
    int lines = static_cast<int>(cells.size()) / w_;
    for (int l = 0; l < lines; ++l) {
      for (int c = 0; c < w_; ++c) {
        const BlockShow& s = cells[l * w_ + c];
        int line = lineBase + l;
        if (IsItemKind(s.type_)) {
          items_.push_back({s.type_, line, c, false});
        } else if (IsMonsterKind(s.type_)) {
          if (opening && s.health > 0) {
            BossSize size = BossSizeOf(s.type_ - kMonsterFirst);
            bosses_.push_back({s.health, c, size.width, l + size.mHeight, l});
          }
        } else if (s.health > 0 && s.type_ != kTriBounce && s.type_ != kBlank) {
          // Covered cells of a larger piece have health 0 and do not get here, so a 3 x 3 block
          // becomes one piece, not nine.
          Piece p;
          p.kind = s.type_;
          p.hp = s.health;
          p.line = line;
          p.col = c;
          Footprint(s.type_, p.w, p.h);
          p.fixedStep = s.type_ == kFixed;
          p.step0 = opening ? l : 0;
          pieces_.push_back(p);
        }
      }
    }
  }

  // Step of a unified line after `steps_` row steps; -1 when the line has not entered yet.
  int LineStep(int line) const {
    if (line < openLines_) return line + steps_;
    int j = line - openLines_;
    return j < entered_ ? steps_ - (j + 1) : -1;
  }
  int PieceTop(const Piece& p) const { return p.fixedStep ? p.step0 : LineStep(p.line); }
  int PieceBottom(const Piece& p) const {
    int top = PieceTop(p);
    return top < 0 ? -1 : top + p.h - 1;
  }
  bool OnBoard(const Piece& p) const { return p.hp > 0 && PieceTop(p) >= 0; }

  int LiveCells() const {
    int n = 0;
    for (const Piece& p : pieces_) {
      if (p.hp > 0) n += p.w * p.h;
    }
    return n;
  }

  bool Covers(const Piece& p, int step, int col) const {
    int top = PieceTop(p);
    return top >= 0 && step >= top && step < top + p.h && col >= p.col && col < p.col + p.w;
  }

  // hp goes to 0 before the explosion, so a bomb hit back by one it set off returns at the check
  // and the chain ends. The whole chain adds to the same `broken`, which the volley's score is
  // built on.
  void Break(size_t i, int& broken) {
    Piece& p = pieces_[i];
    if (p.hp <= 0) return;
    p.hp = 0;
    ++broken;
    if (IsBombKind(p.kind) || p.kind == kBombAll) Explode(p, broken);
  }

  // Measures from the bomb's origin cell and breaks a piece, whatever its hp, when one of its
  // cells lies in the pattern. A kBombBox at step 4, column 3 reaches steps 3 to 5 and columns 2
  // to 4.
  void Explode(const Piece& bomb, int& broken) {
    int bs = PieceTop(bomb), bc = bomb.col;
    for (size_t j = 0; j < pieces_.size(); ++j) {
      const Piece& q = pieces_[j];
      if (!OnBoard(q)) continue;
      bool hit = false;
      for (int dy = 0; dy < q.h && !hit; ++dy) {
        for (int dx = 0; dx < q.w && !hit; ++dx) {
          int s = PieceTop(q) + dy, c = q.col + dx;
          switch (bomb.kind) {
            case kBombHor:
              hit = s == bs;
              break;
            case kBombVer:
              hit = c == bc;
              break;
            case kBombCro:
              hit = s == bs || c == bc;
              break;
            case kBombBox:
              hit = std::abs(s - bs) <= 1 && std::abs(c - bc) <= 1;
              break;
            case kBombXCro:
              hit = std::abs(s - bs) == std::abs(c - bc);
              break;
            case kBombAll:
              hit = true;
              break;
            default:
              break;
          }
        }
      }
      if (hit) Break(j, broken);
    }
  }

  void Damage(size_t i, int amount, int& broken) {
    Piece& p = pieces_[i];
    if (p.hp <= 0 || amount <= 0) return;
    p.hp -= amount;
    if (p.hp <= 0) {
      // Break ignores a piece without hp, so hp is put back to 1 for Break to count the piece and
      // set off a bomb.
      p.hp = 1;
      Break(i, broken);
    }
  }

  // A ball reaches a cell when nothing stands below it in its column.
  bool Reachable(int step, int col) const {
    for (const Piece& p : pieces_) {
      if (!OnBoard(p) || col < p.col || col >= p.col + p.w) continue;
      if (PieceBottom(p) > step) return false;
    }
    return true;
  }

  void Volley() {
    int broken = 0;
    int live = LiveCells();
    // A fuller board gives each ball more hits, up to 5 at eight lines' worth of live cells. With
    // 9 columns, 36 live cells, 50 balls and skill 0.65, 1 + 0.5 * 36 / 9 = 3 hits become 1.95 and
    // the budget is 97.
    double perBall = std::min(5.0, 1.0 + 0.5 * live / w_) * skill_;
    int budget = static_cast<int>(balls_ * perBall);

    // Items the balls can reach act first: lasers sweep, extra balls arrive after the volley.
    int passes = std::max(1, static_cast<int>(balls_ * 0.3 * skill_));
    // Reachability is tested as the loop goes, so a laser that breaks a brick can free an item
    // later in the list during the same volley; an earlier one waits for the next.
    for (Item& it : items_) {
      int s = LineStep(it.line);
      if (it.used || s < 0 || !Reachable(s, it.col)) continue;
      if (it.kind == kAddBall) {
        it.used = true;
        ++pendingBalls_;
        continue;
      }
      if (!IsLaserKind(it.kind)) continue;
      it.used = true;
      for (size_t i = 0; i < pieces_.size(); ++i) {
        const Piece& p = pieces_[i];
        if (!OnBoard(p)) continue;
        bool hit = false;
        for (int dy = 0; dy < p.h && !hit; ++dy) {
          for (int dx = 0; dx < p.w && !hit; ++dx) {
            int ps = PieceTop(p) + dy, pc = p.col + dx;
            if (it.kind == kLaserHor) hit = ps == s;
            if (it.kind == kLaserVer) hit = pc == it.col;
            if (it.kind == kLaserCro) hit = ps == s || pc == it.col;
            if (it.kind == kLaserXCro) hit = std::abs(ps - s) == std::abs(pc - it.col);
          }
        }
        if (hit) Damage(i, passes, broken);
      }
    }

    std::vector<size_t> order;
    for (size_t i = 0; i < pieces_.size(); ++i) {
      if (OnBoard(pieces_[i])) order.push_back(i);
    }
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      int sa = PieceBottom(pieces_[a]), sb = PieceBottom(pieces_[b]);
      if (sa != sb) return sa > sb;
      return pieces_[a].col < pieces_[b].col;
    });

    if (boss_) {
      for (Boss& b : bosses_) {
        if (b.hp <= 0) continue;
        bool exposed = true;
        for (const Piece& p : pieces_) {
          if (!OnBoard(p) || p.col + p.w <= b.col || p.col >= b.col + b.w) continue;
          if (PieceBottom(p) > b.posCount) exposed = false;
        }
        // A covered boss takes 0.3 of the damage: 50 balls at skill 0.65 deal 32 when it is
        // exposed and 9 when it is not. This does not draw on the brick budget.
        int dmg = static_cast<int>(balls_ * (exposed ? 1.0 : 0.3) * skill_);
        b.hp -= std::max(1, dmg);
        score_ += 10 * std::max(1, dmg);
      }
    }

    // Most of the volley goes where the player aims, the lowest bricks; the rest scatters.
    int focused = budget * 6 / 10;
    for (size_t i : order) {
      if (focused <= 0) break;
      Piece& p = pieces_[i];
      // A bomb set off earlier in this loop may already have broken the piece.
      if (p.hp <= 0) continue;
      int d = std::min(focused, p.hp);
      focused -= d;
      Damage(i, d, broken);
    }
    std::vector<size_t> rest;
    for (size_t i : order) {
      if (pieces_[i].hp > 0) rest.push_back(i);
    }
    if (!rest.empty()) {
      // Of a budget of 97, 58 went to the lowest bricks and 39 are left. Among 4 survivors each
      // gets 9 and the first 3 get one more, so rounding loses nothing.
      int scatter = budget - budget * 6 / 10;
      int each = scatter / static_cast<int>(rest.size());
      int extra = scatter % static_cast<int>(rest.size());
      for (size_t k = 0; k < rest.size(); ++k)
        Damage(rest[k], each + (static_cast<int>(k) < extra ? 1 : 0), broken);
    }

    // The nth brick broken in a volley is worth 10n, so four give 10 + 20 + 30 + 40 = 100. Boss
    // stages score the damage to the boss instead.
    if (!boss_) score_ += 10LL * broken * (broken + 1) / 2;
    balls_ += pendingBalls_;
    pendingBalls_ = 0;
  }

  // Returns false when the game is lost.
  bool RowStep() {
    ++steps_;
    if (entered_ < addLines_) ++entered_;
    if (boss_ && steps_ % 2 == 0) {
      for (Boss& b : bosses_) {
        if (b.hp > 0) ++b.posCount;
      }
    }
    closest_ = 99;
    for (const Piece& p : pieces_) {
      // A fixed block does not come down, so it cannot lose the game, but it still has to be
      // broken for a clear.
      if (!OnBoard(p) || p.fixedStep) continue;
      int bottomRow = PieceBottom(p);
      if (bottomRow >= bottom_) return false;
      closest_ = std::min(closest_, bottom_ - bottomRow);
    }
    for (const Boss& b : bosses_) {
      if (b.hp <= 0) continue;
      if (b.posCount >= bottom_) return false;
      closest_ = std::min(closest_, bottom_ - b.posCount);
    }
    return true;
  }

  double skill_;
  int maxVolleys_;
  int w_ = 9, bottom_ = 9, openLines_ = 0, addLines_ = 0;
  bool boss_ = false;
  int steps_ = 0, entered_ = 0, balls_ = 1, pendingBalls_ = 0, closest_ = 99;
  int64_t score_ = 0;
  std::vector<Piece> pieces_;
  std::vector<Item> items_;
  std::vector<Boss> bosses_;
};

}  // namespace

int StagePlayModel::BottomStep(int cellsPerLine) {
  // Integer division: 9 columns give 0 + 9 = 9, and 15 columns give 1 + 15 = 16.
  int boardIndex = (cellsPerLine - 9) / 6;
  return boardIndex + cellsPerLine;
}

PlayModelResult StagePlayModel::Play(const MapDataList& map, double skill, int maxVolleys) {
  return Sim(map, skill, std::min(maxVolleys, kMaxVolleys)).Run();
}

}  // namespace sv
