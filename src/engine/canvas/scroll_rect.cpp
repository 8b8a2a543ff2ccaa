/*
 * Turns drags, scrollbar changes and calls from code into moves of a content rectangle within a
 * view. Measuring is done in the view's own units: ContentBounds maps the content into them,
 * Offset gives the correction back to the ends, and Move writes the anchored position. The drag
 * handlers place the content from a recorded start, while OnLateFrame does the glide, the spring
 * back, the speed measuring and the change event. Scrollbars act through SetAxis and are written
 * back without notifying, so the two do not drive each other in a loop.
 */
#include "engine/canvas/scroll_rect.h"

#include <cmath>

#include "engine/canvas/canvas.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace tipper {

namespace {

constexpr EnumName<ScrollRect::MovementType> kMovementNames[] = {
    {"Unrestricted", ScrollRect::MovementType::kUnrestricted},
    {"Elastic", ScrollRect::MovementType::kElastic},
    {"Clamped", ScrollRect::MovementType::kClamped}};
/// Below this speed (canvas units a second) a glide stops.
constexpr float kRestSpeed = 1;
/// How quickly the drag's measured speed follows the finger, per second.
constexpr float kVelocityFollow = 10;
/// The stiffness of dragging past an end.
constexpr float kRubberStiffness = 0.55f;

// The part of an overstretch that is shown. It keeps the sign, grows ever more slowly and stays
// below the view's size: with a view of 100 and an overstretch of 100 it is (1 - 1 / 1.55) * 100,
// about 35.5.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::abs(overStretch) * kRubberStiffness / viewSize + 1)) * viewSize *
         (overStretch < 0 ? -1.0f : 1.0f);
}

}  // namespace

// The argument is unused; its type only picks the overload.
std::span<const EnumName<ScrollRect::MovementType>> EnumNames(ScrollRect::MovementType) {
  return kMovementNames;
}

void ScrollRect::Describe(Type<ScrollRect>& type) {
  type.Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("elasticity", &ScrollRect::elasticity)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
      .Field("verticalScrollbar", &ScrollRect::verticalScrollbar)
      .Field("onValueChanged", &ScrollRect::onValueChanged)
      .Property("normalizedPosition", &ScrollRect::normalizedPosition,
                &ScrollRect::SetNormalizedPosition, Hidden)
      .Property("velocity", &ScrollRect::velocity, &ScrollRect::SetVelocity, Hidden)
      .Operation("StopMovement", &ScrollRect::StopMovement)
      // After the game's own late hooks, so their moves count this frame.
      .Order(100);
}

