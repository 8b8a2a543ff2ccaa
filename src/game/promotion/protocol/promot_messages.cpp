/*
 * Writes the promotion client's records as JSON, reads replies back into records and answers
 * questions about them. JsonCustom::ToJson calls a record's Write, and JsonCustom::ToObject calls
 * a reply's Read, which hands nested objects to the nested records' own Read. ExplainValues then
 * marks the reply and runs its virtual fix step, which cleans the game lists or parses the
 * position list. CheckAllowInterstitialAd depends on that step having run, while a broadcast works
 * out its media and kind on first request and keeps them inside the record.
 */
#include "game/promotion/protocol/promot_messages.h"

#include <algorithm>
#include <cctype>

#include "game/promotion/protocol/promot_debug.h"

namespace tipper {
namespace {

// Sends the enum's number, not its name: Android_TapTap becomes "2" and Unknown becomes "-1".
std::string PlatformText(PromotPlatformType platform) {
  return std::to_string(static_cast<int>(platform));
}

// Opens an object without a key, so the same text can stand alone as a body or be an element of
// the "info" array.
void WriteGameIds(JsonWriter& out, const PromotEventBodyPromotIDs& ids) {
  out.BeginObject().Text("game_id", ids.game_id).Texts("resource_ids", ids.resource_ids);
  out.EndObject();
}

// Replaces in place, from left to right; `from` must not be empty, since an empty text matches at
// every position.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  // The search resumes behind the inserted text, so a replacement is not scanned again. That
  // matters because "&" is itself the start of "&amp;": "&amp;amp;" becomes "&amp;" in one pass,
  // not "&".
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

void FixGames(GameList& games) {
  // Nulls have to go first, because the loop below dereferences each remaining pointer.
  std::erase(games, nullptr);
  for (const GamePtr& game : games) game->CheckAndFixNullError();
}

/// The media of a broadcast's image or video URL: its file name (before any
/// query) and that name without extension as the id.
std::shared_ptr<PromotResponseResourceInfo> MediaFromUrl(
    std::shared_ptr<PromotResponseResourceInfo>& kept, const std::string& url,
    PromotResourceType type) {
  // `kept` is the broadcast's own cache slot, passed by reference. Once it holds a URL it is
  // returned as it is, so callers share one record and a later change to the broadcast's URL text
  // is not picked up.
  if (kept && !kept->url.empty()) return kept;
  // Without a URL nothing is stored, and the caller reads the null as "no such medium".
  if (url.empty()) return nullptr;
  kept = std::make_shared<PromotResponseResourceInfo>();
  kept->url = url;
  kept->resource_type = type;
  std::string_view path = url;
  // The query is cut off before the last slash is sought, so a slash inside the query cannot be
  // taken for a path separator. Without a '?' find gives npos and substr keeps the whole text.
  path = path.substr(0, path.find('?'));
  const size_t slash = path.rfind('/');
  kept->name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
  // Only the last extension is removed. For "media/a/pic.v2.png?w=3/4" the name is "pic.v2.png"
  // and the id "pic.v2", while `url` keeps the full text with its query. A name without a dot is
  // its own id, as rfind then gives npos.
  kept->resource_id = kept->name.substr(0, kept->name.rfind('.'));
  return kept;
}

}  // namespace

const char* InterstitialAdPositionName(InterstitialAdPosition position) {
  switch (position) {
    case InterstitialAdPosition::SplashScreen:
      return "SplashScreen";
    case InterstitialAdPosition::GamePlay:
      return "GamePlay";
    case InterstitialAdPosition::GamePause:
      return "GamePause";
    case InterstitialAdPosition::GameComplete:
      return "GameComplete";
    case InterstitialAdPosition::GameFail:
      return "GameFail";
    case InterstitialAdPosition::ExitDialog:
      return "ExitDialog";
  }
  // Reached for a number outside the enum, for example one cast from data; the switch has no
  // default.
  return "Unknown";
}

std::string ResourceTypeName(PromotResourceType type) {
  switch (type) {
    case PromotResourceType::Icon:
      return "Icon";
    case PromotResourceType::InterstitialHouseAd:
      return "InterstitialHouseAd";
    case PromotResourceType::RectangleHouseAd:
      return "RectangleHouseAd";
    case PromotResourceType::FullScreenHouseAd:
      return "FullScreenHouseAd";
    case PromotResourceType::ShortVideo:
      return "ShortVideo";
    case PromotResourceType::BroadcastImage:
      return "BroadcastImage";
    case PromotResourceType::BroadcastVideo:
      return "BroadcastVideo";
  }
  // An unlisted type still gives a usable log text: the value 7 yields "7".
  return std::to_string(static_cast<int>(type));
}

// ---- bodies ----

PromotRequestBodyGameKey::PromotRequestBodyGameKey(std::string bundle, PromotPlatformType platform)
    : bundle(std::move(bundle)), platform(PlatformText(platform)) {}

// Writes the members without the enclosing braces, so that a derived body can put its own members
// into the same object.
void PromotRequestBodyGameKey::WriteMembers(JsonWriter& out) const {
  out.Text("bundle", bundle).Text("platform", platform);
}

void PromotRequestBodyGameKey::Write(JsonWriter& out) const {
  out.BeginObject();
  WriteMembers(out);
  out.EndObject();
}

PromotRequestBodyResourceType::PromotRequestBodyResourceType(
    std::string bundle, PromotPlatformType platform, const std::vector<PromotResourceType>& types)
    : PromotRequestBodyGameKey(std::move(bundle), platform),
      resource_type(JsonCustom::EnumIntToString(types)) {}

// Base members come first, giving the order bundle, platform, resource_type.
void PromotRequestBodyResourceType::WriteMembers(JsonWriter& out) const {
  PromotRequestBodyGameKey::WriteMembers(out);
  out.Texts("resource_type", resource_type);
}

void PromotRequestBodyResourceType::Write(JsonWriter& out) const {
  out.BeginObject();
  WriteMembers(out);
  out.EndObject();
}

PromotRequestBodyResourceTypeAndPage::PromotRequestBodyResourceTypeAndPage(
    std::string bundle, PromotPlatformType platform, int page,
    const std::vector<PromotResourceType>& types)
    : PromotRequestBodyResourceType(std::move(bundle), platform, types),
      page(std::to_string(page)) {}

// Uses the inherited WriteMembers and adds the page before closing the object. The page travels as
// text, so page 2 is written as "page":"2".
void PromotRequestBodyResourceTypeAndPage::Write(JsonWriter& out) const {
  out.BeginObject();
  WriteMembers(out);
  out.Text("page", page).EndObject();
}

PromotRequestBodyGameIDResourceType::PromotRequestBodyGameIDResourceType(
    std::string game_id, const std::vector<PromotResourceType>& types)
    : game_id(std::move(game_id)), resource_type(JsonCustom::EnumIntToString(types)) {}

PromotRequestBodyGameIDResourceType::PromotRequestBodyGameIDResourceType(
    std::string game_id, std::vector<std::string> types)
    : game_id(std::move(game_id)), resource_type(std::move(types)) {}

void PromotRequestBodyGameIDResourceType::Write(JsonWriter& out) const {
  out.BeginObject().Text("game_id", game_id).Texts("resource_type", resource_type).EndObject();
}

PromotRequestBodyGameResourceList::PromotRequestBodyGameResourceList(
    std::vector<PromotRequestBodyGameIDResourceType> ids)
    : game_ids(std::move(ids)) {}

// Each element writes its own braces. One entry with game_id "7" and the type text "1" gives
// {"game_ids":[{"game_id":"7","resource_type":["1"]}]}, and no entries give an empty array.
void PromotRequestBodyGameResourceList::Write(JsonWriter& out) const {
  out.BeginObject().BeginArray("game_ids");
  for (const auto& id : game_ids) id.Write(out);
  out.EndArray().EndObject();
}

void PromotRequestBodyGameBroadcast::Write(JsonWriter& out) const {
  out.BeginObject().Text("game_id", game_id).Text("lang", lang).EndObject();
}

void PromotEventBodyPromotIDs::Write(JsonWriter& out) const { WriteGameIds(out, *this); }

void PromotEventBodyDeviceAndPromotIds::Write(JsonWriter& out) const {
  out.BeginObject().Text("device_id", device_id).BeginArray("info");
  for (const auto& ids : info) ids.Write(out);
  out.EndArray().EndObject();
}

PromotEventBodyClientDevice::PromotEventBodyClientDevice(std::string bundle,
                                                         PromotPlatformType platform,
                                                         std::string device_id)
    : PromotRequestBodyGameKey(std::move(bundle), platform), device_id(std::move(device_id)) {}

// Takes bundle and platform from the game key's WriteMembers; calling its Write instead would open
// a second object.
void PromotEventBodyClientDevice::Write(JsonWriter& out) const {
  out.BeginObject();
  WriteMembers(out);
  out.Text("device_id", device_id).EndObject();
}

void PromotEventBodyGameInstallStart::Write(JsonWriter& out) const {
  out.BeginObject().Text("game_id", game_id).Text("country", country).Text("lang", lang);
  out.EndObject();
}

void PromotEventBodyGameInnerInstallClick::Write(JsonWriter& out) const {
  out.BeginObject()
      .Text("game_id", game_id)
      .Text("promot_account_id", promot_account_id)
      .Text("promot_game_id", promot_game_id)
      .Text("promot_broadcast_id", promot_broadcast_id)
      .EndObject();
}

void PromotEventBodyBroadcastDisplayIds::Write(JsonWriter& out) const {
  out.BeginObject().Text("game_id", game_id).Text("promot_broadcast_id", promot_broadcast_id);
  out.EndObject();
}

void PromotEventBodyGameFavorite::Write(JsonWriter& out) const {
  out.BeginObject().Text("game_id", game_id).Texts("tags", tags).EndObject();
}

// ---- nested records ----

void PromotResponseResourceInfo::Read(JsonFieldReader& in) {
  in.Text("resource_id", resource_id);
  in.ResourceType("resource_type", resource_type);
  in.Text("name", name);
  in.Text("size", size);
  in.Text("md5", md5);
  in.Text("url", url);
}

// The type goes out as a JSON number here, whereas request bodies carry their types as a list of
// texts. The keys match those of Read, so a written record can be read again.
void PromotResponseResourceInfo::Write(JsonWriter& out) const {
  out.BeginObject()
      .Text("resource_id", resource_id)
      .Integer("resource_type", static_cast<int>(resource_type))
      .Text("name", name)
      .Text("size", size)
      .Text("md5", md5)
      .Text("url", url)
      .EndObject();
}

std::string PromotResponseResourceInfo::ToString() const {
  return fmt::format("({0},{1},{2})", resource_id, ResourceTypeName(resource_type), url);
}

// Does a linear search and returns the shared record itself, not a copy, so a change made through
// the result shows in the list too.
std::shared_ptr<PromotResponseResourceInfo> PromotResponseResourceInfo::GetResource(
    const ResourceList& list, PromotResourceType type, bool logTargetTypeError) {
  // An empty list is reported even when logTargetTypeError is false; the flag governs only the
  // message for a list that lacks the type.
  if (list.empty()) {
    PromotDebug::PrintMessage(" Empty Resource List, Require " + ResourceTypeName(type));
    return nullptr;
  }
  for (const auto& resource : list) {
    // Null entries are skipped, so this also works on a list that has not been cleaned.
    if (resource && resource->resource_type == type) return resource;
  }
  if (logTargetTypeError) {
    PromotDebug::PrintMessage(" Not Find Target Resource type " + ResourceTypeName(type));
  }
  return nullptr;
}

void PromotResponseGameTagInfo::Read(JsonFieldReader& in) {
  in.Text("tag_id", tag_id);
  in.Text("name", name);
}

void PromotResponseGameTagInfo::Write(JsonWriter& out) const {
  out.BeginObject().Text("tag_id", tag_id).Text("name", name).EndObject();
}

// Reads into the reader it is given without opening an object, so the derived record can read its
// lists from the same JSON object.
void PromotResponseGameInfo::ReadMembers(JsonFieldReader& in) {
  in.Text("name", name);
  in.Text("game_id", game_id);
  in.Text("gtoken", gtoken);
  in.Text("gtoken_desc", gtoken_desc);
  in.Text("price", price);
  in.Text("url", url);
  in.Bool("interstitial", interstitial);
  in.Text("install", install);
  in.Float("rating_value", rating_value);
  in.Text("rating_count", rating_count);
}

void PromotResponseGameInfo::WriteMembers(JsonWriter& out) const {
  out.Text("name", name)
      .Text("game_id", game_id)
      .Text("gtoken", gtoken)
      .Text("gtoken_desc", gtoken_desc)
      .Text("price", price)
      .Text("url", url)
      .Bool("interstitial", interstitial)
      .Text("install", install)
      .Number("rating_value", rating_value)
      .Text("rating_count", rating_count);
}

std::string PromotResponseGameInfo::ToString() const {
  return fmt::format("id:({0}), name:({1}), url:({2}), interstitial:({3})", game_id, name, url,
                     interstitial ? "True" : "False");
}

// A game without an id counts as empty, even when its other fields are filled. The pointer is
// tested first, so null is a valid argument.
bool PromotResponseGameInfo::IsNullOrEmpty(const PromotResponseGameInfo* game) {
  return !game || game->game_id.empty();
}

// Records makes a new object for each list element and drops null elements, so both lists hold no
// nulls after reading.
void PromotResponseGameInfoAndResource::Read(JsonFieldReader& in) {
  ReadMembers(in);
  in.Records("resources", resources,
             [](JsonFieldReader& r, PromotResponseResourceInfo& x) { x.Read(r); });
  in.Records("tags", tags, [](JsonFieldReader& r, PromotResponseGameTagInfo& x) { x.Read(r); });
}

void PromotResponseGameInfoAndResource::Write(JsonWriter& out) const {
  out.BeginObject();
  WriteMembers(out);
  out.BeginArray("resources");
  // Entries are dereferenced without a test, here and for the tags below. Code that fills these
  // lists by hand must leave out nulls or call CheckAndFixNullError first.
  for (const auto& resource : resources) resource->Write(out);
  out.EndArray().BeginArray("tags");
  for (const auto& tag : tags) tag->Write(out);
  out.EndArray().EndObject();
}

std::string PromotResponseGameInfoAndResource::ToString() const {
  return fmt::format("{0}, resourceCount:({1}), tagCount:({2})", PromotResponseGameInfo::ToString(),
                     resources.size(), tags.size());
}

std::shared_ptr<PromotResponseResourceInfo> PromotResponseGameInfoAndResource::GetResource(
    PromotResourceType type, bool logTargetTypeError) const {
  return PromotResponseResourceInfo::GetResource(resources, type, logTargetTypeError);
}

// Returns the ids in list order, with duplicates and empty ids kept; the tags must hold no null.
std::vector<std::string> PromotResponseGameInfoAndResource::GetTagIds() const {
  std::vector<std::string> ids;
  for (const auto& tag : tags) ids.push_back(tag->tag_id);
  return ids;
}

void PromotResponseGameInfoAndResource::CheckAndFixNullError() {
  // Undoes one level of escaping per call, so running it again on a name that was escaped twice
  // changes the name again.
  ReplaceAll(name, "&amp;", "&");
  std::erase(resources, nullptr);
  std::erase(tags, nullptr);
}

void PromotResponseGameIDResource::Read(JsonFieldReader& in) {
  in.Records("resources", resources,
             [](JsonFieldReader& r, PromotResponseResourceInfo& x) { x.Read(r); });
  in.Text("game_id", game_id);
}

std::string PromotResponseGameIDResource::ToString() const {
  return fmt::format("game_id: {} {}", game_id, resources.size());
}

std::shared_ptr<PromotResponseResourceInfo> PromotResponseGameIDResource::GetResource(
    PromotResourceType type, bool logTargetTypeError) const {
  return PromotResponseResourceInfo::GetResource(resources, type, logTargetTypeError);
}

// Reads only the plain fields. The kept media and kind are not reset, so reading into a record
// that has already been asked for them would leave the old answers in place.
void PromotResponseBroadcastInfo::Read(JsonFieldReader& in) {
  in.Text("id", id);
  in.Text("content", content);
  in.Text("image", image);
  in.Text("video", video);
  in.Text("link", link);
  in.Int("sort", sort);
  in.Text("type", type);
  in.Record("game", game,
            [](JsonFieldReader& r, PromotResponseGameInfoAndResource& x) { x.Read(r); });
}

std::shared_ptr<PromotResponseResourceInfo> PromotResponseBroadcastInfo::imageResourceInfo() {
  return MediaFromUrl(_imageResourceInfo, image, PromotResourceType::BroadcastImage);
}

std::shared_ptr<PromotResponseResourceInfo> PromotResponseBroadcastInfo::videoResourceInfo() {
  return MediaFromUrl(_videoResourceInfo, video, PromotResourceType::BroadcastVideo);
}

// Interprets the text anew on each call, so it follows later changes to `type`.
bool PromotResponseBroadcastInfo::type_bool() const { return JsonCustom::StringForceToBool(type); }

// Classifies by whether there is text and whether there is an image or a video. An empty content
// with a video gives MediaOnly, content "Hi" with no URLs gives TextOnly, and "Hi" with an image
// gives TextAndMedia.
PromotBroadcastType PromotResponseBroadcastInfo::CheckBroadcastType() {
  // None doubles as "not worked out yet", so a broadcast with neither text nor media is classified
  // again on each call. Any other kind sticks, even if the fields change later.
  if (_cacheBroadcastType != PromotBroadcastType::None) return _cacheBroadcastType;
  // The video is looked at only when there is no image, so its media record may still be unbuilt
  // after this call.
  const bool media = imageResourceInfo() || videoResourceInfo();
  PromotBroadcastType kind =
      content.empty() ? (media ? PromotBroadcastType::MediaOnly : PromotBroadcastType::None)
      : media         ? PromotBroadcastType::TextAndMedia
                      : PromotBroadcastType::TextOnly;
  _cacheBroadcastType = kind;
  return kind;
}

// Tells whether a broadcast of kind `type` may be shown where `displayTypes` are accepted. An
// empty list accepts every kind, as does None at any place in it.
bool PromotResponseBroadcastInfo::CheckContainInDisplayTypes(
    const std::vector<PromotBroadcastType>& displayTypes, PromotBroadcastType type) {
  if (displayTypes.empty() || displayTypes.front() == PromotBroadcastType::None) return true;
  // Kinds are compared for equality, not as bit flags: a list of TextOnly and MediaOnly does not
  // accept TextAndMedia.
  return std::any_of(displayTypes.begin(), displayTypes.end(), [&](PromotBroadcastType shown) {
    return shown == type || shown == PromotBroadcastType::None;
  });
}

// ---- replies ----

void PromotResponseBodyBaseMessage::Read(JsonFieldReader& in) {
  in.Text("code", code);
  in.Text("msg", msg);
}

// The call to CheckAndFixNullError is virtual, so this one base method runs the fix of the actual
// reply type. The flag is set first and is already true while the fix runs.
void PromotResponseBodyBaseMessage::ExplainValues() {
  _explainedValueFlag = true;
  CheckAndFixNullError();
}

// Joins the raw texts without quoting, for example {200,ok}; it is readable text, not JSON.
std::string PromotResponseBodyBaseMessage::ResponeState() const {
  return "{" + code + "," + msg + "}";
}

void PromotResponseBodyPromotFlag::Read(JsonFieldReader& in) {
  // Read is not virtual, so a derived reply has to call the base version itself or `code` and
  // `msg` stay unread.
  PromotResponseBodyBaseMessage::Read(in);
  // This switch is converted to a bool here, while the other enable_ members stay texts and are
  // left for later interpretation.
  in.Bool("enable_promote_other", enable_promote_other);
  in.Text("enable_cash_ad_banner", enable_cash_ad_banner);
  in.Text("enable_cash_ad_interstitial", enable_cash_ad_interstitial);
  in.Text("enable_cash_ad_rewardedvideo", enable_cash_ad_rewardedvideo);
  in.Text("enable_offerwall", enable_offerwall);
  in.Text("enable_moregame_interstitial", enable_moregame_interstitial);
  in.Text("enable_interstitial_pos", enable_interstitial_pos);
  in.Text("account_id", account_id);
  in.Text("game_id", game_id);
  in.Text("account_url", account_url);
  in.Text("game_url", game_url);
}

// Rebuilds the number list from the text, replacing the earlier list, so it can be run again after
// the text has changed.
void PromotResponseBodyPromotFlag::CheckAndFixNullError() {
  enable_interstitial_posList = JsonCustom::StringForceToListInt(enable_interstitial_pos);
}

// Permits by default and restricts only once a list of positions is known. If the text was parsed
// to 1 and 3, GamePause (3) is allowed and GamePlay (2) is refused.
bool PromotResponseBodyPromotFlag::CheckAllowInterstitialAd(InterstitialAdPosition position) const {
  const int number = static_cast<int>(position);
  bool result = true;
  // Before ExplainValues, or when the text is empty or yields no numbers, the position stays
  // allowed. An empty list therefore means "no restriction", not "nowhere".
  if (ExplainedValueFlag() && !enable_interstitial_pos.empty() &&
      !enable_interstitial_posList.empty()) {
    result = std::find(enable_interstitial_posList.begin(), enable_interstitial_posList.end(),
                       number) != enable_interstitial_posList.end();
  }
  std::string list;
  for (int value : enable_interstitial_posList)
    list += (list.empty() ? "" : ",") + std::to_string(value);
  // Logged as a warning, so the line appears on every call whatever the debug switch says. It
  // shows both the raw text and the parsed list, which helps to tell an unparsed setting from a
  // refusal.
  PromotDebug::LogWarning(fmt::format("CheckAllowInterstitialAd. result:({0}) AdPosition:({1}:{2})",
                                      result, InterstitialAdPositionName(position), number) +
                          fmt::format("   ExplainedValueFlag:({0}), enable_interstitial_pos:({1})",
                                      ExplainedValueFlag(), enable_interstitial_pos) +
                          fmt::format("\n    enable_interstitial_posList. Count:({0}):({1})",
                                      enable_interstitial_posList.size(), list));
  return result;
}

void PromotResponseBodyOnPromotGames::Read(JsonFieldReader& in) {
  PromotResponseBodyBaseMessage::Read(in);
  auto read = [](JsonFieldReader& r, PromotResponseGameInfoAndResource& x) { x.Read(r); };
  in.Records("special_games", special_games, read);
  in.Records("inner_games", inner_games, read);
  in.Records("ext_games", ext_games, read);
}

// Goes through all three lists, since the queries below dereference or hand out their entries
// without testing for null.
void PromotResponseBodyOnPromotGames::CheckAndFixNullError() {
  FixGames(special_games);
  FixGames(inner_games);
  FixGames(ext_games);
}

// Returns the number of games put into `list`. With no special games, 2 inner and 3 external ones,
// the result is 5; a single special game hides those five and the result is 1.
int PromotResponseBodyOnPromotGames::SetPromotGameList(GameList& list) const {
  list.clear();
  if (!special_games.empty()) {
    // Copies the pointers only, so the caller's list and this reply share the same game records.
    list = special_games;
  } else {
    list = inner_games;
    // Inner games stay ahead of external ones, and a game present in both lists appears twice.
    list.insert(list.end(), ext_games.begin(), ext_games.end());
  }
  return static_cast<int>(list.size());
}

// Compares ids exactly and needs a list without nulls, which Read and CheckAndFixNullError both
// leave behind.
bool PromotResponseBodyOnPromotGames::CheckIfInSpecialGameList(std::string_view game_id) const {
  return std::any_of(special_games.begin(), special_games.end(),
                     [&](const GamePtr& game) { return game->game_id == game_id; });
}

void PromotResponseBodyUnPromotGames::Read(JsonFieldReader& in) {
  PromotResponseBodyBaseMessage::Read(in);
  in.Records("games", games,
             [](JsonFieldReader& r, PromotResponseGameInfoAndResource& x) { x.Read(r); });
}

void PromotResponseBodyUnPromotGames::CheckAndFixNullError() { FixGames(games); }

void PromotResponseBodyPromotResources::Read(JsonFieldReader& in) {
  PromotResponseBodyBaseMessage::Read(in);
  in.Records("results", results,
             [](JsonFieldReader& r, PromotResponseGameIDResource& x) { x.Read(r); });
}

void PromotResponseBodyGameBroadcasts::Read(JsonFieldReader& in) {
  PromotResponseBodyBaseMessage::Read(in);
  in.Records("result", result,
             [](JsonFieldReader& r, PromotResponseBroadcastInfo& x) { x.Read(r); });
}

void PromotResponseBodyGameBroadcasts::CheckAndFixNullError() {
  for (const auto& broadcast : result) {
    // A broadcast need not promote a game: a missing or null "game" leaves the pointer empty. The
    // broadcast itself needs no test, because Records adds no nulls to the list.
    if (broadcast->game) broadcast->game->CheckAndFixNullError();
  }
}

// Rounds to one decimal, so 4.46 shows as "(4.5)". A rating of 0 shows as "(0.0)" and, unlike the
// two counts below, is not hidden.
std::string PromotResponseGameInfo::GetRatingValueShowString() const {
  return fmt::format("({0:.1f})", rating_value);
}

std::string PromotResponseGameInfo::GetRatingCountShowString() const {
  return rating_count.empty() ? std::string() : fmt::format("({0})", rating_count);
}

// The view points into `install`, so trimming copies nothing until the final format.
std::string PromotResponseGameInfo::GetInstallCountShowString() const {
  if (install.empty()) return {};
  std::string_view count = install;
  // Splits at the first dash: "10,000 - 50,000" leaves "10,000 " with a trailing space, which the
  // loops below remove. A text without a dash, such as "500+", is shown unchanged as "(500+)".
  if (const size_t dash = count.find('-'); dash != std::string_view::npos) {
    count = count.substr(0, dash);
    // The emptiness test must precede front(), and the cast is needed because isspace is undefined
    // for negative char values, which bytes of non-ASCII text can be.
    while (!count.empty() && std::isspace(static_cast<unsigned char>(count.front())))
      count.remove_prefix(1);
    while (!count.empty() && std::isspace(static_cast<unsigned char>(count.back())))
      count.remove_suffix(1);
  }
  return fmt::format("({0})", count);
}

}  // namespace tipper
