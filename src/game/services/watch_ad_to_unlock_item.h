#pragma once

#include <string>

#include "engine/canvas/graphic.h"
#include "engine/canvas/text.h"
#include "engine/core/runtime.h"
#include "game/services/sdk_component.h"

namespace tipper {

/// The item offer the scene holds once: buy with coins, or watch an advert.
/// The answer goes by name to the asker; when the asker names its item, the
/// answer carries that item, so a list cell reused for another item while the
/// offer is open still gets the item it offered.
class WatchAdToUnlockItem : public SDKComponent {
 public:
  static void Describe(Type<WatchAdToUnlockItem>& type);

  static constexpr const char* kTweenName = "WatchAdToUnlockItem";

  static WatchAdToUnlockItem* AddInfo(SceneObject& target, const std::string& info,
                                      const std::string& itemtext, const std::string& buyFunction,
                                      const std::string& watchadFunction,
                                      const std::string& itemKey = "");
  static void CloseInfo();
  static WatchAdToUnlockItem* sington();

  void OnBuy();
  void OnWatchAd();
  void Close();
  void OnRewardAdCompleted() override;

  Ref<Text> info;
  Ref<SceneObject> body;
  Ref<SceneObject> messTarget;
  std::string buyFunction;
  std::string watchadFunction;
  /// The item the offer was made for; empty when the asker names none.
  std::string itemKey;
  Ref<Text> itembuyText;
  Ref<UiImage> buttonimage;
  std::string noad;
  std::string havead;

 private:
  void OnFrame() override;
  void Answer(const std::string& method);

  static AppStatic<Ref<WatchAdToUnlockItem>> current;
};

}  // namespace tipper
