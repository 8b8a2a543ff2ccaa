/*
 * Shows a list of games as cards in a scroll view and sizes the scrolled content to fit them.
 * Incoming games are filtered, cut to a limit and appended to infos; cards are then taken from a
 * pool so that card i shows game i, and the flag objects and the content size are refreshed. If
 * the cards don't fill the visible area, placeholders can make up the rest. One subclass replaces
 * its list with a single answer, while the other appends page after page, using the number of
 * games received so far to ask for the next.
 */
#include "game/promotion/widgets/promot_scroll_list.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/layout.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/selectable.h"
#include "engine/core/maths.h"
#include "engine/core/object.h"
#include "engine/tween/tweens.h"
#include "game/promotion/manager/promot_system_managers.h"
#include "game/promotion/protocol/promot_debug.h"
#include "game/promotion/widgets/promot_detail_fill_item.h"

namespace tipper {
namespace {

/// Real seconds after which the size is computed again, once new cards are laid out.
constexpr float kSettleSeconds = 0.5f;
/// Real seconds of a scroll animation.
constexpr float kScrollSeconds = 0.5f;

// Gives null for an object whose transform isn't a RectTransform, so callers have to test the
// result.
RectTransform* RectOf(SceneObject& object) {
  return dynamic_cast<RectTransform*>(&object.transform());
}

void Place(SceneObject& object, SceneObject& parent, const SceneObject& original) {
  if (object.parent() != &parent) object.SetParent(&parent, false);
  object.transform().SetLocalScale(original.transform().localScale());
}

}  // namespace

void PromotScrollList::Describe(Type<PromotScrollList>& type) {
  type.Field("maxCountLimit", &PromotScrollList::maxCountLimit)
      .Field("showDebugLog", &PromotScrollList::showDebugLog)
      .Field("limitMinShowAreaSize", &PromotScrollList::limitMinShowAreaSize)
      .Field("isOfferWallRewardItem", &PromotScrollList::isOfferWallRewardItem)
      .Field("cullEmptyOfferWallReward", &PromotScrollList::cullEmptyOfferWallReward)
      .Field("resourceTypes", &PromotScrollList::resourceTypes)
      .Field("scrollView", &PromotScrollList::scrollView, Required)
      .Field("scrollbarValueType", &PromotScrollList::scrollbarValueType)
      .Field("itemParent", &PromotScrollList::itemParent, Required)
      .Field("layoutGroup", &PromotScrollList::layoutGroup)
      .Field("itemTemplate", &PromotScrollList::itemTemplate, Required)
      .Field("layoutElementPreset", &PromotScrollList::layoutElementPreset)
      .Field("minAreaEmptySpaceItemTemplate", &PromotScrollList::minAreaEmptySpaceItemTemplate)
      .Field("emptyItemFlags", &PromotScrollList::emptyItemFlags)
      .Field("hasItemsFlags", &PromotScrollList::hasItemsFlags)
      .Field("loadingMoreContentFlags", &PromotScrollList::loadingMoreContentFlags)
      .Field("dragToLoadMoreContentFlags", &PromotScrollList::dragToLoadMoreContentFlags)
      .Field("hasLoadAllContentFlags", &PromotScrollList::hasLoadAllContentFlags)
      .Field("additionElements", &PromotScrollList::additionElements)
      .Operation("LoadNextPage", &PromotScrollList::LoadNextPage)
      .Operation("CaculateScrollContentSize", &PromotScrollList::CaculateScrollContentSize)
      .Operation("ScrollToStart", &PromotScrollList::ScrollToStart)
      .Operation("ScrollToEnd", &PromotScrollList::ScrollToEnd)
      .Operation("ScrollToPosition", &PromotScrollList::ScrollToPosition)
      .Operation("ScrollPageOffset", &PromotScrollList::ScrollPageOffset);
}

// Fills in references from the hierarchy: the first child of the scroll view's content is taken as
// the parent of the cards, and its layout group is used. An existing scrollView is kept, and an
// empty content leaves the other references alone.
void PromotScrollList::OnReset() {
  if (!scrollView) scrollView = GetComponentInChildren<ScrollRect>(true);
  if (!scrollView || !scrollView->content) return;
  const std::vector<SceneObject*>& inContent = scrollView->content->object().children();
  if (inContent.empty()) return;
  itemParent = RectOf(*inContent.front());
  if (itemParent) layoutGroup = itemParent->GetComponent<LayoutGroup>();
}

void PromotScrollList::Init() {
  FillInfos(0, -1);
  UpdateScrollSizeState();
}

void PromotScrollList::SetInfos(const GameList* list) {
  infos.clear();
  // Reset together with infos, because AddInfos adds to it and the next page request is based on
  // it.
  receivedCount = 0;
  AddInfos(list);
}

// A game stays only if it has a resource of each listed type. Null entries are removed here as
// well, but an empty resourceTypes turns the whole check off.
void PromotScrollList::CheckCullNotMatchResourceTypes(GameList& list) const {
  if (resourceTypes.empty()) return;
  // Goes from back to front, so that erasing an entry doesn't shift those still to be checked.
  for (size_t i = list.size(); i-- > 0;) {
    const GamePtr& game = list[i];
    bool all = game != nullptr;
    for (PromotResourceType type : resourceTypes)
      all = all && game->GetResource(type, false) != nullptr;
    if (all) continue;
    PromotDebug::LogWarning(fmt::format("{0} didn't match require resource types:({1})",
                                        game ? game->ToString() : "null", resourceTypes.size()));
    list.erase(list.begin() + static_cast<long>(i));
  }
}

void PromotScrollList::AddInfos(const GameList* given) {
  GameList list = given ? *given : GameList();
  // Counted before any filtering, since LoadNextPage passes this number on. If 20 games arrive and
  // 5 are dropped, 15 are shown but the next request still starts from 20.
  receivedCount += static_cast<int>(list.size());
  if (cullEmptyOfferWallReward) {
    // Games that offer no reward for the offer wall's task.
    std::erase_if(list, [](const GamePtr& game) {
      return !game || game->gtoken_desc.empty() || JsonCustom::StringForceToInt(game->gtoken) == 0;
    });
  }
  CheckCullNotMatchResourceTypes(list);
  // Reached for a null list, for an empty one, and also when the filters have removed each game of
  // a page. All three end the loading of further pages.
  if (list.empty()) {
    hasLoadAllContent = true;
    UpdateScrollSizeState();
    return;
  }
  const int start = static_cast<int>(infos.size());
  size_t take = list.size();
  // With a limit of 10 and 8 games present, 5 new ones give 13, so 2 are taken and loading ends.
  // Landing exactly on 10 doesn't end it; the next non-empty page then adds nothing and sets the
  // flag. A limit of 0 or less means no limit.
  if (maxCountLimit > 0 && start + static_cast<int>(list.size()) > maxCountLimit) {
    take = static_cast<size_t>(std::max(0, maxCountLimit - start));
    hasLoadAllContent = true;
  }
  infos.insert(infos.end(), list.begin(), list.begin() + static_cast<long>(take));
  FillInfos(start, -1);
  UpdateScrollSizeState();
}

// The cards form a pool that grows but isn't cut back: surplus ones are hidden and used again
// later. References that have become empty are removed first, so the loops below can use each
// entry without a test.
void PromotScrollList::MakeItems(int count) {
  std::erase_if(items, [](const Ref<PromotDetailFillItem>& item) { return !item; });
  if (!itemTemplate || !itemParent) return;
  SceneObject& original = itemTemplate->object();
  if (static_cast<int>(items.size()) < count) {
    // The template is switched on before copying so that the copies start active, and is hidden
    // again afterwards. A template without a parent isn't hidden, as it doesn't stand in the scene
    // hierarchy itself.
    if (!original.activeSelf()) original.SetActive(true);
    while (static_cast<int>(items.size()) < count) {
      SceneObject& copy = Instantiate(original, &itemParent->object());
      items.emplace_back(copy.GetComponent<PromotDetailFillItem>());
    }
  }
  if (original.parent() && original.activeSelf()) original.SetActive(false);
  for (size_t i = 0; i < items.size(); ++i) {
    SceneObject& object = items[i]->object();
    PromotDetailFillItem::SetActive(&object, static_cast<int>(i) < count);
    Place(object, itemParent->object(), original);
  }
}

// Works as a second pool beside MakeItems, with the same switching of the template. A count of 0
// hides the placeholders left from an earlier, shorter list.
void PromotScrollList::MakePlaceholders(int count) {
  std::erase_if(minAreaEmptySpaceItems, [](const Ref<SceneObject>& item) { return !item; });
  if (!minAreaEmptySpaceItemTemplate || !itemParent) return;
  SceneObject& original = *minAreaEmptySpaceItemTemplate;
  if (static_cast<int>(minAreaEmptySpaceItems.size()) < count) {
    if (!original.activeSelf()) original.SetActive(true);
    while (static_cast<int>(minAreaEmptySpaceItems.size()) < count)
      minAreaEmptySpaceItems.emplace_back(&Instantiate(original, &itemParent->object()));
  }
  if (original.parent() && original.activeSelf()) original.SetActive(false);
  for (size_t i = 0; i < minAreaEmptySpaceItems.size(); ++i) {
    SceneObject& object = *minAreaEmptySpaceItems[i];
    PromotDetailFillItem::SetActive(&object, static_cast<int>(i) < count);
    Place(object, itemParent->object(), original);
    // After the cards.
    if (count >= 1) object.SetAsLastSibling();
  }
}

// Fills the cards from startIndex to endIndex inclusive; a negative endIndex means up to the last
// game. With 5 games and a start of 3, cards 3 and 4 are filled, and card 4 is the one that sends
// the batch.
void PromotScrollList::FillInfos(int startIndex, int endIndex) {
  const int count = static_cast<int>(infos.size());
  MakeItems(count);
  auto inRange = [&](int i) {
    return i < count && i < static_cast<int>(items.size()) && (endIndex < 0 || i <= endIndex);
  };
  // All cards are filled before the second loop reports any of them, so the last report comes when
  // the whole range has its data.
  for (int i = std::max(0, startIndex); inRange(i); ++i) {
    items[i]->isOfferWallRewardItem = isOfferWallRewardItem;
    items[i]->FillInfo(infos[i]);
  }
  for (int i = std::max(0, startIndex); inRange(i); ++i) {
    // Only the last card of a fill asks for the display batch at once.
    items[i]->SendDisplayedPromotEvent(i == count - 1 || i == endIndex);
  }
}

// With games present and more to load, either the loading flags or the drag flags are shown,
// depending on whether a request is running. Call it after infos, the request or hasLoadAllContent
// has changed, because the flags aren't refreshed by themselves.
void PromotScrollList::UpdateScrollSizeState() {
  const bool hasItems = !infos.empty();
  PromotDetailFillItem::SetActive(emptyItemFlags, !hasItems);
  PromotDetailFillItem::SetActive(hasItemsFlags, hasItems);
  PromotDetailFillItem::SetActive(loadingMoreContentFlags,
                                  hasItems && RequestInProgress() && !hasLoadAllContent);
  PromotDetailFillItem::SetActive(dragToLoadMoreContentFlags,
                                  hasItems && !RequestInProgress() && !hasLoadAllContent);
  PromotDetailFillItem::SetActive(hasLoadAllContentFlags, hasLoadAllContent);
  CaculateScrollContentSize();
  Tweens::DelayedCall(*this, kSettleSeconds, [this] { CaculateScrollContentSize(); }).SetUnscaled();
}

// Spaces lie only between elements: 3 of size 100 with spacing 10 and padding 20 need 300 + 20 +
// 20 = 340.
float PromotScrollList::GetMinLayoutSize(int elementCount, float elementSize, float elementSpace,
                                         float layoutPadding) {
  return elementCount * elementSize + (elementCount - 1) * elementSpace + layoutPadding;
}

// Solves GetMinLayoutSize for the count: 340 with the same sizes gives (340 - 20 + 10) / 110 = 3,
// and 339 gives 2. The result is at least 1, which the grid code needs because it divides by it.
int PromotScrollList::GetMaxElementCount(float layoutSize, float elementSize, float elementSpace,
                                         float layoutPadding, bool log) {
  const float step = elementSize + elementSpace;
  const float countValue = step > 0 ? (layoutSize - layoutPadding + elementSpace) / step : 1;
  const int elementCount = std::max(1, static_cast<int>(std::floor(countValue)));
  if (log) {
    PromotDebug::Log(fmt::format(
        "GetMaxElementCount. layoutSize:({0}), elementSize:({1}), elementSpace:({2})\n    "
        "layoutPadding:({3}), countValue:({4}), elementCount:({5})",
        layoutSize, elementSize, elementSpace, layoutPadding, countValue, elementCount));
  }
  return elementCount;
}

// targetSize is both input and result. Without a usable template it is simply stretched to the
// visible size. Otherwise whole lines are added: from 340 to 500 with a step of 110 takes 2 lines
// and makes 560.
int PromotScrollList::CaculateEmptySpaceElement(bool hasTemplate, int infosCount, int multiRowOrCol,
                                                float& targetSize, float showAreaSize,
                                                float sizeAndSpacing) {
  if (!hasTemplate || sizeAndSpacing <= 0) {
    targetSize = showAreaSize;
    return 0;
  }
  const int k = static_cast<int>(std::ceil((showAreaSize - targetSize) / sizeAndSpacing));
  targetSize += k * sizeAndSpacing;
  if (multiRowOrCol <= 1) return k;
  // Placeholders first complete the last line of cards, then fill the added lines. With 7 games, 3
  // to a line and 2 more lines, that is 2 + 6 = 8, so 15 cells make 5 full lines.
  const int remainder = infosCount % multiRowOrCol;
  return k * multiRowOrCol + (remainder != 0 ? multiRowOrCol - remainder : 0);
}

// Adds the width (axis 0) or height (axis 1) of extra elements that share the scrolled content.
// Hidden ones take no room and are left out; a null entry is logged and skipped.
float PromotScrollList::CaculateAdditionLayoutSize(int axis) const {
  float sum = 0;
  for (size_t i = 0; i < additionElements.size(); ++i) {
    const Ref<LayoutElement>& element = additionElements[i];
    if (!element) {
      PromotDebug::LogError(object().name() + fmt::format(" additionElements[{0}] is null!", i));
      continue;
    }
    if (!element->object().activeInHierarchy()) continue;
    if (const RectTransform* rect = RectOf(element->object()))
      sum += axis == 0 ? rect->rect().width : rect->rect().height;
  }
  return sum;
}

void PromotScrollList::SetSizeWithCurrentAnchors(int axis, float size) {
  RectTransform* content = scrollView->content.get();
  if (!content) return;
  content->SetSizeWithCurrentAnchors(axis, size);
  // If the cards have a parent of their own inside the content, it is stretched to the content's
  // full size. If the parent is the content itself, this must be skipped, as it would undo the
  // size just set.
  if (itemParent.get() != content) {
    itemParent->SetAnchorMin({0, 0});
    itemParent->SetAnchorMax({1, 1});
    itemParent->SetPivot({0.5f, 0.5f});
    itemParent->SetOffsetMin({0, 0});
    itemParent->SetOffsetMax({0, 0});
  }
}

// Needs the scroll view, a layout group, the card's size preset and the parent of the cards, and
// does nothing if one is missing. The preset and the layout group are looked up again here when
// they aren't set.
void PromotScrollList::CaculateScrollContentSize() {
  if (itemTemplate && !layoutElementPreset)
    layoutElementPreset = itemTemplate->object().GetComponent<LayoutElement>();
  if (itemParent && !layoutGroup) layoutGroup = itemParent->object().GetComponent<LayoutGroup>();
  if (!scrollView || !layoutGroup || !layoutElementPreset || !itemParent) return;
  const RectTransform* view = RectOf(scrollView->object());
  if (!view) return;
  const Vec2 area = view->rect().size();
  const int n = static_cast<int>(infos.size());
  const float w = layoutElementPreset->minWidth, h = layoutElementPreset->minHeight;
  const bool hasTemplate = minAreaEmptySpaceItemTemplate.get() != nullptr;
  const RectOffset& pad = layoutGroup->padding;
  int placeholders = 0;
  // Common to all three layouts. along is the number of lines in the scroll direction and perLine
  // the number of cards in each. Placeholders are worked out only if the cards and extra elements
  // together are shorter than the visible area.
  auto lay = [&](int axis, int along, float size, float space, float padding, int perLine) {
    float total = GetMinLayoutSize(along, size, space, padding) + CaculateAdditionLayoutSize(axis);
    const float shown = axis == 0 ? area.x : area.y;
    if (limitMinShowAreaSize && total < shown)
      placeholders = CaculateEmptySpaceElement(hasTemplate, n, perLine, total, shown, size + space);
    if (showDebugLog)
      PromotDebug::Log(fmt::format("axis {} count {} size {} -> {}", axis, along, size, total));
    SetSizeWithCurrentAnchors(axis, total);
  };
  if (auto* row = dynamic_cast<HorizontalLayoutGroup*>(layoutGroup.get())) {
    lay(0, n, w, row->spacing, static_cast<float>(pad.horizontal()), 1);
  } else if (auto* column = dynamic_cast<VerticalLayoutGroup*>(layoutGroup.get())) {
    lay(1, n, h, column->spacing, static_cast<float>(pad.vertical()), 1);
  } else if (auto* grid = dynamic_cast<GridLayoutGroup*>(layoutGroup.get())) {
    grid->cellSize = {w, h};
    grid->SetDirty();
    // The two switches should differ. If they don't, the error is logged and the code goes on,
    // treating the grid as horizontal when horizontal is set and as vertical otherwise.
    if (scrollView->horizontal == scrollView->vertical) {
      PromotDebug::LogError(scrollView->object().name() +
                            " : a grid list scrolls either horizontally or vertically");
    }
    const Rect parent = itemParent->rect();
    if (scrollView->horizontal) {
      const int perColumn = GetMaxElementCount(parent.height, h, grid->spacing.y,
                                               static_cast<float>(pad.vertical()), showDebugLog);
      // Integer division rounded up: 7 games at 3 to a column give (7 + 2) / 3 = 3 columns.
      const int columns = (n + perColumn - 1) / perColumn;
      lay(0, columns, w, grid->spacing.x, static_cast<float>(pad.horizontal()), perColumn);
    } else {
      const int perRow = GetMaxElementCount(parent.width, w, grid->spacing.x,
                                            static_cast<float>(pad.horizontal()), showDebugLog);
      const int rows = (n + perRow - 1) / perRow;
      lay(1, rows, h, grid->spacing.y, static_cast<float>(pad.vertical()), perRow);
    }
  } else {
    return;
  }
  if (showDebugLog)
    PromotDebug::Log(fmt::format("emptySpaceInfo  requireEmptyCount:{}", placeholders));
  // Called with 0 as well, so placeholders disappear once there are enough cards.
  if (hasTemplate) MakePlaceholders(std::max(0, placeholders));
}

Scrollbar* PromotScrollList::scrollbar() const {
  if (!scrollView) return nullptr;
  return scrollView->vertical ? scrollView->verticalScrollbar.get()
                              : scrollView->horizontalScrollbar.get();
}

void PromotScrollList::ScrollToPosition(float value) {
  Scrollbar* bar = scrollbar();
  if (!bar) return;
  // The tween outlives this call, so its functions hold a reference and test it on each step
  // instead of keeping the bare pointer. The animation runs on unscaled time and so goes on in a
  // paused game.
  Ref<Scrollbar> target = bar;
  Tweens::To<float>(
      *this, [target] { return target ? target->value() : 0.0f; },
      [target](float v) {
        if (target) target->SetValue(v);
      },
      value, kScrollSeconds)
      .SetUnscaled();
}

void PromotScrollList::ScrollToStart() {
  // Some scrollbars run from 1 at the start to 0 at the end, so scrollbarValueType decides which
  // value stands for the start.
  ScrollToPosition(scrollbarValueType == ScrollbarValueType::OneToZero ? 1.0f : 0.0f);
}

void PromotScrollList::ScrollToEnd() {
  ScrollToPosition(scrollbarValueType == ScrollbarValueType::OneToZero ? 0.0f : 1.0f);
}

void PromotScrollList::ScrollPageOffset(float pageStep) {
  Scrollbar* bar = scrollbar();
  // A bar of full size means that there is nothing to scroll, and it would make 1 - s zero in the
  // division below.
  if (!bar || bar->size() >= 1) return;
  const float s = bar->size();
  const float sign = scrollbarValueType == ScrollbarValueType::OneToZero ? -1.0f : 1.0f;
  // The bar's value covers only the hidden part of the content, 1 - s, so one page is s / (1 - s).
  // With a size of 0.2 a page is 0.25, and from 0.5 one page forward on a OneToZero bar leads to
  // 0.25. A negative pageStep goes back, and the clamp stops at either end.
  ScrollToPosition(std::clamp(bar->value() + s / (1 - s) * pageStep * sign, 0.0f, 1.0f));
}

// ---- the two kinds that feed themselves ----

void PromotScrollList_PromotGames::Describe(Type<PromotScrollList_PromotGames>& type) {
  type.Base<PromotScrollList>();
}

void PromotScrollList_PromotGames::Init() {
  PromotScrollList::Init();
  // One request at a time: a second Init while the first is running refreshes the cards already
  // there but doesn't ask again.
  if (RequestInProgress()) {
    PromotDebug::Log("In Requesting");
    return;
  }
  request = PromotSystemManagers::Instance().GetPromotGameInfos(
      object(), [this](const GameList* games) { SetInfos(games); });
}

void PromotScrollList_UnPromotGames::Describe(Type<PromotScrollList_UnPromotGames>& type) {
  type.Base<PromotScrollList>();
}

void PromotScrollList_UnPromotGames::Init() {
  PromotScrollList::Init();
  if (RequestInProgress()) {
    PromotDebug::Log("In Requesting");
    return;
  }
  // Emptied before the request is made, since the answer is appended by AddInfos; clearing
  // afterwards could wipe games that had already arrived.
  infos.clear();
  receivedCount = 0;
  request = PromotSystemManagers::Instance().GetUnPromotGameInfos(
      object(), [this](const GameList* games) { AddInfos(games); }, 0);
  UpdateScrollSizeState();
}

void PromotScrollList_UnPromotGames::LoadNextPage() {
  if (!hasLoadAllContent) {
    if (RequestInProgress()) {
      PromotDebug::Log("In Requesting");
    } else {
      request = PromotSystemManagers::Instance().GetUnPromotGameInfos(
          object(), [this](const GameList* games) { AddInfos(games); }, receivedCount);
    }
  }
  // Runs even if no request was made, so the flags match the current state. After a new request it
  // changes the drag hint into the loading one.
  UpdateScrollSizeState();
}

}  // namespace tipper
