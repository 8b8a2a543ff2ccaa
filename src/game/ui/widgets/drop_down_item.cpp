/*
 * Builds a list of text entries, opens and closes it with tweens, and keeps one text as the chosen
 * value. Init makes or drops entries to match the given texts, then lays them out, sets the value
 * and folds the list. A toggle runs from the entry through toggleEvent to OnElementToggle, which
 * hands the entry's text to SetValue, and that raises ValueChangeEvent when the value differs.
 * Check marks are written back without events, so the answer to a toggle does not start another
 * one. UpdateSizeInfo derives foldScale, offset and interval from the direction, so it has to run
 * before the fold scale is used.
 */
#include "game/ui/widgets/drop_down_item.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/tween/tweens.h"

namespace tipper {

namespace {
// The names double as list texts: GetEnumStringList returns them in this table's order, and
// TryGetEnumValue compares the chosen text with them exactly.
constexpr EnumName<DropDownDirction> kDirectionNames[] = {{"Up", DropDownDirction::Up},
                                                          {"Down", DropDownDirction::Down},
                                                          {"Left", DropDownDirction::Left},
                                                          {"Right", DropDownDirction::Right}};

/// The turn between two Euler angles, each the shorter way round, degrees.
float TurnBetween(Vec3 a, Vec3 b) {
  Vec3 d = b - a;
  // The remainder lies between -180 and 180, so going from 10 to 350 degrees counts as -20 and not
  // 340. Each axis is reduced on its own before the length is taken.
  for (int i = 0; i < 3; ++i) d[i] = std::remainder(d[i], 360.0f);
  return glm::length(d);
}
}  // namespace

// The argument only selects the overload by its type; its value is not read, which is why the
// templates can pass T{}.
std::span<const EnumName<DropDownDirction>> EnumNames(DropDownDirction) { return kDirectionNames; }

// ---- an entry ----

void DropDownItemElement::Describe(Type<DropDownItemElement>& type) {
  type.Field("checkImage", &DropDownItemElement::checkImage)
      .Field("elementText", &DropDownItemElement::elementText)
      .Field("toggleEvent", &DropDownItemElement::toggleEvent)
      .Operation("Toggle", &DropDownItemElement::Toggle)
      .Operation("SetToggleWithoutEvent", &DropDownItemElement::SetToggleWithoutEvent);
}

void DropDownItemElement::SetIsOn(bool value) {
  if (value == _isOn) return;
  _isOn = value;
  ToggleEvent();
}

// Unlike SetIsOn, this raises the event on each call, as the flag has just changed.
void DropDownItemElement::Toggle() {
  _isOn = !_isOn;
  ToggleEvent();
}

// Used by the drop-down to write check marks. Raising toggleEvent here would lead back into
// OnElementToggle, which calls this method.
void DropDownItemElement::SetToggleWithoutEvent(bool targetFlag) {
  _isOn = targetFlag;
  UpdateState();
}

void DropDownItemElement::ToggleEvent() {
  // Listeners run before the check image is drawn. The drop-down's listener may set _isOn again,
  // and UpdateState then shows the final flag rather than the toggled one.
  toggleEvent.Raise();
  UpdateState();
}

void DropDownItemElement::UpdateState() {
  if (checkImage && checkImage->enabled() != _isOn) checkImage->SetEnabled(_isOn);
}

std::string DropDownItemElement::text() const { return elementText ? elementText->text() : ""; }

void DropDownItemElement::SetText(const std::string& value) {
  if (elementText) elementText->SetText(value);
  object().SetName(value);
}

// Null when the object's transform is not a RectTransform, so callers test the result before
// placing or sizing an entry.
RectTransform* DropDownItemElement::elementRect() const {
  return dynamic_cast<RectTransform*>(&transform());
}

Vec2 DropDownItemElement::size() const {
  RectTransform* r = elementRect();
  return r ? r->rect().size() : Vec2(0);
}

// ---- the drop-down ----

void DropDownItem::Describe(Type<DropDownItem>& type) {
  // Init, ToggleFold and UpdateSizeInfo are overloaded, so typed pointers pick the version to
  // register. The operation named "Fold" takes the flag: true folds, false opens.
  void (DropDownItem::*toggleFold)() = &DropDownItem::ToggleFold;
  void (DropDownItem::*foldTo)(bool) = &DropDownItem::ToggleFold;
  void (DropDownItem::*init)() = &DropDownItem::Init;
  void (DropDownItem::*updateSize)() = &DropDownItem::UpdateSizeInfo;
  type.Field("alignElementWithContent", &DropDownItem::alignElementWithContent)
      .Field("preAlignSizeValue", &DropDownItem::preAlignSizeValue)
      .Field("AutoInit", &DropDownItem::AutoInit)
      .Field("autoInitDelayTime", &DropDownItem::autoInitDelayTime)
      .Field("unfoldScale", &DropDownItem::unfoldScale)
      .Field("direction", &DropDownItem::direction)
      .Field("foldArrowRotation", &DropDownItem::foldArrowRotation)
      .Field("unfoldArrowRotation", &DropDownItem::unfoldArrowRotation)
      .Field("foldArrowFlag", &DropDownItem::foldArrowFlag)
      .Field("selectValue", &DropDownItem::selectValue, Required)
      .Field("itemPrefab", &DropDownItem::itemPrefab, Required)
      .Field("itemButtonRoot", &DropDownItem::itemButtonRoot, Required)
      .Field("menuBgMask", &DropDownItem::menuBgMask)
      .Field("_menuRoot", &DropDownItem::_menuRoot)
      .Field("itemList", &DropDownItem::itemList)
      .Field("ValueChangeEvent", &DropDownItem::ValueChangeEvent)
      .Operation("Init", init)
      .Operation("ToggleFold", toggleFold)
      .Operation("Fold", foldTo)
      .Operation("UpdateSizeInfo", updateSize);
}

// Runs its body on the first enable only, so enabling the object again does not rebuild the list
// or reset the choice.
void DropDownItem::OnEnable() {
  if (enabledOnce_) return;
  enabledOnce_ = true;
  if (!AutoInit) return;
  Tweens::DelayedCall(*this, autoInitDelayTime, [this] { Init(); }).SetUnscaled();
}

// The part that moves to the root canvas while open; without a _menuRoot the whole drop-down
// moves.
Transform& DropDownItem::menuRoot() const { return _menuRoot ? *_menuRoot : transform(); }

Canvas* DropDownItem::rootCanvas() const {
  SceneObject& root = object().root();
  if (Canvas* c = root.GetComponent<Canvas>()) return c;
  return root.GetComponentInChildren<Canvas>(true);
}

void DropDownItem::SetValue(std::string value) {
  // A text that is not in itemList logs an error and falls back to emptyValue, so an unknown text
  // is not stored by this method.
  std::string candidate = emptyValue;
  if (std::find(itemList.begin(), itemList.end(), value) != itemList.end()) {
    candidate = value;
  } else {
    Log::Error("{} didn't have a selection of Value({})", object().name(), value);
  }
  if (candidate == _value) return;
  _value = candidate;
  // Listeners already read the new text from Value(), but the header and check marks still show
  // the old one. If a listener sets another value, the refresh below reads _value again and so
  // shows the latest.
  ValueChangeEvent.Raise(this);
  UpdateSelectText();
}

void DropDownItem::Init() { Init(itemList); }

// Keeps the current value if the new list has it, else takes the first text: with "B" chosen, the
// list A, B stays on "B" and the list C, D moves to "C". An empty list has no first text, so the
// old value is passed on and SetValue then rejects it.
void DropDownItem::Init(const std::vector<std::string>& targetList) {
  std::string select = _value;
  if (!targetList.empty() &&
      std::find(targetList.begin(), targetList.end(), select) == targetList.end()) {
    select = targetList.front();
  }
  Init(targetList, select);
}

void DropDownItem::Init(const std::vector<std::string>& targetList, const std::string& selectItem) {
  if (!itemPrefab || !itemButtonRoot) {
    Log::Error("{}: a drop-down needs its entry template and list", Path());
    return;
  }
  // Init() passes itemList itself as targetList; assigning a vector to itself leaves it unchanged,
  // so that call is fine.
  itemList = targetList;
  // The template only serves for copying and measuring, so it stays hidden. UpdateSizeInfo
  // activates the entries once they are placed.
  itemPrefab->object().SetActive(false);
  if (itemButtons.size() != itemList.size()) {
    std::erase_if(itemButtons, [](const Ref<DropDownItemElement>& e) { return !e; });
    // Surplus entries go from the back, so those that remain keep their index and match
    // itemList[i] below.
    while (itemButtons.size() > itemList.size()) {
      DestroyImmediate(itemButtons.back()->object());
      itemButtons.pop_back();
    }
  }
  for (size_t i = 0; i < itemList.size(); ++i) {
    if (i >= itemButtons.size()) {
      SceneObject& copy = Instantiate(itemPrefab->object(), &itemButtonRoot->object());
      copy.transform().SetLocalScale(itemPrefab->transform().localScale());
      auto* element = copy.GetComponent<DropDownItemElement>();
      // An element starts with its flag on. It is cleared before the listener is attached, so a
      // new entry neither shows a check mark nor reports a choice.
      element->SetToggleWithoutEvent(false);
      element->toggleEvent.AddListener(*this, [this, ref = Ref<DropDownItemElement>(element)] {
        if (ref) OnElementToggle(*ref);
      });
      itemButtons.emplace_back(element);
    }
    itemButtons[i]->SetText(itemList[i]);
  }
  // The order matters: UpdateSizeInfo works out foldScale for the direction, JumpToFoldScale
  // applies it, and ToggleFold at the end starts from that scale.
  AlignCrossSize();
  UpdateSizeInfo(direction);
  JumpToFoldScale();
  // Storing the value first means that SetValue finds no change for a text in the list, so
  // initialising to it raises no ValueChangeEvent. Because SetValue returns early then,
  // UpdateSelectText is called separately.
  _value = selectItem;
  SetValue(selectItem);
  UpdateSelectText();
  ToggleFold(true);
}

void DropDownItem::JumpToFoldScale() {
  // A running scale tween would write over the jump, so it is stopped first.
  Tweens::KillTarget(&itemButtonRoot->transform());
  itemButtonRoot->SetLocalScale(foldFlag ? foldScale : unfoldScale);
}

void DropDownItem::Init(const std::vector<std::string>& targetList, const std::string& selectItem,
                        std::span<const Ref<DropDownItem>> items) {
  // An empty reference is logged with its index and skipped; the others are still initialised.
  for (size_t i = 0; i < items.size(); ++i) {
    if (!items[i]) {
      Log::Error("Init items Null Element Item At Index {} -> {}", i, Time::realtimeSinceStartup());
      continue;
    }
    items[i]->Init(targetList, selectItem);
  }
}

void DropDownItem::AddListener(const std::function<void(DropDownItem*)>& call,
                               std::span<const Ref<DropDownItem>> items, Object& owner) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (!items[i]) {
      Log::Error("AddListener items Null Element Item At Index {} -> {}", i,
                 Time::realtimeSinceStartup());
      continue;
    }
    items[i]->ValueChangeEvent.AddListener(owner, call);
  }
}

