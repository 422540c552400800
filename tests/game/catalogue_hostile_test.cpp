// What a hostile or broken catalogue server can do to the game: nothing. Each row is one
// answer on the second day of play (after a good first day): a broken catalogue leaves the
// cache, the saved keys and the buttons as they were with one log line; a bad picture of a new
// catalogue leaves only that game's button hidden; a name that would leave the cache folder or
// a location that is not http(s) leaves only that game out.
#include <algorithm>
#include <set>

#include "catalogue_fixture.h"

namespace {

using testcatalogue::CatalogueRun;
using testcatalogue::Game;
using testnet::Answer;

// The status defaults to 200, so the rows with a bad body differ from a good answer only in that
// body; the server-error row passes 500.
Answer Json(std::string body, int status = 200) {
  Answer a;
  a.status = status;
  a.body = std::move(body);
  a.contentType = "application/json";
  return a;
}

// Nested(2) gives "[[]]". The brackets balance at any depth, so a refusal of Nested(40) comes from
// its depth and not from its syntax.
std::string Nested(int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); }

// Gives the entries without the enclosing brackets, which the caller adds. The names run from g0
// up and so are distinct; Games(65) is one game over the limit of 64.
std::string Games(int count) {
  std::string list;
  for (int i = 0; i < count; ++i)
    list += std::string(i ? "," : "") + "{\"packageName\":\"com.example.g" + std::to_string(i) + "\",\"imgURL\":\"pic/g" +
            std::to_string(i) + ".png\"}";
  return list;
}

// Counts lines, not occurrences: a line that holds the part twice still counts once.
size_t Count(const std::vector<std::string>& lines, const std::string& part) {
  return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
    return l.find(part) != std::string::npos;
  }));
}

