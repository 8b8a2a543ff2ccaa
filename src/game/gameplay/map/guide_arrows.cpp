/*
 * Aims the guide arrows and animates their materials. Two of the components turn towards a target
 * about the vertical axis every frame and hide by taking a zero scale, while a trigger area
 * switches an arrow's object on and off and can hand its component a new target. The others work
 * on materials: one scrolls a texture offset, with an app-wide list deciding which instance moves
 * a shared material, and one pulses a colour through an endless tween.
 */
#include "game/gameplay/map/guide_arrows.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tweens.h"

namespace tipper {

namespace {
constexpr float kRightAngle = 90;
// Hiding by scale leaves the object's active flag alone, so the same per-frame code can bring the
// arrow back with kShown.
const Vec3 kHidden{0, 0, 0};
const Vec3 kShown{1, 1, 1};

float FlatDistance(Vec3 a, Vec3 b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z));
}

/// Turns `t` to look at `point` about the vertical axis only.
void AimYaw(Transform& t, Vec3 point) {
  // LookAt also pitches towards a higher or lower point, so only the yaw it produced is kept and
  // pitch and roll go back to zero.
  t.LookAt(point);
  t.SetEulerAngles({0, t.eulerAngles().y, 0});
}

Vec3 Flat(Vec3 v) { return Maths::Normalize(Vec3(v.x, 0, v.z)); }
}  // namespace

void MissionArrow::Describe(Type<MissionArrow>& type) {
  type.Field("target", &MissionArrow::target)
      .Field("lookTarget", &MissionArrow::lookTarget)
      .Field("angleOffset", &MissionArrow::angleOffset)
      .Field("value1", &MissionArrow::value1)
      .Field("value2", &MissionArrow::value2)
      .Field("show", &MissionArrow::show)
      .Field("arrowMat", &MissionArrow::arrowMat)
      .Field("maxDitance", &MissionArrow::maxDitance)
      .Field("minDitance", &MissionArrow::minDitance)
      .Operation("ChangeColor", &MissionArrow::ChangeColor);
}

void MissionArrow::ChangeColor(Color color) {
  if (arrowMat) arrowMat->SetColor(color);
}

void MissionArrow::OnLateFrame() {
  Transform& self = transform();
  if (!lookTarget || !target) {
    self.SetLocalScale(kHidden);
    return;
  }
  self.SetPosition(target->position());
  AimYaw(self, lookTarget->position());
  // AimYaw has just cleared pitch and roll, so the tilt does not build up from frame to frame. The
  // offset applied here is the one worked out at the end of the previous run.
  self.Rotate(angleOffset);
  float d = FlatDistance(self.position(), lookTarget->position());
  // Both bounds are inclusive: with the defaults a target at exactly 20 m still shows the arrow,
  // one at 19.9 m does not.
  bool visible = show && d >= minDitance && d <= maxDitance;
  self.SetLocalScale(visible ? kShown : kHidden);
  float a = Maths::Angle(Flat(target->forward()), Flat(self.forward()));
  // t is 1 with the target straight ahead or behind and 0 with it square to either side. At 45
  // degrees t = 45 / 90 = 0.5, which with the default values gives 7.5 degrees about x and 10
  // about z.
  float t = std::abs(a - kRightAngle) / kRightAngle;
  angleOffset.x = value1 * t;
  angleOffset.z = value2 * (1 - t);
}

void Arrow::Describe(Type<Arrow>& type) {
  type.Field("target", &Arrow::target)
      .Field("followtarget", &Arrow::followtarget)
      .Field("isloaderTarget", &Arrow::isloaderTarget)
      .Field("offset", &Arrow::offset)
      .Field("loaderOffset", &Arrow::loaderOffset)
      .Operation("Fresh", &Arrow::Fresh)
      .Operation("GetPlayer", &Arrow::GetPlayer);
}

// It must not turn with the object it was placed under.
void Arrow::OnCreate() { object().SetParent(nullptr); }

void Arrow::OnFrame() { Fresh(); }

void Arrow::Fresh() {
  Transform& self = transform();
  if (!target) {
    self.SetLocalScale(kHidden);
    return;
  }
  AimYaw(self, target->position());
  if (followtarget) {
    // The offset is in the followed object's own frame, so the mount point turns with the vehicle.
    // With no followtarget the arrow stays where it is and still aims.
    self.SetPosition(followtarget->TransformPoint(isloaderTarget ? loaderOffset : offset));
  }
  // Measured after the move and without height; at exactly kHideDistance the arrow is still shown.
  bool near = FlatDistance(self.position(), target->position()) < kHideDistance;
  self.SetLocalScale(near ? kHidden : kShown);
}

