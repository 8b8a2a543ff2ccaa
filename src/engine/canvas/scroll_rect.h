#pragma once

#include "engine/canvas/pointer_events.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/core/event.h"

namespace tipper {

/// A view onto content larger than itself, moved by dragging. It glides on
/// after a fling (inertia with deceleration) and springs back past its ends
/// (elastic). Vertical normalised position 1 is the top and 0 the bottom; the
/// position is not clamped, so past an end it reads beyond 0 to 1. The change
/// event is raised late in the frame, once, with the new position. Moving it
/// from code during a drag sticks: the drag goes on from there.
class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
 public:
  static void Describe(Type<ScrollRect>& type);
  enum class MovementType { kUnrestricted, kElastic, kClamped };

  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 value);
  void SetHorizontalNormalizedPosition(float value) { SetAxis(0, value); }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float value) { SetAxis(1, value); }
  /// Canvas units a second.
  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 velocity) { velocity_ = velocity; }
  /// Stops any glide.
  void StopMovement() { velocity_ = Vec2(0); }
  bool dragging() const { return dragging_; }
  /// Moves the content's anchored position, as a drag would see it.
  void SetContentAnchoredPosition(Vec2 position);

  Ref<RectTransform> content;
  /// The visible window; its own rectangle when empty.
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::kElastic;
  /// Seconds to spring back.
  float elasticity = 0.1f;
  bool inertia = true;
  /// Speed kept after one second of gliding.
  float decelerationRate = 0.135f;
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;
  Event<Vec2> onValueChanged;

  void OnInitializePotentialDrag(PointerEventData& event) override;
  void OnBeginDrag(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void OnEndDrag(PointerEventData& event) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLateFrame() override;

 private:
  struct Bounds {
    Vec2 min{0}, max{0};
    Vec2 size() const { return max - min; }
  };
  RectTransform* view() const;
  Bounds ViewBounds() const;
  /// The content in the view's units, moved by `delta`.
  Bounds ContentBounds(Vec2 delta = Vec2(0)) const;
  /// How far the content must move to sit within its ends.
  Vec2 Offset(Vec2 delta) const;
  Vec2 ScreenToView(Vec2 screen) const;
  void SetAxis(int axis, float value);
  void Move(Vec2 position);
  void SyncScrollbars();

  bool dragging_ = false;
  Vec2 velocity_{0};
  Vec2 pointerStart_{0};
  Vec2 contentStart_{0};
  Vec2 previousPosition_{0};
  Vec2 raisedPosition_{NAN, NAN};
  int horizontalListener_ = 0, verticalListener_ = 0;
};

}  // namespace tipper
