#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/runtime.h"

namespace tipper {

class CanvasScaler;

/// Screen orientations, numbered as the device's platform numbers them; 0 is unknown.
enum class ScreenOrientation : int {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  AutoRotation = 5,
};

/// The two directions a window is laid out for.
inline constexpr int kPortraitDirection = 1;
inline constexpr int kLandscapeDirection = 3;

/// One orientation setting of the screen: a fixed orientation, or the
/// automatic rotations allowed.
struct ScreenOrientationConfig {
  static void Describe(Struct<ScreenOrientationConfig>& s);

  /// The screen's setting at start-up, captured on first use.
  static const ScreenOrientationConfig& InitOrientationConfig();
  /// 1 for portrait, 3 for landscape; the screen's direction for Portrait and anything else.
  static int ClampScreenDirectionType(ScreenOrientation target);
  /// More than one rotation allowed.
  static bool CheckIsAutoRotation(const ScreenOrientationConfig& config);

  std::string ToString() const;
  bool operator==(const ScreenOrientationConfig&) const = default;

  std::string name;
  ScreenOrientation orientation = ScreenOrientation::AutoRotation;
  bool autorotateToLandscapeRight = false;
  bool autorotateToLandscapeLeft = false;
  bool autorotateToPortrait = false;
  bool autorotateToPortraitUpsideDown = false;
};

/// What the device's screen does with orientation requests. A desktop window
/// keeps its shape: requests are remembered, and the orientation is read from
/// the window's proportions.
struct ScreenOrientationState {
  ScreenOrientation requested = ScreenOrientation::AutoRotation;
  bool autorotateToLandscapeRight = true;
  bool autorotateToLandscapeLeft = true;
  bool autorotateToPortrait = false;
  bool autorotateToPortraitUpsideDown = false;
  /// The device's own pose; Unknown follows the screen.
  ScreenOrientation device = ScreenOrientation::Unknown;
};

/// Folds the screen and device orientations into the two directions, records
/// the screen's setting at start-up, applies another setting and restores the
/// recorded one. A persistent singleton, made at most once a run.
class PromotOrientationManager : public Component {
 public:
  static void Describe(Type<PromotOrientationManager>& type);
  static constexpr const char* kObjectName = "PromotOrientationManager";

  static PromotOrientationManager* Instance();
  static ScreenOrientation screenOrientation();
  static ScreenOrientation deviceOrientation();
  static int screenDirection();
  /// The device's orientation when it is one of the four, else the screen's.
  static ScreenOrientation deviceDirection();
  static bool CheckIsAvailableOrientation(ScreenOrientation orientation,
                                          const ScreenOrientationConfig& config);
  static void SetScreenOrientationAndCheckUpsideDown(ScreenOrientation targetOrientation,
                                                     bool& allowPortraitUpsideDown);
  static bool GetTargetScreenDirection(ScreenOrientation deviceOrientation,
                                       ScreenOrientation& direction);
  static std::string GetTargetName() { return kObjectName; }
  static void RenameInstance();
  /// The platform's side: what was requested and allowed, and the device's pose.
  static ScreenOrientationState& platform();
  /// Where the start-up setting is kept once captured.
  static ScreenOrientationConfig& initConfigSlot();

  void SetOrientationConfig(const ScreenOrientationConfig& config);
  void SetOrientationConfig(ScreenOrientation orientation, bool autorotateToLandscapeRight,
                            bool autorotateToLandscapeLeft, bool autorotateToPortrait,
                            bool autorotateToPortraitUpsideDown);
  void SetToInitOrientationConfig() { SetOrientationConfig(oldInitOrientationConfig); }
  std::string GetTargetConfigInfo() const;

  bool useOldDefaultSet = false;
  ScreenOrientationConfig oldInitOrientationConfig;
  ScreenOrientationConfig target;
  ScreenOrientation preOrientation = ScreenOrientation::AutoRotation;
  ScreenOrientation tempOrientation = ScreenOrientation::AutoRotation;
  bool needCheckScreenRotation = false;
  bool hasSetAutoRotation = false;
  bool allowPortraitUpsideDown = true;

 private:
  void OnFrame() override;
  void OnDestroy() override;
  static void SetPermissions(const ScreenOrientationConfig& config);
  /// The orientation to pin while an automatic setting waits for the device.
  ScreenOrientation ChooseTemporary(ScreenOrientation screen, ScreenOrientation device) const;

  struct Shared {
    Ref<PromotOrientationManager> instance;
    bool firstInit = true;
    ScreenOrientationConfig initConfig;
    ScreenOrientationState platform;
  };
  static AppStatic<Shared> shared;
};

/// Keeps a promotion window's reference resolution in the screen's
/// direction, shows the objects meant for it, and, when told to, applies its
/// own orientation setting while enabled.
class PromotCanvasOrientation : public Component {
 public:
  static void Describe(Type<PromotCanvasOrientation>& type);

  CanvasScaler* rootCanvasScaler();
  int screenDirection() const { return PromotOrientationManager::screenDirection(); }
  ScreenOrientation deviceDirection() const { return PromotOrientationManager::deviceDirection(); }
  /// 1 when the reference is narrower than high, else 3.
  int canvasDirection();

  void CheckCanvasOrientation();
  void SetCanvasToOrientation(int target);
  void SetScreenStateItems();
  void SetScreenStateItems(int state);
  void TriggerOrientationChangeEvent() { _canvasOrientationChangeEvent.Raise(); }
  void ChangeDeviceToTargetScreenOrientation();
  void ChangeDeviceBackToScreenOrientation();

  bool showDebugLog = false;
  Event<> _canvasOrientationChangeEvent;
  std::vector<Ref<SceneObject>> portraitStateItems;
  std::vector<Ref<SceneObject>> landscapeStateItems;
  bool inChangeCanvasOrientation = false;
  bool detectCanvasOrientation = true;
  float detectCanvasOrientationDelay = 1;   ///< seconds
  float detectCanvasOrientationLeft = 0.5;  ///< seconds
  bool setDeviceOrientation = false;
  ScreenOrientationConfig targetScreenOrientation;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
  Routine SetCanvasOrientation(int target);
  std::string DirectionInfo();

  Ref<CanvasScaler> _rootCanvasScaler;
  Ref<SceneObject> _rootParentItem;
};

}  // namespace tipper
