/*
 * Declares the plain records that JsonCustom turns into JSON text and back: bodies that are only
 * written, and replies that are only read, with nested games, resources and broadcasts below them.
 * Bodies and replies grow by inheritance, each level adding members to the same JSON object. Read
 * and Write are not virtual, so the static type decides which members take part, while the fix
 * step of replies is virtual and is started through ExplainValues. Nested records are held by
 * shared pointers, so lists built from a reply refer to the same objects.
 */
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/type.h"
#include "game/promotion/protocol/json_custom.h"

namespace tipper {

// The records that travel between the promotion client and its server. Every
// scalar of a request body is a text; numbers travel as decimal text.

enum class PromotResourceType : int {
  // These numbers are what a written resource record contains, so renumbering a member changes the
  // meaning of JSON already written. The underlying type has to stay int, because json_custom.h
  // declares the enum ahead with it.
  Icon = 0,
  InterstitialHouseAd = 1,
  RectangleHouseAd = 2,
  FullScreenHouseAd = 3,
  ShortVideo = 4,
  BroadcastImage = 101,
  BroadcastVideo = 102,
};
/// The member's name, or its number when it has none.
std::string ResourceTypeName(PromotResourceType type);

// None has two uses: in a broadcast it means that no kind has been found, and in a list of display
// types it accepts everything. The values are compared whole, never combined as bits.
enum class PromotBroadcastType : int { None = 0, TextOnly = 1, MediaOnly = 2, TextAndMedia = 4 };

// The values are matched against the numbers in a reply's enable_interstitial_pos, so they must
// not be renumbered.
enum class InterstitialAdPosition : int {
  SplashScreen = 1,
  GamePlay = 2,
  GamePause = 3,
  GameComplete = 4,
  GameFail = 5,
  ExitDialog = 6,
};
/// The place's name, as the logs and the analytics counters write it.
const char* InterstitialAdPositionName(InterstitialAdPosition position);

// Bodies carry the number as text, so the values are part of the exchange with the server.
enum class PromotPlatformType : int { Unknown = -1, Android = 0, IOS = 1, Android_TapTap = 2 };
// Pairs names with values by hand; a new platform needs an entry here as well.
inline constexpr EnumName<PromotPlatformType> kPromotPlatformTypeNames[] = {
    {"Unknown", PromotPlatformType::Unknown},
    {"Android", PromotPlatformType::Android},
    {"IOS", PromotPlatformType::IOS},
    {"Android_TapTap", PromotPlatformType::Android_TapTap},
};
// The argument's value is ignored and only its type selects this overload. The span stays valid
// because the table has static storage.
constexpr std::span<const EnumName<PromotPlatformType>> EnumNames(PromotPlatformType) {
  return kPromotPlatformTypeNames;
}

// ---- request and event bodies ----

struct PromotRequestBodyGameKey {
  // Converts the platform to its number as text, so IOS is stored as "1".
  PromotRequestBodyGameKey(std::string bundle, PromotPlatformType platform);
  // Not virtual: JsonCustom::ToJson deduces the type of its argument, so a derived body passed as
  // a reference to this base would lose its added members.
  void Write(JsonWriter& out) const;
  // For use between BeginObject and EndObject, by this type and by those derived from it.
  void WriteMembers(JsonWriter& out) const;
  std::string bundle;
  std::string platform;
};

struct PromotRequestBodyResourceType : PromotRequestBodyGameKey {
  PromotRequestBodyResourceType(std::string bundle, PromotPlatformType platform,
                                const std::vector<PromotResourceType>& types);
  void Write(JsonWriter& out) const;
  // Hides the base version and calls it, so a further derived body gets all three members with one
  // call.
  void WriteMembers(JsonWriter& out) const;
  std::vector<std::string> resource_type;
};

struct PromotRequestBodyResourceTypeAndPage : PromotRequestBodyResourceType {
  PromotRequestBodyResourceTypeAndPage(std::string bundle, PromotPlatformType platform, int page,
                                       const std::vector<PromotResourceType>& types);
  void Write(JsonWriter& out) const;
  // Decimal text of the page number given to the constructor.
  std::string page;
};

struct PromotRequestBodyGameIDResourceType {
  PromotRequestBodyGameIDResourceType(std::string game_id,
                                      const std::vector<PromotResourceType>& types);
  // Takes type texts that are ready to send and moves them in unchanged; the other constructor
  // converts enum values.
  PromotRequestBodyGameIDResourceType(std::string game_id, std::vector<std::string> types);
  void Write(JsonWriter& out) const;
  std::string game_id;
  std::vector<std::string> resource_type;
};

struct PromotRequestBodyGameResourceList {
  explicit PromotRequestBodyGameResourceList(std::vector<PromotRequestBodyGameIDResourceType> ids);
  void Write(JsonWriter& out) const;
  // Held by value, so the body stays complete when the caller's records are gone.
  std::vector<PromotRequestBodyGameIDResourceType> game_ids;
};

struct PromotRequestBodyGameBroadcast {
  void Write(JsonWriter& out) const;
  std::string game_id;
  std::string lang;
};

/// One card's displayed media. The id list is copied when the entry is made,
/// so a queued entry keeps reporting what its card showed then.
struct PromotEventBodyPromotIDs {
  void Write(JsonWriter& out) const;
  std::string game_id;
  std::vector<std::string> resource_ids;
};

struct PromotEventBodyDeviceAndPromotIds {
  void Write(JsonWriter& out) const;
  std::string device_id;
  // One entry per card; an empty list is still written, as "info":[].
  std::vector<PromotEventBodyPromotIDs> info;
};

// Extends the game key by a device id, so the three members land in one flat object.
struct PromotEventBodyClientDevice : PromotRequestBodyGameKey {
  PromotEventBodyClientDevice(std::string bundle, PromotPlatformType platform,
                              std::string device_id);
  void Write(JsonWriter& out) const;
  std::string device_id;
};

struct PromotEventBodyGameInstallStart {
  void Write(JsonWriter& out) const;
  std::string game_id;
  std::string country;
  std::string lang;
};

struct PromotEventBodyGameInnerInstallClick {
  void Write(JsonWriter& out) const;
  std::string game_id;
  std::string promot_account_id;
  std::string promot_game_id;
  std::string promot_broadcast_id;
};

struct PromotEventBodyBroadcastDisplayIds {
  void Write(JsonWriter& out) const;
  std::string game_id;
  std::string promot_broadcast_id;
};

struct PromotEventBodyGameFavorite {
  void Write(JsonWriter& out) const;
  std::string game_id;
  std::vector<std::string> tags;
};

// ---- nested reply records ----

struct PromotResponseResourceInfo {
  void Read(JsonFieldReader& in);
  void Write(JsonWriter& out) const;
  std::string ToString() const;
  /// The first record of `type` in list order, or null.
  static std::shared_ptr<PromotResponseResourceInfo> GetResource(
      const std::vector<std::shared_ptr<PromotResponseResourceInfo>>& list, PromotResourceType type,
      bool logTargetTypeError);

