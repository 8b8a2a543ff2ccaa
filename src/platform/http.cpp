/*
 * Sends requests with libcurl on one worker thread and hands the results to callbacks on the
 * thread that calls Poll. Send checks the URL, builds a Transfer and queues it; the worker,
 * started by the first accepted request, drives it through the curl multi handle and puts the
 * outcome into `done`, from which Poll delivers it. Cancel drops the callback and asks the worker
 * to stop the transfer. The queues are shared under one mutex, but the callbacks and settings are
 * not, so the public methods belong on one thread.
 */
#include "platform/http.h"

#include <curl/curl.h>
#include <fmt/format.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <map>
#include <mutex>
#include <thread>

#include "platform/log_sink.h"

namespace tipper {
namespace {

constexpr long kMaxRedirects = 5;
constexpr const char* kProtocols = "http,https,file";
// Narrower than kProtocols: a server's redirect may not lead to a local file.
constexpr const char* kRedirectProtocols = "http,https";
constexpr int kFirstHttpError = 400;
constexpr int kFirstHttpSuccess = 200;
constexpr int kFirstHttpRedirect = 300;
constexpr int kWorkerWaitMs = 1000;  ///< the worker's longest sleep; a wakeup cuts it short

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Holds what one request needs until it ends. curl keeps raw pointers into it, so it must stay at
// one heap address: only the unique_ptr moves, from toAdd to running.
struct Transfer {
  HttpClient::RequestId id = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;  ///< the request's, kept alive while curl sends it
  std::string reply;
  size_t maxReplyBytes = 0;
  bool tooLarge = false;
  std::shared_ptr<const std::string> extraTrust;  ///< PEM text, or null
  char errorText[CURL_ERROR_SIZE] = {};

