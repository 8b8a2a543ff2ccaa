/*
 * Gives the touchable controls their behaviour, and KeyPress its caption. Selectable keeps the
 * pressed and hovered flags, and its Refresh turns them into one state and a tint; the other
 * controls build on it and add a click, a value or a text. A value set before the control runs is
 * only stored, without limits, display or event. OnEnable of a derived control therefore calls
 * Selectable::OnEnable first, which marks it as running, and then shows the stored value. While it
 * runs, a setter that notifies shows the new value before it raises the event.
 */
#include "engine/canvas/selectable.h"

#include <cmath>
#include <optional>

#include "engine/canvas/canvas.h"
#include "engine/canvas/font.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/text.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"

namespace tipper {

namespace {

constexpr EnumName<Selectable::Transition> kTransitionNames[] = {
    {"None", Selectable::Transition::kNone}, {"ColorTint", Selectable::Transition::kColorTint}};
constexpr EnumName<SliderDirection> kDirectionNames[] = {
    {"LeftToRight", SliderDirection::kLeftToRight},
    {"RightToLeft", SliderDirection::kRightToLeft},
    {"BottomToTop", SliderDirection::kBottomToTop},
    {"TopToBottom", SliderDirection::kTopToBottom}};

// 0 is horizontal and 1 vertical, used as an index into Vec2.
int Axis(SliderDirection d) {
  return d == SliderDirection::kLeftToRight || d == SliderDirection::kRightToLeft ? 0 : 1;
}
// Reversed means against the way anchors grow, which is rightwards and upwards.
bool Reversed(SliderDirection d) {
  return d == SliderDirection::kRightToLeft || d == SliderDirection::kTopToBottom;
}

/// How far along a rectangle a screen point lies in a direction, 0 to 1.
float Along(const RectTransform& area, Vec2 screen, SliderDirection direction) {
  Rect r = area.screenRect();
  // Screen y grows downwards, so the vertical case counts from the lower edge up. In a rectangle
  // with y 100 and height 50, a point at y 110 lies at 0.8, or at 0.2 for TopToBottom.
  float f = Axis(direction) == 0 ? Maths::InverseLerp(r.x, r.x + r.width, screen.x)
                                 : Maths::InverseLerp(r.y + r.height, r.y, screen.y);
  return Reversed(direction) ? 1 - f : f;
}

// Changes the anchors along one axis only; those of the other axis are read first and written back
// as they were.
void SetSpan(RectTransform& rt, int axis, float low, float high) {
  Vec2 min = rt.anchorMin(), max = rt.anchorMax();
  min[axis] = low;
  max[axis] = high;
  rt.SetAnchorMin(min);
  rt.SetAnchorMax(max);
}

// A local static is built on first use, so a KeyPress constructed during static initialisation
// finds the list ready.
std::vector<KeyPress*>& KeyRegistry() {
  static std::vector<KeyPress*> keys;
  return keys;
}
// Only counts up, so a destroyed KeyPress does not free its slot number for another.
int gKeySlots = 0;

struct KeyCaption {
  const char* key;
  const char* caption;
};
// Keys that are not in this table show their own name.
constexpr KeyCaption kKeyCaptions[] = {{"Up", "\u2191"},   {"Down", "\u2193"},
                                       {"Left", "\u2190"}, {"Right", "\u2192"},
                                       {"Escape", "Esc"},  {"Return", "Enter"}};
constexpr Vec2 kKeyLabelSize{48, 26};
constexpr int kKeyLabelFontSize = 18;
constexpr Vec2 kKeyLabelInset{-8, -2};  ///< from the control's upper right corner
/// Captions on light controls: the kit's dark slate.
constexpr Color kDarkCaption{0.1f, 0.12f, 0.15f, 1};
/// Brighter than this (0 to 1, as shown) a control takes a dark caption.
constexpr float kLightControl = 0.5f;

// The weights add up to 1, so white gives 1 and black 0, on the same scale as kLightControl.
float Luma(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

/// What a control looks like on average: its image's colour times the mean of
/// its picture's visible pixels; null when it has no image or is mostly see-through.
std::optional<Color> ControlShade(const SceneObject& control) {
  const UiImage* image = control.GetComponent<UiImage>();
  if (!image || !image->enabled()) return std::nullopt;
  Color shade = image->color();
  if (const Texture* texture = image->texture().get(); texture && !texture->image().empty()) {
    const Image& pixels = texture->image();
    double r = 0, g = 0, b = 0, a = 0;
    for (size_t i = 0; i + 3 < pixels.rgba.size(); i += 4) {
      const double alpha = pixels.rgba[i + 3] / 255.0;
      // Weighted by alpha, so the colour stored in see-through pixels does not count.
      r += pixels.rgba[i] / 255.0 * alpha;
      g += pixels.rgba[i + 1] / 255.0 * alpha;
      b += pixels.rgba[i + 2] / 255.0 * alpha;
      a += alpha;
    }
    // A fully see-through picture has no visible colour, and the division below needs a weight
    // above 0.
    if (a <= 0) return std::nullopt;
    // Colour is averaged over the visible weight but alpha over all pixels. A picture half opaque
    // red and half clear, under a white image colour, gives pure red with alpha 0.5, which just
    // passes the test below.
    const double count = double(pixels.width) * pixels.height;
    shade = {shade.r * float(r / a), shade.g * float(g / a), shade.b * float(b / a),
             shade.a * float(a / count)};
  }
  if (shade.a < 0.5f) return std::nullopt;
  return shade;
}

}  // namespace

std::span<const EnumName<Selectable::Transition>> EnumNames(Selectable::Transition) {
  return kTransitionNames;
}
std::span<const EnumName<SliderDirection>> EnumNames(SliderDirection) { return kDirectionNames; }

void ColorBlock::Describe(Struct<ColorBlock>& s) {
  s.Field("normalColor", &ColorBlock::normalColor)
      .Field("highlightedColor", &ColorBlock::highlightedColor)
      .Field("pressedColor", &ColorBlock::pressedColor)
      .Field("disabledColor", &ColorBlock::disabledColor);
}

// ---- Selectable ----

void Selectable::Describe(Type<Selectable>& type) {
  type.Property("interactable", &Selectable::interactable, &Selectable::SetInteractable)
      .Field("transition", &Selectable::transition)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Field("colors", &Selectable::colors)
      .Field("pressedScale", &Selectable::pressedScale);
}

std::vector<std::string> Selectable::CallNames(const std::vector<WiredCall>& calls) {
  std::vector<std::string> out;
  out.reserve(calls.size());
  for (const WiredCall& call : calls) out.push_back(call.Describe());
  return out;
}

// Before the control runs the value is only stored; OnEnable brings the state up to date.
void Selectable::SetInteractable(bool value) {
  interactable_ = value;
  if (running()) Refresh();
}

// The own switch, the active state and the groups must all agree.
bool Selectable::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && GroupsAllowInteraction(object());
}

// Disabled wins over pressed, and pressed over highlighted. The tint is written only when the
// state changes, so new values in `colors` show at the next change of state.
void Selectable::Refresh() {
  State next = !IsInteractable() ? State::kDisabled
               : pressed_        ? State::kPressed
               : hovered_        ? State::kHighlighted
                                 : State::kNormal;
  if (next == state_) return;
  state_ = next;
  Graphic* target = targetGraphic.get();
  if (!target || transition != Transition::kColorTint) return;
  // Indexed by the state's number, so the order here must match the order of State.
  const Color tints[] = {colors.normalColor, colors.highlightedColor, colors.pressedColor,
                         colors.disabledColor};
  target->SetTint(tints[static_cast<int>(state_)]);
}

void Selectable::OnEnable() {
  running_ = true;
  // An empty target falls back to the graphic on the same object.
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  state_ = State::kNormal;
  Refresh();
}

void Selectable::OnDisable() {
  running_ = false;
  // The flag is read before it is cleared, since it tells whether the scale is the pressed one.
  // Without this, a control disabled during a press would keep its pressed size.
  if (pressed_ && pressedScale != 1) transform().SetLocalScale(restScale_);
  pressed_ = hovered_ = false;
}

// Looks again each frame, because a group above can change what IsInteractable answers without any
// call to this control.
void Selectable::OnLateFrame() { Refresh(); }

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  // Only the first press records the resting scale. A second pointer going down would otherwise
  // record the pressed one: with a factor of 0.9 the scale would go to 0.81 and then return to 0.9
  // instead of 1.
  if (!pressed_ && pressedScale != 1) {
    restScale_ = transform().localScale();
    transform().SetLocalScale(restScale_ * pressedScale);
  }
  pressed_ = true;
  Refresh();
}