// Null when there is no viewport and the own transform is not a RectTransform, so callers check
// for it.
RectTransform* ScrollRect::view() const {
  if (RectTransform* v = viewport.get()) return v;
  return dynamic_cast<RectTransform*>(&transform());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  RectTransform* v = view();
  if (!v) return {};
  Rect r = v->rect();
  return {r.min(), r.max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds(Vec2 delta) const {
  RectTransform* c = content.get();
  RectTransform* v = view();
  if (!c || !v) return {};
  Rect r = c->rect();
  // Through the local poses between content and view when the view is above
  // it: a view hidden by scale 0 further up still measures its content,
  // where the world inverse would be singular.
  Mat4 toView(1);
  bool under = false;
  for (const Transform* t = c; t; t = t->parent()) {
    if (t == v) {
      under = true;
      break;
    }
    // Each parent's pose goes on the left, so a corner takes the innermost pose first, and within
    // one pose scale, then rotation, then translation.
    toView = glm::translate(Mat4(1), t->localPosition()) * glm::mat4_cast(t->localRotation()) *
             glm::scale(Mat4(1), t->localScale()) * toView;
  }
  // Starts inside out so that the first corner sets both ends. All four corners are needed because
  // under rotation any of them can be the outermost.
  Bounds b{Vec2(INFINITY), Vec2(-INFINITY)};
  for (Vec2 corner : {r.min(), r.max(), Vec2(r.x, r.y + r.height), Vec2(r.x + r.width, r.y)}) {
    Vec2 p = under ? Vec2(toView * Vec4(corner, 0, 1))
                   : Vec2(v->InverseTransformPoint(c->TransformPoint(Vec3(corner, 0))));
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  b.min += delta;
  b.max += delta;
  return b;
}

// `delta` is a move not yet made, so a position can be tested before it is written. With a view
// from 0 to 100 and content from 10 to 210 the result is -10, which brings the content's start
// back to 0. Axes that are switched off stay at 0.
Vec2 ScrollRect::Offset(Vec2 delta) const {
  Vec2 offset(0);
  if (movementType == MovementType::kUnrestricted) return offset;
  Bounds view = ViewBounds(), bounds = ContentBounds(delta);
  bool axes[2] = {horizontal, vertical};
  for (int a = 0; a < 2; ++a) {
    if (!axes[a]) continue;
    if (bounds.size()[a] < view.size()[a]) {
      // Content smaller than the view rests at its start: the left, or the top.
      offset[a] = a == 0 ? view.min[a] - bounds.min[a] : view.max[a] - bounds.max[a];
    } else if (bounds.min[a] > view.min[a]) {
      offset[a] = view.min[a] - bounds.min[a];
    } else if (bounds.max[a] < view.max[a]) {
      offset[a] = view.max[a] - bounds.max[a];
    }
  }
  return offset;
}

// The share of the hidden length that lies before the view's lower edge. With a view from 0 to 100
// and content from -50 to 250, 200 units are hidden and the position is 50 / 200 = 0.25.
Vec2 ScrollRect::normalizedPosition() const {
  Bounds view = ViewBounds(), bounds = ContentBounds();
  Vec2 out(0);
  for (int a = 0; a < 2; ++a) {
    float hidden = bounds.size()[a] - view.size()[a];
    // Content that fits has no range to divide by, so the answer is just one end or the other.
    if (hidden <= Maths::kEpsilon) {
      out[a] = view.min[a] > bounds.min[a] ? 1.0f : 0.0f;
    } else {
      out[a] = (view.min[a] - bounds.min[a]) / hidden;
    }
  }
  return out;
}

// The reverse of normalizedPosition: finds where the content's lower edge belongs and moves by the
// difference. For a view from 0 to 100 and content 300 long, 0.25 puts that edge at 0 - 0.25 * 200
// = -50.
void ScrollRect::SetAxis(int axis, float value) {
  RectTransform* c = content.get();
  if (!c) return;
  Bounds view = ViewBounds(), bounds = ContentBounds();
  float hidden = bounds.size()[axis] - view.size()[axis];
  float wantedMin = view.min[axis] - value * hidden;
  Vec2 position = c->anchoredPosition();
  position[axis] += wantedMin - bounds.min[axis];
  SetContentAnchoredPosition(position);
}

void ScrollRect::SetNormalizedPosition(Vec2 value) {
  SetAxis(0, value.x);
  SetAxis(1, value.y);
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
  RectTransform* c = content.get();
  if (!c) return;
  // A move from code during a drag shifts where the drag started, so it sticks.
  if (dragging_) contentStart_ += position - c->anchoredPosition();
  Move(position);
}

void ScrollRect::Move(Vec2 position) {
  RectTransform* c = content.get();
  if (!c) return;
  Vec2 current = c->anchoredPosition();
  // An axis that is switched off keeps its coordinate, whoever asked for the move.
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position != current) c->SetAnchoredPosition(position);
}

// Inverts the path from the view's units to the screen, so drag distances come out right under
// canvas scaling. With no view or root canvas the point is returned as it came.
Vec2 ScrollRect::ScreenToView(Vec2 screen) const {
  RectTransform* v = view();
  Canvas* canvas = v ? RootCanvasOf(v->object()) : nullptr;
  if (!canvas) return screen;
  Mat4 toScreen = canvas->CanvasToScreen() * v->localToWorld();
  return Vec2(glm::inverse(toScreen) * Vec4(screen, 0, 1));
}

// Stops a running glide before any drag has begun.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = Vec2(0); }

void ScrollRect::OnBeginDrag(PointerEventData& event) {
  if (!isActiveAndEnabled() || !content) return;
  dragging_ = true;
  velocity_ = Vec2(0);
  // From where the finger went down, so the content keeps under the finger.
  pointerStart_ = ScreenToView(event.pressPosition);
  contentStart_ = content->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& event) {
  if (!dragging_ || !content) return;
  // Placed from the drag's start and not by steps, so rounding does not build up over a long drag.
  Vec2 position = contentStart_ + (ScreenToView(event.position) - pointerStart_);
  Vec2 current = content->anchoredPosition();
  Vec2 offset = Offset(position - current);
  // Puts the content fully back at its end; the elastic case then gives part of the overstretch
  // back. Pulled 100 past the end of a view of 100, the offset is -100 and RubberDelta is about
  // -35.5, so the content shows 35.5 past the end.
  position += offset;
  if (movementType == MovementType::kElastic) {
    Bounds view = ViewBounds();
    for (int a = 0; a < 2; ++a) {
      if (offset[a] != 0) position[a] -= RubberDelta(offset[a], view.size()[a]);
    }
  }
  Move(position);
}

// The speed is kept, and OnLateFrame glides on with it.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnEnable() {
  if (Scrollbar* bar = horizontalScrollbar.get()) {
    horizontalListener_ = bar->onValueChanged.AddListener(*this, [this](float v) {
      // The field is checked again at each call, so a scrollbar taken out of it no longer moves
      // the content.
      if (horizontalScrollbar) SetAxis(0, v);
    });
  }
  if (Scrollbar* bar = verticalScrollbar.get()) {
    verticalListener_ = bar->onValueChanged.AddListener(*this, [this](float v) {
      if (verticalScrollbar) SetAxis(1, v);
    });
  }
}

void ScrollRect::OnDisable() {
  if (Scrollbar* bar = horizontalScrollbar.get())
    bar->onValueChanged.RemoveListener(horizontalListener_);
  if (Scrollbar* bar = verticalScrollbar.get())
    bar->onValueChanged.RemoveListener(verticalListener_);
  // Forgets the drag and the speed, so that enabling again starts at rest.
  dragging_ = false;
  velocity_ = Vec2(0);
}

void ScrollRect::OnLateFrame() {
  RectTransform* c = content.get();
  if (!c) return;
  float dt = Time::unscaledDeltaTime();
  Vec2 position = c->anchoredPosition();
  if (!dragging_ && dt > 0) {
    Vec2 offset = Offset(Vec2(0));
    if (offset != Vec2(0) || velocity_ != Vec2(0)) {
      bool axes[2] = {horizontal, vertical};
      for (int a = 0; a < 2; ++a) {
        if (!axes[a]) {
          velocity_[a] = 0;
          continue;
        }
        // Past an end the spring takes over from the glide. It starts from the speed the glide
        // had, so a fling runs over the end and comes back without a jerk.
        if (movementType == MovementType::kElastic && offset[a] != 0) {
          float speed = velocity_[a];
          position[a] =
              Maths::SmoothDamp(position[a], position[a] + offset[a], speed, elasticity, dt);
          velocity_[a] = std::abs(speed) < kRestSpeed ? 0 : speed;
        } else if (inertia) {
          // Raising the rate to the power of the frame time makes the slowing independent of the
          // frame rate: at 0.135 a speed of 1000 is 135 after one second, however many frames that
          // took.
          velocity_[a] *= std::pow(decelerationRate, dt);
          if (std::abs(velocity_[a]) < kRestSpeed) velocity_[a] = 0;
          position[a] += velocity_[a] * dt;
        } else {
          velocity_[a] = 0;
        }
      }
      // Corrects the new position before it is written, so an overshoot is never set on the
      // content.
      if (movementType == MovementType::kClamped)
        position += Offset(position - c->anchoredPosition());
      Move(position);
    }
  }
  // Measures the speed from how far the content really moved. A frame of 0.02 s mixes in 20% of
  // the new reading, which evens out jitter; from 0.1 s on the reading replaces the old speed, and
  // the cap keeps the mix from going beyond it.
  if (dragging_ && inertia && dt > 0) {
    Vec2 measured = (c->anchoredPosition() - previousPosition_) / dt;
    velocity_ = glm::mix(velocity_, measured, std::min(1.0f, dt * kVelocityFollow));
  }
  // Stored on frames without a drag too, so the first frame of a drag has a recent position to
  // measure from.
  previousPosition_ = c->anchoredPosition();
  Vec2 normalized = normalizedPosition();
  // raisedPosition_ starts as NaN, which equals nothing, so the first pass with content always
  // syncs the scrollbars and raises the event.
  if (normalized != raisedPosition_) {
    raisedPosition_ = normalized;
    // Before the event, so that listeners find the scrollbars already up to date.
    SyncScrollbars();
    onValueChanged.Raise(normalized);
  }
}

void ScrollRect::SyncScrollbars() {
  Bounds view = ViewBounds(), bounds = ContentBounds();
  Vec2 normalized = normalizedPosition();
  Scrollbar* bars[2] = {horizontalScrollbar.get(), verticalScrollbar.get()};
  for (int a = 0; a < 2; ++a) {
    if (!bars[a]) continue;
    // The share of the content that the view shows: a view of 100 on content of 400 gives a handle
    // of 0.25. Content without length gives a full handle instead of a division by zero.
    float size = bounds.size()[a] > 0 ? view.size()[a] / bounds.size()[a] : 1;
    bars[a]->SetSize(Maths::Clamp01(size));
    bars[a]->SetValueWithoutNotify(normalized[a]);
  }
}

}  // namespace tipper
