/*
 * Serves a made-up promotion service on the loopback interface, over HTTPS with a certificate made
 * at start. A POST is recorded, its signature reckoned again and compared, and then answered with
 * JSON built from the options; the media links in that JSON lead back to this server, which makes
 * the files from their names alone. Two other modes answer with garbage or accept connections and
 * say nothing. The server runs on its own threads, so the record of requests that tests read is
 * kept under one lock. Start comes first, and Stop, which the destructor also calls, ends the
 * thread.
 */
#include "support/promotion_server/promotion_server.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>

namespace tipper::testing_support {
namespace {

constexpr long kCertificateSeconds = 24L * 3600;
constexpr int kPictureSide = 8;
constexpr int kPollMs = 50;
constexpr time_t kPatienceSeconds = 60;
constexpr size_t kWorkers = 32;  ///< a burst of parallel requests is served at once

// Lower-case, high half of the byte first: 0x3F becomes "3f".
std::string Hex(const unsigned char* bytes, unsigned length) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned i = 0; i < length; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 0xF];
  }
  return out;
}

std::string Digest(const EVP_MD* method, const std::string& text) {
  // The buffer fits the longest digest OpenSSL has; length then says how much was filled, 20 bytes
  // for SHA-1 (40 hex digits) or 16 for MD5 (32).
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned length = 0;
  EVP_Digest(text.data(), text.size(), out, &length, method, nullptr);
  return Hex(out, length);
}

/// The server's own reckoning of a signature.
std::string ExpectedSign(std::string body, const std::string& stamp, const std::string& secret,
                         const std::string& key) {
  // Spaces go first, then the characters themselves are sorted, so the order of the four parts
  // does not matter to the result. Body "b a", stamp "1", secret "s" and key "k" join to "b a1sk",
  // shrink to "ba1sk" and are hashed as "1abks".
  std::string text = body + stamp + secret + key;
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  std::sort(text.begin(), text.end());
  return Digest(EVP_sha1(), text);
}

// The CRC-32 that PNG chunks carry, bit by bit, low bit first. It also serves as a stable hash of
// names, for picking looks and colours.
uint32_t Crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    // The subtraction gives a mask of all ones when the low bit is set and zero otherwise, so the
    // polynomial is mixed in without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// PNG and the zlib trailer store numbers with the high byte first: 200 becomes 00 00 00 C8.
std::string BigEndian(uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
          static_cast<char>(value >> 8), static_cast<char>(value)};
}

// The length counts the data alone, while the checksum covers type and data; a reader that checks
// either refuses the picture if they are mixed up.
std::string Chunk(const std::string& type, const std::string& data) {
  return BigEndian(static_cast<uint32_t>(data.size())) + type + data +
         BigEndian(Crc32(type + data));
}

/// An RGB picture of one colour, stored without compression.
std::string MakePng(unsigned char r, unsigned char g, unsigned char b) {
  // Every row is a filter byte and eight pixels of three bytes, 25 bytes, so the eight rows make
  // 200.
  std::string rows;
  for (int y = 0; y < kPictureSide; ++y) {
    rows += '\0';  // no filter
    for (int x = 0; x < kPictureSide; ++x)
      rows += {static_cast<char>(r), static_cast<char>(g), static_cast<char>(b)};
  }
  // Adler-32 over the uncompressed rows, which the zlib stream must end with: a starts at 1, s
  // sums the values of a, and both are kept modulo 65521.
  uint32_t a = 1, s = 0;
  for (unsigned char byte : rows) {
    a = (a + byte) % 65521;
    s = (s + a) % 65521;
  }
  // A stored block gives its length in 16 bits, so the rows must stay below 65536 bytes; a much
  // larger kPictureSide would need several blocks.
  const auto length = static_cast<uint16_t>(rows.size());
  // Two bytes of zlib header, one that marks a final stored block, then the length and its
  // complement, low byte first. For 200 bytes these are C8 00 and 37 FF.
  std::string deflate = {'\x78',
                         '\x01',
                         '\x01',
                         static_cast<char>(length & 0xFF),
                         static_cast<char>(length >> 8),
                         static_cast<char>(~length & 0xFF),
                         static_cast<char>((~length >> 8) & 0xFF)};
  deflate += rows + BigEndian((s << 16) | a);
  // Width and height, then eight bits per channel and colour type 2 (RGB); the three zeros are the
  // compression, filter and interlace methods. Together they make the 13 bytes IHDR must have.
  std::string header =
      BigEndian(kPictureSide) + BigEndian(kPictureSide) + "\x08\x02" + std::string(3, '\0');
  return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", deflate) +
         Chunk("IEND", "");
}

