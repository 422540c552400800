// HTTP GET of texts and pictures for the game (the more-games catalogue), on libcurl's multi
// interface. Everything happens on the main thread: the frame hook (Hook::Input) moves every
// transfer on without waiting, and a finished request's callback runs there, at a later frame
// than the request, never inside Request(). No frame ever waits on the network.
//
// What a request may do is bounded, because whatever answers is outside the game:
// - only http:// and https:// locations, and redirects only to those, at most maxRedirects;
// - a connect time-out and a total time-out (real seconds), so a slow or endless server ends
//   as a failed request;
// - a size limit: a body larger than maxBytes fails the request (the bytes are dropped).
// Loopback addresses never go through a proxy. The client is an engine service, so each engine
// (each test) gets a fresh one, and its transfers end with the engine.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

struct HttpLimits {
  /// Largest body accepted, bytes.
  size_t maxBytes = 1u << 20;
  /// Milliseconds to connect (name look-up included).
  long connectTimeoutMs = 5000;
  /// Milliseconds for the whole request, redirects and body included.
  long totalTimeoutMs = 20000;
  /// Redirects followed before the request fails.
  long maxRedirects = 3;
};

struct HttpResponse {
  /// True for a complete 2xx answer within the limits.
  bool ok = false;
  /// The HTTP status of the last answer, 0 when there was none.
  long status = 0;
  /// Why it failed ("" when ok): "HTTP 404", "too large", a network error text.
  std::string error;
  /// The body (empty unless ok).
  std::vector<uint8_t> body;
};

class HttpClient {
 public:
  using Callback = std::function<void(HttpResponse response)>;

  /// The current engine's client.
  static HttpClient& Get();
  /// True for an absolute http:// or https:// location with a host (letter case of the scheme
  /// ignored, no spaces or control characters).
  static bool IsHttpUrl(std::string_view url);

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// Starts a GET of `url`. `done` runs on the main thread at a later frame with the result;
  /// a location that is not http(s), or a request while the device is offline, fails there too
  /// without touching the network. Returns the request's id (never 0).
  int Request(std::string url, HttpLimits limits, Callback done);
  /// Drops a request: its callback never runs.
  void Cancel(int id);
  /// Moves every transfer on and delivers finished ones. The frame hook calls it.
  void Poll();

  /// Requests started and not yet delivered.
  int activeCount() const { return static_cast<int>(transfers_.size() + refused_.size()); }
  /// Requests started since the engine began (refused ones included).
  int requestCount() const { return requestCount_; }

  /// Whether the device has a network (the platform's reachability; true on desktop). While
  /// false, requests fail at once.
  bool reachable() const { return reachable_; }
  void SetReachable(bool reachable) { reachable_ = reachable; }

 /// One transfer in flight (internal; public for libcurl's write callback).
  struct Transfer;

 private:
  struct Refused {
    int id;
    std::string error;
    Callback done;
  };

  Engine* engine_ = nullptr;
  int hook_ = 0;
  void* multi_ = nullptr;  // CURLM*
  std::map<int, std::unique_ptr<Transfer>> transfers_;
  std::vector<Refused> refused_;
  int nextId_ = 1;
  int requestCount_ = 0;
  bool reachable_ = true;
};

}  // namespace engine