void Arrow::GetPlayer() {
  if (SceneObject* player = FindWithTag("Player")) {
    followtarget = Ref<Transform>(&player->transform());
  } else {
    Log::Error("{}: no object tagged Player to follow", Path());
  }
}

void ArrowTriger::Describe(Type<ArrowTriger>& type) {
  type.Field("arrow", &ArrowTriger::arrow)
      .Field("arrowComponent", &ArrowTriger::arrowComponent)
      .Field("exit", &ArrowTriger::exit)
      .Field("hasShowTip", &ArrowTriger::hasShowTip)
      .Operation("ChangeTargetToExit", &ArrowTriger::ChangeTargetToExit);
}

Arrow* ArrowTriger::GetArrowComponent() {
  // A component already set is used as it is; otherwise it is looked up on `arrow` once and kept.
  // The result is null when neither gives one.
  if (!arrowComponent && arrow) arrowComponent = Ref<Arrow>(arrow->GetComponent<Arrow>());
  return arrowComponent.get();
}

void ArrowTriger::OnTriggerEnter(Collider& other) {
  if (!other.object().CompareTag("Player")) return;
  if (arrow) arrow->SetActive(true);
}

void ArrowTriger::OnTriggerExit(Collider& other) {
  if (!other.object().CompareTag("Player")) return;
  hasShowTip = true;
  if (arrow) arrow->SetActive(false);
  // ChangeTargetToExit may have switched the exit on, so leaving the area hides it together with
  // the arrow.
  if (exit) exit->SetActive(false);
}

void ArrowTriger::ChangeTargetToExit() {
  Arrow* component = GetArrowComponent();
  // Both are checked before anything changes, so a failed call leaves the arrow on its earlier
  // target.
  if (!component || !exit) {
    Log::Error("{}: no guide arrow or exit to point at; skipped", Path());
    return;
  }
  component->target = Ref<Transform>(&exit->transform());
  exit->SetActive(true);
}

AppStatic<std::vector<MaterialRef>> ArrowControl::arrowMaterialList;

void ArrowControl::Describe(Type<ArrowControl>& type) {
  type.Field("arrow", &ArrowControl::arrow)
      .Field("offsetSpeed", &ArrowControl::offsetSpeed)
      .Field("materialOffset", &ArrowControl::materialOffset)
      .Field("saveOffset", &ArrowControl::saveOffset)
      .Field("moveMaterial", &ArrowControl::moveMaterial);
}

void ArrowControl::OnCreate() {
  if (!arrow) return;
  std::vector<MaterialRef>& list = *arrowMaterialList;
  // The first instance to find its material missing from the list claims it and does the
  // scrolling. The others return here without setting moveMaterial, so a material shared by three
  // signs moves at one offsetSpeed, not three.
  if (std::find(list.begin(), list.end(), arrow) != list.end()) return;
  list.push_back(arrow);
  moveMaterial = true;
  saveOffset = materialOffset = arrow->mainTextureOffset;
}

void ArrowControl::OnFrame() {
  if (!moveMaterial || !arrow) return;
  materialOffset.y += offsetSpeed * Time::deltaTime();
  // Starts over once a whole texture unit has passed and drops the overshoot: 0.99 + 0.02 becomes
  // 0, not 0.01.
  if (materialOffset.y >= 1) materialOffset.y = 0;
  arrow->mainTextureOffset = materialOffset;
}

void ArrowControl::OnDisable() {
  if (!moveMaterial || !arrow) return;
  // Giving up the claim lets an instance created later take the material over. The starting offset
  // is put back because the material is shared and would otherwise keep the last scroll position.
  std::erase(*arrowMaterialList, arrow);
  arrow->mainTextureOffset = saveOffset;
  moveMaterial = false;
}

void Pai::Describe(Type<Pai>& type) { type.Field("mat", &Pai::mat); }

void Pai::OnStart() {
  auto* renderer = object().GetComponent<MeshRenderer>();
  if (!renderer) {
    Log::Error("{}: no renderer to pulse", Path());
    return;
  }
  mat = renderer->material();
  if (!mat) return;
  MaterialRef material = mat;
  constexpr Color end{0.5f, 0.5f, 0.5f, 0.5f};  // white times a half
  // The tween starts from the colour the material has now. One leg lasts kPulseSeconds, so a full
  // swing to `end` and back takes 1.6 seconds, repeated without end.
  Tweens::To<Color>(
      *this, [material] { return material->color(); },
      [material](Color c) { material->SetColor(c); }, end, kPulseSeconds)
      .SetLoops(-1, LoopKind::kYoyo)
      .SetEase(Ease::kInOutSine);
}

}  // namespace tipper