// A resource_type number of the protocol and the file extension its media gets.
struct MediaKind {
  int type;
  const char* extension;
};
// What a game offers, in the order the lists give it. Type 2 is absent, so a request for that type
// alone gets an empty list.
constexpr MediaKind kGameResources[] = {{0, "png"}, {1, "png"}, {3, "png"}, {4, "mp4"}};

// Finds out by binding a socket of its own and closing it again, which leaves the port to the
// caller. If no socket can be made the bind fails too, and the port counts as busy.
bool PortIsFree(int port) {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  // Past connections waiting out their close do not make the port busy.
  const int on = 1;
  setsockopt(probe, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  const bool free = bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(probe);
  return free;
}

}  // namespace

/// The made-up games have this many looks, each a name and three pictures.
constexpr int kLookCount = 6;

// Read as binary, whole. A missing file gives an empty string, which MediaBytes takes as the sign
// to make up the content instead.
std::string ReadFixture(const std::string& file) {
  std::ifstream in(fmt::format("{}/{}", TIPPER_PROMOTION_MEDIA, file), std::ios::binary);
  return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
}

/// "game2" has the third look; "page1-3" the look after the promoted ones and
/// the pages before it; anything else one by its checksum.
int LookOf(const std::string& game) {
  // The promoted games take the first looks, so the paged ones start after them: "page1-0" gives
  // (3 + 6 + 0) % 6 = 3, and "page1-3" gives 12 % 6 = 0.
  constexpr int kPromotedLooks = 3;
  int page = 0, place = 0;
  if (game.starts_with("game")) return std::atoi(game.c_str() + 4) % kLookCount;
  if (std::sscanf(game.c_str(), "page%d-%d", &page, &place) == 2)
    return (kPromotedLooks + page * kLookCount + place) % kLookCount;
  // The checksum depends on the name alone, so such a game keeps its look from one run to the
  // next.
  return static_cast<int>(Crc32(game) % kLookCount);
}

/// The drawn pictures of the made-up games (tests/fixtures/promotion), by the
/// game's place in the list of looks and the media type.
std::string DrawnPicture(const std::string& name) {
  static constexpr const char* kLooks[] = {"crane", "harbour", "gravel", "snow", "rail", "bricks"};
  // The last dash is the one before the media type, as a paged game's id has a dash too:
  // "page1-3-0.png" splits into "page1-3" and type 0, and reads crane_icon.png.
  const size_t dash = name.rfind('-');
  const size_t dot = name.rfind('.');
  if (dash == std::string::npos || dot == std::string::npos || dot < dash) return {};
  const std::string game = name.substr(0, dash);
  const int type = std::atoi(name.substr(dash + 1, dot - dash - 1).c_str());
  const char* kind = type == 0 ? "icon" : type == 3 ? "fullscreen" : "interstitial";
  const int look = LookOf(game);
  return ReadFixture(fmt::format("{}_{}.png", kLooks[look], kind));
}

// The same name gives the same bytes on each call while the fixtures stay as they are. Resources
// relies on this: the size and MD5 it lists must match what the media route sends later.
std::string PromotionServer::MediaBytes(const std::string& name) {
  if (name.ends_with(".mp4")) {
    std::string video = ReadFixture("site_video.mp4");
    return video.empty() ? "short video " + name + std::string(64, 'v') : video;
  }
  if (std::string drawn = DrawnPicture(name); !drawn.empty()) return drawn;
  // With no drawn picture, three bytes of the name's checksum become red, green and blue, so
  // different names mostly get different colours.
  const uint32_t seed = Crc32(name);
  return MakePng(seed & 0xFF, (seed >> 8) & 0xFF, (seed >> 16) & 0xFF);
}

