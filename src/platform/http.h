#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tipper {

struct HttpRequest {
  std::string method = "GET";        ///< "GET" or "POST"
  std::string url;                   ///< http, https or file
  std::string body;                  ///< sent with POST
  std::vector<std::string> headers;  ///< "Name: value"
};

struct HttpResult {
  /// True for a transfer that ended with status 2xx (or any file read).
  bool ok = false;
  int status = 0;     ///< HTTP status, 0 when none arrived
  std::string body;   ///< also kept for an HTTP error
  std::string error;  ///< empty when ok; names the status for an HTTP error
};

/// Limits of every transfer.
struct HttpLimits {
  long connectTimeoutMs = 10'000;
  long totalTimeoutMs = 30'000;
  size_t maxReplyBytes = 64u << 20;  ///< larger replies fail
};

/// HTTP(S) requests that never block the caller. Transfers run in parallel and
/// move on only inside Poll, which the frame loop (or a waiting routine) calls
/// on the main thread; their callbacks run inside Poll, never inside Send.
/// Certificates and host names are always verified.
class HttpClient {
 public:
  using Callback = std::function<void(const HttpResult&)>;
  using RequestId = uint64_t;

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// Starts a transfer; its callback runs in a later Poll. A URL with an empty
  /// host or another scheme fails there without touching the network.
  RequestId Send(HttpRequest request, Callback callback);
  /// Drops a transfer: its callback never runs. Unknown ids are ignored.
  void Cancel(RequestId id);
  /// Moves the transfers on without waiting and delivers finished ones.
  void Poll();
  /// Transfers sent and not yet delivered or cancelled.
  size_t pending() const;

  void SetLimits(const HttpLimits& limits);
  const HttpLimits& limits() const;
  /// One more trusted certificate authority (PEM file) on top of the system's.
  void SetExtraTrustFile(const std::filesystem::path& file);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

/// The client the game uses.
HttpClient& Http();

}  // namespace tipper