  std::string resource_id;
  // Icon is also the value of a record whose type was never set, so Icon alone does not prove that
  // the server sent a type.
  PromotResourceType resource_type = PromotResourceType::Icon;
  std::string name;  ///< file name
  std::string size;
  std::string md5;  ///< hexadecimal, may be empty
  std::string url;
};
using ResourceList = std::vector<std::shared_ptr<PromotResponseResourceInfo>>;

struct PromotResponseGameTagInfo {
  void Read(JsonFieldReader& in);
  void Write(JsonWriter& out) const;
  std::string tag_id;
  std::string name;
};

struct PromotResponseGameInfo {
  void ReadMembers(JsonFieldReader& in);
  void WriteMembers(JsonWriter& out) const;
  std::string ToString() const;
  // Static, so that it can be asked about a null pointer.
  static bool IsNullOrEmpty(const PromotResponseGameInfo* game);
  /// "(4.5)": the rating with one decimal.
  std::string GetRatingValueShowString() const;
  /// "(1234)", or empty without a count.
  std::string GetRatingCountShowString() const;
  /// "(10,000)" of "10,000 - 50,000": the lower bound, or empty without a count.
  std::string GetInstallCountShowString() const;
  // Goes by the absence of a price text: a price of "0" counts as not free.
  bool IsFreeDownload() const { return price.empty(); }

  std::string name;
  std::string game_id;
  std::string gtoken;  ///< offer-wall reward, an integer in text
  std::string gtoken_desc;
  std::string price;  ///< empty for free games
  std::string url;    ///< store page
  bool interstitial = false;
  // Can be a single count or a range such as "10,000 - 50,000"; the display method shows only the
  // lower bound.
  std::string install;  ///< install count text
  float rating_value = 0;
  std::string rating_count;
};

// Adds media and tags to the plain game data. Its ToString hides the base version and extends it
// with the two list sizes, so a call through the base type leaves them out.
struct PromotResponseGameInfoAndResource : PromotResponseGameInfo {
  void Read(JsonFieldReader& in);
  void Write(JsonWriter& out) const;
  std::string ToString() const;
  std::shared_ptr<PromotResponseResourceInfo> GetResource(PromotResourceType type,
                                                          bool logTargetTypeError) const;
  std::vector<std::string> GetTagIds() const;
  /// "&amp;" in the name becomes "&".
  void CheckAndFixNullError();