/// Made-up names; one keeps the server's escaped ampersand.
std::string GameName(int index) {
  static constexpr const char* kNames[] = {"Crane Climb", "Harbour Hop",   "Dig &amp; Dump",
                                           "Snow Plough", "Rail Yard Run", "Brick Stack"};
  return kNames[index % kLookCount];
}

// The state behind the public class, shared by the caller's thread and the server's. Options and
// port are set before the thread starts and only read afterwards.
struct PromotionServer::Impl {
  Options options;
  // Stays null in silent mode, which has no HTTP at all.
  std::unique_ptr<httplib::SSLServer> https;
  std::thread thread;
  // Silent mode: a bare listening socket.
  int silentSocket = -1;
  // Set by Stop; the silent loop sees it after one poll at the latest, about 50 ms.
  std::atomic<bool> stopping = false;
  // Filled by the silent thread without the lock, so Stop may touch it only after joining that
  // thread.
  std::vector<int> heldConnections;

  // Guards bodies and badSignatures, and lets one thread at a time into the damage hook.
  mutable std::mutex lock;
  // Request bodies by path, in order of arrival; a media download is entered with an empty body.
  std::map<std::string, std::vector<std::string>> bodies;
  int badSignatures = 0;
  int port = 0;

  // Takes the lock, which is not recursive. A caller must have let go of it, and the hook must not
  // call Hits, Bodies or badSignatures, or the thread would wait for itself.
  std::string Damaged(std::string body) {
    if (!options.damage) return body;
    std::lock_guard guard(lock);
    return options.damage(std::move(body));
  }

  std::string MediaUrl(const std::string& name) const {
    return fmt::format("https://{}:{}/media/{}", kHost, port, name);
  }