  // Runs before the members are destroyed, so the easy handle goes while the buffers it points to
  // still exist. curl does not copy the header list, so that is freed after the handle.
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }
};

// Returning anything but the byte count makes curl end the transfer. With a limit of 100 and 90
// bytes held, a piece of 10 fits and one of 20 is refused.
size_t WriteReply(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  if (transfer->reply.size() + bytes > transfer->maxReplyBytes) {
    transfer->tooLarge = true;
    return 0;  // aborts the transfer
  }
  transfer->reply.append(data, bytes);
  return bytes;
}

/// Adds the extra authority to the context curl made with the system's ones.
CURLcode AddTrust(CURL* /*easy*/, void* sslContext, void* user) {
  const auto* pem = static_cast<const std::string*>(user);
  X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
  BIO* bio = BIO_new_mem_buf(pem->data(), static_cast<int>(pem->size()));
  if (!bio) return CURLE_SSL_CERTPROBLEM;
  while (X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
    X509_STORE_add_cert(store, cert);
    // The store holds its own reference, so this one is released.
    X509_free(cert);
  }
  BIO_free(bio);
  return CURLE_OK;
}

/// The URL's scheme and host, or an error text for one that must not be sent.
std::string CheckUrl(const std::string& url) {
  const size_t schemeEnd = url.find("://");
  if (schemeEnd != std::string::npos && url.compare(0, schemeEnd, "file") != 0) {
    std::string_view authority = std::string_view(url).substr(schemeEnd + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    authority = authority.substr(
        authority.find('@') == std::string_view::npos ? 0 : authority.find('@') + 1);
    if (authority.empty() || authority.front() == ':') return "no host name";
  }
  CURLU* parts = curl_url();
  std::string problem;
  // The flag lets schemes curl does not support parse too, so they are reported as unsupported and
  // not as malformed.
  if (curl_url_set(parts, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
    problem = "malformed URL";
  } else {
    char* scheme = nullptr;
    char* host = nullptr;
    curl_url_get(parts, CURLUPART_SCHEME, &scheme, 0);
    const std::string schemeText = scheme ? scheme : "";
    const bool isFile = schemeText == "file";
    if (schemeText != "http" && schemeText != "https" && !isFile) {
      problem = "unsupported scheme";
    } else if (!isFile &&
               (curl_url_get(parts, CURLUPART_HOST, &host, 0) != CURLUE_OK || !host || !*host)) {
      problem = "no host name";
    }
    curl_free(scheme);
    curl_free(host);
  }
  curl_url_cleanup(parts);
  return problem;
}

HttpResult ResultOf(Transfer& transfer, CURLcode code) {
  HttpResult result;
  long status = 0;
  // Stays 0 when there was no HTTP response, as for a file URL; the range tests below let 0
  // through as success.
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
  result.status = static_cast<int>(status);
  result.body = std::move(transfer.reply);
  if (code != CURLE_OK) {
    // The error buffer's specific text wins over the generic one. "Connection timeout" becomes
    // "Timed out (Connection timeout)", while "Operation timed out" already contains "imed out"
    // and is kept.
    const std::string detail =
        transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(code);
    // Every time-out reads alike, whichever stage of the transfer it hit.
    result.error =
        transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED
            ? fmt::format("reply larger than {} bytes", transfer.maxReplyBytes)
        : code == CURLE_OPERATION_TIMEDOUT && detail.find("imed out") == std::string::npos
            ? "Timed out (" + detail + ")"
            : detail;
  } else if (result.status >= kFirstHttpError ||
             (result.status != 0 && result.status < kFirstHttpSuccess)) {
    result.error = fmt::format("HTTP {}", result.status);
  } else if (result.status >= kFirstHttpRedirect) {
    result.error = fmt::format("HTTP {} (redirect not followed)", result.status);
  } else {
    result.ok = true;
  }
  return result;
}

}  // namespace

// Transfers run on a worker thread of their own: connecting, loading the
// system's authorities and the TLS handshake take tens of milliseconds that
// no frame may wait for. Results cross back and are delivered in Poll.
struct HttpClient::State {
  // Main thread only.
  RequestId nextId = 0;
  // Copied into a transfer by Send, so a change affects later requests only.
  HttpLimits limits;
  // Shared with the transfers, so replacing it leaves running ones the text they began with.
  std::shared_ptr<const std::string> extraTrust;
  std::map<RequestId, Callback> callbacks;  ///< sent, not yet delivered or cancelled

  // Shared with the worker, under `lock`.
  std::mutex lock;
  std::vector<std::unique_ptr<Transfer>> toAdd;
  std::vector<RequestId> toCancel;
  std::vector<std::pair<RequestId, HttpResult>> done;
  bool stopping = false;

  // The worker's.
  CURLM* multi = nullptr;
  std::thread worker;
  std::map<RequestId, std::unique_ptr<Transfer>> running;

  // Called by the worker for ended transfers and by Send for refused URLs, hence the lock.
  void Finish(RequestId id, HttpResult result) {
    std::lock_guard guard(lock);
    done.emplace_back(id, std::move(result));
  }

  // Detaches the easy handle before erasing, because erasing destroys it. An unknown id is normal:
  // the transfer may have ended before its cancel arrived.
  void Remove(RequestId id) {
    auto found = running.find(id);
    if (found == running.end()) return;
    curl_multi_remove_handle(multi, found->second->easy);
    running.erase(found);
  }

  void Work() {
    while (true) {
      // Swapped into local lists so that the lock is not held while curl works.
      std::vector<std::unique_ptr<Transfer>> adding;
      std::vector<RequestId> cancelling;
      {
        std::lock_guard guard(lock);
        if (stopping) break;
        adding.swap(toAdd);
        cancelling.swap(toCancel);
      }
      for (auto& transfer : adding) {
        curl_multi_add_handle(multi, transfer->easy);
        running.emplace(transfer->id, std::move(transfer));
      }
      // After the adds, so a request sent and cancelled before this round is found and removed.
      for (RequestId id : cancelling) Remove(id);
      int active = 0;
      curl_multi_perform(multi, &active);
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        if (!transfer) continue;
        const RequestId id = transfer->id;
        // Remove destroys the transfer and invalidates the message, so the id is copied and the
        // result taken before it.
        Finish(id, ResultOf(*transfer, message->data.result));
        Remove(id);
      }
      // A wakeup sent while the worker is busy makes this call return at once, so new work is not
      // left waiting.
      curl_multi_poll(multi, nullptr, 0, kWorkerWaitMs, nullptr);
    }
    for (auto& [id, transfer] : running) curl_multi_remove_handle(multi, transfer->easy);
    running.clear();
  }
};

HttpClient::HttpClient() : state_(std::make_unique<State>()) {
  InitCurlOnce();
  state_->multi = curl_multi_init();
}

// The order matters: raise the flag, wake the worker, wait for it, and only then free what it
// used. Callbacks not yet delivered are dropped without being run.
HttpClient::~HttpClient() {
  {
    std::lock_guard guard(state_->lock);
    state_->stopping = true;
  }
  curl_multi_wakeup(state_->multi);
  if (state_->worker.joinable()) state_->worker.join();
  state_->toAdd.clear();
  curl_multi_cleanup(state_->multi);
}

HttpClient::RequestId HttpClient::Send(HttpRequest request, Callback callback) {
  State& s = *state_;
  const RequestId id = ++s.nextId;
  s.callbacks.emplace(id, std::move(callback));
  if (std::string problem = CheckUrl(request.url); !problem.empty()) {
    HttpResult result;
    result.error = fmt::format("{}: {}", problem, request.url);
    // Queued like other results, so the callback runs in Poll and not inside Send, before the
    // caller has the id.
    s.Finish(id, std::move(result));
    return id;
  }
  auto transfer = std::make_unique<Transfer>();
  transfer->id = id;
  transfer->body = std::move(request.body);
  transfer->maxReplyBytes = s.limits.maxReplyBytes;
  transfer->extraTrust = s.extraTrust;
  CURL* easy = curl_easy_init();
  transfer->easy = easy;
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kProtocols);
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kRedirectProtocols);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, s.limits.connectTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, s.limits.totalTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                   static_cast<curl_off_t>(s.limits.maxReplyBytes));
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // A kept-alive connection to a server that restarted fails a POST with a
  // broken pipe, and curl does not resend a POST: each transfer connects anew.
  curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteReply);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
  if (request.method == "POST") {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // curl keeps this pointer without copying the bytes, hence the body in the Transfer; the
    // explicit size lets it hold zero bytes.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(transfer->body.size()));
  }
  for (const std::string& header : request.headers) {
    transfer->headers = curl_slist_append(transfer->headers, header.c_str());
  }
  if (transfer->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
  if (transfer->extraTrust) {
    curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &AddTrust);
    curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, transfer->extraTrust.get());
  }
  {
    std::lock_guard guard(s.lock);
    s.toAdd.push_back(std::move(transfer));
  }
  // The captured reference stays valid because State lives on the heap and the destructor joins
  // the worker before freeing it.
  if (!s.worker.joinable()) s.worker = std::thread([&s] { s.Work(); });
  curl_multi_wakeup(s.multi);
  return id;
}

