#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/canvas/graphic.h"
#include "engine/canvas/pointer_events.h"
#include "engine/canvas/text.h"
#include "engine/core/event.h"

namespace tipper {

/// Colours a selectable's target graphic takes in each state.
struct ColorBlock {
  static void Describe(Struct<ColorBlock>& s);
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  bool operator==(const ColorBlock&) const = default;
};

/// Base of every control: interactable (and under groups that allow it), a
/// state shown on its target graphic, and a press that shrinks it a little.
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
 public:
  static void Describe(Type<Selectable>& type);
  enum class Transition { kNone, kColorTint };
  enum class State { kNormal, kHighlighted, kPressed, kDisabled };

  bool interactable() const { return interactable_; }
  void SetInteractable(bool value);
  /// Interactable, enabled, active and allowed by the groups above.
  bool IsInteractable() const;
  State state() const { return state_; }
  bool pressed() const { return pressed_; }

  Transition transition = Transition::kColorTint;
  Ref<Graphic> targetGraphic;
  ColorBlock colors;
  /// Scale while pressed: the motion that answers a press.
  float pressedScale = 1;

  /// The operations its events are wired to, as "Type.Operation".
  virtual std::vector<std::string> WiredCalls() const { return {}; }

  void OnPointerDown(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;
  void OnPointerEnter(PointerEventData& event) override;
  void OnPointerExit(PointerEventData& event) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLateFrame() override;

 protected:
  void Refresh();
  /// Between OnEnable and OnDisable. Before that (loading, copying) values are
  /// only stored: no event is raised and no limit applied yet.
  bool running() const { return running_; }
  static std::vector<std::string> CallNames(const std::vector<WiredCall>& calls);

 private:
  bool interactable_ = true;
  bool running_ = false;
  bool pressed_ = false;
  bool hovered_ = false;
  State state_ = State::kNormal;
  Vec3 restScale_{1};
};

/// Raises onClick when tapped (or its key pressed) while interactable.
class Button : public Selectable, public PointerClickHandler {
 public:
  static void Describe(Type<Button>& type);
  /// What a tap does, for code and the workbench.
  void Press();
  void OnPointerClick(PointerEventData& event) override;
  std::vector<std::string> WiredCalls() const override { return CallNames(onClick.wired()); }

  Event<> onClick;
};

class Toggle;

/// At most one of its toggles is on; with allowSwitchOff, none may be.
class ToggleGroup : public Component {
 public:
  static void Describe(Type<ToggleGroup>& type);
  void NotifyToggleOn(Toggle& toggle);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> Toggles() const;

  bool allowSwitchOff = false;
};

/// On or off; its graphic (a tick) shows while on.
class Toggle : public Selectable, public PointerClickHandler {
 public:
  static void Describe(Type<Toggle>& type);
  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  /// Sets without raising onValueChanged.
  void SetIsOnWithoutNotify(bool on);
  void OnPointerClick(PointerEventData& event) override;
  void OnEnable() override;
  std::vector<std::string> WiredCalls() const override { return CallNames(onValueChanged.wired()); }

  Ref<Graphic> graphic;
  Ref<ToggleGroup> group;
  Event<bool> onValueChanged;

 private:
  void Show();
  bool isOn_ = true;
};

enum class SliderDirection { kLeftToRight, kRightToLeft, kBottomToTop, kTopToBottom };

/// A value between two limits, set by pressing and dragging along it.
class Slider : public Selectable, public DragHandler, public InitializePotentialDragHandler {
 public:
  static void Describe(Type<Slider>& type);
  float value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float normalizedValue() const;
  void SetNormalizedValue(float value);
  float minValue() const { return minValue_; }
  void SetMinValue(float value);
  float maxValue() const { return maxValue_; }
  void SetMaxValue(float value);

  void OnPointerDown(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void OnInitializePotentialDrag(PointerEventData& event) override {
    event.eligibleForClick = false;
  }
  void OnEnable() override;
  std::vector<std::string> WiredCalls() const override { return CallNames(onValueChanged.wired()); }

  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::kLeftToRight;
  bool wholeNumbers = false;
  Event<float> onValueChanged;

 private:
  void Set(float value, bool notify);
  void Show();
  void Follow(Vec2 screen);
  float minValue_ = 0, maxValue_ = 1, value_ = 0;
};

/// The bar beside a scroll view: a handle of `size` at `value`, 0 to 1.
class Scrollbar : public Selectable, public DragHandler, public BeginDragHandler {
 public:
  static void Describe(Type<Scrollbar>& type);
  float value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float size() const { return size_; }
  void SetSize(float size);

  void OnBeginDrag(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void OnEnable() override;
  std::vector<std::string> WiredCalls() const override { return CallNames(onValueChanged.wired()); }

  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::kBottomToTop;
  int numberOfSteps = 0;
  Event<float> onValueChanged;

 private:
  void Set(float value, bool notify);
  void Show();
  float value_ = 0, size_ = 0.2f;
  float grab_ = 0;  ///< where on the handle the finger took it, 0 to 1 along
};

/// A line of text typed with the keyboard once tapped.
class InputField : public Selectable, public PointerClickHandler {
 public:
  static void Describe(Type<InputField>& type);
  const std::string& text() const { return text_; }
  void SetText(const std::string& value);
  bool focused() const;
  void OnPointerClick(PointerEventData& event) override;
  /// Typed text arrives here: `erase` characters go first, then `typed`.
  void Insert(std::string_view typed, int erase);
  void EndEdit();
  void OnEnable() override;
  std::vector<std::string> WiredCalls() const override { return CallNames(onEndEdit.wired()); }

  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  /// Characters; 0 has no limit.
  int characterLimit = 0;
  Event<std::string> onValueChanged;
  Event<std::string> onEndEdit;

 private:
  void Show();
  std::string text_;
};

/// A keyboard key that acts as a finger on its object's control: held, it
/// presses the control; let go, it lifts (a click when nothing dragged). The
/// control shows the key in a small label.
class KeyPress : public Component {
 public:
  static void Describe(Type<KeyPress>& type);
  KeyPress();
  ~KeyPress() override;

  /// Live instances, for the event system.
  static std::span<KeyPress* const> All();
  bool Held(std::span<const std::string> keysHeld) const;
  int fingerSlot() const { return slot_; }

  /// Key names; any of them presses ("W", "Up").
  std::vector<std::string> keys;
  /// Where the key's name shows; made as a corner label when left empty.
  Ref<Text> label;

  /// Shows the key: at the start, so a creator can set the keys first.
  void OnStart() override;

 private:
  int slot_;
};

}  // namespace tipper