  // An empty `wanted` means no filter. Sizes and checksums are those of the undamaged bytes, so a
  // damaged download can be told from them.
  std::string Resources(const std::string& gameId, const std::vector<int>& wanted) const {
    std::string out = "[";
    for (const MediaKind& kind : kGameResources) {
      if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), kind.type) == wanted.end()) {
        continue;
      }
      const std::string id = fmt::format("{}-{}", gameId, kind.type);
      const std::string name = fmt::format("{}.{}", id, kind.extension);
      // More than the opening bracket means an entry is already there. Testing the output rather
      // than the loop's position keeps the comma right when the first kinds are filtered out.
      if (out.size() > 1) out += ',';
      out += fmt::format(
          R"({{"resource_id":"{}","resource_type":{},"name":"{}","size":"{}","md5":"{}","url":"{}"}})",
          id, kind.type, name, MediaBytes(name).size(), Digest(EVP_md5(), MediaBytes(name)),
          MediaUrl(name));
    }
    return out + "]";
  }

  std::string Game(const std::string& id, const std::string& name, bool interstitial,
                   const std::vector<int>& wanted, bool rewarded = true) const {
    return fmt::format(
        R"({{"name":"{}","game_id":"{}","gtoken":"{}","gtoken_desc":"coins","price":"","url":"market://details?id=com.example.{}","interstitial":{},"install":"1000","rating_value":"4.5","rating_count":"12","resources":{},"tags":[{{"tag_id":"t1","name":"driving"}}]}})",
        name, id, rewarded ? "20" : "0", id, interstitial ? "true" : "false", Resources(id, wanted),
        R"()");
  }

  // Picks the numbers out of a JSON array without a parser, quoted or not: "resource_type":[1,3]
  // gives 1 and 3. The key must be followed directly by the colon and bracket, with no spaces; a
  // missing key gives an empty list, which Resources reads as no filter.
  static std::vector<int> Types(const std::string& body, const char* key) {
    std::vector<int> types;
    const std::string marker = fmt::format("\"{}\":[", key);
    size_t at = body.find(marker);
    if (at == std::string::npos) return types;
    const size_t end = body.find(']', at);
    std::string list = body.substr(at + marker.size(), end - at - marker.size());
    for (size_t p = 0; p < list.size(); ++p) {
      if (std::isdigit(static_cast<unsigned char>(list[p]))) {
        size_t used = 0;
        types.push_back(std::stoi(list.substr(p), &used));
        // Goes to the last digit's successor, and the loop's own step then skips that separator,
        // so 12 is read once and not as 12 and 2.
        p += used;
      }
    }
    return types;
  }

  // The text up to the next quote; escapes are not undone. A missing key gives an empty string.
  static std::string TextOf(const std::string& body, const char* key) {
    const std::string marker = fmt::format("\"{}\":\"", key);
    size_t at = body.find(marker);
    if (at == std::string::npos) return {};
    at += marker.size();
    return body.substr(at, body.find('"', at) - at);
  }

  // Picks the reply by path. It changes no state, so the workers can run it side by side without
  // the lock.
  std::string Answer(const std::string& path, const std::string& body) const {
    constexpr const char* kOk = R"("code":"0000","msg":"ok")";
    if (path == "/game/promote/enable") {
      return fmt::format(
          R"({{{},"enable_promote_other":"on","enable_cash_ad_banner":"on","enable_cash_ad_interstitial":"on","enable_cash_ad_rewardedvideo":"on","enable_offerwall":"on","enable_moregame_interstitial":"{}","enable_interstitial_pos":"{}","account_id":"acc1","game_id":"self","account_url":"","game_url":""}})",
          kOk, options.moreGamesAsInterstitial ? "on" : "off", options.interstitialPositions);
    }
    if (path == "/game/promote/active/list") {
      std::string games;
      const std::vector<int> wanted = Types(body, "resource_type");
      // Games are "game0", "game1" and so on, and the first one alone is flagged as an
      // interstitial.
      for (int i = 0; i < options.promotedGames; ++i) {
        games += (i ? "," : "") + Game(fmt::format("game{}", i), GameName(i), i == 0, wanted);
      }
      return fmt::format(R"({{{},"special_games":[],"inner_games":[{}],"ext_games":null}})", kOk,
                         games);
    }
    if (path == "/game/promote/inactive/list") {
      // A negative page count asks for a reply that is not JSON at all, though the request itself
      // was in order.
      if (options.pageCount < 0) return "<html>busy</html>";
      // Pages count from 1. A missing page reads as 0 and, like one past the last, gets a proper
      // reply with no games.
      const int page = std::atoi(TextOf(body, "page").c_str());
      std::string games;
      if (page >= 1 && page <= options.pageCount) {
        for (int k = 0; k < options.pageSize; ++k) {
          const std::string id = fmt::format("page{}-{}", page, k);
          // Named for the look its pictures have.
          const std::string name = GameName(LookOf(id)) + " " + std::to_string(page);
          // The last of each page pays nothing on the offer wall.
          games += (k ? "," : "") +
                   Game(id, name, false, Types(body, "resource_type"), k + 1 < options.pageSize);
        }
      }
      return fmt::format(R"({{{},"games":[{}]}})", kOk, games);
    }
    if (path == "/game/resource/list") {
      std::string results;
      size_t at = 0;
      while ((at = body.find("\"game_id\":\"", at)) != std::string::npos) {
        // Steps over the 11 characters of the marker, to the id's first one; the next search
        // starts from there and so finds the following id.
        at += 11;
        const std::string id = body.substr(at, body.find('"', at) - at);
        results += (results.empty() ? "" : ",") +
                   fmt::format(R"({{"game_id":"{}","resources":{}}})", id, Resources(id, {}));
      }
      return fmt::format(R"({{{},"results":[{}]}})", kOk, results);
    }
    if (path == "/game/broadcast") {
      // The item with sort 2 comes before the one with sort 1. The first has a picture and a link
      // but no text, the second a text and a game. The picture's link carries a query, which the
      // HTTP library splits from the path, so the media route sees plain "broadcast-1.png".
      return fmt::format(
          R"({{{},"result":[{{"id":"b2","content":"","image":"{}","video":"","link":"https://example.com/news","sort":2,"type":"1","game":null}},{{"id":"b1","content":"New track!","image":"","video":"","link":"","sort":1,"type":"0","game":{}}}]}})",
          kOk, MediaUrl("broadcast-1.png?v=1"), Game("game1", GameName(1), false, {}));
    }
    // Any other path gets a bare success, once its signature has passed.
    return fmt::format("{{{}}}", kOk);
  }
};

