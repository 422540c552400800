// The HTTP client on libcurl's multi interface, moved on once a frame on the main thread.
#include "platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "core/Engine.h"
#include "core/Log.h"

namespace engine {

// One running request. libcurl holds raw pointers to it (write data, private pointer, error
// buffer), so it lives behind a unique_ptr, which keeps its address fixed while ownership moves,
// and must outlive its easy handle.
struct HttpClient::Transfer {
  int id = 0;
  CURL* easy = nullptr;
  size_t maxBytes = 0;
  bool tooLarge = false;
  std::vector<uint8_t> body;
  Callback done;
  char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

void GlobalInit() {
  // Each client's constructor comes through here, but libcurl's global setup must run once per
  // process.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<HttpClient::Transfer*>(user);
  const size_t n = size * count;
  // The limit is inclusive and tested before storing: with maxBytes 100 and 90 bytes held, a piece
  // of 10 fits and one of 11 ends the transfer. The flag lets Poll tell this from other write
  // errors.
  if (t->body.size() + n > t->maxBytes) {
    t->tooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  t->body.insert(t->body.end(), data, data + n);
  return n;
}

// Only `text` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

bool HttpClient::IsHttpUrl(std::string_view url) {
  size_t rest = 0;
  if (StartsWithNoCase(url, "http://")) rest = 7;
  else if (StartsWithNoCase(url, "https://")) rest = 8;
  else return false;
  if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;  // no host
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  return true;
}

HttpClient& HttpClient::Get() { return Engine::Get().Service<HttpClient>(); }

HttpClient::HttpClient() {
  GlobalInit();
  engine_ = &Engine::Get();
  multi_ = curl_multi_init();
  hook_ = engine_->AddHook(Hook::Input, [this] { Poll(); });
}

HttpClient::~HttpClient() {
  // The hook captures `this`, so it goes first. Requests still pending are dropped without their
  // callbacks, and the easy handles are released before the multi handle they belong to.
  engine_->RemoveHook(hook_);
  for (auto& [id, t] : transfers_) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    curl_easy_cleanup(t->easy);
  }
  transfers_.clear();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

int HttpClient::Request(std::string url, HttpLimits limits, Callback done) {
  const int id = nextId_++;
  ++requestCount_;
  if (!reachable_) {
    // Refusals are queued for the next Poll, so the callback never runs inside Request, before the
    // caller has the id.
    refused_.push_back({id, "no network", std::move(done)});
    return id;
  }
  if (!IsHttpUrl(url)) {
    refused_.push_back({id, "not an http(s) location", std::move(done)});
    return id;
  }
  auto t = std::make_unique<Transfer>();
  t->id = id;
  t->maxBytes = limits.maxBytes;
  t->done = std::move(done);
  CURL* e = curl_easy_init();
  t->easy = e;
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  // IsHttpUrl saw only the first address; these two options also hold redirects to http and https.
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  // libcurl reads -1 as unlimited redirects, so negative limits become 0. The timeouts below are
  // at least 1 because 0 would select libcurl's defaults.
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, std::max(0L, limits.maxRedirects));
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, limits.connectTimeoutMs));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(1L, limits.totalTimeoutMs));
  // Lets libcurl refuse a body whose announced size is too big; OnBody counts the bytes that
  // really arrive.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(e, CURLOPT_USERAGENT, "dinoworks/0.1");
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  // Nothing is sent yet: the transfer moves only when Poll calls curl_multi_perform.
  curl_multi_add_handle(static_cast<CURLM*>(multi_), e);
  transfers_.emplace(id, std::move(t));
  return id;
}

void HttpClient::Cancel(int id) {
  // An id is in the refused list or among the transfers, never both; an unknown or finished id
  // changes nothing.
  std::erase_if(refused_, [id](const Refused& r) { return r.id == id; });
  auto it = transfers_.find(id);
  if (it == transfers_.end()) return;
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
  curl_easy_cleanup(it->second->easy);
  transfers_.erase(it);
}

void HttpClient::Poll() {
  // Callbacks may start or cancel requests, so finished ones are taken out first and their
  // callbacks run after the walk.
  std::vector<std::pair<Callback, HttpResponse>> finished;
  for (Refused& r : refused_) {
    HttpResponse res;
    res.error = r.error;
    finished.emplace_back(std::move(r.done), std::move(res));
  }
  refused_.clear();

  if (!transfers_.empty()) {
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    // Does the work that is ready now without waiting for the network, so a slow server does not
    // hold up the frame.
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* raw = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
      auto it = raw ? transfers_.find(raw->id) : transfers_.end();
      if (it == transfers_.end()) continue;
      // Taking ownership before the erase keeps the transfer, with its error text and body, alive
      // until its handle is cleaned up below.
      std::unique_ptr<Transfer> t = std::move(it->second);
      transfers_.erase(it);
      HttpResponse res;
      curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &res.status);
      // Copied now because the message is no longer valid once the handle is removed from the
      // multi handle.
      const CURLcode code = msg->data.result;
      // Tested first, since a stop by OnBody also arrives as a failed code and would be reported
      // as a plain write error.
      if (t->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        res.error = "too large";
      } else if (code != CURLE_OK) {
        // libcurl does not fill the buffer for every failure, so an empty one falls back to the
        // general text for the code.
        res.error = t->errorText[0] ? t->errorText : curl_easy_strerror(code);
      } else if (res.status < 200 || res.status > 299) {
        // An answer outside 200 to 299 is a failure even though the transfer worked: a 404 gives
        // "HTTP 404" and its body is dropped.
        res.error = "HTTP " + std::to_string(res.status);
      } else {
        res.ok = true;
        res.body = std::move(t->body);
      }
      curl_multi_remove_handle(multi, t->easy);
      curl_easy_cleanup(t->easy);
      finished.emplace_back(std::move(t->done), std::move(res));
    }
  }
  for (auto& [done, res] : finished)
    if (done) done(std::move(res));
}

}  // namespace engine
