/*
 * Times how long a vehicle's sensor stands in a centre trigger and reports the parking goal as
 * met. OnFrame reads hitCount and target from the ParkTriger boxes, then drops the bar, restarts
 * the count or adds to it. When the count reaches completeTime, Complete sets succeed, which stops
 * the work here and which ParkNode polls. The screen bar is made from a template by ShowBar and
 * destroyed by DropBar.
 */
#include "game/gameplay/missions/park_area.h"

#include "engine/canvas/graphic.h"
#include "engine/core/log.h"
#include "engine/core/maths.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "engine/scene/templates.h"
#include "game/foundation/messaging/notification_center.h"
#include "game/gameplay/missions/park_triger.h"

namespace tipper {

void ParkInfo::Describe(Type<ParkInfo>& type) {
  type.Field("bar", &ParkInfo::bar).Operation("SetBar", &ParkInfo::SetBar);
}

void ParkInfo::SetBar(float t) {
  if (bar) bar->SetFillAmount(Maths::Clamp01(t));
}

void ParkArea::Describe(Type<ParkArea>& type) {
  type.Field("Sides", &ParkArea::Sides)
      .Field("center", &ParkArea::center)
      .Field("time", &ParkArea::time)
      .Field("completeTime", &ParkArea::completeTime)
      .Field("progress", &ParkArea::progress)
      .Field("succeed", &ParkArea::succeed)
      .Field("ParkCompleteSendMessge", &ParkArea::ParkCompleteSendMessge)
      .Field("targetSpeed", &ParkArea::targetSpeed)
      .Field("bar", &ParkArea::bar)
      .Field("setActiveFalse", &ParkArea::setActiveFalse)
      .Field("effectTransfrom", &ParkArea::effectTransfrom)
      .Operation("TogleEffect", &ParkArea::TogleEffect);
}

// The child is looked up on first use and kept in effectTransfrom; without such a child the call
// does nothing.
void ParkArea::TogleEffect(bool flag) {
  if (!effectTransfrom) {
    if (SceneObject* effect = object().FindChild(kEffectName)) {
      effectTransfrom = Ref<Transform>(&effect->transform());
    }
  }
  if (effectTransfrom) effectTransfrom->object().SetActive(flag);
}

// Null entries count as untouched, and entries past the fourth are ignored.
bool ParkArea::AnySideTouched() const {
  int count = std::min<int>(kSideCount, static_cast<int>(Sides.size()));
  for (int i = 0; i < count; ++i) {
    if (Sides[i] && Sides[i]->hitCount != 0) return true;
  }
  return false;
}

// A failed template leaves bar null, so callers test it and the timing runs on without a display.
void ParkArea::ShowBar() {
  if (bar) return;
  SceneObject* made = Engine::Get().templates().Instantiate(ParkInfo::kTemplate);
  ParkInfo* info = made ? made->GetComponent<ParkInfo>() : nullptr;
  if (!info) {
    Log::Error("{}: the template \"{}\" gives no progress bar", Path(), ParkInfo::kTemplate);
    if (made) Destroy(*made);
    return;
  }
  bar = Ref<ParkInfo>(info);
}

void ParkArea::DropBar() {
  if (bar) Destroy(bar->object());
  bar = Ref<ParkInfo>();
}

void ParkArea::OnFrame() {
  if (succeed) return;
  if (!center) {
    Log::Error("{}: no centre trigger; the area is skipped", Path());
    SetEnabled(false);
    return;
  }
  if (static_cast<int>(Sides.size()) < kSideCount) {
    Log::Error("{}: {} side triggers, four are needed; the area is skipped", Path(), Sides.size());
    SetEnabled(false);
    return;
  }
  if (center->hitCount < 1) {
    DropBar();
    return;
  }
  // A second sensor may keep the count up after the last one to enter has left.
  Transform* target = center->target.get();
  if (!target) return;
  // The speed comes from the body on the sensor's parent; with no body there it reads as 0, which
  // counts as standing still.
  Rigidbody* body =
      target->parent() ? target->parent()->object().GetComponent<Rigidbody>() : nullptr;
  Vec3 v = body ? body->velocity() : Vec3{0, 0, 0};
  targetSpeed = Maths::Length(Vec3{v.x, 0, v.z});

  if (AnySideTouched()) {
    ShowBar();
    time = 0;
    if (bar) bar->SetBar(0);
    progress = 0;
    return;
  }
  // Only an area whose message contains "Unload" checks the heading. At 25 degrees off, such an
  // area leaves time and bar as they are, while one sending "ParkComplete" goes on counting.
  if (Maths::Angle(transform().forward(), target->forward()) > kMaxUnloadAngle &&
      ParkCompleteSendMessge.find("Unload") != std::string::npos) {
    return;
  }
  ShowBar();
  time += Time::deltaTime();
  // With completeTime 2, a vehicle above 1 m/s is held at 1 s; one that had reached 1.6 s falls
  // back to 1 s.
  if (targetSpeed > kMaxFullSpeed && time > completeTime * kRollingFillShare) {
    time = completeTime * kRollingFillShare;
  }
  if (time >= completeTime) {
    time = completeTime;
    if (bar) bar->SetBar(progress);
    Complete(*target);
    return;
  }
  if (bar) bar->SetBar(progress);
  progress = completeTime > 0 ? time / completeTime : 1;
}

void ParkArea::Complete(Transform& target) {
  // Set before the messages go out, so a receiver that reads succeed finds the goal met.
  succeed = true;
  progress = 1;
  DropBar();
  object().SendMessage("ParkOK", Arg(&target.object()));
  NotificationCenter::DefaultCenter().PostNotification(this, ParkCompleteSendMessge);
  TogleEffect(false);
  if (setActiveFalse) object().SetActive(false);
}

}  // namespace tipper
