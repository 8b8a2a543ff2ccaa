/*
 * Draws the world's x and z onto a UI layer. World components register with the current MiniMap,
 * which makes an image for each: blocks are placed once, while markers are kept in a list and
 * moved, turned and, if asked, held at the edge every frame. A further component reads a marker's
 * resulting position to lay another UI element over it. Registration goes through the shared
 * instance, which must be set by then.
 */
#include "game/gameplay/map/mini_map.h"

#include <algorithm>

#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/tween/tweens.h"

namespace tipper {

namespace {
// These values index `limits`, so the order of that list in the scene must match.
enum Limit { kTop = 0, kBottom = 1, kLeft = 2, kRight = 3 };

/// A new UI object under `parent` with an image of the picture.
UiImage& MakeImage(const std::string& name, RectTransform& parent, const std::string& sprite) {
  SceneObject& made = SceneObject::Create(name, &parent.object());
  made.AddComponent<RectTransform>();
  UiImage& image = made.AddComponent<UiImage>();
  if (!sprite.empty()) image.SetSprite(sprite);
  // The pictures are for display only and must not catch pointer input meant for other UI.
  image.SetRaycastTarget(false);
  return image;
}
}  // namespace

AppStatic<Ref<MiniMap>> MiniMap::instance;

void MiniMap::Describe(Type<MiniMap>& type) {
  type.Field("points", &MiniMap::points)
      .Field("limits", &MiniMap::limits)
      .Field("map", &MiniMap::map)
      .Field("center", &MiniMap::center)
      .Field("scale", &MiniMap::scale)
      .Field("centeroffset", &MiniMap::centeroffset)
      .Field("followPlayer", &MiniMap::followPlayer)
      .Field("isAngleFollowPlayer", &MiniMap::isAngleFollowPlayer)
      .Field("useRange", &MiniMap::useRange)
      .Field("range", &MiniMap::range)
      .Field("autoFreshRange", &MiniMap::autoFreshRange);
}

void MiniMap::OnCreate() { instance = Ref<MiniMap>(this); }

void MiniMap::OnStart() {
  FreshRange();
  StartRoutine(RefreshRange());
}

Transform* MiniMap::Limit(size_t index) const {
  return index < limits.size() ? limits[index].get() : nullptr;
}

void MiniMap::FreshRange() {
  Transform* top = Limit(kTop);
  Transform* bottom = Limit(kBottom);
  // Half the height between the two limits: tops at y 300 and bottoms at y 100 give a radius of
  // 100. With either one missing, range keeps its value.
  if (top && bottom) range = (top->position().y - bottom->position().y) * 0.5f;
}

Routine MiniMap::RefreshRange() {
  // The flag is tested only here, so once it is found false the routine ends, and setting it again
  // does not restart it.
  while (autoFreshRange) {
    FreshRange();
    co_await Seconds(kRangeRefresh);
  }
}

void MiniMap::HoldInside(Transform& marker) const {
  Vec3 v = marker.position();
  if (useRange) {
    if (!center) return;
    Vec3 c = center->transform().position();
    // Pulls the marker back along the line to the centre. With the centre at the origin, a range
    // of 25 and a marker at (30, 40), the distance is 50 and the marker lands at (15, 20).
    if (Maths::Distance(v, c) > range) v = c + Maths::Normalize(v - c) * range;
  } else {
    Transform* top = Limit(kTop);
    Transform* bottom = Limit(kBottom);
    Transform* left = Limit(kLeft);
    Transform* right = Limit(kRight);
    // The box needs all four limits; with one missing the marker is left where it is.
    if (!top || !bottom || !left || !right) return;
    v.y = std::min(v.y, top->position().y);
    v.y = std::max(v.y, bottom->position().y);
    v.x = std::max(v.x, left->position().x);
    v.x = std::min(v.x, right->position().x);
  }
  marker.SetPosition(v);
}

void MiniMap::OnFrame() {
  // A copy: markers may add or remove themselves meanwhile.
  std::vector<Ref<MiniMapPoint>> shown = points;
  for (const Ref<MiniMapPoint>& p : shown) {
    // A marker removed earlier in this same loop is still in the copy, but its image reference has
    // been cleared, so it is skipped here.
    if (!p || !p->inMiniMapUI) continue;
    RectTransform* marker = p->inMiniMapUI->rectTransform();
    if (!marker) continue;
    Vec3 world = p->transform().position();
    // With a centeroffset of (10, 0) and a scale of 0.5, a world position of x 100, z 50 lands at
    // (60, 25).
    marker->SetAnchoredPosition(centeroffset + Vec2(world.x, world.z) * scale);
    marker->transform().SetLocalEulerAngles({0, 0, -p->transform().eulerAngles().y});
    if (p->alwaysShow) HoldInside(marker->transform());
    bool player = p->type == MiniMapPoint::MiniPointType::Player;
    // Shifting the layer by the negated marker position cancels it out: a player marker at (60,
    // 25) puts the map at (-60, -25), so the world slides under a player who stays put.
    if (followPlayer && player && map) map->SetAnchoredPosition(-marker->anchoredPosition());
    if (isAngleFollowPlayer && player && center) {
      // The opposite of the marker's turn: a heading of 30 degrees turns the marker by -30 and the
      // centre by +30.
      center->transform().SetLocalEulerAngles(-marker->transform().localEulerAngles());
    }
  }
}

void MiniMap::AddPoint(MiniMapPoint& point) {
  for (const Ref<MiniMapPoint>& p : points) {
    // A point already listed keeps its image, so registering twice does not draw it twice.
    if (p.get() == &point) return;
  }
  if (!map) {
    Log::Error("{}: no map layer for the marker {}; skipped", Path(), point.object().name());
    return;
  }
  UiImage& image = MakeImage(point.object().name(), *map, point.pointSptite);
  image.rectTransform()->SetSizeDelta({point.width, point.height});
  image.SetColor(point.uiColor);
  if (point.flashPoint) {
    // Fades from the alpha of uiColor, set just above, to 0 and back, so one blink takes twice
    // kFlashSeconds. The tween is started on the image because both lambdas hold a reference to
    // it.
    Tweens::To<float>(
        image, [&image] { return image.alpha(); }, [&image](float a) { image.SetAlpha(a); }, 0,
        kFlashSeconds)
        .SetLoops(-1, LoopKind::kYoyo)
        .SetEase(Ease::kInOutSine);
  }
  point.inMiniMapUI = Ref<UiImage>(&image);
  points.emplace_back(&point);
  if (point.type == MiniMapPoint::MiniPointType::Player) {
    // The new point is already counted in points. With five blocks and three markers, 8 - 3 = 5
    // puts the player's image right after the blocks, which hold 0 to 4, and before the other
    // markers.
    image.object().SetSiblingIndex(static_cast<int>(map->object().childCount() - points.size()));
  }
}

void MiniMap::RemovePoint(MiniMapPoint& point) {
  if (point.inMiniMapUI) Destroy(point.inMiniMapUI->object());
  point.inMiniMapUI = Ref<UiImage>();
  // Entries whose object is already gone are cleared out in the same pass.
  std::erase_if(points, [&point](const Ref<MiniMapPoint>& p) { return !p || p.get() == &point; });
}

void MiniMap::AddMapKuai(MiniMapKuai& block) {
  if (!map) {
    Log::Error("{}: no map layer for the block {}; skipped", Path(), block.object().name());
    return;
  }
  UiImage& image = MakeImage(block.object().name(), *map, block.mapSprite);
  RectTransform& rect = *image.rectTransform();
  rect.SetSizeDelta(block.size);
  Vec3 world = block.transform().position();
  // Blocks use world units directly plus their own offset, without scale or centeroffset: x 120, z
  // 80 with an offset of (5, -5) gives (125, 75). This runs once, so a block that moves later is
  // not followed.
  rect.transform().SetLocalPosition(Vec3(world.x + block.offset.x, world.z + block.offset.y, 0));
  rect.transform().SetLocalEulerAngles({0, 0, -block.transform().eulerAngles().y});
  // Going first among the siblings keeps blocks ahead of the markers, which the player's index in
  // AddPoint counts on.
  image.object().SetAsFirstSibling();
  image.SetColor(block.uiColor);
  block.inMiniMapUI = Ref<UiImage>(&image);
}

void MiniMapPoint::Describe(Type<MiniMapPoint>& type) {
  type.Field("type", &MiniMapPoint::type)
      .Field("pointSptite", &MiniMapPoint::pointSptite)
      .Field("inMiniMapUI", &MiniMapPoint::inMiniMapUI, Hidden)
      .Field("uiColor", &MiniMapPoint::uiColor)
      .Field("alwaysShow", &MiniMapPoint::alwaysShow)
      .Field("flashPoint", &MiniMapPoint::flashPoint)
      .Field("width", &MiniMapPoint::width)
      .Field("height", &MiniMapPoint::height);
}

void MiniMapPoint::OnStart() {
  started_ = true;
  if (MiniMap* miniMap = MiniMap::single()) miniMap->AddPoint(*this);
}

void MiniMapPoint::OnEnable() {
  // The first enable comes before OnStart, when the mini-map may not have set its instance yet.
  // OnStart does that first registration, and later enables do it here.
  if (!started_) return;
  if (MiniMap* miniMap = MiniMap::single()) miniMap->AddPoint(*this);
}

void MiniMapPoint::OnDisable() {
  if (MiniMap* miniMap = MiniMap::single()) miniMap->RemovePoint(*this);
}

void MiniMapKuai::Describe(Type<MiniMapKuai>& type) {
  type.Field("size", &MiniMapKuai::size)
      .Field("offset", &MiniMapKuai::offset)
      .Field("inMiniMapUI", &MiniMapKuai::inMiniMapUI, Hidden)
      .Field("uiColor", &MiniMapKuai::uiColor)
      .Field("mapSprite", &MiniMapKuai::mapSprite);
}

void MiniMapKuai::OnStart() {
  if (MiniMap* miniMap = MiniMap::single()) miniMap->AddMapKuai(*this);
}

void MiniMapKuai::OnDisable() {
  // Blocks are not listed in points, so the image is destroyed directly and not through
  // RemovePoint.
  if (inMiniMapUI) Destroy(inMiniMapUI->object());
}

void MiniMapPointTrack::Describe(Type<MiniMapPointTrack>& type) {
  type.Field("keyWord", &MiniMapPointTrack::keyWord)
      .Field("targetMapType", &MiniMapPointTrack::targetMapType)
      .Field("alwayTrack", &MiniMapPointTrack::alwayTrack)
      .Field("sceneMiniMap", &MiniMapPointTrack::sceneMiniMap)
      .Field("targetMiniMapPoint", &MiniMapPointTrack::targetMiniMapPoint)
      .Field("currentTransform", &MiniMapPointTrack::currentTransform)
      .Field("targetPosition", &MiniMapPointTrack::targetPosition);
}

void MiniMapPointTrack::OnStart() {
  if (!sceneMiniMap) sceneMiniMap = Ref<MiniMap>(FindObjectOfType<MiniMap>());
  Track();
}

void MiniMapPointTrack::OnFrame() {
  if (alwayTrack) Track();
}

void MiniMapPointTrack::Track() {
  if (!sceneMiniMap) return;
  if (!targetMiniMapPoint) {
    // Searched only while no target is held. The loop does not stop at a match, so of several
    // fitting points the last one wins; an empty keyWord accepts any name.
    for (const Ref<MiniMapPoint>& p : sceneMiniMap->points) {
      if (!p || p->type != targetMapType) continue;
      if (keyWord.empty() || p->object().name().find(keyWord) != std::string::npos) {
        targetMiniMapPoint = p;
      }
    }
  }
  if (!targetMiniMapPoint || !targetMiniMapPoint->inMiniMapUI || !currentTransform) return;
  Vec3 marker = targetMiniMapPoint->inMiniMapUI->transform().position();
  // Only x and y follow the marker; the element keeps its own z.
  targetPosition = Vec3(marker.x, marker.y, currentTransform->position().z);
  currentTransform->SetPosition(targetPosition);
}

}  // namespace tipper