// Does not ask IsInteractable, so a control switched off during a press still gets its scale back.
void Selectable::OnPointerUp(PointerEventData&) {
  if (pressed_ && pressedScale != 1) transform().SetLocalScale(restScale_);
  pressed_ = false;
  Refresh();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  // Noted even while the control is disabled, so it shows as highlighted at once when it becomes
  // interactable under the pointer.
  hovered_ = true;
  Refresh();
}

void Selectable::OnPointerExit(PointerEventData&) {
  hovered_ = false;
  Refresh();
}

// ---- Button ----

void Button::Describe(Type<Button>& type) {
  type.Base<Selectable>().Field("onClick", &Button::onClick).Operation("Press", &Button::Press);
}

// A click and the wired operation both come through here, so neither gets past a disabled button.
void Button::Press() {
  if (IsInteractable()) onClick.Raise();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

// ---- Toggle and ToggleGroup ----

void ToggleGroup::Describe(Type<ToggleGroup>& type) {
  type.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

// Searches for the members on each call instead of keeping a list, so a toggle joins or leaves
// just by its `group` field, at the cost of a full search.
std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : FindObjectsOfType<Toggle>()) {
    if (t->group.get() == this) out.push_back(t);
  }
  return out;
}

// Each toggle switched off here raises its own change event. That does not come back to the group,
// since SetIsOn calls it only when switching on.
void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
  for (Toggle* t : Toggles()) {
    if (t != &toggle && t->isOn()) t->SetIsOn(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  for (Toggle* t : Toggles()) {
    if (t->isOn()) return true;
  }
  return false;
}

void Toggle::Describe(Type<Toggle>& type) {
  type.Base<Selectable>()
      .Property("isOn", &Toggle::isOn, &Toggle::SetIsOn)
      .Field("graphic", &Toggle::graphic)
      .Field("group", &Toggle::group)
      .Field("onValueChanged", &Toggle::onValueChanged);
}

// Tells neither the group nor the listeners, so the other toggles of the group stay as they are.
void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  if (running()) Show();
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  if (!running()) return;
  Show();
  // The others go off before this toggle raises its event, so its listeners find the group already
  // settled. isOn_ is set earlier still, so a listener of one of those others already reads this
  // toggle as on.
  if (on && group) group->NotifyToggleOn(*this);
  onValueChanged.Raise(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  if (isOn_ && group && !group->allowSwitchOff) return;  // one of a group stays on
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  Show();
}

void Toggle::Show() {
  // Hidden through alpha, so the graphic's enabled flag is left alone.
  if (Graphic* g = graphic.get()) g->SetAlpha(isOn_ ? 1.0f : 0.0f);
}

// ---- Slider ----

void Slider::Describe(Type<Slider>& type) {
  type.Base<Selectable>()
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("direction", &Slider::direction)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Property("minValue", &Slider::minValue, &Slider::SetMinValue)
      .Property("maxValue", &Slider::maxValue, &Slider::SetMaxValue)
      .Property("value", &Slider::value, &Slider::SetValue)
      .Field("onValueChanged", &Slider::onValueChanged);
}

// The value is fitted to the new limits without an event: with a maximum lowered from 10 to 5, a
// value of 8 silently becomes 5.
void Slider::SetMinValue(float value) {
  minValue_ = value;
  Set(value_, false);
}
void Slider::SetMaxValue(float value) {
  maxValue_ = value;
  Set(value_, false);
}
void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::normalizedValue() const { return Maths::InverseLerp(minValue_, maxValue_, value_); }
void Slider::SetNormalizedValue(float value) {
  Set(Maths::Lerp(minValue_, maxValue_, value), true);
}

void Slider::Set(float value, bool notify) {
  if (!running()) {
    value_ = value;  // limits may not be read yet
    return;
  }
  // The limits may be given either way round; sorting them keeps the clamp valid.
  float low = std::min(minValue_, maxValue_), high = std::max(minValue_, maxValue_);
  value = Maths::Clamp(value, low, high);
  if (wholeNumbers) value = std::round(value);
  bool changed = value != value_;
  value_ = value;
  // Shown even when the value is the same, because the limits may have moved and with them the
  // place of the handle.
  Show();
  if (changed && notify) onValueChanged.Raise(value_);
}

// The fill reaches from the starting end to the value, while the handle sits at a single point. At
// 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed with the handle at 0.7.
void Slider::Show() {
  float n = normalizedValue();
  int axis = Axis(direction);
  bool reversed = Reversed(direction);
  if (RectTransform* fill = fillRect.get()) {
    SetSpan(*fill, axis, reversed ? 1 - n : 0, reversed ? 1 : n);
  }
  if (RectTransform* handle = handleRect.get()) {
    float at = reversed ? 1 - n : n;
    SetSpan(*handle, axis, at, at);
  }
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // The value stored before running gets its limits here, without an event.
  Set(value_, false);
}

// Measures against the handle's parent if it can, since the handle's anchors are fractions of that
// rectangle and so land under the finger. The fill's parent and then the slider itself stand in
// when there is none.
void Slider::Follow(Vec2 screen) {
  RectTransform* area = nullptr;
  if (handleRect && handleRect->parent()) area = dynamic_cast<RectTransform*>(handleRect->parent());
  if (!area && fillRect && fillRect->parent())
    area = dynamic_cast<RectTransform*>(fillRect->parent());
  if (!area) area = dynamic_cast<RectTransform*>(&transform());
  if (area) SetNormalizedValue(Along(*area, screen, direction));
}

void Slider::OnPointerDown(PointerEventData& event) {
  Selectable::OnPointerDown(event);
  // The value jumps to the finger on the press itself, without waiting for a drag.
  if (IsInteractable()) Follow(event.position);
}

void Slider::OnDrag(PointerEventData& event) {
  if (IsInteractable()) Follow(event.position);
}

// ---- Scrollbar ----

void Scrollbar::Describe(Type<Scrollbar>& type) {
  type.Base<Selectable>()
      .Field("handleRect", &Scrollbar::handleRect)
      .Field("direction", &Scrollbar::direction)
      .Field("numberOfSteps", &Scrollbar::numberOfSteps)
      .Property("value", &Scrollbar::value, &Scrollbar::SetValue)
      .Property("size", &Scrollbar::size, &Scrollbar::SetSize)
      .Field("onValueChanged", &Scrollbar::onValueChanged);
}

void Scrollbar::SetValue(float value) { Set(value, true); }
void Scrollbar::SetValueWithoutNotify(float value) { Set(value, false); }

void Scrollbar::SetSize(float size) {
  size_ = Maths::Clamp01(size);
  if (running()) Show();
}

// Steps include both ends: 5 steps allow 0, 0.25, 0.5, 0.75 and 1, so 0.6 becomes round(2.4) / 4 =
// 0.5. With 1 step or fewer the value moves freely.
void Scrollbar::Set(float value, bool notify) {
  if (!running()) {
    value_ = value;
    return;
  }
  value = Maths::Clamp01(value);
  if (numberOfSteps > 1) value = std::round(value * (numberOfSteps - 1)) / (numberOfSteps - 1);
  bool changed = value != value_;
  value_ = value;
  Show();
  if (changed && notify) onValueChanged.Raise(value_);
}

void Scrollbar::Show() {
  RectTransform* handle = handleRect.get();
  if (!handle) return;
  // The handle can travel only the length it does not fill. With size 0.2, value 0.5 spans 0.4 to
  // 0.6 and value 1 spans 0.8 to 1; reversed, value 0 takes 0.8 to 1.
  float low = value_ * (1 - size_);
  if (Reversed(direction)) low = 1 - low - size_;
  SetSpan(*handle, Axis(direction), low, low + size_);
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  Set(value_, false);
}

// Records where along the handle the press landed, 0 to 1, so that the handle does not jump to the
// finger. Along already allows for the direction, so `low` needs no reversing here. A press
// outside the handle counts as its nearer end, and a handle without size as held in the middle.
void Scrollbar::OnBeginDrag(PointerEventData& event) {
  auto* bar = dynamic_cast<RectTransform*>(&transform());
  if (!bar || !IsInteractable()) return;
  float at = Along(*bar, event.pressPosition, direction);
  float low = value_ * (1 - size_);
  grab_ = size_ > 0 ? Maths::Clamp01((at - low) / size_) : 0.5f;
}

void Scrollbar::OnDrag(PointerEventData& event) {
  auto* bar = dynamic_cast<RectTransform*>(&transform());
  // A handle that fills the bar has nowhere to go, and the division below would be by zero.
  if (!bar || !IsInteractable() || size_ >= 1) return;
  float at = Along(*bar, event.position, direction);
  // Undoes the layout in Show: with size 0.2, held at its middle, a finger at 0.7 gives (0.7 -
  // 0.1) / 0.8 = 0.75.
  SetValue((at - grab_ * size_) / (1 - size_));
}

// ---- InputField ----

void InputField::Describe(Type<InputField>& type) {
  type.Base<Selectable>()
      .Property("text", &InputField::text, &InputField::SetText)
      .Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("onValueChanged", &InputField::onValueChanged)
      .Field("onEndEdit", &InputField::onEndEdit);
}

void InputField::SetText(const std::string& value) {
  std::string text = value;
  // A limit of 0 or less means no limit. It counts characters, not bytes.
  if (characterLimit > 0) {
    std::u32string chars = DecodeUtf8(text);
    if (static_cast<int>(chars.size()) > characterLimit) {
      // Cut on a character boundary: keep the bytes of the first characters.
      size_t bytes = 0;
      for (int i = 0; i < characterLimit; ++i) {
        // The first byte of a UTF-8 character tells its length, 1 to 4 bytes. With a limit of 2, a
        // text of a one-byte, a two-byte and a three-byte character keeps 1 + 2 = 3 bytes.
        auto lead = static_cast<unsigned char>(text[bytes]);
        bytes += lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
      }
      text.resize(std::min(bytes, text.size()));
    }
  }
  // Compared after the cut, so typing into a full field raises no event: with a limit of 3, "abcd"
  // is cut back to "abc".
  if (text == text_) return;
  text_ = std::move(text);
  if (!running()) return;
  Show();
  onValueChanged.Raise(text_);
}

bool InputField::focused() const { return UiEvents::Get().focus() == this; }

void InputField::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) UiEvents::Get().SetFocus(this);
}