TEST_F(CatalogueRun, ABrokenCatalogueKeepsTheCacheWithOneLogLine) {
  const std::string good = R"({"appid":"1","packageName":"com.example.new","imgURL":"pic/new.png"})";
  // The body is a complete version 2 catalogue, so only the 600 ms delay, set against the 200 ms
  // time-out below, can make this row fail. Were it accepted, updateTime would become 2.
  Answer slow = Json(R"({"updateTime":2,"list":[)" + good + "]}");
  slow.delayMs = 600;
  Answer toFile;
  toFile.status = 302;
  toFile.headers.emplace("Location", "file:///etc/passwd");
  Answer loop;
  loop.status = 302;
  // The location is the catalogue's own path, so each redirect followed meets the same 302 again.
  loop.headers.emplace("Location", server.Url(kCatalogPath));
  struct Case {
    const char* name;
    Answer answer;
    const char* logged;  // the one line that says why
  };
  // The prepared answers are copied into the table, so their delay, status and headers must be set
  // before this point.
  const Case cases[] = {
      {"not JSON", Json(R"({"updateTime":2,"list":[)"), "catalogue refused (not valid JSON)"},
      {"an array", Json("[1,2,3]"), "catalogue refused (not a JSON object)"},
      {"no list", Json(R"({"updateTime":2})"), "catalogue refused (no list)"},
      {"no version", Json(R"({"list":[]})"), "catalogue refused (no updateTime)"},
      {"version as text", Json(R"({"updateTime":"2","list":[]})"), "updateTime is not an integer"},
      {"version as fraction", Json(R"({"updateTime":2.5,"list":[]})"), "updateTime is not an integer"},
      {"version too large", Json(R"({"updateTime":99999999999,"list":[]})"), "updateTime out of range"},
      {"list as object", Json(R"({"updateTime":2,"list":{"a":1}})"), "list is not an array"},
      {"a game as text", Json(R"({"updateTime":2,"list":["com.example.x"]})"), "a game is not an object"},
      {"a game without picture", Json(R"({"updateTime":2,"list":[{"packageName":"com.example.x"}]})"), "a game has no imgURL"},
      {"package name a number", Json(R"({"updateTime":2,"list":[{"packageName":7,"imgURL":"pic/x.png"}]})"),
       "packageName is not a text"},
      {"65 games", Json(R"({"updateTime":2,"list":[)" + Games(65) + "]}"), "65 games, more than 64"},
      {"nested too deep", Json(R"({"updateTime":2,"list":[],"x":)" + Nested(40) + "}"), "not valid JSON"},
      {"not UTF-8", Json("{\"updateTime\":2,\"list\":[{\"appid\":\"\xff\xfe\",\"packageName\":\"com.example.x\",\"imgURL\":\"x.png\"}]}"),
       "not valid JSON"},
      {"over 1 MB", Json(R"({"updateTime":2,"pad":")" + std::string(1100000, 'x') + R"(","list":[]})"), "load url no (too large)"},
      {"server error", Json("oops", 500), "load url no (HTTP 500)"},
      {"redirect to a file", toFile, "load url no"},
      {"endless redirects", loop, "load url no"},
      {"slower than the time-out", slow, "load url no"},
  };
  // One good first day, kept aside and put back before each answer.
  Serve(1, FourGames());
  OpenOnDay(1);
  const auto files = Files();
  Stop();
  // A sibling of the data folder, not a folder inside it: it survives the remove_all in each row
  // and does not show up in OutsideCache().
  const std::string firstDay = dataDir + "-day1";
  std::filesystem::copy(dataDir, firstDay, std::filesystem::copy_options::recursive);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The game of the previous row must be closed before its data folder is deleted and replaced.
    Stop();
    std::filesystem::remove_all(dataDir);
    std::filesystem::copy(firstDay, dataDir, std::filesystem::copy_options::recursive);
    // Drops the requests made so far. The first day's picture requests would otherwise fail the
    // check below that no picture is asked for.
    server.TakeLog();

    server.Set(kCatalogPath, c.answer);
    // Set only after the good first day, which therefore loads under the usual limits; TearDown
    // puts them back.
    SeverManager::catalogueLimits.totalTimeoutMs = 200;
    Stop();
    lines.clear();
    OpenOnDay(2);
    // Compares names and bytes, so a cached file that was rewritten with other content fails as
    // well.
    EXPECT_EQ(Files(), files);
    EXPECT_TRUE(OutsideCache().empty());
    EXPECT_EQ(Key("loadedImgTime"), "2026-01-01");
    EXPECT_EQ(Key("updateTime"), "1");
    // The cached games still show (three of the four, chosen afresh).
    const std::vector<std::string> shown = Shown();
    // Shown() gives "" for a hidden button and "?" with a number for an unknown colour, so the
    // prefix counts only buttons with a first-day picture.
    EXPECT_EQ(std::count_if(shown.begin(), shown.end(), [](const std::string& n) { return n.rfind("com.example.", 0) == 0; }), 3);
    const std::vector<std::string> asked = server.TakeLog();
    EXPECT_TRUE(std::all_of(asked.begin(), asked.end(), [](const std::string& p) { return p.find("/pic/") == std::string::npos; }));
    EXPECT_EQ(Count(lines, c.logged), 1u);
    // The line above checks the reason; this sum checks that no second complaint of either kind
    // was logged. The row over 1 MB, for example, gives 0 + 1.
    EXPECT_EQ(Count(lines, "catalogue refused") + Count(lines, "load url no"), 1u);
  }
  std::filesystem::remove_all(firstDay);
}

