#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/runtime.h"

namespace tipper {

class UiImage;
class RectTransform;
class MiniMapPoint;
class MiniMapKuai;

/// The HUD's mini-map: static blocks and moving markers drawn from the world's
/// x and z, with always-visible markers held at its edge.
class MiniMap : public Component {
 public:
  static void Describe(Type<MiniMap>& type);
  static constexpr float kRangeRefresh = 2;  ///< seconds of game time
  static constexpr float kFlashSeconds = 1;

  /// The mini-map of the loaded scene, or null.
  static MiniMap* single() { return instance.get().get(); }

  void AddPoint(MiniMapPoint& point);
  void RemovePoint(MiniMapPoint& point);
  void AddMapKuai(MiniMapKuai& block);

  std::vector<Ref<MiniMapPoint>> points;
  std::vector<Ref<Transform>> limits;  ///< top, bottom, left, right
  Ref<RectTransform> map;              ///< holds the block and marker images
  Ref<RectTransform> center;           ///< turned with the player's heading
  float scale = 1;                     ///< UI units per metre, for markers
  Vec2 centeroffset{0, 0};             ///< UI position of the world origin
  bool followPlayer = false;
  bool isAngleFollowPlayer = false;
  bool useRange = false;  ///< hold markers inside a circle instead of the limit box
  float range = 1;        ///< that circle's radius
  bool autoFreshRange = false;

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void FreshRange();
  Routine RefreshRange();
  void HoldInside(Transform& marker) const;
  /// Limit `index`, or null when the list is short or the object gone.
  Transform* Limit(size_t index) const;

  static AppStatic<Ref<MiniMap>> instance;
};

/// A world object shown as a marker on the mini-map while enabled.
class MiniMapPoint : public Component {
 public:
  static void Describe(Type<MiniMapPoint>& type);
  enum class MiniPointType { Player = 0, Other = 1 };

  MiniPointType type = MiniPointType::Other;
  std::string pointSptite;   ///< the marker's picture
  Ref<UiImage> inMiniMapUI;  ///< its image on the map while shown
  Color uiColor = Color::White();
  bool alwaysShow = true;   ///< held inside the visible area
  bool flashPoint = false;  ///< blinks
  float width = 32, height = 32;

 private:
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;
  bool started_ = false;
};

constexpr EnumName<MiniMapPoint::MiniPointType> kMiniPointTypeNames[] = {
    {"Player", MiniMapPoint::MiniPointType::Player}, {"Other", MiniMapPoint::MiniPointType::Other}};
constexpr std::span<const EnumName<MiniMapPoint::MiniPointType>> EnumNames(
    MiniMapPoint::MiniPointType) {
  return kMiniPointTypeNames;
}

/// A static block of the map placed in the world.
class MiniMapKuai : public Component {
 public:
  static void Describe(Type<MiniMapKuai>& type);

  Vec2 size{130, 130};
  Vec2 offset{0, 0};
  Ref<UiImage> inMiniMapUI;
  Color uiColor = Color::White();
  std::string mapSprite;

 private:
  void OnStart() override;
  void OnDisable() override;
};

/// Keeps a UI element on top of a chosen marker of the mini-map.
class MiniMapPointTrack : public Component {
 public:
  static void Describe(Type<MiniMapPointTrack>& type);

  void Track();

  std::string keyWord;
  MiniMapPoint::MiniPointType targetMapType = MiniMapPoint::MiniPointType::Player;
  bool alwayTrack = false;
  Ref<MiniMap> sceneMiniMap;
  Ref<MiniMapPoint> targetMiniMapPoint;
  Ref<Transform> currentTransform;
  Vec3 targetPosition{0, 0, 0};

 private:
  void OnStart() override;
  void OnFrame() override;
};

}  // namespace tipper
