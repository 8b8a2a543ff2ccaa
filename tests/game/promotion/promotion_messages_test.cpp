/*
 * Checks the text exchanged with the promotion server: signing a request, writing JSON, reading
 * replies tolerantly and interpreting their values. Replies are parsed by ToObject, which gives
 * null on failure, and ExplainValues then turns raw fields into usable ones, so the tests call it
 * before they read those. LogCapture shows whether a bad value was reported as well as survived.
 */
#include <gtest/gtest.h>

#include "game/promotion/net/server_connector.h"
#include "game/promotion/protocol/json_custom.h"
#include "game/promotion/protocol/promot_debug.h"
#include "game/promotion/protocol/promot_messages.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

constexpr const char* kAppKey = "7d4155c8ff6600489dce5bd04dc9795f";
constexpr const char* kZeroSecret = "00000000000000000000000000000000";

// The connector's settings are static and outlive a test, so the destructor puts the defaults
// back. Otherwise a later test would sign with the values set here.
class SignatureTest : public testing::Test {
 protected:
  SignatureTest() {
    PromotServerSettings settings;
    settings.host = "127.0.0.1";
    settings.appKey = kAppKey;
    settings.appSecretId = kZeroSecret;
    ServerConnector::SetSettings(settings);
  }
  ~SignatureTest() override { ServerConnector::SetSettings({}); }
};

TEST_F(SignatureTest, AgreedVectorAndItsInvariants) {
  const std::string body =
      JsonCustom::ToJson(PromotRequestBodyGameKey("a.b", PromotPlatformType::Android));
  EXPECT_EQ(body, R"({"bundle":"a.b","platform":"0"})");
  // A fixed result, so any change in how the body, the stamp and the settings are combined fails
  // here. The same constant is compared again with the keys in another order and spaces added,
  // which shows that the body is brought to one form before it is signed.
  constexpr const char* kExpected = "eaaeb002ec6667707f79108acb38ba1731312be8";
  EXPECT_EQ(ServerConnector::GetSign(body, "1700000000000"), kExpected);
  // Key order and spaces do not matter; another stamp does.
  EXPECT_EQ(ServerConnector::GetSign(R"({ "platform":"0", "bundle":"a.b" })", "1700000000000"),
            kExpected);
  EXPECT_NE(ServerConnector::GetSign(body, "1700000000001"), kExpected);
  // The fixture sets no port, so 8090 is the default. The stamp in the address must be the one
  // that was signed.
  EXPECT_EQ(
      ServerConnector::SignConnectUrl(ServerConnector::getGamePromotFlagAPI, body, "1700000000000"),
      std::string("https://127.0.0.1:8090/game/promote/enable?timestamp=1700000000000&sign=") +
          kExpected + "&appkey=" + kAppKey);
}

TEST_F(SignatureTest, SecretNeverReachesTheLog) {
  // The capture starts before the settings are stored, so both storing them and signing are
  // covered. The search is for half of the value, which also catches a shortened print.
  LogCapture log;
  ServerConnector::SetSettings({.host = "", .appKey = kAppKey, .appSecretId = "feedfacefeedface"});
  ServerConnector::GetSign("{}", "1");
  EXPECT_FALSE(log.Contains("feedface"));
}

TEST(JsonWriterTest, EscapesToPureAscii) {
  // The slash stays as it is, while the control character and the accented letter become
  // four-digit escapes with capital hex digits.
  EXPECT_EQ(JsonWriter::Quote("a\"b\\c/\n\t\x01 é"), R"("a\"b\\c/\n\t\u0001 \u00E9")");
  PromotEventBodyGameFavorite favourite{"g1", {"x", "y"}};
  EXPECT_EQ(JsonCustom::ToJson(favourite), R"({"game_id":"g1","tags":["x","y"]})");
  // Enum values and the page number are written as text: Icon becomes "0" and page 1 becomes "1".
  EXPECT_EQ(JsonCustom::ToJson(PromotRequestBodyResourceTypeAndPage(
                "a.b", PromotPlatformType::Android, 1, {PromotResourceType::Icon})),
            R"({"bundle":"a.b","platform":"0","resource_type":["0"],"page":"1"})");
}