void DropDownItem::UpdateSelectText() {
  if (selectValue) selectValue->SetText(_value);
  for (const Ref<DropDownItemElement>& entry : itemButtons) {
    // Entries are matched by text, so duplicates of the chosen text are all checked here.
    if (entry) entry->SetToggleWithoutEvent(entry->text() == _value);
  }
}

// Makes the entries act as a single choice. Toggling the chosen entry switches its flag off, but
// this loop switches it back on, and SetValue then sees the same text and raises nothing.
void DropDownItem::OnElementToggle(DropDownItemElement& clickItem) {
  bool found = false;
  for (const Ref<DropDownItemElement>& entry : itemButtons) {
    if (!entry) continue;
    const bool chosen = entry.get() == &clickItem;
    found = found || chosen;
    entry->SetToggleWithoutEvent(chosen);
  }
  SetValue(found ? clickItem.text() : emptyValue);
}

void DropDownItem::UpdateSizeInfo() { UpdateSizeInfo(direction); }

void DropDownItem::UpdateSizeInfo(DropDownDirction targetDirection) {
  // The direction is kept even if a missing reference ends the method on the next line; a later
  // call without an argument uses it.
  direction = targetDirection;
  if (!selectValue || !itemPrefab || !itemButtonRoot) return;
  // The sizes read below depend on the layout, so it is brought up to date first.
  LayoutNow(object());
  const Vec2 h = selectValue->size(), e = itemPrefab->size();
  // The anchor is the edge of the list nearest the header. As it is also the pivot, the fold scale
  // shrinks the list towards that edge: opening down, it sits at the top centre and the y scale
  // goes to zero.
  Vec2 anchor{0.5f, 1};
  int axis = 1;
  switch (direction) {
    case DropDownDirction::Up:
      offset = {0, h.y, 0};
      interval = {0, e.y, 0};
      foldScale = {1, 0, 1};
      anchor = {0.5f, 0};
      break;
    case DropDownDirction::Down:
      offset = {0, -h.y, 0};
      interval = {0, -e.y, 0};
      foldScale = {1, 0, 1};
      anchor = {0.5f, 1};
      break;
    case DropDownDirction::Left:
      offset = {-h.x, 0, 0};
      interval = {-e.x, 0, 0};
      foldScale = {0, 1, 1};
      anchor = {1, 0.5f};
      axis = 0;
      break;
    case DropDownDirction::Right:
      offset = {h.x, 0, 0};
      interval = {e.x, 0, 0};
      foldScale = {0, 1, 1};
      anchor = {0, 0.5f};
      axis = 0;
      break;
  }
  const float count = static_cast<float>(itemButtons.size());
  // The list spans the header and all entries. Opening down with a header 40 high and three
  // entries of 30, offset is -40 and interval -30, so the length is |-40 - 90| = 130.
  itemButtonRoot->SetSizeWithCurrentAnchors(axis, std::abs(offset[axis] + interval[axis] * count));
  auto place = [&anchor](RectTransform& r) {
    r.SetAnchorMin(anchor);
    r.SetAnchorMax(anchor);
    r.SetPivot(anchor);
  };
  place(*itemButtonRoot);
  itemButtonRoot->SetAnchoredPosition(Vec2(0));
  if (RectTransform* t = itemPrefab->elementRect()) {
    place(*t);
    t->SetAnchoredPosition(Vec2(0));
  }
  for (size_t i = 0; i < itemButtons.size(); ++i) {
    RectTransform* r = itemButtons[i] ? itemButtons[i]->elementRect() : nullptr;
    if (!r) continue;
    place(*r);
    // The first entry starts just past the header. With offset -40 and interval -30, entries 0, 1
    // and 2 sit at -40, -70 and -100.
    const Vec3 at = offset + interval * static_cast<float>(i);
    r->SetAnchoredPosition({at.x, at.y});
    r->object().SetActive(true);
  }
}

