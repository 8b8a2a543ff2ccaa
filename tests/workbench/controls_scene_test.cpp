#include <gtest/gtest.h>

#include <string>

#include "workbench/workbench.h"

// The driving-control test scene, played from the workbench as a script would:
// taps and keys in, the readout of the axes out.

namespace tipper {
namespace {

class ControlsSceneTest : public testing::Test {
 protected:
  ControlsSceneTest() : bench(WorkbenchOptions{}) {}

  Json Do(std::string_view line) {
    std::optional<Reply> reply = bench.Execute(line);
    std::optional<Json> parsed = Json::Parse(reply ? reply->Line() : "null");
    EXPECT_TRUE(parsed && (*parsed)["ok"].AsBool())
        << line << ": " << (reply ? reply->Line() : "no reply");
    return parsed ? *parsed : Json();
  }
  /// The readout's text, as the player sees it.
  std::string Readout() {
    Json texts = Do("screen")["texts"];
    for (size_t i = 0; i < texts.size(); ++i) {
      if (texts[i]["path"].AsString() == "Canvas/Readout/Values")
        return texts[i]["text"].AsString();
    }
    ADD_FAILURE() << "no readout on screen";
    return "";
  }
  bool Shows(const std::string& line) { return Readout().find(line) != std::string::npos; }

  Workbench bench;
};

TEST_F(ControlsSceneTest, TapsAndKeysOnEachLayoutMoveTheAxes) {
  Do("load ControlsTest");
  Do("wait 0.2");
  EXPECT_TRUE(Shows("Vertical  +0.00"));
  Do("down 1 1168 612");  // the gas pedal
  EXPECT_TRUE(Shows("Vertical  +1.00"));
  Do("up 1");
  EXPECT_TRUE(Shows("Vertical  +0.00"));
  Do("key Space down");
  EXPECT_TRUE(Shows("Jump  held"));
  Do("key Space up");

  Do("tap Canvas/Layouts/Wheel");
  Do("key Right down");
  Do("wait 0.5");
  EXPECT_TRUE(Shows("Horizontal  +1.00"));
  Do("key Right up");
  Do("wait 0.5");
  EXPECT_TRUE(Shows("Horizontal  +0.00"));

  Do("tap Canvas/Layouts/Tilt");
  Do("tilt -0.25 0 -0.97");
  EXPECT_TRUE(Shows("Horizontal  -0.50"));
  Do("tap Canvas/Layouts/Arrows");
  EXPECT_TRUE(Shows("Horizontal  +0.00"));
  EXPECT_EQ(Do("pref CtrlType")["value"].AsInt(), 0);
}

}  // namespace
}  // namespace tipper