  // Write and GetTagIds expect no null entries in these lists; CheckAndFixNullError restores that
  // rule after changes by hand.
  ResourceList resources;
  std::vector<std::shared_ptr<PromotResponseGameTagInfo>> tags;
};
using GamePtr = std::shared_ptr<PromotResponseGameInfoAndResource>;
using GameList = std::vector<GamePtr>;

struct PromotResponseGameIDResource {
  void Read(JsonFieldReader& in);
  std::string ToString() const;
  std::shared_ptr<PromotResponseResourceInfo> GetResource(PromotResourceType type,
                                                          bool logTargetTypeError) const;
  ResourceList resources;
  // Ties the media to a game by id alone; no other game data comes with this record.
  std::string game_id;
};

// Not to be queried from several threads without a lock: the media and kind queries look like
// getters but store their results in the record.
struct PromotResponseBroadcastInfo {
  void Read(JsonFieldReader& in);
  /// The media of the image or video, derived from its URL once and kept.
  std::shared_ptr<PromotResponseResourceInfo> imageResourceInfo();
  std::shared_ptr<PromotResponseResourceInfo> videoResourceInfo();
  bool type_bool() const;
  // Call it after the fields are filled, since a kind other than None is kept for good.
  PromotBroadcastType CheckBroadcastType();
  static bool CheckContainInDisplayTypes(const std::vector<PromotBroadcastType>& displayTypes,
                                         PromotBroadcastType type);

  std::string id;
  std::string content;
  std::string image;
  std::string video;
  std::string link;
  int sort = 0;
  std::string type;
  // Null when the broadcast names no game, so test it before use.
  GamePtr game;

 private:
  // Null until the image is first asked for, and still null afterwards if there is no image URL.
  std::shared_ptr<PromotResponseResourceInfo> _imageResourceInfo;
  std::shared_ptr<PromotResponseResourceInfo> _videoResourceInfo;
  PromotBroadcastType _cacheBroadcastType = PromotBroadcastType::None;
};

// ---- replies ----

struct PromotResponseBodyBaseMessage {
  static constexpr std::string_view kTypeName = "PromotResponseBodyBaseMessage";
  // Virtual so that a reply can be destroyed through a pointer to this base.
  virtual ~PromotResponseBodyBaseMessage() = default;
  // Hidden, not overridden, by the derived replies: read a reply through its concrete type, or
  // only `code` and `msg` are filled.
  void Read(JsonFieldReader& in);
  // Does nothing here; a reply type with lists or values to prepare overrides it.
  virtual void CheckAndFixNullError() {}
  /// Marks the record as coming from a successful reply, then fixes it.
  void ExplainValues();
  bool ExplainedValueFlag() const { return _explainedValueFlag; }
  /// "{code,msg}"
  std::string ResponeState() const;

  std::string code;
  std::string msg;

 private:
  // False after construction and set only by ExplainValues; there is no way to clear it.
  bool _explainedValueFlag = false;
};

struct PromotResponseBodyPromotFlag : PromotResponseBodyBaseMessage {
  // Names the type in the log when ToObject fails. Each reply declares its own, since the
  // inherited constant would report the base type instead.
  static constexpr std::string_view kTypeName = "PromotResponseBodyPromotFlag";
  void Read(JsonFieldReader& in);
  void CheckAndFixNullError() override;
  bool CheckAllowInterstitialAd(InterstitialAdPosition position) const;

  bool enable_promote_other = false;
  std::string enable_cash_ad_banner;
  std::string enable_cash_ad_interstitial;
  std::string enable_cash_ad_rewardedvideo;
  std::string enable_offerwall;
  std::string enable_moregame_interstitial;
  // Raw text of the allowed positions, numbered as in InterstitialAdPosition; an empty text sets
  // no limit.
  std::string enable_interstitial_pos;
  std::string account_id;
  std::string game_id;
  std::string account_url;
  std::string game_url;

 private:
  // Parsed form of enable_interstitial_pos, filled by CheckAndFixNullError and not by Read, so it
  // stays empty until ExplainValues has run.
  std::vector<int> enable_interstitial_posList;
};

struct PromotResponseBodyOnPromotGames : PromotResponseBodyBaseMessage {
  static constexpr std::string_view kTypeName = "PromotResponseBodyOnPromotGames";
  void Read(JsonFieldReader& in);
  void CheckAndFixNullError() override;
  /// Fills `list` with the special games, else the inner then the external ones.
  int SetPromotGameList(GameList& list) const;
  bool CheckIfInSpecialGameList(std::string_view game_id) const;

  // When this list has entries, SetPromotGameList ignores the two below.
  GameList special_games;
  GameList inner_games;
  GameList ext_games;
};

struct PromotResponseBodyUnPromotGames : PromotResponseBodyBaseMessage {
  static constexpr std::string_view kTypeName = "PromotResponseBodyUnPromotGames";
  void Read(JsonFieldReader& in);
  void CheckAndFixNullError() override;
  GameList games;
};

// Has no fix step of its own, so ExplainValues merely sets the flag for this reply.
struct PromotResponseBodyPromotResources : PromotResponseBodyBaseMessage {
  static constexpr std::string_view kTypeName = "PromotResponseBodyPromotResources";
  void Read(JsonFieldReader& in);
  std::vector<std::shared_ptr<PromotResponseGameIDResource>> results;
};

struct PromotResponseBodyGameBroadcasts : PromotResponseBodyBaseMessage {
  static constexpr std::string_view kTypeName = "PromotResponseBodyGameBroadcasts";
  void Read(JsonFieldReader& in);
  void CheckAndFixNullError() override;
  // Keeps the order of the reply, without its null elements.
  std::vector<std::shared_ptr<PromotResponseBroadcastInfo>> result;
};

}  // namespace tipper
