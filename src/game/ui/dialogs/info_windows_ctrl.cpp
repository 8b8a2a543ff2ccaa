/*
 * Puts a question on screen and sends the answer back to the asker as a named message. Opening
 * fills a fresh window from the template and stores the asker with the operation names; each
 * answer then goes through one routine that closes the window first and sends the message after.
 * The advert path joins the same routine when the advert button reports that it has finished. A
 * shared slot holds the open window, so opening a question closes the one before.
 */
#include "game/ui/dialogs/info_windows_ctrl.h"

#include <fmt/format.h>

#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "game/services/sdk_manager.h"
#include "game/services/watch_ad_buttons.h"
#include "game/ui/dialogs/final_position.h"

namespace tipper {

AppStatic<DialogSlot<InfoWindowsCtrl>> InfoWindowsCtrl::open;

void InfoWindowsCtrl::Describe(Type<InfoWindowsCtrl>& type) {
  type.Field("info", &InfoWindowsCtrl::info)
      .Field("messTarget", &InfoWindowsCtrl::messTarget)
      .Field("messFunction", &InfoWindowsCtrl::messFunction)
      .Field("messFunction2", &InfoWindowsCtrl::messFunction2)
      .Field("noFunction", &InfoWindowsCtrl::noFunction)
      .Field("ok", &InfoWindowsCtrl::ok)
      .Field("yes", &InfoWindowsCtrl::yes)
      .Field("no", &InfoWindowsCtrl::no)
      .Field("Buy", &InfoWindowsCtrl::Buy)
      .Field("watchADs", &InfoWindowsCtrl::watchADs)
      .Field("close", &InfoWindowsCtrl::close)
      .Field("price", &InfoWindowsCtrl::price)
      .Field("watchADsToUnlock", &InfoWindowsCtrl::watchADsToUnlock)
      .Operation("DestroyInfo", &InfoWindowsCtrl::DestroyInfo)
      .Operation("OnYes", &InfoWindowsCtrl::OnYes)
      .Operation("OnNo", &InfoWindowsCtrl::OnNo)
      .Operation("SuccessFullyUnlock", &InfoWindowsCtrl::SuccessFullyUnlock);
}

InfoWindowsCtrl* InfoWindowsCtrl::AddInfo(SceneObject* target, const std::string& info,
                                          const std::string& yesFunction, bool isTip,
                                          const std::string& nofunction, bool canWatchADs,
                                          float price, const std::string& yesFunction2) {
  // This runs before the checks below, so the earlier window goes even when the new one cannot be
  // made.
  ClearInfo();
  Transform* anchor = FinalPosition::GetFWindow();
  if (!anchor) {
    Log::Error("no window anchor (\"{}\") for the question \"{}\"",
               FinalPosition::kWindowObjectName, info);
    return nullptr;
  }
  InfoWindowsCtrl* window = open.get().Create(kTemplatePath);
  if (!window) return nullptr;
  window->object().SetParent(&anchor->object(), true);
  // Scale and position are set after the parenting, so they count relative to the anchor: full
  // size, at its anchored origin.
  window->transform().SetLocalScale(Vec3(1));
  if (auto* rect = dynamic_cast<RectTransform*>(&window->transform())) {
    rect->SetAnchoredPosition({0, 0});
  }
  if (window->info) window->info->SetText(info);
  window->messTarget = target;
  window->messFunction = yesFunction;
  window->messFunction2 = yesFunction2;
  window->noFunction = nofunction;
  if (window->price) window->price->SetText(fmt::format("{}", price));
  // canWatchADs overrides isTip: with it, Buy, watchADs and close show. Without it, a tip shows ok
  // alone and a question shows yes and no.
  ShowByScale(window->ok.get(), !canWatchADs && isTip);
  ShowByScale(window->yes.get(), !canWatchADs && !isTip);
  ShowByScale(window->no.get(), !canWatchADs && !isTip);
  ShowByScale(window->Buy.get(), canWatchADs);
  ShowByScale(window->watchADs.get(), canWatchADs);
  ShowByScale(window->close.get(), canWatchADs);
  return window;
}

void InfoWindowsCtrl::ClearInfo() { open.get().Close(); }

void InfoWindowsCtrl::DestroyInfo() {
  // The slot is emptied only when it holds this window, so a late call on an older window cannot
  // drop a newer one from it.
  if (open.get().Live() == this) open.get().Set(nullptr);
  Destroy(object());
}

void InfoWindowsCtrl::Answer(const std::string& function) {
  // The asker may open the next question from inside its answer; this
  // window still goes. `function` may live in the window: keep a copy.
  const std::string name = function;  // NOLINT(performance-unnecessary-copy-initialization)
  // Copied out before the window is destroyed, because the lines below no longer rely on its
  // fields.
  Ref<SceneObject> asker = messTarget;
  DestroyInfo();
  if (!asker) {
    Log::Error("the asker of \"{}\" is gone", name);
    return;
  }
  if (!asker->SendMessage(name)) {
    Log::Error("{} has no receiver for \"{}\"", asker->Path(), name);
  }
}

void InfoWindowsCtrl::OnYes() { Answer(messFunction); }

void InfoWindowsCtrl::OnNo() {
  // No operation was named for "No", so the window just closes and the asker hears nothing.
  if (noFunction.empty()) {
    DestroyInfo();
    return;
  }
  Answer(noFunction);
}

void InfoWindowsCtrl::OnStart() {
  if (!watchADsToUnlock) return;
  watchADsToUnlock->finishWatchAdAction = [this] { SuccessFullyUnlock(); };
  watchADsToUnlock->availableActionButton = [this](RewardWatchAdButton& button) {
    OnClickWatchVideo(button);
  };
}

void InfoWindowsCtrl::OnClickWatchVideo(RewardWatchAdButton& button) {
  // Without an SDKManager the press does nothing and the window stays open.
  if (SDKManager* facade = SDKManager::Instance()) facade->WatchRewardAd(button);
}

void InfoWindowsCtrl::SuccessFullyUnlock() { Answer(messFunction2); }

}  // namespace tipper
