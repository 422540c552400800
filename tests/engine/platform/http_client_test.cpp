// The HTTP client against a real loopback server: what comes back for each kind of answer, the
// bounds on size, redirects and time, the locations it refuses without asking, and that a
// callback always arrives at a later frame.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "LoopbackServer.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "platform/HttpClient.h"

namespace {

using engine::HttpClient;
using engine::HttpLimits;
using engine::HttpResponse;
using testnet::Answer;

class HttpClientTest : public ::testing::Test {
 protected:
  // The engine must exist before a test calls Fetch, which drives its frames to get the callback
  // delivered.
  void SetUp() override {
    engine::Log::SetQuiet(true);
    engine::Engine::Create();
  }
  void TearDown() override { engine::Engine::Destroy(); }

  /// Requests `url` and runs frames until its callback has run (at most 10 s of real time).
  std::optional<HttpResponse> Fetch(const std::string& url, HttpLimits limits = {}) {
    std::optional<HttpResponse> got;
    HttpClient::Get().Request(url, limits, [&](HttpResponse r) { got = std::move(r); });
    EXPECT_FALSE(got) << "the callback ran inside the request";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!got && std::chrono::steady_clock::now() < deadline) {
      // The frame delivers the callback, and the short sleep leaves the transfer real time to
      // progress. The deadline follows the steady clock, not the 1/60 s steps handed to the
      // engine.
      engine::Engine::Get().Frame(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return got;
  }

  testnet::LoopbackServer server;
};

struct Case {
  const char* name;
  Answer answer;
  HttpLimits limits;
  bool ok;
  // Matched with find, so "" fits whatever the error text is, including none.
  const char* error;  // a part of the error text
};

HttpLimits Small(size_t bytes) {
  HttpLimits l;
  l.maxBytes = bytes;
  return l;
}
HttpLimits Quick(long totalMs) {
  HttpLimits l;
  l.totalTimeoutMs = totalMs;
  return l;
}
Answer Body(int status, std::string body) {
  Answer a;
  a.status = status;
  a.body = std::move(body);
  return a;
}
Answer Redirect(const std::string& to) {
  Answer a;
  a.status = 302;
  a.headers.emplace("Location", to);
  return a;
}

TEST_F(HttpClientTest, AnswersAndTheirBounds) {
  Answer ok = Body(200, "hello");
  Answer delayed = Body(200, "late");
  // Well past the 150 ms total limit its case sets, so the time-out has to fire first.
  delayed.delayMs = 700;
  server.Set("/final", Body(200, "arrived"));
  // Points at itself, so only the client's own bound on redirects can end the chase.
  server.Set("/loop", Redirect(server.Url("/loop")));
  // The size limit is inclusive: with maxBytes at 64, a body of 64 bytes arrives and one of 65
  // fails. Redirects are followed only to http locations here; file and ftp targets must fail.
  const Case cases[] = {
      {"a plain answer", ok, {}, true, ""},
      {"not found", Body(404, "no"), {}, false, "HTTP 404"},
      {"server error", Body(500, "oops"), {}, false, "HTTP 500"},
      {"exactly the limit", Body(200, std::string(64, 'x')), Small(64), true, ""},
      {"one byte over the limit", Body(200, std::string(65, 'x')), Small(64), false, "too large"},
      {"redirect to http", Redirect(server.Url("/final")), {}, true, ""},
      {"redirect to a file", Redirect("file:///etc/passwd"), {}, false, ""},
      {"redirect to ftp", Redirect("ftp://127.0.0.1/x"), {}, false, ""},
      {"endless redirects", Redirect(server.Url("/loop")), {}, false, ""},
      {"slower than the time-out", delayed, Quick(150), false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round replaces the answer at the same path, so the cases must run one after another.
    server.Set("/case", c.answer);
    std::optional<HttpResponse> r = Fetch(server.Url("/case"), c.limits);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->ok, c.ok) << r->error;
    EXPECT_NE(r->error.find(c.error), std::string::npos) << r->error;
    if (c.ok) {
      // The one redirect that succeeds ends at /final, so its body is "arrived" and not the empty
      // one of the 302 itself.
      const std::string expected = c.answer.status == 302 ? "arrived" : c.answer.body;
      EXPECT_EQ(std::string(r->body.begin(), r->body.end()), expected);
    } else {
      // A failure hands over no partial or error body: the 404 case sends "no", yet the callback
      // sees nothing.
      EXPECT_TRUE(r->body.empty());
    }
  }
}

TEST_F(HttpClientTest, RefusesWhatIsNotHttpWithoutAsking) {
  for (const char* url : {"file:///etc/passwd", "file:///x?http", "ftp://127.0.0.1/", "json/moregamesandroid.json",
                          "http://", "http:///path", "http://127.0.0.1/a b", "", "gopher://127.0.0.1/"}) {
    SCOPED_TRACE(url);
    std::optional<HttpResponse> r = Fetch(url);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok);
    EXPECT_EQ(r->error, "not an http(s) location");
  }
  EXPECT_TRUE(server.TakeLog().empty());
  // The scheme is compared without regard to case.
  EXPECT_TRUE(HttpClient::IsHttpUrl("HTTPS://example.test/app/"));
}

TEST_F(HttpClientTest, OfflineAndStoppedServersFailAndCancelledRequestsStaySilent) {
  server.Set("/x", Body(200, "x"));
  HttpClient::Get().SetReachable(false);
  std::optional<HttpResponse> offline = Fetch(server.Url("/x"));
  ASSERT_TRUE(offline);
  EXPECT_EQ(offline->error, "no network");
  // Switched back on before the cancel check, which would otherwise pass for the wrong reason.
  HttpClient::Get().SetReachable(true);
  EXPECT_TRUE(server.TakeLog().empty());

  bool called = false;
  int id = HttpClient::Get().Request(server.Url("/x"), {}, [&](HttpResponse) { called = true; });
  // Cancelled before any frame runs, so the callback cannot have been delivered yet; the 30 frames
  // after it give a late one the chance to show up.
  HttpClient::Get().Cancel(id);
  for (int i = 0; i < 30; ++i) engine::Engine::Get().Frame(1.0f / 60.0f);
  EXPECT_FALSE(called);
  EXPECT_EQ(HttpClient::Get().activeCount(), 0);

  // Built while the server is still up, so the request aims at a port that has just stopped
  // answering.
  const std::string url = server.Url("/x");
  server.Stop();
  std::optional<HttpResponse> down = Fetch(url);
  ASSERT_TRUE(down);
  EXPECT_FALSE(down->ok);
  // Zero means no HTTP answer came at all, unlike a 404 or 500, where the server did reply.
  EXPECT_EQ(down->status, 0);
}

}  // namespace
