/*
 * Reads the window's shape as portrait or landscape and brings both the platform's rotation
 * settings and a canvas's reference resolution in line with it. The manager keeps its state in one
 * shared block: the requested orientation, the permissions, the start-up setting and the singleton
 * reference. A fixed setting is requested at once; an automatic one first pins a temporary
 * orientation, and the manager's OnFrame releases it when the device takes another allowed pose.
 * The canvas component compares screen and canvas directions each frame after a delay, and a
 * routine swaps the resolution's sides. Enabling it may apply its own setting through the manager,
 * and disabling it goes back to the start-up one.
 */
#include "game/promotion/widgets/promot_orientation.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/core/object.h"
#include "engine/scene/screen.h"
#include "game/promotion/protocol/promot_debug.h"

namespace tipper {

AppStatic<PromotOrientationManager::Shared> PromotOrientationManager::shared;

namespace {

// Relies on the enum's numbering: the four real orientations are 1 to 4 without a gap, so Unknown
// (0) and AutoRotation (5) fall outside.
bool IsOneOfFour(ScreenOrientation o) {
  return o >= ScreenOrientation::Portrait && o <= ScreenOrientation::LandscapeRight;
}

bool IsLandscape(ScreenOrientation o) {
  return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
}

/// A window that is not wider than high reads as portrait, as on a device
/// held upright.
ScreenOrientation FromScreenShape() {
  return Screen::width() > Screen::height() ? ScreenOrientation::LandscapeRight
                                            : ScreenOrientation::Portrait;
}

// The strict test: each orientation is judged by its own flag alone. CheckIsAvailableOrientation
// is looser, as it lets LandscapeLeft pass on the LandscapeRight flag too.
bool OwnFlag(ScreenOrientation o, const ScreenOrientationConfig& c) {
  switch (o) {
    case ScreenOrientation::Portrait:
      return c.autorotateToPortrait;
    case ScreenOrientation::PortraitUpsideDown:
      return c.autorotateToPortraitUpsideDown;
    case ScreenOrientation::LandscapeLeft:
      return c.autorotateToLandscapeLeft;
    case ScreenOrientation::LandscapeRight:
      return c.autorotateToLandscapeRight;
    default:
      return false;
  }
}

// Upright portrait wins when both portrait flags are set, and is also the answer when neither is,
// so the result is a usable orientation either way.
ScreenOrientation PortraitChoice(const ScreenOrientationConfig& c) {
  if (c.autorotateToPortrait) return ScreenOrientation::Portrait;
  if (c.autorotateToPortraitUpsideDown) return ScreenOrientation::PortraitUpsideDown;
  return ScreenOrientation::Portrait;
}

int Num(ScreenOrientation o) { return static_cast<int>(o); }
const char* BoolText(bool flag) { return flag ? "True" : "False"; }

}  // namespace

// ---- ScreenOrientationConfig ----

void ScreenOrientationConfig::Describe(Struct<ScreenOrientationConfig>& s) {
  s.Field("name", &ScreenOrientationConfig::name)
      .Field("orientation", &ScreenOrientationConfig::orientation)
      .Field("autorotateToLandscapeRight", &ScreenOrientationConfig::autorotateToLandscapeRight)
      .Field("autorotateToLandscapeLeft", &ScreenOrientationConfig::autorotateToLandscapeLeft)
      .Field("autorotateToPortrait", &ScreenOrientationConfig::autorotateToPortrait)
      .Field("autorotateToPortraitUpsideDown",
             &ScreenOrientationConfig::autorotateToPortraitUpsideDown);
}

// The name is the last argument but is printed first, and left comes before right, unlike the
// order of the fields. With the platform's default permissions the start-up setting reads "Init
// Orientation Config Config 5:True,True,False,False".
std::string ScreenOrientationConfig::ToString() const {
  return fmt::format("{5} Config {0}:{1},{2},{3},{4}", Num(orientation),
                     BoolText(autorotateToLandscapeLeft), BoolText(autorotateToLandscapeRight),
                     BoolText(autorotateToPortrait), BoolText(autorotateToPortraitUpsideDown),
                     name);
}

const ScreenOrientationConfig& ScreenOrientationConfig::InitOrientationConfig() {
  ScreenOrientationConfig& init = PromotOrientationManager::initConfigSlot();
  // A name that isn't empty marks the slot as captured. Later calls return the same values even
  // after SetPermissions has changed the platform's flags, so the first call must come before any
  // such change for the start-up setting to be the real one.
  if (!init.name.empty()) return init;
  const ScreenOrientationState& p = PromotOrientationManager::platform();
  ScreenOrientationConfig made;
  made.name = "Init Orientation Config";
  made.orientation = PromotOrientationManager::screenOrientation();
  made.autorotateToLandscapeRight = p.autorotateToLandscapeRight;
  made.autorotateToLandscapeLeft = p.autorotateToLandscapeLeft;
  made.autorotateToPortrait = p.autorotateToPortrait;
  made.autorotateToPortraitUpsideDown = p.autorotateToPortraitUpsideDown;
  // The screen's shape gives a fixed orientation, which is kept only if at most one rotation is
  // allowed. The platform's defaults allow both landscapes, so the count is 2 and the captured
  // orientation becomes AutoRotation.
  if (CheckIsAutoRotation(made)) made.orientation = ScreenOrientation::AutoRotation;
  init = made;
  return init;
}

// Portrait isn't mapped to 1 directly: it takes the screen's direction at the moment of the call.
// Asking for 1 while the window is 1920 by 1080 therefore gives 3.
int ScreenOrientationConfig::ClampScreenDirectionType(ScreenOrientation target) {
  if (target == ScreenOrientation::PortraitUpsideDown) return kPortraitDirection;
  if (IsLandscape(target)) return kLandscapeDirection;
  return PromotOrientationManager::screenDirection();
}

bool ScreenOrientationConfig::CheckIsAutoRotation(const ScreenOrientationConfig& c) {
  // Each flag adds 1 when true, so the sum is the number of rotations allowed, from 0 to 4.
  const int allowed = c.autorotateToLandscapeRight + c.autorotateToLandscapeLeft +
                      c.autorotateToPortrait + c.autorotateToPortraitUpsideDown;
  return allowed > 1;
}

// ---- PromotOrientationManager ----

void PromotOrientationManager::Describe(Type<PromotOrientationManager>& type) {
  type.Field("useOldDefaultSet", &PromotOrientationManager::useOldDefaultSet)
      .Field("oldInitOrientationConfig", &PromotOrientationManager::oldInitOrientationConfig)
      .Field("target", &PromotOrientationManager::target)
      .Field("preOrientation", &PromotOrientationManager::preOrientation)
      .Field("tempOrientation", &PromotOrientationManager::tempOrientation)
      .Field("needCheckScreenRotation", &PromotOrientationManager::needCheckScreenRotation)
      .Field("hasSetAutoRotation", &PromotOrientationManager::hasSetAutoRotation)
      .Field("allowPortraitUpsideDown", &PromotOrientationManager::allowPortraitUpsideDown)
      .Operation("SetToInitOrientationConfig",
                 &PromotOrientationManager::SetToInitOrientationConfig);
}

ScreenOrientationState& PromotOrientationManager::platform() { return shared->platform; }
ScreenOrientationConfig& PromotOrientationManager::initConfigSlot() { return shared->initConfig; }

PromotOrientationManager* PromotOrientationManager::Instance() {
  Shared& s = *shared;
  // Both conditions matter: firstInit is cleared before the object is made and isn't set again
  // here, so once the manager has been destroyed this returns null instead of making a second one.
  // Callers have to check the result.
  if (!s.instance && s.firstInit) {
    s.firstInit = false;
    SceneObject& made = SceneObject::Create(kObjectName);
    auto& manager = made.AddComponent<PromotOrientationManager>();
    manager.target.name = "TargetOrientation";
    // Captured before this manager applies any setting, so the copy that
    // SetToInitOrientationConfig restores holds the values from before its own changes.
    manager.oldInitOrientationConfig = ScreenOrientationConfig::InitOrientationConfig();
    KeepAcrossLoads(made);
    s.instance = Ref<PromotOrientationManager>(&manager);
  }
  return s.instance.get();
}

void PromotOrientationManager::OnDestroy() {
  // Clears the reference only if it points to this object, so destroying a stray second manager
  // leaves the registered one in place.
  if (shared->instance.get() == this) shared->instance = nullptr;
}

ScreenOrientation PromotOrientationManager::screenOrientation() {
  // A request turns a device's screen; a desktop window keeps its shape, so
  // only its proportions tell.
  return FromScreenShape();
}

// The result is one of the four orientations in each case: a pose of Unknown or AutoRotation is
// replaced by the one read from the window's shape. Resizing the window can thus look like turning
// the device.
ScreenOrientation PromotOrientationManager::deviceOrientation() {
  const ScreenOrientation device = platform().device;
  return IsOneOfFour(device) ? device : FromScreenShape();
}

int PromotOrientationManager::screenDirection() {
  return IsLandscape(screenOrientation()) ? kLandscapeDirection : kPortraitDirection;
}

ScreenOrientation PromotOrientationManager::deviceDirection() {
  const ScreenOrientation device = deviceOrientation();
  return IsOneOfFour(device) ? device : screenOrientation();
}

bool PromotOrientationManager::GetTargetScreenDirection(ScreenOrientation device,
                                                        ScreenOrientation& direction) {
  // On false, direction keeps whatever the caller had put in it.
  if (!IsOneOfFour(device)) return false;
  direction = device;
  return true;
}

void PromotOrientationManager::RenameInstance() {
  if (PromotOrientationManager* m = shared->instance.get()) m->object().SetName(kObjectName);
}

// With AutoRotation the permission flags decide; with a fixed orientation they are ignored and the
// orientation itself is compared. LandscapeLeft is accepted for either landscape, whereas
// LandscapeRight needs an exact match or its own flag. Unknown and AutoRotation are not available
// under any setting.
bool PromotOrientationManager::CheckIsAvailableOrientation(ScreenOrientation o,
                                                           const ScreenOrientationConfig& c) {
  if (c.orientation == ScreenOrientation::AutoRotation) {
    switch (o) {
      case ScreenOrientation::LandscapeRight:
        return c.autorotateToLandscapeRight;
      case ScreenOrientation::Portrait:
        return c.autorotateToPortrait;
      case ScreenOrientation::PortraitUpsideDown:
        return c.autorotateToPortraitUpsideDown;
      case ScreenOrientation::LandscapeLeft:
        return c.autorotateToLandscapeLeft || c.autorotateToLandscapeRight;
      default:
        return false;
    }
  }
  switch (o) {
    case ScreenOrientation::LandscapeRight:
    case ScreenOrientation::Portrait:
    case ScreenOrientation::PortraitUpsideDown:
      return o == c.orientation;
    case ScreenOrientation::LandscapeLeft:
      return IsLandscape(c.orientation);
    default:
      return false;
  }
}

void PromotOrientationManager::SetScreenOrientationAndCheckUpsideDown(
    ScreenOrientation targetOrientation, bool& /*allowPortraitUpsideDown*/) {
  // Only the request is stored. The permission flags are written separately by SetPermissions, so
  // a caller that wants automatic rotation has to do both.
  platform().requested = targetOrientation;
}

void PromotOrientationManager::SetPermissions(const ScreenOrientationConfig& c) {
  ScreenOrientationState& p = platform();
  p.autorotateToLandscapeRight = c.autorotateToLandscapeRight;
  p.autorotateToLandscapeLeft = c.autorotateToLandscapeLeft;
  p.autorotateToPortrait = c.autorotateToPortrait;
  p.autorotateToPortraitUpsideDown = c.autorotateToPortraitUpsideDown;
}

void PromotOrientationManager::SetOrientationConfig(const ScreenOrientationConfig& c) {
  SetOrientationConfig(c.orientation, c.autorotateToLandscapeRight, c.autorotateToLandscapeLeft,
                       c.autorotateToPortrait, c.autorotateToPortraitUpsideDown);
}

// The arguments are taken by value, so a caller may pass fields of target itself: they are copied
// before target is overwritten. The order is right, left, portrait, upside down.
void PromotOrientationManager::SetOrientationConfig(ScreenOrientation orientation, bool right,
                                                    bool left, bool portrait, bool upsideDown) {
  // This path writes permissions and request immediately and leaves target, preOrientation and the
  // waiting flag as they were. OnFrame also returns early in this mode, so nothing is applied
  // later.
  if (useOldDefaultSet) {
    ScreenOrientationConfig given{{}, orientation, right, left, portrait, upsideDown};
    SetPermissions(given);
    SetScreenOrientationAndCheckUpsideDown(orientation, allowPortraitUpsideDown);
    return;
  }
  target.orientation = orientation;
  target.autorotateToLandscapeRight = right;
  target.autorotateToLandscapeLeft = left;
  target.autorotateToPortrait = portrait;
  // Upside-down portrait needs the manager's consent as well as the caller's. The combined flag is
  // what ChooseTemporary and OnFrame see through target.
  target.autorotateToPortraitUpsideDown = upsideDown && allowPortraitUpsideDown;
  const ScreenOrientation screen = screenOrientation();
  const ScreenOrientation device = deviceOrientation();
  // A fixed orientation ends any wait begun by an earlier automatic setting; otherwise OnFrame
  // could still act on it. The platform's permissions aren't touched here.
  if (orientation != ScreenOrientation::AutoRotation) {
    needCheckScreenRotation = false;
    hasSetAutoRotation = false;
    preOrientation = screen;
    SetScreenOrientationAndCheckUpsideDown(orientation, allowPortraitUpsideDown);
    return;
  }
  // Has to run after target is filled in and before preOrientation is replaced, because it reads
  // both: the new flags, and the screen orientation remembered from the previous call.
  const ScreenOrientation pinned = ChooseTemporary(screen, device);
  needCheckScreenRotation = true;
  hasSetAutoRotation = false;
  preOrientation = screen;
  tempOrientation = pinned;
  SetScreenOrientationAndCheckUpsideDown(pinned, allowPortraitUpsideDown);
}

// Tries the least disturbing choice first: the screen as it is, then the device's pose, then the
// previous orientation, and last a fallback by the screen's shape. If the screen is
// LandscapeRight, the device pose is Unknown, no previous orientation is stored and only
// LandscapeLeft is allowed, the first three fail and the fallback gives LandscapeLeft.
ScreenOrientation PromotOrientationManager::ChooseTemporary(ScreenOrientation screen,
                                                            ScreenOrientation device) const {
  const ScreenOrientationConfig& t = target;
  if (CheckIsAvailableOrientation(screen, t)) return screen;
  if (IsOneOfFour(device) && OwnFlag(device, t)) return device;
  // AutoRotation is the starting value of preOrientation and means that nothing has been
  // remembered yet, so it can't be pinned.
  if (preOrientation != ScreenOrientation::AutoRotation &&
      CheckIsAvailableOrientation(preOrientation, t)) {
    return preOrientation;
  }
  switch (screen) {
    case ScreenOrientation::Portrait:
      return t.autorotateToPortraitUpsideDown && !t.autorotateToPortrait
                 ? ScreenOrientation::PortraitUpsideDown
                 : ScreenOrientation::LandscapeRight;
    case ScreenOrientation::PortraitUpsideDown:
      return t.autorotateToPortrait && !t.autorotateToPortraitUpsideDown
                 ? ScreenOrientation::Portrait
                 : ScreenOrientation::LandscapeRight;
    case ScreenOrientation::LandscapeLeft:
      if (t.autorotateToLandscapeRight && !t.autorotateToLandscapeLeft) {
        return ScreenOrientation::LandscapeRight;
      }
      return PortraitChoice(t);
    case ScreenOrientation::LandscapeRight:
      if (t.autorotateToLandscapeLeft && !t.autorotateToLandscapeRight) {
        return ScreenOrientation::LandscapeLeft;
      }
      return PortraitChoice(t);
    default:
      PromotDebug::LogError(fmt::format(
          "this shouldn't happen. didn't find target orientation. keep oldOrientation {0} as "
          "tempOrientation",
          Num(preOrientation)));
      return preOrientation;
  }
}

// Ends the wait begun by an automatic setting. While the device stays in the pinned pose, or in
// one that target forbids, the flag stays set and the test is repeated on the next frame.
void PromotOrientationManager::OnFrame() {
  if (useOldDefaultSet || !needCheckScreenRotation) return;
  const ScreenOrientation device = deviceOrientation();
  if (!IsOneOfFour(device) || device == tempOrientation ||
      !CheckIsAvailableOrientation(device, target)) {
    return;
  }
  // The device's pose is requested first, then the permissions are opened, and the AutoRotation
  // request comes last so that it is the one left standing. With LandscapeRight pinned and
  // LandscapeLeft allowed, turning the device to LandscapeLeft leads here once, since the flag is
  // then cleared.
  SetScreenOrientationAndCheckUpsideDown(device, allowPortraitUpsideDown);
  SetPermissions(target);
  SetScreenOrientationAndCheckUpsideDown(target.orientation, allowPortraitUpsideDown);
  needCheckScreenRotation = false;
}

std::string PromotOrientationManager::GetTargetConfigInfo() const {
  return ScreenOrientationConfig::InitOrientationConfig().ToString() + "\n" + target.ToString() +
         fmt::format("\npre:{0}, temp:{1}, needCheck:{2}, hasSetAuto:({3})", Num(preOrientation),
                     Num(tempOrientation), BoolText(needCheckScreenRotation),
                     BoolText(hasSetAutoRotation));
}

// ---- PromotCanvasOrientation ----

void PromotCanvasOrientation::Describe(Type<PromotCanvasOrientation>& type) {
  type.Field("showDebugLog", &PromotCanvasOrientation::showDebugLog)
      .Field("_canvasOrientationChangeEvent",
             &PromotCanvasOrientation::_canvasOrientationChangeEvent)
      .Field("portraitStateItems", &PromotCanvasOrientation::portraitStateItems)
      .Field("landscapeStateItems", &PromotCanvasOrientation::landscapeStateItems)
      .Field("detectCanvasOrientation", &PromotCanvasOrientation::detectCanvasOrientation)
      .Field("detectCanvasOrientationDelay", &PromotCanvasOrientation::detectCanvasOrientationDelay)
      .Field("setDeviceOrientation", &PromotCanvasOrientation::setDeviceOrientation)
      .Field("targetScreenOrientation", &PromotCanvasOrientation::targetScreenOrientation)
      .Operation("CheckCanvasOrientation", &PromotCanvasOrientation::CheckCanvasOrientation);
}

CanvasScaler* PromotCanvasOrientation::rootCanvasScaler() {
  // The root object is stored even if no scaler was found, which marks the search as done. Without
  // it, a window outside a canvas would walk its parents again on each frame.
  if (!_rootCanvasScaler && !_rootParentItem) {
    if (CanvasScaler* found = GetComponentInParent<CanvasScaler>()) {
      _rootCanvasScaler = Ref<CanvasScaler>(found);
    }
    _rootParentItem = Ref<SceneObject>(&object().root());
  }
  return _rootCanvasScaler.get();
}

int PromotCanvasOrientation::canvasDirection() {
  CanvasScaler* scaler = rootCanvasScaler();
  if (!scaler) return screenDirection();
  const Vec2 ref = scaler->referenceResolution;
  // Equal sides count as landscape here, while an equally wide and high window counts as portrait
  // in FromScreenShape.
  return ref.x < ref.y ? kPortraitDirection : kLandscapeDirection;
}

std::string PromotCanvasOrientation::DirectionInfo() {
  const std::string canvas =
      rootCanvasScaler() ? std::to_string(canvasDirection()) : std::string(" null Canvas");
  return fmt::format(" target : {0}, Canvas : {1}, Device : {2}, Delay Left{3}, inchangeing {4}",
                     screenDirection(), canvas, Num(deviceDirection()), detectCanvasOrientationLeft,
                     BoolText(inChangeCanvasOrientation));
}

void PromotCanvasOrientation::OnEnable() {
  CheckCanvasOrientation();
  // OnFrame starts no check while this flag is true. A change cut short before its last step would
  // leave it set, so it is cleared on each enable.
  inChangeCanvasOrientation = false;
  detectCanvasOrientationLeft = detectCanvasOrientationDelay;
  if (showDebugLog) {
    PromotDebug::Log(fmt::format("PromotCanvasOrientation.OnEnable detect:({0}), delay:({1})",
                                 BoolText(detectCanvasOrientation), detectCanvasOrientationDelay));
  }
  ChangeDeviceToTargetScreenOrientation();
}

void PromotCanvasOrientation::OnDisable() { ChangeDeviceBackToScreenOrientation(); }

void PromotCanvasOrientation::OnFrame() {
  if (detectCanvasOrientation && !inChangeCanvasOrientation && detectCanvasOrientationLeft <= 0) {
    CheckCanvasOrientation();
  } else if (showDebugLog) {
    PromotDebug::Log(DirectionInfo());
  }
  // Runs on unscaled time, so a paused game doesn't hold it up. The countdown stops once it is
  // below 0 and the checks then run on each frame: a delay of 1 with frames of 0.25 seconds
  // reaches 0 after four frames, and the fifth does the first check.
  if (detectCanvasOrientationLeft >= 0) detectCanvasOrientationLeft -= Time::unscaledDeltaTime();
  // Runs even when detection is off, so objects follow the current direction regardless. It waits
  // during a change because the routine sets them itself.
  if (!inChangeCanvasOrientation && (!portraitStateItems.empty() || !landscapeStateItems.empty())) {
    SetScreenStateItems();
  }
}

void PromotCanvasOrientation::CheckCanvasOrientation() {
  // Without a scaler there is no resolution to turn; the state items then follow the screen's
  // direction through SetScreenStateItems.
  if (!rootCanvasScaler()) return;
  const int target = screenDirection();
  if (target != canvasDirection()) {
    SetCanvasToOrientation(target);
  } else if (showDebugLog) {
    PromotDebug::Log(fmt::format(
        "PromotCanvasOrientation.CheckCanvasOrientation target : {0}, Canvas : {1}, Device : {2}, "
        "Delay Left{4}, inchangeing {5}, Time: {3} ",
        target, canvasDirection(), Num(deviceDirection()), Time::realtimeSinceStartup(),
        detectCanvasOrientationLeft, BoolText(inChangeCanvasOrientation)));
  }
}

void PromotCanvasOrientation::SetCanvasToOrientation(int target) {
  if (showDebugLog) {
    PromotDebug::Log(fmt::format(
        "PromotCanvasOrientation.SetCanvasToOrientation. target : {0}, Canvas : {1}, Device : {2}",
        target, canvasDirection(), Num(deviceDirection())));
  }
  StartRoutine(SetCanvasOrientation(target));
}

Routine PromotCanvasOrientation::SetCanvasOrientation(int target) {
  if (showDebugLog) {
    PromotDebug::Log(
        fmt::format("PromotCanvasOrientation.SetCanvasOrientation. target:({0})", target));
  }
  // AutoRotation names no direction, so the resolution is left alone and listeners are merely
  // told.
  if (target == Num(ScreenOrientation::AutoRotation)) {
    TriggerOrientationChangeEvent();
    PromotDebug::Log(
        fmt::format("PromotCanvasOrientation. Ignore SetCanvasOrientation : {0}", target));
    co_await NextFrame();
    co_return;
  }
  // Stays true until the last step, which keeps OnFrame from starting a second change over this
  // one.
  inChangeCanvasOrientation = true;
  const int direction =
      ScreenOrientationConfig::ClampScreenDirectionType(static_cast<ScreenOrientation>(target));
  if (CanvasScaler* scaler = rootCanvasScaler()) {
    const Vec2 ref = scaler->referenceResolution;
    // Sorting the sides first makes the step repeatable: 1080 by 1920 becomes 1920 by 1080 for
    // landscape, and a reference that already lies that way is unchanged.
    const float small = std::min(ref.x, ref.y);
    const float large = std::max(ref.x, ref.y);
    scaler->referenceResolution =
        direction == kPortraitDirection ? Vec2{small, large} : Vec2{large, small};
    scaler->object().MarkChanged();
  }
  SetScreenStateItems(direction);
  // Listeners hear of the change at the end of the frame, after the resolution and the state items
  // have been set. The second wait keeps new checks off until they have had a frame to react.
  co_await EndOfFrame();
  TriggerOrientationChangeEvent();
  co_await EndOfFrame();
  inChangeCanvasOrientation = false;
  if (showDebugLog) {
    PromotDebug::Log(
        fmt::format("PromotCanvasOrientation. End SetCanvasOrientation : {0}", direction));
  }
}

void PromotCanvasOrientation::SetScreenStateItems() {
  SetScreenStateItems(rootCanvasScaler() ? canvasDirection() : screenDirection());
}

// Null entries are skipped, and SetActive is called only on a real difference, since OnFrame comes
// through here each frame. An object in both lists ends up as the landscape list wants it, because
// that loop runs last.
void PromotCanvasOrientation::SetScreenStateItems(int state) {
  for (const Ref<SceneObject>& item : portraitStateItems) {
    if (item && item->activeSelf() != (state == kPortraitDirection)) {
      item->SetActive(state == kPortraitDirection);
    }
  }
  for (const Ref<SceneObject>& item : landscapeStateItems) {
    if (item && item->activeSelf() != (state == kLandscapeDirection)) {
      item->SetActive(state == kLandscapeDirection);
    }
  }
}

void PromotCanvasOrientation::ChangeDeviceToTargetScreenOrientation() {
  if (!setDeviceOrientation) return;
  // Instance gives null after the manager has been destroyed, for example while the game shuts
  // down, and the setting is then skipped.
  if (PromotOrientationManager* m = PromotOrientationManager::Instance()) {
    m->SetOrientationConfig(targetScreenOrientation);
  }
}

void PromotCanvasOrientation::ChangeDeviceBackToScreenOrientation() {
  if (!setDeviceOrientation) return;
  if (PromotOrientationManager* m = PromotOrientationManager::Instance()) {
    // Returns to the start-up setting and not to the one in force before enabling. If two such
    // components overlap, disabling either of them also ends the other's setting.
    m->SetOrientationConfig(m->oldInitOrientationConfig);
  }
}

}  // namespace tipper
