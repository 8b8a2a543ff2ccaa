/*
 * Checks the rewriting of store links and the short texts shown for a game, using tables of input
 * and expected output. Both are plain calls on values, so no engine, server or set-up is needed.
 */
#include "game/promotion/store/promot_platform.h"

#include <gtest/gtest.h>

#include "game/promotion/protocol/promot_messages.h"

namespace tipper {
namespace {

// Built from the same host constant as the code under test, so a change of host does not break the
// rows below.
const std::string kWeb =
    "https://" + std::string(PromotPlatform::kAndroidStoreWebHost) + "/store/apps/";

TEST(PromotPlatformTest, StoreLinksAreRewrittenForTheDeviceOrTheWeb) {
  struct Case {
    std::string url;
    bool web;
    std::string expected;
  };
  // A details link becomes a market address on the device and a web address when web is set. A
  // publisher search maps to the developer page and back, but the dev page with a number stays on
  // the web even for the device. Addresses with no known part, and empty ones, come back
  // unchanged.
  const Case cases[] = {
      {"https://x/store/apps/details?id=com.a.b", false, "market://details?id=com.a.b"},
      {"https://x/store/apps/details?id=com.a.b", true, kWeb + "details?id=com.a.b"},
      // The id keeps what follows it; only the installed check cuts it.
      {"market://details?id=com.a.b&hl=en", false, "market://details?id=com.a.b&hl=en"},
      // Last occurrence, found in any case, read in the URL's own case.
      {"DETAILS?ID=one/details?id=Two", false, "market://details?id=Two"},
      {"market://search?q=pub:Tipper Games", false, "market://search?q=pub:Tipper Games"},
      {"market://search?q=pub:Tipper", true, kWeb + "developer?id=Tipper"},
      {"https://x/store/apps/developer?id=Tipper", false, "market://search?q=pub:Tipper"},
      {"https://x/store/apps/dev?id=123", false, kWeb + "dev?id=123"},
      {"https://example.com/news", false, "https://example.com/news"},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PromotPlatform::CheckTargetUrl(c.url, PromotPlatformType::Android, c.web), c.expected)
        << c.url;
  }
  // A store without its row opens links unchanged.
  EXPECT_EQ(PromotPlatform::CheckTargetUrl("details?id=a", PromotPlatformType::Android_TapTap),
            "details?id=a");
  EXPECT_EQ(PromotPlatform::GetTargetId("x/app/id42", PromotPlatformType::IOS), "42");
}

TEST(PromotPlatformTest, GameDisplayTexts) {
  struct Case {
    float rating;
    std::string count, install, ratingText, countText, installText;
  };
  // The rating has one decimal, so 3 reads (3.0). Of an install range just the lower bound is
  // shown. An empty count or install text stays empty instead of becoming a pair of brackets.
  const Case cases[] = {
      {4.5f, "1234", "10,000 - 50,000", "(4.5)", "(1234)", "(10,000)"},
      {3, "", "500+", "(3.0)", "", "(500+)"},
      {0, "", "", "(0.0)", "", ""},
  };
  for (const Case& c : cases) {
    PromotResponseGameInfo game;
    game.rating_value = c.rating;
    game.rating_count = c.count;
    game.install = c.install;
    EXPECT_EQ(game.GetRatingValueShowString(), c.ratingText);
    EXPECT_EQ(game.GetRatingCountShowString(), c.countText);
    EXPECT_EQ(game.GetInstallCountShowString(), c.installText) << c.install;
  }
}

}  // namespace
}  // namespace tipper