TEST(TolerantJsonTest, TruthValuesOfTheFlag) {
  struct Case {
    const char* value;
    bool ok;
    bool enabled;
  };
  // Text is compared without regard to case or outer spaces, so "ON " counts as on. Empty text and
  // the number 2 are valid and mean off. A null or a fraction fails the whole reply, which then
  // comes back as a null object.
  const Case cases[] = {
      {R"("on")", true, true}, {R"("ON ")", true, true},  {R"("1")", true, true},
      {"1", true, true},       {"true", true, true},      {R"("")", true, false},
      {R"("0")", true, false}, {R"("off")", true, false}, {"0", true, false},
      {"2", true, false},      {"null", false, false},    {"1.5", false, false},
  };
  for (const Case& c : cases) {
    LogCapture log;
    bool ok = false;
    auto flag = JsonCustom::ToObject<PromotResponseBodyPromotFlag>(
        std::string(R"({"code":"0000","enable_promote_other":)") + c.value + "}", ok);
    EXPECT_EQ(ok, c.ok) << c.value;
    EXPECT_EQ(flag != nullptr, c.ok) << c.value;
    if (flag) {
      EXPECT_EQ(flag->enable_promote_other, c.enabled) << c.value;
    } else {
      EXPECT_TRUE(log.Contains("Json To tipper::PromotResponseBodyPromotFlag Error. json: "))
          << c.value;
    }
  }
}

TEST(TolerantJsonTest, NumbersTypesAndTextsOfAGame) {
  struct Case {
    const char* member;
    bool ok;
    float rating;
    int type;
    bool logsError;
  };
  // A bad value can cost one field or the whole reply. A rating of "abc" and a resource type of
  // "7" each log an error and fall back to 0, and the reply survives. The bare number 7 is kept
  // without a check. A number for game_id rejects the reply, but null there is accepted.
  const Case cases[] = {
      {R"("rating_value":"4.5")", true, 4.5f, 0, false},
      {R"("rating_value":4.5)", true, 4.5f, 0, false},
      {R"("rating_value":4)", true, 4, 0, false},
      {R"("rating_value":"abc")", true, 0, 0, true},
      {R"("resources":[{"resource_type":"ShortVideo"}])", true, 0, 4, false},
      {R"("resources":[{"resource_type":"4"}])", true, 0, 4, false},
      {R"("resources":[{"resource_type":4}])", true, 0, 4, false},
      {R"("resources":[{"resource_type":"7"}])", true, 0, 0, true},
      {R"("resources":[{"resource_type":7}])", true, 0, 7, false},
      {R"("game_id":12)", false, 0, 0, true},
      {R"("game_id":null)", true, 0, 0, false},
  };
  for (const Case& c : cases) {
    LogCapture log;
    bool ok = false;
    // The game already has a valid game_id, so the last two rows repeat that key. The rejected 12
    // shows that the later value is read too.
    auto reply = JsonCustom::ToObject<PromotResponseBodyUnPromotGames>(
        std::string(R"({"code":"0000","games":[{"name":"A","game_id":"g",)") + c.member + "}]}",
        ok);
    EXPECT_EQ(ok, c.ok) << c.member;
    EXPECT_EQ(!log.errors.empty(), c.logsError) << c.member;
    if (!reply) continue;
    ASSERT_EQ(reply->games.size(), 1u) << c.member;
    const GamePtr& game = reply->games[0];
    EXPECT_FLOAT_EQ(game->rating_value, c.rating) << c.member;
    // Rows without resources skip this check, so their type column has no effect.
    if (!game->resources.empty()) {
      EXPECT_EQ(static_cast<int>(game->resources[0]->resource_type), c.type) << c.member;
    }
  }
}

TEST(TolerantJsonTest, NullsAreDroppedOrEmptyAfterExplaining) {
  bool ok = false;
  auto reply = JsonCustom::ToObject<PromotResponseBodyOnPromotGames>(
      R"({"code":"0000","special_games":null,"inner_games":[null,{"name":"Dig &amp; Dump","game_id":"g1","resources":null,"tags":[null]}],"msg":null})",
      ok);
  ASSERT_TRUE(ok && reply);
  // Explaining drops the null game, leaving one of two, and decodes the name's "&amp;" into "&".
  // Lists sent as null or not sent at all end up empty, so callers can loop over them without a
  // null check.
  reply->ExplainValues();
  EXPECT_TRUE(reply->ExplainedValueFlag());
  EXPECT_TRUE(reply->special_games.empty());
  EXPECT_TRUE(reply->ext_games.empty());
  ASSERT_EQ(reply->inner_games.size(), 1u);
  EXPECT_EQ(reply->inner_games[0]->name, "Dig & Dump");
  EXPECT_TRUE(reply->inner_games[0]->tags.empty());
  EXPECT_EQ(reply->ResponeState(), "{0000,}");
  GameList list;
  // The return value is the number of games: here the one inner game that is left.
  EXPECT_EQ(reply->SetPromotGameList(list), 1);

  auto bare = JsonCustom::ToObject<PromotResponseBodyOnPromotGames>(R"({"code":"0000"})");
  ASSERT_TRUE(bare);
  EXPECT_TRUE(bare->special_games.empty() && bare->inner_games.empty() && bare->ext_games.empty());
  EXPECT_FALSE(JsonCustom::ToObject<PromotResponseBodyBaseMessage>("<html>oops</html>"));
}

