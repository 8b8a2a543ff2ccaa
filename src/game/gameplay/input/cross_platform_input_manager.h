#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace tipper {

/// The named virtual axes and buttons that vehicles read. On-screen controls
/// and tilt write them; nothing but this registry ever reads touches for a
/// vehicle. Reading or setting a name that nobody registered registers it, so
/// reads never fail. Main thread only.
class CrossPlatformInputManager {
 public:
  /// A float shared between the registry and the control that made it.
  class VirtualAxis {
   public:
    explicit VirtualAxis(std::string name, bool matchWithInputManager = true)
        : name(std::move(name)), matchWithInputManager(matchWithInputManager) {}

    float GetValue() const { return m_Value; }
    float GetValueRaw() const { return m_Value; }
    void Update(float value) { m_Value = value; }
    /// Takes this axis's name out of the registry.
    void Remove();

    std::string name;
    float m_Value = 0;
    bool matchWithInputManager = true;
  };

  /// A held-or-not button that remembers the frames of its last press and release.
  class VirtualButton {
   public:
    explicit VirtualButton(std::string name) : name(std::move(name)) {}

    void Pressed();
    void Released();
    void Remove();
    bool GetButton() const { return m_Pressed; }
    /// True only in the frame after the press.
    bool GetButtonDown() const;
    bool GetButtonUp() const;

    std::string name;
    bool m_Pressed = false;
    long long m_LastPressedFrame = -5;
    long long m_ReleasedFrame = -5;
  };

  using AxisRef = std::shared_ptr<VirtualAxis>;
  using ButtonRef = std::shared_ptr<VirtualButton>;

  static float GetAxis(std::string_view name);
  static float GetAxis(std::string_view name, bool raw);
  static float GetAxisRaw(std::string_view name);
  static bool AxisExists(std::string_view name);
  static bool ButtonExists(std::string_view name);
  /// Keeps the first of two axes or buttons of one name, and logs the second.
  static void RegisterVirtualAxis(const AxisRef& axis);
  static void RegisterVirtualButton(const ButtonRef& button);
  static void UnRegisterVirtualAxis(std::string_view name);
  static void UnRegisterVirtualButton(std::string_view name);
  /// The registered axis, or null.
  static AxisRef VirtualAxisReference(std::string_view name);

  static void SetAxisPositive(std::string_view name);
  static void SetAxisNegative(std::string_view name);
  static void SetAxisZero(std::string_view name);
  static void SetAxis(std::string_view name, float value);
  static void SetButtonDown(std::string_view name);
  static void SetButtonUp(std::string_view name);
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);

  /// Forgets every axis and button: a new game, or a test, starts clean.
  static void Reset();

 private:
  static VirtualAxis& AxisOf(std::string_view name);
  static VirtualButton& ButtonOf(std::string_view name);

  struct Registry {
    std::map<std::string, AxisRef, std::less<>> axes;
    std::map<std::string, ButtonRef, std::less<>> buttons;
  };
  static Registry& registry();
};

}  // namespace tipper
