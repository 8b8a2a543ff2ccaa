#include <gtest/gtest.h>

#include <string>

#include "workbench/workbench.h"

// The makers' test scenes, pressed through as a maker would.

namespace tipper {
namespace {

class TestScenesTest : public testing::Test {
 protected:
  TestScenesTest() : bench(WorkbenchOptions{}) {}

  Json Do(std::string_view line) {
    std::optional<Reply> reply = bench.Execute(line);
    std::optional<Json> parsed = Json::Parse(reply ? reply->Line() : "null");
    EXPECT_TRUE(parsed && (*parsed)["ok"].AsBool())
        << line << ": " << (reply ? reply->Line() : "no reply");
    return parsed ? *parsed : Json();
  }
  std::string TextAt(const std::string& path) {
    Json texts = Do("screen")["texts"];
    for (size_t i = 0; i < texts.size(); ++i) {
      if (texts[i]["path"].AsString() == path) return texts[i]["text"].AsString();
    }
    return "";
  }

  /// The message box's first button on the screen now.
  std::string FirstBoxButton() {
    Json controls = Do("screen")["controls"];
    for (size_t i = 0; i < controls.size(); ++i) {
      std::string path = controls[i]["path"].AsString();
      if (path.rfind("MessageBox/", 0) == 0) return path;
    }
    ADD_FAILURE() << "no message box button on screen";
    return "";
  }

  Workbench bench;
};

TEST_F(TestScenesTest, EachMessageBoxChoiceEchoesOnceAndTheEchoEndsThere) {
  const std::string message = "MessageBox/Frame/MessageBody/Message";
  Do("load MessageBoxTest");
  Do("wait 0.3");
  struct Case {
    const char* open;
    const char* question;
    const char* echo;
  };
  for (const Case& c :
       {Case{"Canvas/Choices/Tip", "this is a tip!", "You click Ok"},
        Case{"Canvas/Choices/YesNo", "Do you want to have a test!", "You click Yes"},
        Case{"Canvas/Choices/Options", "Which one would you choose?", "You choose Die"}}) {
    Do(std::string("tap ") + c.open);
    Do("wait 0.3");
    EXPECT_EQ(TextAt(message), c.question);
    Do("tap " + FirstBoxButton());
    Do("wait 0.3");
    EXPECT_EQ(TextAt(message), c.echo);
    Do("tap " + FirstBoxButton());  // the echo's own button does nothing further
    Do("wait 0.3");
    EXPECT_EQ(TextAt(message), c.echo);
    Do("call MessageBox MessageBox CloseMessageBox");
    Do("wait 0.3");
  }
  EXPECT_TRUE(Do("outbox")["errors"].size() == 0);
}

TEST_F(TestScenesTest, ThePathsPanelListsTheFoldersAndSeedsTheCacheGoingOnPastAMissingFile) {
  Do("load PathsTest");
  Do("wait 0.2");
  Do("tap Canvas/Buttons/List");
  std::string listed = Do("get Canvas/Info InputField text")["value"].AsString();
  EXPECT_NE(listed.find("CachesDir:"), std::string::npos);
  EXPECT_NE(listed.find("cachePromot"), std::string::npos);
  Do("tap Canvas/Buttons/Seed");
  Do("wait 0.3");
  std::string seeded = Do("get Canvas/Info InputField text")["value"].AsString();
  EXPECT_NE(seeded.find("cachePromot/app_icon_256.png"), std::string::npos);
  EXPECT_NE(seeded.find("no packaged file ui/missing.png"), std::string::npos);
  EXPECT_NE(seeded.find("End ToCache Item Count:3"), std::string::npos);
}

}  // namespace
}  // namespace tipper