// Settles where the certificate will lie but writes nothing; the file comes with Start, and not in
// silent mode.
PromotionServer::PromotionServer(std::filesystem::path folder, Options options)
    : impl_(std::make_unique<Impl>()), caFile_(folder / "promotion-ca.pem") {
  impl_->options = std::move(options);
}

PromotionServer::~PromotionServer() { Stop(); }

// Returns false when no port can be bound or the TLS server cannot be set up. A busy preferred
// port is no failure: another is taken, so callers must ask port() for the real one.
bool PromotionServer::Start(int preferredPort) {
  Impl& s = *impl_;
  if (s.options.mode == Mode::kSilent) {
    s.silentSocket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(preferredPort));
    auto* raw = reinterpret_cast<sockaddr*>(&address);
    if (bind(s.silentSocket, raw, sizeof address) != 0) {
      // Port 0 lets the system choose; getsockname then tells which port it was.
      address.sin_port = 0;
      if (bind(s.silentSocket, raw, sizeof address) != 0) return false;
    }
    socklen_t size = sizeof address;
    getsockname(s.silentSocket, raw, &size);
    port_ = s.port = ntohs(address.sin_port);
    listen(s.silentSocket, SOMAXCONN);
    s.thread = std::thread([&s] {
      while (!s.stopping) {
        // The wait is bounded so that the loop looks at `stopping` again; a plain accept would
        // block with no client, and Stop would hang in its join. Accepted connections are kept
        // open, since closing one would tell the client something.
        pollfd waiting{s.silentSocket, POLLIN, 0};
        if (poll(&waiting, 1, kPollMs) > 0)
          s.heldConnections.push_back(accept(s.silentSocket, nullptr, nullptr));
      }
    });
    return true;
  }

  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  // Versions count from zero, so 2 means X.509 v3, the one that allows the extensions below.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), static_cast<long>(std::time(nullptr)));
  // Valid from a minute ago, which leaves room for small differences between clocks.
  X509_gmtime_adj(X509_getm_notBefore(cert), -60);
  X509_gmtime_adj(X509_getm_notAfter(cert), kCertificateSeconds);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(kHost), -1, -1, 0);
  // Issuer and subject are the same name: the certificate is signed with its own key.
  X509_set_issuer_name(cert, name);
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
  // A client that connects by address looks for that address among the alternative names, and
  // CA:TRUE lets the one certificate serve as the authority a client is given.
  for (auto [id, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                           std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, id, value);
    X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
  }
  // Signing comes last, as the signature covers the names, dates and extensions set above.
  X509_sign(cert, key, EVP_sha256());
  // The certificate alone is written; the private key stays in memory.
  if (FILE* file = std::fopen(caFile_.c_str(), "wb")) {
    PEM_write_X509(file, cert);
    std::fclose(file);
  }
  s.https = std::make_unique<httplib::SSLServer>(cert, key);
  // The TLS context holds references of its own by now, so these two can be dropped.
  X509_free(cert);
  EVP_PKEY_free(key);
  if (!s.https->is_valid()) return false;
  s.https->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
  // Clients under sanitizers take seconds over a handshake; wait for them.
  s.https->set_read_timeout(kPatienceSeconds);
  s.https->set_write_timeout(kPatienceSeconds);

  s.https->Post(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
    Impl& state = *impl_;
    if (state.options.mode == Mode::kGarbage) {
      std::lock_guard guard(state.lock);
      // Recorded here too, so Hits and Bodies work in garbage mode, where no signature is checked.
      state.bodies[request.path].push_back(request.body);
      response.set_content("<html><body>no such thing \x01\x02</body></html>", "text/html");
      return;
    }
    const std::string expected = ExpectedSign(request.body, request.get_param_value("timestamp"),
                                              state.options.appSecretId, state.options.appKey);
    {
      // The lock ends with this block, before Damaged takes it again. The body is recorded ahead
      // of the check, so Hits counts refused requests as well.
      std::lock_guard guard(state.lock);
      state.bodies[request.path].push_back(request.body);
      // A missing parameter reads as an empty string and is compared like any other value.
      if (expected != request.get_param_value("sign") ||
          request.get_param_value("appkey") != state.options.appKey) {
        ++state.badSignatures;
        response.set_content(R"({"code":"1002","msg":"bad sign"})", "application/json");
        return;
      }
    }
    response.set_content(state.Damaged(state.Answer(request.path, request.body)),
                         "application/json");
  });
  s.https->Get(R"(/media/(.*))",
               [this](const httplib::Request& request, httplib::Response& response) {
                 Impl& state = *impl_;
                 {
                   // Released before Damaged below, which needs the same lock.
                   std::lock_guard guard(state.lock);
                   state.bodies[request.path].push_back("");
                 }
                 if (state.options.mode == Mode::kGarbage) {
                   response.set_content("garbage", "text/plain");
                   return;
                 }
                 const std::string bytes = state.Damaged(MediaBytes(request.matches[1]));
                 response.set_content(bytes, "application/octet-stream");
               });

  // For the client's own tests: an error with a body, and a redirect off the web.
  s.https->Get(R"(/status/(\d+))",
               [](const httplib::Request& request, httplib::Response& response) {
                 response.status = std::atoi(request.matches[1].str().c_str());
                 response.set_content("status body", "text/plain");
               });
  s.https->Get("/redirect-to-file", [](const httplib::Request&, httplib::Response& response) {
    response.set_redirect("file:///etc/hostname");
  });

  // The server library shares ports (SO_REUSEPORT), so two servers could both
  // take 8090 and split its connections: a plain bind tells whether it is free.
  if (!PortIsFree(preferredPort) || !s.https->bind_to_port(kHost, preferredPort)) {
    // Whether the preferred port was busy or its bind failed, the system now chooses one.
    const int any = s.https->bind_to_any_port(kHost);
    if (any <= 0) return false;
    preferredPort = any;
  }
  // Set before the thread starts, because the handlers put the port into their media links. The
  // wait after it lets Start return with the server already running.
  port_ = s.port = preferredPort;
  s.thread = std::thread([&s] { s.https->listen_after_bind(); });
  while (!s.https->is_running()) std::this_thread::yield();
  return true;
}

