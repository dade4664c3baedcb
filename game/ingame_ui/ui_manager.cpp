#include "game/ingame_ui/ui_manager.h"

#include "engine/engine.h"
#include "game/data/data_manager.h"
#include "game/ingame_ui/lobby_controller.h"
#include "ui/label.h"

namespace sv {

UIManager* UIManager::instance = nullptr;

void UIManager::Awake() {
  instance = this;
  if (resultPanel) resultPanel->SetActive(false);
  if (DataManager::instance) {
    scoreText = FormatCount(DataManager::instance->CurrentScore());
    bestScoreText = FormatCount(DataManager::instance->GetBestScore(-1));
  }
}

void UIManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void UIManager::OnCloned(const CloneMap& map) {
  brickPanel = map.Map(brickPanel);
  resultPanel = map.Map(resultPanel);
  resultLabel = map.Map(resultLabel);
}

std::string UIManager::FormatCount(int n) {
  std::string digits = std::to_string(n < 0 ? -static_cast<long long>(n) : n);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return n < 0 ? "-" + out : out;
}

void UIManager::SetScore() {
  if (DataManager::instance) scoreText = FormatCount(DataManager::instance->CurrentScore());
}

void UIManager::SetVolumeScore(int points) {
  volumeScoreText = "+" + FormatCount(points);
}

void UIManager::SetBestScore() {
  if (DataManager::instance) bestScoreText = FormatCount(DataManager::instance->GetBestScore(-1));
}

void UIManager::sumBossHp(int hp) {
  if (hp > 0) totalBossHp += hp;
}

void UIManager::CheckBossStar(int damage) {
  if (damage <= 0) return;
  losBossHp += damage;
  if (DataManager::instance)
    DataManager::instance->SetCurrentScore(DataManager::instance->CurrentScore() + 10 * damage);
  SetScore();
  bossScore = totalBossHp > 0 ? static_cast<float>(losBossHp) / static_cast<float>(totalBossHp) : 0.f;
  if (bossScore > 0 && bossScore < 0.6f) {
    ret = 1;
  } else if (bossScore >= 0.6f && bossScore < 1.f) {
    ret = 2;
  } else if (bossScore >= 1.f) {
    ret = 3;
  }
}

void UIManager::SetBallCount(int n) {
  ballCountText = "x" + FormatCount(n);
}

void UIManager::SetDelayResult(int num, float time) {
  pendingResult = num;
  InvokeRealtime("DelayResult", time, [this, num] { Show(num); });
}

void UIManager::Continue(int num) {
  Show(num);
}

void UIManager::Result() {
  if (DataManager::instance) {
    DataManager::instance->SetSaveFile(false);
    DataManager::instance->SetOnemore(false);
  }
}

void UIManager::Show(int num) {
  pendingResult = -1;
  resultNum = num;
  if (onResultOpen) onResultOpen();
  if (LobbyController* lc = LobbyController::instance) {
    lc->isResult = true;
    lc->SetTween(num == 3 ? UIState::ReStartGame : (num == 0 ? UIState::ResultSuc : UIState::ResultFailed),
                 true);
  }
  if (resultPanel) resultPanel->SetActive(true);
  if (resultLabel)
    if (auto* l = resultLabel->GetComponent<Label>()) {
      static const char* kTitles[] = {"Stage clear", "Stage failed", "Game over", "Continue?"};
      l->text = std::string(num >= 0 && num <= 3 ? kTitles[num] : "") + "\n" + scoreText;
    }
}

}  // namespace sv