TEST_F(CatalogueRun, ABadPictureLeavesOnlyItsButtonHidden) {
  Answer notPicture;
  notPicture.body = "GIF89a this is not a PNG at all";
  Answer tooWide;
  // A valid PNG one pixel over the width limit and one pixel high, so its byte size cannot be what
  // rules it out.
  tooWide.body = testcatalogue::Png(10, 2049, 1);
  Answer tooHeavy;
  // A valid picture followed by padding as long as the whole limit, so the total exceeds it by the
  // length of the PNG.
  tooHeavy.body = testcatalogue::Png(10) + std::string(SeverManager::kMaxPictureBytes, '\0');
  Answer cut;
  // The PNG signature and first chunk take 33 bytes, so 40 bytes end inside the header of the
  // second chunk.
  cut.body = testcatalogue::Png(10).substr(0, 40);
  struct Case {
    const char* name;
    Answer answer;
    const char* logged;
  };
  const Case cases[] = {
      {"not a picture", notPicture, "picture odd.png not kept"},
      {"wider than 2048", tooWide, "picture odd.png not kept"},
      {"over 4 MB", tooHeavy, "picture odd.png not loaded (too large)"},
      {"cut short", cut, "picture odd.png not kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stop();
    // An empty folder for each row, so no button can be filled from a picture cached in the row
    // before.
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    const std::vector<Game> games = {{"com.example.alpha", "pic/alpha.png", 40},
                                     {"com.example.beta", "pic/beta.png", 70},
                                     {"com.example.odd", "pic/odd.png", 100}};
    Serve(1, games);
    // Must follow Serve, which has just put a good picture at this path.
    server.Set("/app/pic/odd.png", c.answer);
    warnings.clear();
    OpenOnDay(1);
    const std::vector<std::string> list = Shown();
    const std::set<std::string> shown(list.begin(), list.end());
    // The bad PNGs have shade 10, which belongs to no game: if one were shown, "?10" would appear
    // in this set.
    EXPECT_EQ(shown, (std::set<std::string>{"", "com.example.alpha", "com.example.beta"}));
    EXPECT_EQ(Files().count("odd.png"), 0u);
    EXPECT_EQ(Files().count("odd.png.part"), 0u);
    // One bad picture does not hold back the catalogue: its version is saved all the same.
    EXPECT_EQ(Key("updateTime"), "1");
    EXPECT_EQ(Count(warnings, c.logged), 1u) << (warnings.empty() ? "" : warnings.front());
  }
}

TEST_F(CatalogueRun, NamesThatWouldLeaveTheCacheLeaveTheirGameOut) {
  // Shade 0 makes Serve offer no picture. The doubled backslashes reach the JSON as escapes and
  // are read as single ones. The file and ftp locations contain "http" but do not start with it.
  // The twin would be stored under the same file name as alpha, and "not a package!" has a good
  // picture, so only its package name can exclude it.
  const std::vector<Game> games = {
      {"com.example.alpha", "pic/alpha.png", 40},
      {"com.example.up", "pic/..", 0},
      {"com.example.hidden", "pic/.settings", 0},
      {"com.example.climb", "pic/..%2F..%2Fsettings.db", 0},
      {"com.example.slash", "pic/a\\\\..\\\\..\\\\settings.db", 0},
      {"com.example.own", "pic/moregamesandroid.json", 0},
      {"com.example.side", "pic/alpha.png.part", 0},
      {"com.example.file", "file:///etc/passwd?http", 0},
      {"com.example.ftp", "ftp://127.0.0.1/httpx.png", 0},
      {"com.example.empty", "pic/", 0},
      {"not a package!", "pic/beta.png", 70},
      {"com.example.twin", "other/alpha.png", 0},
      {"com.example.gamma", "pic/gamma.png", 100},
  };
  Serve(1, games);
  warnings.clear();
  OpenOnDay(1);
  const std::vector<std::string> list = Shown();
    const std::set<std::string> shown(list.begin(), list.end());
  EXPECT_EQ(shown, (std::set<std::string>{"", "com.example.alpha", "com.example.gamma"}));
  EXPECT_EQ(manager().list.size(), 2u);
  std::set<std::string> names;
  for (auto& [name, bytes] : Files()) names.insert(name);
  EXPECT_EQ(names, (std::set<std::string>{"alpha.png", "gamma.png", "moregamesandroid.json"}));
  EXPECT_TRUE(OutsideCache().empty());
  // Thirteen games less alpha and gamma: one line for each game dropped.
  EXPECT_EQ(Count(warnings, "left out"), 11u);
  // Games left out must not be fetched either: the twin, for example, would show up here as
  // /app/other/alpha.png.
  for (const std::string& asked : server.TakeLog()) EXPECT_TRUE(asked == kCatalogPath || asked.find("/app/pic/") == 0) << asked;
}

}  // namespace
