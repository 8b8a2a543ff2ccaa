#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/promotion/protocol/promot_messages.h"

namespace tipper {

class PromotSystemManagers;

/// A wall game the player clicked, or was rewarded for.
struct OfferWallRecordData {
  static constexpr const char* kTypeName = "OfferWallRecordData";
  void Read(JsonFieldReader& in);
  void Write(JsonWriter& out) const;
  static OfferWallRecordData GetFromGameInfo(const PromotResponseGameInfo& gameInfo);
  /// Installed, with a reward above 0.
  bool CheckWaitForClaimReward(PromotSystemManagers& manager) const;
  static bool ContainInList(const std::vector<OfferWallRecordData>& list, std::string_view gameId);

  std::string gameId;
  int rewardValue = 0;
  std::string gameUrl;
};

/// The offer wall: promoted games that pay a reward once installed from it.
/// Remembers clicks on its cards, turns installs into a claim and raises
/// `OnOfferWallReward` with the claimed total.
class PromotOfferWallList : public Component {
 public:
  static void Describe(Type<PromotOfferWallList>& type);
  static constexpr std::string_view kTypeName = "PromotOfferWallList";
  static constexpr std::string_view kClickHistoryKey = "PromotSystem.OfferWallClickHistory";
  static constexpr std::string_view kRewardHistoryKey = "PromotSystem.OfferWallRewardHistory";
  using OfferWallRewardHandler = std::function<void(int totalReward)>;

  /// The wall, made hidden from its template on first use.
  static PromotOfferWallList* Instance();
  static void ShowOfferWall();
  static bool CheckAllowOfferWallButton();
  static bool CheckNeedClaimReward(bool requireHasAddRewardEvent);
  static bool CheckHasAddRewardEvent(bool logNullError);
  static void TryClaimOfferWallReward();
  static void AddOfferWallItem(const PromotResponseGameInfoAndResource& game, bool isOfferWallItem);
  static void CheckAutoClose();
  static void CheckUpdateErrorRewardValue();
  static void CheckInitedCacheData();
  static int GetOfferWallRewardValue(const PromotResponseGameInfo& gameInfo, bool logEmptyError);
  static bool CheckAllowOfferWall(const PromotResponseGameInfo& gameInfo);
  static int AddRewardHandler(OfferWallRewardHandler handler);
  static void RemoveRewardHandler(int id);
  static const std::vector<OfferWallRecordData>& offerWallClickHistory();
  static const std::vector<OfferWallRecordData>& offerWallRewardHistory();

  void Show();
  void Close();
  bool IsInShowing() const;
  void InitItems();

  bool allowEscapeToClose = false;
  bool destroyToClose = true;
  Ref<SceneObject> rootItem;

 private:
  void OnFrame() override;
};

}  // namespace tipper
