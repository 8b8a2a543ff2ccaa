#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/promotion/protocol/promot_messages.h"
#include "game/promotion/widgets/promot_detail_fill_item.h"

namespace tipper {

class Button;
class Text;

/// The show and close state that every broadcast banner of one list of
/// kinds shares for the run.
struct BroadcastControlConfig {
  bool CheckIfMatchType(const std::vector<PromotBroadcastType>& types) const {
    return requireTypes == types;
  }
  void ChangeToState(bool showFlag);
  /// Game seconds since start-up, kept in `_nowTime`.
  float nowTime();

  float _nowTime = -1;
  std::vector<PromotBroadcastType> requireTypes;
  bool isInited = false;
  bool isFirstTimeShow = false;
  bool inShowState = false;
  float lastShowTime = -1;  ///< game seconds
  bool inCloseState = false;
  float lastCloseTime = -1;  ///< game seconds
  bool hasShowCloseButton = false;
};

/// A banner of the server's broadcasts: one at a time, the next every
/// `updateTimeInterval`, each display and tap reported; closable after a
/// countdown, and back after `closeWaitForShowDuration`.
class PromotBroadcast : public Component {
 public:
  static void Describe(Type<PromotBroadcast>& type);

  static BroadcastControlConfig& GetConfig(BroadcastControlConfig*& result,
                                           const std::vector<PromotBroadcastType>& requireTypes);
  bool CheckControlConfig();
  void CheckInfoState();
  void DisplayInfo(const std::shared_ptr<PromotResponseBroadcastInfo>& info);
  void CheckInfos();
  void ToggleShowState(bool flag);
  void OnClickBroadcast();
  void OnCloseClick();

  bool ignoreCheckSameInfo = true;
  float closeWaitForShowDuration = 100;  ///< game seconds
  float firstCloseButtonDelay = 100;     ///< game seconds
  float normalCloseButtonDelay = 100;    ///< game seconds
  Ref<Button> closeButton;
  Ref<SceneObject> closeDelayRoot;
  Ref<Text> m_txtCloseDelayLeft;
  bool allowShowNow = false;
  std::vector<PromotBroadcastType> requireTypes;
  bool waitToShow = true;
  Ref<SceneObject> itemRoot;
  Ref<SceneObject> textInfoRoot;
  std::vector<Ref<SceneObject>> showStateItems;
  std::vector<Ref<SceneObject>> hideStateItems;
  float updateTimeInterval = 60;  ///< real seconds
  float updateTimeLeft = 0;       ///< real seconds
  std::shared_ptr<PromotResponseBroadcastInfo> broadcastInfo;
  Ref<Text> m_textInfo;
  std::vector<ImageInfo> imageInfos;
  std::vector<VideoInfo> videoInfos;

 private:
  void OnStart() override;
  void OnFrame() override;
  void OnDisable() override { ignoreCheckSameInfo = true; }

  BroadcastControlConfig* config_ = nullptr;
};

}  // namespace tipper