void HttpClient::Cancel(RequestId id) {
  State& s = *state_;
  // With the callback gone, a result already waiting in `done` is skipped by Poll. An id already
  // delivered or cancelled does nothing.
  if (s.callbacks.erase(id) == 0) return;
  {
    std::lock_guard guard(s.lock);
    s.toCancel.push_back(id);
  }
  curl_multi_wakeup(s.multi);
}

void HttpClient::Poll() {
  State& s = *state_;
  std::vector<std::pair<RequestId, HttpResult>> finished;
  {
    std::lock_guard guard(s.lock);
    // Callbacks run without the lock, which Send takes itself; a failure queued by a callback
    // waits for the next Poll.
    finished.swap(s.done);
  }
  // A callback may send or cancel; each is taken out before it runs.
  for (auto& [id, result] : finished) {
    auto found = s.callbacks.find(id);
    if (found == s.callbacks.end()) continue;  // cancelled
    Callback callback = std::move(found->second);
    s.callbacks.erase(found);
    if (callback) callback(result);
  }
}

// Includes finished requests still waiting for Poll.
size_t HttpClient::pending() const { return state_->callbacks.size(); }

void HttpClient::SetLimits(const HttpLimits& limits) { state_->limits = limits; }

const HttpLimits& HttpClient::limits() const { return state_->limits; }

void HttpClient::SetExtraTrustFile(const std::filesystem::path& file) {
  // Dropped first, so an empty path or a file that cannot be opened leaves no extra authority in
  // place of the previous one.
  state_->extraTrust.reset();
  if (file.empty()) return;
  std::string pem;
  std::FILE* handle = std::fopen(file.c_str(), "rb");
  if (!handle) {
    WriteLog(LogLevel::kError,
             fmt::format("Cannot read the trusted authority file {}", file.string()));
    return;
  }
  char buffer[4096];
  while (size_t read = std::fread(buffer, 1, sizeof buffer, handle)) {
    pem.append(buffer, read);
  }
  std::fclose(handle);
  state_->extraTrust = std::make_shared<const std::string>(std::move(pem));
}

HttpClient& Http() {
  static HttpClient client;
  return client;
}

}  // namespace tipper
