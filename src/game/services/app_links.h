#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/canvas/pointer_events.h"
#include "engine/canvas/text.h"
#include "engine/core/component.h"
#include "game/services/sdk_manager.h"

namespace tipper {

/// The exit dialog that the back key opens.
class ExitGame : public Component {
 public:
  static void Describe(Type<ExitGame>& type);

  void Yes();
  void No();
  void ShowMoreGame();
  static void QuitGame();
  void LogButtonClickEvent(const std::string& buttonType);

  std::string menuAnalyticsName = "exit page";
  bool moreGamesPublisherPageFlag = false;
  MoreGameDialogType dialogType = MoreGameDialogType::SplashMoreGameList;

 private:
  void OnStart() override;
};

/// Opens the publisher's social pages on release.
class FaceBookButton : public Component, public PointerUpHandler {
 public:
  static void Describe(Type<FaceBookButton>& type);

 private:
  void OnPointerUp(PointerEventData& event) override;
};

class TwitterButton : public Component, public PointerUpHandler {
 public:
  static void Describe(Type<TwitterButton>& type);

 private:
  void OnPointerUp(PointerEventData& event) override;
};

/// A button that opens a fixed store or web address.
class OpenApp : public Component {
 public:
  static void Describe(Type<OpenApp>& type);

  static constexpr const char* kStoreScheme = "market://";
  static constexpr const char* kStoreAppsPath = "/store/apps/";

  /// `url` with the store's web page of apps turned into the store scheme.
  std::string StoreAddress() const;
  void OpenApplication();

  std::string url;
  /// The store's web address; empty ships, so nothing is rewritten.
  std::string storeWebAddress;

 private:
  void OnStart() override;
};

/// The contact panel: opens itself, copies the contact text, closes. The
/// address is the text its template gives `contactText`; it ships empty, and
/// then the panel says so instead of offering to copy nothing.
class FillInfo : public Component {
 public:
  static void Describe(Type<FillInfo>& type);

  static constexpr const char* kTemplate = "Services/InfoContact";

  void OpenInfo();
  void CopyToBoard();
  void ClosePanel();

  Ref<Text> contactText;
  Ref<SceneObject> copyButton;  ///< shown only with an address to copy
  Ref<SceneObject> noAddress;   ///< shown instead while there is none

 private:
  void OnStart() override;
};

/// Runs one-shot actions bound to application versions, each once per installation.
class AppVersionAction : public Component {
 public:
  static void Describe(Type<AppVersionAction>& type);

  static constexpr const char* kObjectName = "AppVersionAction";

  struct VersionAction {
    std::string versionName;
    std::string versionCode;
    std::function<void()> additionAction;

    std::string prefsKey() const;
    void CheckAndInvokeVersionAction() const;
    static void CheckAndInvoke(const std::vector<VersionAction>& list);
  };

  /// This game has no version actions yet; a new one goes here.
  std::vector<VersionAction> actions;

 private:
  void OnStart() override;
};

}  // namespace tipper