// Erases whole characters from the end, then appends. Both go through a single SetText, so
// listeners hear of one change and never see the text in between. Erasing more than there is just
// empties it.
void InputField::Insert(std::string_view typed, int erase) {
  std::string next = text_;
  for (int i = 0; i < erase && !next.empty(); ++i) {
    // Back over one whole character.
    size_t end = next.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(next[end]) & 0xC0) == 0x80) --end;
    next.resize(end);
  }
  next += typed;
  SetText(next);
}

// Raised whether or not the text was changed.
void InputField::EndEdit() { onEndEdit.Raise(text_); }

void InputField::OnEnable() {
  Selectable::OnEnable();
  Show();
}

void InputField::Show() {
  if (Text* t = textComponent.get()) t->SetText(text_);
  // The placeholder shows only while the text is empty.
  if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

// ---- KeyPress ----

void KeyPress::Describe(Type<KeyPress>& type) {
  type.Field("keys", &KeyPress::keys).Field("label", &KeyPress::label);
}

// Registered on construction and not on enabling, so All also lists those that are disabled.
KeyPress::KeyPress() : slot_(gKeySlots++) { KeyRegistry().push_back(this); }
KeyPress::~KeyPress() { std::erase(KeyRegistry(), this); }

// A view into the registry itself: creating or destroying a KeyPress while going through it can
// leave the span invalid.
std::span<KeyPress* const> KeyPress::All() { return KeyRegistry(); }

// One of the listed keys is enough.
bool KeyPress::Held(std::span<const std::string> keysHeld) const {
  for (const std::string& key : keys) {
    if (std::find(keysHeld.begin(), keysHeld.end(), key) != keysHeld.end()) return true;
  }
  return false;
}

void KeyPress::OnStart() {
  if (keys.empty()) return;
  // Only the first key gives the caption, even when several are listed.
  std::string caption = keys.front();
  for (const KeyCaption& k : kKeyCaptions) {
    if (caption == k.key) caption = k.caption;
  }
  if (!label) {
    // A child already named "Key" is used again and keeps its own placement; only a new one is
    // laid out as a tag.
    SceneObject* existing = object().FindChild("Key");
    SceneObject& holder = existing ? *existing : SceneObject::Create("Key", &object());
    auto& rt = holder.AddComponent<RectTransform>();
    if (!existing) {
      // A small tag in the control's upper right corner.
      rt.SetAnchorMin({1, 1});
      rt.SetAnchorMax({1, 1});
      rt.SetPivot({1, 1});
      rt.SetSizeDelta(kKeyLabelSize);
      rt.SetAnchoredPosition(kKeyLabelInset);
    }
    Text* text = holder.GetComponent<Text>();
    if (!text) {
      text = &holder.AddComponent<Text>();
      text->SetFontSize(kKeyLabelFontSize);
      // A long caption ("Enter") grows leftwards into the control, never cut.
      text->SetAlignment(TextAnchor::kMiddleRight);
      text->SetHorizontalOverflow(Text::HorizontalOverflow::kOverflow);
      // Keeps the tag from taking the pointer away from the control beneath it.
      text->SetRaycastTarget(false);
      // Readable on its control: dark on a light button, white on a dark one.
      const std::optional<Color> shade = ControlShade(object());
      // Without a shade to judge by, the caption is white.
      text->SetColor(shade && Luma(*shade) > kLightControl ? kDarkCaption : Color::White());
    }
    label = text;
  }
  // Also replaces the text of a label that was assigned beforehand.
  label->SetText(caption);
}

}  // namespace tipper
