/*
 * Declares the level-based prompt logic and the input components of its dialog. Levels enter
 * through CompleteLevel or CompleteLevelWithoutDialog, and the dialog's buttons come back through
 * OnRatemeDialogClose. StarButton passes pointer events to its StarHandler, which reports to the
 * live RatemeLevelHandler.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/canvas/graphic.h"
#include "engine/canvas/pointer_events.h"
#include "engine/core/component.h"
#include "engine/core/runtime.h"

namespace tipper {

/// Decides when to ask the player to rate the game: after enough new levels
/// completed since the last prompt, a limited number of times, never again once
/// rated or declined for good.
class RatemeLevelHandler : public Component {
 public:
  static void Describe(Type<RatemeLevelHandler>& type);

  static constexpr const char* kTemplate = "Services/RatemeLevelHandler";
  static constexpr const char* kObjectName = "RatemeLevelHandler";
  static constexpr const char* nowShowRatemeCountPrefsKey = "Rateme_nowShowRateme";
  static constexpr const char* preLevelPrefsKey = "Rateme_preLevel";
  static constexpr const char* nowLevelPrefsKey = "Rateme_nowLevel";

  static RatemeLevelHandler* GetInstance();
  // Returns the live handler or null and creates nothing; GetInstance creates one when needed.
  static RatemeLevelHandler* UnSafeInstance();

  void CompleteLevel(const std::string& levelId, std::function<void()> callBack);
  void CompleteLevelWithoutDialog(const std::string& levelId);
  void ShowRatemeDialogWithCheck();
  void ShowRatemeDialog();
  void OnRatemeDialogClose();
  static int PlayedLevelCount();
  void ResetRatemeRecords();

  static std::vector<std::string> ReadList(const std::string& text);
  static std::string WriteList(const std::vector<std::string>& list);

  int showRatemeLevelInterval = 3;
  // When true, levels stored by earlier runs do not count towards the interval.
  bool countLevelOnlyCurrentPlay = false;
  int showRatemeCountLimit = 2;
  // When true, the stored count of prompts goes back to 0 as the handler is created.
  bool countLimitOnlyCurrentPlay = true;
  // Levels already recorded at the last prompt; only the size of this list enters the check.
  std::vector<std::string> preLevelIds;
  std::vector<std::string> nowLevelIds;
  // True asks about enjoyment first and opens the star panel on Yes; false goes from Yes straight
  // to the rating page.
  bool hasTwoLevel = true;
  // True shows the dialog from within CompleteLevel; false leaves it to the next scene load.
  bool onlyShowDiaglogAfterGameCompleteMenu = true;
  bool canShowDialgoNow = false;
  bool sceneChangeFlagWhileDelay = false;

 private:
  void OnCreate() override;
  void OnDestroy() override;
  void CheckTriggers();
  void SceneLoaded();
  bool RecordLevel(const std::string& levelId);

  // Held until the dialog closes, then emptied and run once.
  std::function<void()> onCloseCallBack;
  // Listener id for sceneLoaded; 0 means not subscribed.
  int sceneSystem_ = 0;
  static AppStatic<Ref<RatemeLevelHandler>> instance;
};

/// The five-star body of the rate-me dialog.
class StarHandler : public Component {
 public:
  static void Describe(Type<StarHandler>& type);

  void HighlightStars(int id, bool selected);
  void StarClicked();
  void NeverClicked();
  void MaybeClicked();

  std::string menuAnalyticsName = "rating";
  Ref<SceneObject> StarRoot;
  std::string SelectedSprite;
  std::string UnselectedSprite;

 private:
  void OnEnable() override;
  void OnStart() override;
  void Count(const char* buttonType);
  void Finish();
};

/// One star of the rate-me dialog.
class StarButton : public Component,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerClickHandler {
 public:
  static void Describe(Type<StarButton>& type);

  int ID = 0;
  Ref<StarHandler> Handler;

 private:
  void OnPointerEnter(PointerEventData& event) override;
  void OnPointerExit(PointerEventData& event) override;
  void OnPointerClick(PointerEventData& event) override;
};

/// Opens the rating page at any time.
class RatemeButton : public Component, public PointerUpHandler {
 public:
  static void Describe(Type<RatemeButton>& type);

 private:
  void OnPointerUp(PointerEventData& event) override;
};

}  // namespace tipper