void DropDownItem::AlignCrossSize() {
  if (!alignElementWithContent || !selectValue || !itemButtonRoot || !itemPrefab) return;
  LayoutNow(object());
  const bool vertical = direction == DropDownDirction::Up || direction == DropDownDirction::Down;
  // The axis across the opening direction: width for up and down, height for left and right.
  // UpdateSizeInfo sets the other one.
  const int cross = vertical ? 0 : 1;
  const float size = selectValue->size()[cross];
  if (size == preAlignSizeValue) return;
  itemButtonRoot->SetSizeWithCurrentAnchors(cross, size);
  if (RectTransform* t = itemPrefab->elementRect()) t->SetSizeWithCurrentAnchors(cross, size);
  for (const Ref<DropDownItemElement>& entry : itemButtons) {
    if (RectTransform* r = entry ? entry->elementRect() : nullptr)
      r->SetSizeWithCurrentAnchors(cross, size);
  }
}

void DropDownItem::ToggleFold() { ToggleFold(!foldFlag); }

void DropDownItem::ToggleFold(bool flag) {
  if (!itemButtonRoot) return;
  // The header may have changed size since the last fold, so the widths are matched before the
  // list is shown.
  AlignCrossSize();
  SetSortOrder(!flag);
  foldFlag = flag;
  Transform& list = *itemButtonRoot;
  // Stops a fold that is still running, so that two tweens do not pull the same scale in opposite
  // directions.
  Tweens::KillTarget(&list);
  const Vec3 scaleTarget = flag ? foldScale : unfoldScale;
  // The time follows the distance left. From (1, 0, 1) to (1, 1, 1) is 1 unit and takes 0.5
  // seconds; reversed halfway, 0.5 units are left and take 0.25.
  Tweens::Scale(*this, list, scaleTarget,
                glm::length(list.localScale() - scaleTarget) * foldTweenTime);
  // The fade is optional and applies only if the list object has a CanvasGroup. Its time also
  // follows the distance left, so it keeps pace with the scale.
  if (auto* group = itemButtonRoot->object().GetComponent<CanvasGroup>()) {
    Tweens::KillTarget(group);
    const float alpha = flag ? 0.0f : 1.0f;
    Ref<CanvasGroup> ref(group);
    Tweens::To<float>(
        *this, [ref] { return ref ? ref->alpha() : 0.0f; },
        [ref](float a) {
          if (ref) ref->SetAlpha(a);
        },
        alpha, std::abs(group->alpha() - alpha) * foldTweenTime)
        .SetTarget(group);
  }
  if (foldArrowFlag) {
    Transform& arrow = *foldArrowFlag;
    Tweens::KillTarget(&arrow);
    const Vec3 target = flag ? foldArrowRotation : unfoldArrowRotation;
    // The full turn of the arrow is the measure for its time. With 90 and 0 degrees and the arrow
    // at 45, it takes 45 / 90 * 0.5 = 0.25 seconds. Equal rotations give a span of 0, which must
    // not be divided by.
    const float span = TurnBetween(foldArrowRotation, unfoldArrowRotation);
    const float seconds =
        span > 0 ? TurnBetween(arrow.localEulerAngles(), target) / span * foldTweenTime : 0;
    Tweens::RotateLocal(*this, arrow, target, seconds, RotateMode::kShortest);
  }
}

