#include "game/gameplay/level/star_countdown.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/foundation/data/main.h"
#include "game/foundation/data/records.h"
#include "game/gameplay/level/car_park_game_rule.h"

namespace tipper {

namespace {
constexpr int kSecondsPerMinute = 60;
}  // namespace

void ShowUIStarsContr::Describe(Type<ShowUIStarsContr>& type) {
  type.Field("carParkGameRule", &ShowUIStarsContr::carParkGameRule)
      .Field("startPoint", &ShowUIStarsContr::startPoint)
      .Field("endPoint", &ShowUIStarsContr::endPoint)
      .Field("Stars", &ShowUIStarsContr::Stars)
      .Field("StarText", &ShowUIStarsContr::StarText)
      .Field("totalTime", &ShowUIStarsContr::totalTime)
      .Field("showStarFlag", &ShowUIStarsContr::showStarFlag)
      .Field("starLost", &ShowUIStarsContr::starLost)
      .Operation("FreshTime", &ShowUIStarsContr::FreshTime)
      .Operation("FreshStar", &ShowUIStarsContr::FreshStar);
}

std::string ShowUIStarsContr::TimeText(float seconds) {
  if (!(seconds > 0)) seconds = 0;
  int minutes = static_cast<int>(seconds / kSecondsPerMinute);
  int rest = static_cast<int>(seconds - static_cast<float>(minutes * kSecondsPerMinute));
  return fmt::format("{:02}:{:02}", minutes, rest);
}

float ShowUIStarsContr::StarX(float threshold, float total, float startX, float endX) {
  if (!(total > 0) || !std::isfinite(total)) return 0;
  return threshold / total * (startX - endX);
}

bool ShowUIStarsContr::Thresholds(float out[kStarCount]) {
  LevelDataRecord* level = carParkGameRule ? carParkGameRule->nowLevelData() : nullptr;
  if (!level) {
    Log::Error("{}: no level controller or level record for the star times; skipped", Path());
    return false;
  }
  out[0] = level->g1st.get();
  out[1] = level->g2st.get();
  out[2] = level->g3st.get();
  return true;
}

void ShowUIStarsContr::OnEnable() {
  if (started_) return;
  started_ = true;
  if (!carParkGameRule) carParkGameRule = Ref<CarParkGameRule>(CarParkGameRule::single());
  showStarFlag.resize(kStarCount, true);
  float g[kStarCount];
  if (!Thresholds(g)) return;
  totalTime = carParkGameRule->nowLevelData()->Time.get();
  if (StarText) StarText->SetText(TimeText(g[2]));
  StartRoutine(Check());
}

Routine ShowUIStarsContr::Check() {
  while (true) {
    FreshTime();
    co_await Seconds(kCheckSeconds);
  }
}

void ShowUIStarsContr::Lose(int star) {
  showStarFlag[static_cast<size_t>(star - 1)] = false;
  starLost.Raise(star);
}

void ShowUIStarsContr::FreshTime() {
  float g[kStarCount];
  if (!carParkGameRule || !Thresholds(g)) return;
  showStarFlag.resize(kStarCount, true);
  float t = carParkGameRule->time;
  if (t < g[2] && showStarFlag[2]) {
    if (StarText) StarText->SetText(TimeText(g[1]));
    Lose(3);
  }
  if (t < g[1] && showStarFlag[1]) {
    if (StarText) StarText->SetText(TimeText(g[0]));
    Lose(2);
  }
  if (t < g[0] && showStarFlag[0]) Lose(1);
}

void ShowUIStarsContr::FreshStar() {
  float g[kStarCount];
  if (!Thresholds(g)) return;
  if (!startPoint || !endPoint) {
    Log::Error("{}: no ends of the time bar; skipped", Path());
    return;
  }
  float startX = startPoint->anchoredPosition().x;
  float endX = endPoint->anchoredPosition().x;
  for (size_t i = 0; i < Stars.size() && i < kStarCount; ++i) {
    if (!Stars[i]) continue;
    Vec2 p = Stars[i]->anchoredPosition();
    Stars[i]->SetAnchoredPosition({StarX(g[i], totalTime, startX, endX), p.y});
  }
}

void NextLevelIsUnlock::Describe(Type<NextLevelIsUnlock>&) {}

void NextLevelIsUnlock::OnEnable() {
  if (checked_) return;
  checked_ = true;
  object().SetActive(Main::Sington().CanShowSkipLevelButton());
}

}  // namespace tipper
