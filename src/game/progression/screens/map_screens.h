#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/foundation/data/records.h"
#include "game/foundation/messaging/notification_center.h"

namespace tipper {

class LevelListMaker;
class RewardWatchAdButton;
class PageSelect;
class SceneButton;
class Text;
class UiImage;
class UnlockAllItems_Scenes;
class UnlockTypePanel;

/// One map's card on the map screen: picture, name, lock, price and the
/// ways to unlock it; choosing an open map turns the level pages to it.
class SceneButton : public Component {
 public:
  static void Describe(Type<SceneButton>& type);

  static constexpr const char* kUnlockQuestion = "Do you wanna unlock this MAP?";
  static constexpr size_t kNameSprites = 4;

  void LoadData(std::shared_ptr<SceneDataRecord> record);
  void OnClick();
  void OnBuy();
  void BuyYes();
  void GoShop();
  void UnlockSceneSuccess();
  void FreashSceneChoose();
  void FreshSceneData();
  /// The name sprite's index for a show name.
  static size_t NameSpriteIndex(const std::string& showName);

  Ref<UnlockTypePanel> unlockPanel;
  Ref<Text> sceneName;
  Ref<Text> placeName;  ///< the map's own name, under its show name
  Ref<UiImage> view;
  Ref<UiImage> lockImage;
  Ref<UiImage> outLine;
  std::shared_ptr<SceneDataRecord> data;
  Ref<PageSelect> levelSelct;
  int mapNumber = 0;
  Ref<Transform> lockObjPosition;
  Ref<SceneObject> tip;
  Ref<UiImage> nameIamge;
  std::vector<std::string> nameSprite;

 private:
  void OnCreate() override;
  bool IsChosen() const;
};

/// The map screen: a card per map record, built once through the grid
/// builder, and the optional unlock-all-maps offer.
class SceneSelect : public Component {
 public:
  static void Describe(Type<SceneSelect>& type);

  static SceneSelect* single();

  void InitSceneItems();
  void FreshUnlockAllItem();
  void OnBack();
  void OnNext();
  void Sake();
  void FreashInfo() {}

  Ref<UnlockAllItems_Scenes> unlockAllScenes;
  Ref<LevelListMaker> sceneCreator;
  Ref<SceneButton> nowButton;
  std::vector<Ref<SceneButton>> sceneButtons;
  std::vector<std::shared_ptr<SceneDataRecord>> sceneDatas;

 private:
  void OnCreate() override;
  void OnStart() override;
};

/// The chosen map shown large on the second map screen.
class MapViewInfo : public Component {
 public:
  static void Describe(Type<MapViewInfo>& type);

  void Show(const std::string& picture, const std::string& showName, bool locked);

  Ref<Text> name;
  Ref<UiImage> view;
  Ref<UiImage> lockImage;
};

/// A map button of the second map screen: a fixed button in the scene with
/// its price and, for maps marked for it, an advert button; a second press
/// on the chosen open map goes to the garage.
class SceneButton1 : public Component {
 public:
  static void Describe(Type<SceneButton1>& type);

  static constexpr const char* kAdvertMark = "Watch Ad To Unlock";
  static constexpr const char* kLockTween = "LockMapButton";
  static constexpr const char* kTipMarker = "Tip";

  void LoadData(const std::string& key);
  void OnClick();
  void OnBuy();
  void BuyYes();
  void GoShop();
  void GoGarage();
  void OnClickWatchVideo(RewardWatchAdButton& button);
  void SuccessFullyUpgradeCars();
  void FreashSceneChoose();

  Ref<Text> sceneName;
  Ref<Text> needCoin;
  Ref<UiImage> view;
  Ref<UiImage> lockImage;
  Ref<UiImage> outLine;
  Ref<SceneObject> buyButton;
  Ref<SceneObject> buyPosition1;
  Ref<SceneObject> buyPosition2;
  Ref<SceneObject> tip;
  std::shared_ptr<SceneDataRecord> data;
  Ref<RewardWatchAdButton> WatchADsReward;

 private:
  void OnCreate() override;
  bool IsChosen() const;
};

/// The second map screen: a fixed row of map buttons and the chosen map's
/// picture, name and text.
class SceneSelect1 : public Component {
 public:
  static void Describe(Type<SceneSelect1>& type);

  void OnBack();
  void OnNext();
  void Sake();
  void FreashInfo(NotificationCenter::Notification& notification);

  Ref<SceneButton1> nowButton;
  Ref<Text> info;
  std::vector<Ref<SceneButton1>> buttons;

 private:
  void OnStart() override;
};

}  // namespace tipper