void DropDownItem::SetSortOrder(bool topFlag) {
  Transform& root = menuRoot();
  // The home place is recorded once, on the first call, before the menu root can be moved. Init
  // ends by folding, so it is normally taken while the menu is still in its authored place.
  // Recording it while open would store the canvas as the home.
  if (oldSiblingIndex < 0) {
    // The menu root's own parent: never the menu root itself.
    oldParent = root.parent();
    oldSiblingIndex = root.object().siblingIndex();
  }
  auto stretch = [](RectTransform& r) {
    r.SetAnchorMin({0, 0});
    r.SetAnchorMax({1, 1});
    r.SetAnchoredPosition(Vec2(0));
    r.SetOffsetMin(Vec2(0));
    r.SetOffsetMax(Vec2(0));
  };
  Canvas* canvas = rootCanvas();
  if (menuBgMask) {
    menuBgMask->object().SetActive(topFlag);
  }
  if (topFlag) {
    // Without a canvas there is nothing to lift the menu to, so it opens where it is.
    if (!canvas) return;
    if (menuBgMask) {
      // The mask is moved first and the menu after it, both as last sibling, so the menu ends up
      // above the mask and the mask above the rest of the canvas.
      menuBgMask->object().SetParent(&canvas->object(), true);
      menuBgMask->object().SetAsLastSibling();
    }
    if (&root.object() != &canvas->object()) {
      root.object().SetParent(&canvas->object(), true);
      root.object().SetAsLastSibling();
    }
  } else {
    if (menuBgMask && &menuBgMask->object() != &object()) {
      menuBgMask->object().SetParent(&object(), true);
      menuBgMask->object().SetAsFirstSibling();
    }
    // The menu root goes back only under a parent that is neither itself nor one of its
    // descendants, as that would make a loop in the hierarchy.
    if (oldParent && &oldParent->object() != &root.object() &&
        !oldParent->object().IsChildOf(root.object())) {
      root.object().SetParent(&oldParent->object(), true);
      root.object().SetSiblingIndex(oldSiblingIndex);
    }
  }
  // Done after the moves, because the offsets are relative to the parent the mask has by now.
  if (menuBgMask) stretch(*menuBgMask);
}

}  // namespace tipper
