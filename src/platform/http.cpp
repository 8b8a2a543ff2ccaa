#include "platform/http.h"

#include <curl/curl.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <map>
#include <mutex>

#include "platform/log_sink.h"

namespace tipper {
namespace {

constexpr long kMaxRedirects = 5;
constexpr const char* kProtocols = "http,https,file";
constexpr const char* kRedirectProtocols = "http,https";
constexpr int kFirstHttpError = 400;
constexpr int kFirstHttpSuccess = 200;
constexpr int kFirstHttpRedirect = 300;

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
  HttpClient::RequestId id = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  HttpClient::Callback callback;
  std::string body;  ///< the request's, kept alive while curl sends it
  std::string reply;
  size_t maxReplyBytes = 0;
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};
};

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

}  // namespace

struct HttpClient::State {
  CURLM* multi = nullptr;
  RequestId nextId = 0;
  HttpLimits limits;
  std::string extraTrust;  ///< PEM text
  std::map<RequestId, std::unique_ptr<Transfer>> running;
  /// Finished, awaiting their callback in the next Poll (or this one).
  std::map<RequestId, std::pair<Callback, HttpResult>> finished;

  void Release(Transfer& transfer) {
    curl_multi_remove_handle(multi, transfer.easy);
    curl_easy_cleanup(transfer.easy);
    curl_slist_free_all(transfer.headers);
  }

  HttpResult ResultOf(Transfer& transfer, CURLcode code) {
    HttpResult result;
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    result.status = static_cast<int>(status);
    result.body = std::move(transfer.reply);
    if (code != CURLE_OK) {
      result.error = transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED
                         ? fmt::format("reply larger than {} bytes", transfer.maxReplyBytes)
                     : transfer.errorText[0] ? transfer.errorText
                                             : curl_easy_strerror(code);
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
};

HttpClient::HttpClient() : state_(std::make_unique<State>()) {
  InitCurlOnce();
  state_->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
  for (auto& [id, transfer] : state_->running) state_->Release(*transfer);
  curl_multi_cleanup(state_->multi);
}

HttpClient::RequestId HttpClient::Send(HttpRequest request, Callback callback) {
  State& s = *state_;
  const RequestId id = ++s.nextId;
  if (std::string problem = CheckUrl(request.url); !problem.empty()) {
    HttpResult result;
    result.error = fmt::format("{}: {}", problem, request.url);
    s.finished.emplace(id, std::pair{std::move(callback), std::move(result)});
    return id;
  }
  auto transfer = std::make_unique<Transfer>();
  transfer->id = id;
  transfer->callback = std::move(callback);
  transfer->body = std::move(request.body);
  transfer->maxReplyBytes = s.limits.maxReplyBytes;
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
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(transfer->body.size()));
  }
  for (const std::string& header : request.headers) {
    transfer->headers = curl_slist_append(transfer->headers, header.c_str());
  }
  if (transfer->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
  if (!s.extraTrust.empty()) {
    curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &AddTrust);
    curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, &s.extraTrust);
  }
  curl_multi_add_handle(s.multi, easy);
  s.running.emplace(id, std::move(transfer));
  return id;
}

void HttpClient::Cancel(RequestId id) {
  State& s = *state_;
  if (auto found = s.running.find(id); found != s.running.end()) {
    s.Release(*found->second);
    s.running.erase(found);
  }
  s.finished.erase(id);
}

void HttpClient::Poll() {
  State& s = *state_;
  int active = 0;
  if (!s.running.empty()) curl_multi_perform(s.multi, &active);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(s.multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    Transfer* transfer = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    if (!transfer) continue;
    const RequestId id = transfer->id;
    HttpResult result = s.ResultOf(*transfer, message->data.result);
    Callback callback = std::move(transfer->callback);
    s.Release(*transfer);
    s.running.erase(id);
    s.finished.emplace(id, std::pair{std::move(callback), std::move(result)});
  }
  // A callback may send or cancel; each finished transfer is taken out first.
  while (!s.finished.empty()) {
    auto first = s.finished.begin();
    auto [callback, result] = std::move(first->second);
    s.finished.erase(first);
    if (callback) callback(result);
  }
}

size_t HttpClient::pending() const { return state_->running.size() + state_->finished.size(); }

void HttpClient::SetLimits(const HttpLimits& limits) { state_->limits = limits; }

const HttpLimits& HttpClient::limits() const { return state_->limits; }

void HttpClient::SetExtraTrustFile(const std::filesystem::path& file) {
  state_->extraTrust.clear();
  if (file.empty()) return;
  std::FILE* handle = std::fopen(file.c_str(), "rb");
  if (!handle) {
    WriteLog(LogLevel::kError,
             fmt::format("Cannot read the trusted authority file {}", file.string()));
    return;
  }
  char buffer[4096];
  while (size_t read = std::fread(buffer, 1, sizeof buffer, handle)) {
    state_->extraTrust.append(buffer, read);
  }
  std::fclose(handle);
}

HttpClient& Http() {
  static HttpClient client;
  return client;
}

}  // namespace tipper
