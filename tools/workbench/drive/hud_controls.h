#pragma once

namespace tipper::hud {

/// The level HUD's controls the driver presses, by path on the screen. They
/// are the arrows layout, the one a new player starts with.
inline constexpr const char* kGas = "Hud/Controls/Arrows/Pedals/Gas";
inline constexpr const char* kBrake = "Hud/Controls/Arrows/Pedals/Brake";
inline constexpr const char* kHandBrake = "Hud/Controls/Arrows/Pedals/HandBrake";
inline constexpr const char* kLeft = "Hud/Controls/Arrows/Steer/Left";
inline constexpr const char* kRight = "Hud/Controls/Arrows/Steer/Right";
inline constexpr const char* kCrankUp = "Hud/Arm/Crank/Up";
inline constexpr const char* kCrankDown = "Hud/Arm/Crank/Down";
inline constexpr const char* kShovelUp = "Hud/Arm/Shovel/Up";
inline constexpr const char* kShovelDown = "Hud/Arm/Shovel/Down";
inline constexpr const char* kUnload = "Hud/Unload";

/// The text every tip card shows under its body; a tap anywhere goes on.
inline constexpr const char* kTipContinue = "/Card/Continue";

}  // namespace tipper::hud