// The order matters: the thread is told to end and joined before its connections and socket are
// closed, so it cannot use a descriptor that is gone. A second call finds nothing left to do,
// which lets the destructor follow an explicit Stop.
void PromotionServer::Stop() {
  Impl& s = *impl_;
  s.stopping = true;
  if (s.https) s.https->stop();
  if (s.thread.joinable()) s.thread.join();
  for (int connection : s.heldConnections) close(connection);
  s.heldConnections.clear();
  if (s.silentSocket >= 0) close(s.silentSocket);
  s.silentSocket = -1;
}

// The path must match exactly, without the query; one that was not asked for gives 0. Silent mode
// records nothing.
int PromotionServer::Hits(const std::string& path) const {
  std::lock_guard guard(impl_->lock);
  auto found = impl_->bodies.find(path);
  return found == impl_->bodies.end() ? 0 : static_cast<int>(found->second.size());
}

// Hands out a copy made under the lock, so the caller can go through it while requests still
// arrive.
std::vector<std::string> PromotionServer::Bodies(const std::string& path) const {
  std::lock_guard guard(impl_->lock);
  auto found = impl_->bodies.find(path);
  return found == impl_->bodies.end() ? std::vector<std::string>{} : found->second;
}

int PromotionServer::badSignatures() const {
  std::lock_guard guard(impl_->lock);
  return impl_->badSignatures;
}

// The files of the promoted games alone, unfiltered: two games give eight names, from
// "game0-0.png" to "game1-4.mp4". The pattern must stay the one Resources uses.
std::vector<std::string> PromotionServer::MediaNames() const {
  std::vector<std::string> names;
  for (int i = 0; i < impl_->options.promotedGames; ++i) {
    for (const MediaKind& kind : kGameResources) {
      names.push_back(fmt::format("game{}-{}.{}", i, kind.type, kind.extension));
    }
  }
  return names;
}

}  // namespace tipper::testing_support