TEST(TolerantJsonTest, InterstitialPositionsFromText) {
  struct Case {
    const char* pos;  ///< nullptr: absent
    bool one, two, three;
  };
  // Brackets, quotes and spaces around the numbers are ignored, so the first four rows mean the
  // same. The third one reaches the parser as escaped quotes inside the JSON text. An empty or
  // absent list allows every position rather than none.
  const Case cases[] = {
      {"1,2", true, true, false},
      {"[1,2]", true, true, false},
      {"\\\"1,2\\\"", true, true, false},
      {"1 , 2", true, true, false},
      {"", true, true, true},
      {nullptr, true, true, true},
  };
  for (const Case& c : cases) {
    std::string json = R"({"code":"0000")";
    if (c.pos) json += std::string(R"(,"enable_interstitial_pos":")") + c.pos + "\"";
    auto flag = JsonCustom::ToObject<PromotResponseBodyPromotFlag>(json + "}");
    ASSERT_TRUE(flag) << json;
    flag->ExplainValues();
    EXPECT_EQ(flag->CheckAllowInterstitialAd(InterstitialAdPosition::SplashScreen), c.one) << json;
    EXPECT_EQ(flag->CheckAllowInterstitialAd(InterstitialAdPosition::GamePlay), c.two) << json;
    EXPECT_EQ(flag->CheckAllowInterstitialAd(InterstitialAdPosition::GamePause), c.three) << json;
  }
  // A flag that never came from a successful reply allows every position.
  PromotResponseBodyPromotFlag unexplained;
  // The restriction to "1" has no effect, because ExplainValues has not run on this object.
  unexplained.enable_interstitial_pos = "1";
  EXPECT_TRUE(unexplained.CheckAllowInterstitialAd(InterstitialAdPosition::GameFail));
  // The gap between the two commas becomes 0 and is not skipped, so the number of entries is kept.
  EXPECT_EQ(JsonCustom::StringForceToListInt("1,,2"), (std::vector<int>{1, 0, 2}));
}

TEST(BroadcastTest, MediaKindsAndDisplayTypes) {
  PromotResponseBroadcastInfo broadcast;
  broadcast.content = "News";
  // The name is what follows the last slash, without the query. The id also loses the extension,
  // cut at the last dot, so "picture.one.png" gives "picture.one" and not "picture".
  broadcast.image = "https://h/p/picture.one.png?v=3";
  auto image = broadcast.imageResourceInfo();
  ASSERT_TRUE(image);
  EXPECT_EQ(image->name, "picture.one.png");
  EXPECT_EQ(image->resource_id, "picture.one");
  EXPECT_EQ(image->resource_type, PromotResourceType::BroadcastImage);
  EXPECT_TRUE(image->md5.empty());
  EXPECT_FALSE(broadcast.videoResourceInfo());
  EXPECT_EQ(broadcast.CheckBroadcastType(), PromotBroadcastType::TextAndMedia);
  using T = PromotBroadcastType;
  // None in the list works as a wildcard, and so does an empty list. A list with just MediaOnly
  // refuses TextOnly.
  EXPECT_TRUE(PromotResponseBroadcastInfo::CheckContainInDisplayTypes({T::MediaOnly, T::None},
                                                                      T::TextOnly));
  EXPECT_FALSE(
      PromotResponseBroadcastInfo::CheckContainInDisplayTypes({T::MediaOnly}, T::TextOnly));
  EXPECT_TRUE(PromotResponseBroadcastInfo::CheckContainInDisplayTypes({}, T::TextOnly));
}

TEST(PromotDebugTest, DebugSwitchGatesOnlyPlainLines) {
  LogCapture log;
  PromotDebug::SetDebug(false);
  PromotDebug::Log("quiet");
  PromotDebug::PrintMessage("loud");
  // This has to come before the second "quiet" line, since the capture keeps what it has
  // collected. The switch is static, so it is turned off again at the end for the tests that
  // follow.
  EXPECT_FALSE(log.Contains("quiet"));
  EXPECT_TRUE(log.Contains("PromotSystem:\tloud -> Time:"));
  PromotDebug::SetDebug(true);
  PromotDebug::Log("quiet");
  PromotDebug::SetDebug(false);
  EXPECT_TRUE(log.Contains("quiet"));
}

}  // namespace
}  // namespace tipper
