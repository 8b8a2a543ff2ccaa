#pragma once

namespace tipper::hud {

/// The level HUD's controls the driver presses, by path on the screen. Each
/// control layout is a folder under "Hud/Controls/" with the same pedals,
/// "Pedals/Gas", "Pedals/Brake" and "Pedals/HandBrake"; the arrows layout, the
/// one a new player starts with, steers with two arrows, the wheel layout
/// with a wheel, and the tilt layout with the device itself.
inline constexpr const char* kLayouts[] = {"Arrows", "Wheel", "Tilt"};
inline constexpr const char* kLeft = "Hud/Controls/Arrows/Steer/Left";
inline constexpr const char* kRight = "Hud/Controls/Arrows/Steer/Right";
inline constexpr const char* kWheel = "Hud/Controls/Wheel/SteeringWheel";
inline constexpr const char* kCrankUp = "Hud/Arm/Crank/Up";
inline constexpr const char* kCrankDown = "Hud/Arm/Crank/Down";
inline constexpr const char* kShovelUp = "Hud/Arm/Shovel/Up";
inline constexpr const char* kShovelDown = "Hud/Arm/Shovel/Down";
inline constexpr const char* kUnload = "Hud/Unload";

/// The text every tip card shows under its body; a tap anywhere goes on.
inline constexpr const char* kTipContinue = "/Card/Continue";

}  // namespace tipper::hud
