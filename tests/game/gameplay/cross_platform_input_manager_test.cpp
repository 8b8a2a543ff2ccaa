/*
 * Checks the registry through which controls and readers meet by axis or button name. Asking for
 * an unknown name creates it, the first axis registered under a name keeps it, and button presses
 * and releases show as edges one frame later. The state is static, so the fixture clears it around
 * each test.
 */
#include "game/gameplay/input/cross_platform_input_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/engine.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

using Registry = CrossPlatformInputManager;

class CrossPlatformInputManagerTest : public testing::Test {
 protected:
  // An axis left over from another test would make the AxisExists checks depend on the order in
  // which tests run.
  CrossPlatformInputManagerTest() { Registry::Reset(); }
  ~CrossPlatformInputManagerTest() override { Registry::Reset(); }

  void Frame() { engine.Step(1.0 / 60); }

  Engine engine{{}};
};

TEST_F(CrossPlatformInputManagerTest, ReadingOrSettingAnUnknownNameRegistersIt) {
  EXPECT_FALSE(Registry::AxisExists("Vertical"));
  EXPECT_EQ(Registry::GetAxis("Vertical"), 0);
  EXPECT_TRUE(Registry::AxisExists("Vertical"));

  Registry::SetAxis("Throttle", 0.25f);
  EXPECT_EQ(Registry::GetAxisRaw("Throttle"), 0.25f);
  Registry::SetAxisNegative("Throttle");
  EXPECT_EQ(Registry::GetAxis("Throttle"), -1);

  EXPECT_FALSE(Registry::GetButton("Jump"));
  EXPECT_TRUE(Registry::ButtonExists("Jump"));
}

TEST_F(CrossPlatformInputManagerTest, TheFirstAxisOfANameStaysAndASecondIsLogged) {
  auto first = std::make_shared<Registry::VirtualAxis>("Horizontal");
  auto second = std::make_shared<Registry::VirtualAxis>("Horizontal");
  LogCapture log;
  Registry::RegisterVirtualAxis(first);
  Registry::RegisterVirtualAxis(second);
  EXPECT_TRUE(log.Contains("There is already a virtual axis named Horizontal registered."));
  EXPECT_EQ(Registry::VirtualAxisReference("Horizontal"), first);

  // A control that goes away takes the name with it; readers then see a new
  // axis at 0, not the old control's value.
  first->Update(0.7f);
  first->Remove();
  EXPECT_EQ(Registry::VirtualAxisReference("Horizontal"), nullptr);
  EXPECT_EQ(Registry::GetAxis("Horizontal"), 0);
  // Removing a name that was never registered has to pass quietly.
  Registry::UnRegisterVirtualAxis("NeverThere");
}

TEST_F(CrossPlatformInputManagerTest, AButtonIsDownAndUpInExactlyTheFrameAfter) {
  Frame();
  Registry::SetButtonDown("Jump");
  EXPECT_TRUE(Registry::GetButton("Jump"));
  // The button is held at once, but its edge waits: pressed in frame 1, GetButtonDown is true in
  // frame 2 and false again in frame 3.
  EXPECT_FALSE(Registry::GetButtonDown("Jump"));
  Frame();
  EXPECT_TRUE(Registry::GetButtonDown("Jump"));
  // If this counted as a new press, GetButtonDown would be true again in the next frame.
  Registry::SetButtonDown("Jump");  // held: no second press
  Frame();
  EXPECT_FALSE(Registry::GetButtonDown("Jump"));

  Registry::SetButtonUp("Jump");
  EXPECT_FALSE(Registry::GetButton("Jump"));
  Frame();
  EXPECT_TRUE(Registry::GetButtonUp("Jump"));
  Frame();
  EXPECT_FALSE(Registry::GetButtonUp("Jump"));
}

}  // namespace
}  // namespace tipper
