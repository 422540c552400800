// A real HTTP server on 127.0.0.1 for the network tests (cpp-httplib on its own threads): each
// path answers with what the test put there, and every request is noted (path and query) so a
// test can assert what the game asked for.
#pragma once
#include <httplib.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testnet {

struct Answer {
  int status = 200;
  std::string body;
  std::string contentType = "application/octet-stream";
  /// Extra headers ("Location" for a redirect).
  std::multimap<std::string, std::string> headers;
  /// Milliseconds to wait before answering (a slow server).
  int delayMs = 0;
};

class LoopbackServer {
 public:
  LoopbackServer() {
    server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      Answer a;
      bool found = false;
      {
        std::lock_guard lock(mutex_);
        log_.push_back(req.path + (req.params.empty() ? "" : "?" + Query(req)));
        auto it = answers_.find(req.path);
        if (it != answers_.end()) {
          a = it->second;
          found = true;
        }
      }
      if (!found) {
        res.status = 404;
        return;
      }
      if (a.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(a.delayMs));
      res.status = a.status;
      for (auto& [k, v] : a.headers) res.set_header(k, v);
      res.set_content(a.body, a.contentType.c_str());
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop before the accept loop runs would be lost and the loop would never end.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() { Stop(); }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  /// Stops answering; connections are then refused.
  void Stop() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }

  int port() const { return port_; }
  /// "http://127.0.0.1:PORT" + path.
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  void Set(const std::string& path, Answer a) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(a);
  }
  void Remove(const std::string& path) {
    std::lock_guard lock(mutex_);
    answers_.erase(path);
  }
  /// Paths asked for since the last call (with their query), oldest first.
  std::vector<std::string> TakeLog() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    out.swap(log_);
    return out;
  }

 private:
  static std::string Query(const httplib::Request& req) {
    std::string q;
    for (auto& [k, v] : req.params) q += (q.empty() ? "" : "&") + k + "=" + v;
    return q;
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = -1;
  std::mutex mutex_;
  std::map<std::string, Answer> answers_;
  std::vector<std::string> log_;
};

}  // namespace testnet
