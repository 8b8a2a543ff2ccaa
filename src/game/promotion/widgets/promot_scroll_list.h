#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/promotion/manager/promot_game_requests.h"
#include "game/promotion/protocol/promot_messages.h"

namespace tipper {

class LayoutElement;
class LayoutGroup;
class PromotDetailFillItem;
class RectTransform;
class Scrollbar;
class ScrollRect;

enum class ScrollbarValueType : int { ZeroToOne = 0, OneToZero = 1 };

/// A scrolling list of game cards: one card per game from a template, the
/// content sized from the layout settings, placeholders that fill a short
/// list's view, marks for empty, loading, more to load and all loaded.
class PromotScrollList : public Component {
 public:
  static void Describe(Type<PromotScrollList>& type);

  virtual void Init();
  virtual void LoadNextPage() { UpdateScrollSizeState(); }
  void SetInfos(const GameList* list);
  void AddInfos(const GameList* list);
  void FillInfos(int startIndex, int endIndex);
  void UpdateScrollSizeState();
  void CaculateScrollContentSize();
  void ScrollToStart();
  void ScrollToEnd();
  void ScrollToPosition(float scrollbarValue);
  void ScrollPageOffset(float pageStep);
  Scrollbar* scrollbar() const;

  /// count x size + (count - 1) x space + padding
  static float GetMinLayoutSize(int elementCount, float elementSize, float elementSpace,
                                float layoutPadding);
  /// Cards that fit across `layoutSize`; at least 1.
  static int GetMaxElementCount(float layoutSize, float elementSize, float elementSpace,
                                float layoutPadding, bool showDebugLog);
  /// Placeholders that grow `targetSize` to `showAreaSize` in steps of
  /// `sizeAndSpacing`, whole rows or columns of `multiRowOrCol`.
  static int CaculateEmptySpaceElement(bool hasTemplate, int infosCount, int multiRowOrCol,
                                       float& targetSize, float showAreaSize, float sizeAndSpacing);

  int maxCountLimit = -1;  ///< most games; 0 or less: no limit
  bool showDebugLog = false;
  bool limitMinShowAreaSize = false;
  bool isOfferWallRewardItem = false;
  bool cullEmptyOfferWallReward = false;
  std::vector<PromotResourceType> resourceTypes;
  Ref<ScrollRect> scrollView;
  ScrollbarValueType scrollbarValueType = ScrollbarValueType::OneToZero;
  Ref<RectTransform> itemParent;
  Ref<LayoutGroup> layoutGroup;
  Ref<PromotDetailFillItem> itemTemplate;
  Ref<LayoutElement> layoutElementPreset;
  Ref<SceneObject> minAreaEmptySpaceItemTemplate;
  GameList infos;
  /// Games the manager has handed over, culled ones too: where the next page starts.
  int receivedCount = 0;
  std::vector<Ref<PromotDetailFillItem>> items;
  std::vector<Ref<SceneObject>> minAreaEmptySpaceItems;
  std::vector<Ref<SceneObject>> emptyItemFlags;
  std::vector<Ref<SceneObject>> hasItemsFlags;
  std::vector<Ref<SceneObject>> loadingMoreContentFlags;
  bool hasLoadAllContent = false;
  std::vector<Ref<SceneObject>> dragToLoadMoreContentFlags;
  std::vector<Ref<SceneObject>> hasLoadAllContentFlags;
  std::vector<Ref<LayoutElement>> additionElements;
  RequestPtr request = std::make_shared<GetGameInfoRequest>();

 protected:
  void OnStart() override { Init(); }
  /// Added by a maker: takes the first scroll view below, the first child of
  /// its content as the cards' parent, and the layout group on that.
  void OnReset() override;
  bool RequestInProgress() const { return request && request->InRequesting(); }

 private:
  void CheckCullNotMatchResourceTypes(GameList& list) const;
  float CaculateAdditionLayoutSize(int axis) const;
  void SetSizeWithCurrentAnchors(int axis, float size);
  void MakeItems(int count);
  void MakePlaceholders(int count);
};

/// The whole promoted list.
class PromotScrollList_PromotGames : public PromotScrollList {
 public:
  static void Describe(Type<PromotScrollList_PromotGames>& type);
  void Init() override;
};

/// The unpromoted games, a page at a time.
class PromotScrollList_UnPromotGames : public PromotScrollList {
 public:
  static void Describe(Type<PromotScrollList_UnPromotGames>& type);
  void Init() override;
  void LoadNextPage() override;
};

}  // namespace tipper
