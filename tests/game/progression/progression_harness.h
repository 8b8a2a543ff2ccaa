#pragma once

#include <string>

#include "engine/canvas/text.h"
#include "engine/core/object.h"
#include "game/foundation/data/main.h"
#include "game/progression/screens/daily_bonus.h"
#include "game/services/services_harness.h"
#include "game/ui/panels/widget_manager.h"

namespace tipper::testing_support {

inline int PlayerCoins() { return Main::Sington().GetUserData()->money; }
inline void SetCoins(int coins) { Main::Sington().GetUserData()->money = coins; }

/// A menu scene with its panel stack, loaded and started.
inline void OpenMenu(ServicesGame& game, const std::string& scene = "SceneSelect") {
  game.app().engine().scenes().LoadScene(scene);
  game.Frames(3);
}

/// Pushes the daily panel and lets it start; its control, or null.
inline DailyBonusControl* OpenDaily(ServicesGame& game) {
  using Velmora::Widget::WidgetManager;
  using Velmora::Widget::WidgetName;
  WidgetManager* stack = WidgetManager::Instance();
  if (!stack) return nullptr;
  Velmora::Widget::Widget* panel =
      stack->Push(WidgetName::DailyPanel, true, true, false, false, true);
  game.Frames(2);
  return panel ? panel->GetComponent<DailyBonusControl>() : nullptr;
}

inline void CloseTop(ServicesGame& game) {
  Velmora::Widget::WidgetManager::Instance()->Pop(false);
  game.Frames(2);
}

/// The whole number after the "+" of a reward label.
inline int LabelAmount(const Text* text) {
  if (!text || text->text().size() < 2 || text->text()[0] != '+') return -1;
  return std::stoi(text->text().substr(1));
}

}  // namespace tipper::testing_support
