#include "game/services/watch_ad_to_unlock_item.h"

#include "engine/canvas/rect_transform.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/services/sdk_manager.h"
#include "game/services/watch_ad_buttons.h"
#include "game/ui/tweens/ui_tween.h"

namespace tipper {

AppStatic<Ref<WatchAdToUnlockItem>> WatchAdToUnlockItem::current;

namespace {
bool RewardReady() {
  SDKManager* facade = SDKManager::Instance();
  return facade && facade->IsRewardAdReady();
}
}  // namespace

void WatchAdToUnlockItem::Describe(Type<WatchAdToUnlockItem>& type) {
  type.Base<SDKComponent>()
      .Field("info", &WatchAdToUnlockItem::info)
      .Field("body", &WatchAdToUnlockItem::body)
      .Field("itembuyText", &WatchAdToUnlockItem::itembuyText)
      .Field("buttonimage", &WatchAdToUnlockItem::buttonimage)
      .Field("noad", &WatchAdToUnlockItem::noad)
      .Field("havead", &WatchAdToUnlockItem::havead)
      .Operation("OnBuy", &WatchAdToUnlockItem::OnBuy)
      .Operation("OnWatchAd", &WatchAdToUnlockItem::OnWatchAd)
      .Operation("Close", &WatchAdToUnlockItem::Close)
      .Operation("OnRewardAdCompleted", &WatchAdToUnlockItem::OnRewardAdCompleted);
}

WatchAdToUnlockItem* WatchAdToUnlockItem::sington() { return current->get(); }

WatchAdToUnlockItem* WatchAdToUnlockItem::AddInfo(SceneObject& target, const std::string& text,
                                                  const std::string& itemtext,
                                                  const std::string& buyFunction,
                                                  const std::string& watchadFunction,
                                                  const std::string& itemKey) {
  WatchAdToUnlockItem* panel = sington();
  if (panel) {
    UITween::SetTweenTarget(kTweenName);
  } else {
    panel = FindObjectOfType<WatchAdToUnlockItem>();
    if (!panel) return nullptr;
    current = Ref<WatchAdToUnlockItem>(panel);
  }
  panel->transform().SetLocalScale(Vec3(1, 1, 1));
  if (auto* rect = panel->GetComponent<RectTransform>()) rect->SetAnchoredPosition(Vec2(0, 0));
  if (panel->info) panel->info->SetText(text);
  if (panel->itembuyText) panel->itembuyText->SetText(itemtext);
  panel->messTarget = Ref<SceneObject>(&target);
  panel->buyFunction = buyFunction;
  panel->watchadFunction = watchadFunction;
  panel->itemKey = itemKey;
  return panel;
}

void WatchAdToUnlockItem::CloseInfo() {
  if (sington()) UITween::SetTweenHide(kTweenName);
}

void WatchAdToUnlockItem::OnFrame() {
  if (!buttonimage) return;
  const std::string& sprite = RewardReady() ? havead : noad;
  if (buttonimage->sprite() != sprite) buttonimage->SetSprite(sprite);
}

void WatchAdToUnlockItem::Answer(const std::string& method) {
  // A destroyed asker is absent: nobody is answered.
  if (!messTarget || method.empty()) return;
  if (itemKey.empty()) {
    messTarget->SendMessage(method);
  } else {
    messTarget->SendMessage(method, Arg(std::string(itemKey)));
  }
}

void WatchAdToUnlockItem::OnBuy() {
  Answer(buyFunction);
  Close();
}

void WatchAdToUnlockItem::OnWatchAd() {
  if (watchadFunction.empty()) return;
  if (RewardReady()) {
    if (SDKManager* facade = SDKManager::Instance()) facade->WatchRewardAd(*this);
  } else {
    ShowNoAdvertNotice(object());
  }
}

void WatchAdToUnlockItem::OnRewardAdCompleted() {
  Answer(watchadFunction);
  Close();
}

void WatchAdToUnlockItem::Close() { UITween::SetTweenHide(kTweenName); }

}  // namespace tipper
