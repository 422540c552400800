// The more-games row over days of play against a real loopback server: the first day fetches
// everything, the same day asks nothing, a new day asks for the catalogue and fetches pictures
// only for a new version; a server that is down or a picture that is missing changes nothing
// else; a tap opens the tapped game's store page only after the grown-ups' gate.
#include <algorithm>
#include <set>

#include "catalogue_fixture.h"
#include "platform/PlatformScript.h"

namespace {

using testcatalogue::CatalogueRun;
using testcatalogue::Game;

std::set<std::string> NonEmpty(const std::vector<std::string>& names) {
  std::set<std::string> out;
  for (auto& n : names)
    if (!n.empty()) out.insert(n);
  return out;
}

TEST_F(CatalogueRun, FirstDayShowsThreeGamesOnceEveryPictureIsIn) {
  const std::vector<Game> games = FourGames();
  Serve(1, games);
  Start("cn");
  // Until the last picture is in, no button shows.
  bool shownEarly = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline && Key("updateTime") == "(none)") {
    Frames(1);
    if (engine::Find("MoreGames") && NonEmpty(Shown()).size() > 0) shownEarly = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  WaitNetwork();
  EXPECT_FALSE(shownEarly);

  const std::vector<std::string> shown = Shown();
  const std::set<std::string> distinct = NonEmpty(shown);
  EXPECT_EQ(distinct.size(), 3u);
  for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], manager().ranList[i].packageName);
  EXPECT_TRUE(RowShown());
  EXPECT_EQ(Key("updateTime"), "1");
  EXPECT_EQ(Key("loadedImgTime"), "2026-01-01");

  // Relative pictures are fetched from the base with their folder and query; the full location
  // unchanged; each cached under its last segment without the query, as PNG.
  const std::vector<std::string> asked = server.TakeLog();
  EXPECT_EQ(asked, (std::vector<std::string>{"/app/json/moregamesandroid.json", "/app/pic/alpha.png?v=1",
                                             "/app/pic/beta.png?v=1", "/app/pic/gamma.png?v=1", "/elsewhere/delta.png"}));
  const auto files = Files();
  for (const char* name : {"alpha.png", "beta.png", "gamma.png", "delta.png"}) {
    auto it = files.find(name);
    ASSERT_NE(it, files.end()) << name;
    EXPECT_EQ(it->second.substr(1, 3), "PNG");
  }
  EXPECT_EQ(files.count("moregamesandroid.json"), 1u);
  EXPECT_EQ(files.size(), 5u);
  EXPECT_TRUE(OutsideCache().empty());
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(CatalogueRun, SameDayAsksNothingAndShowsTheCache) {
  Serve(1, FourGames());
  OpenOnDay(1);
  server.TakeLog();
  const auto files = Files();
  Reopen(1);
  EXPECT_TRUE(server.TakeLog().empty());
  EXPECT_EQ(NonEmpty(Shown()).size(), 3u);
  EXPECT_EQ(Files(), files);
}

TEST_F(CatalogueRun, NextDayFetchesPicturesOnlyForANewVersion) {
  struct Case {
    const char* name;
    int version;
    int shade;  // the new pictures' first colour
    size_t pictureRequests;
    const char* updateTime;
  };
  const Case cases[] = {
      {"same version", 1, 140, 0, "1"},
      {"new version", 2, 140, 4, "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stop();
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    Serve(1, FourGames(40));
    OpenOnDay(1);
    server.TakeLog();
    const auto before = Files();

    Serve(c.version, FourGames(c.shade));
    Reopen(2);
    const std::vector<std::string> asked = server.TakeLog();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), "/app/json/moregamesandroid.json");
    EXPECT_EQ(asked.size() - 1, c.pictureRequests);
    EXPECT_EQ(Key("updateTime"), c.updateTime);
    EXPECT_EQ(Key("loadedImgTime"), "2026-01-02");
    // The buttons show the pictures of the version the cache holds.
    const std::vector<Game> shownGames = c.version == 1 ? FourGames(40) : FourGames(c.shade);
    Serve(c.version, shownGames);  // the colour table of the fixture
    EXPECT_EQ(NonEmpty(Shown()).size(), 3u);
    for (const auto& name : Shown()) EXPECT_NE(name.substr(0, 1), "?") << "a picture of neither version";
    if (c.version == 1) {
      EXPECT_EQ(Files(), before);
    }
  }
}

TEST_F(CatalogueRun, AServerThatIsDownChangesNothing) {
  // A first start ever with no server: nothing written, nothing shown.
  server.Stop();
  OpenOnDay(1);
  EXPECT_EQ(Key("loadedImgTime"), "(none)");
  EXPECT_EQ(Key("updateTime"), "(none)");
  EXPECT_TRUE(Files().empty());
  EXPECT_FALSE(RowShown());
}

TEST_F(CatalogueRun, AServerThatGoesDownKeepsTheCacheShowing) {
  Serve(1, FourGames());
  OpenOnDay(1);
  const auto files = Files();
  server.Stop();
  Reopen(2);
  EXPECT_EQ(Files(), files);
  EXPECT_EQ(Key("loadedImgTime"), "2026-01-01");
  EXPECT_EQ(NonEmpty(Shown()).size(), 3u);
  EXPECT_TRUE(RowShown());
}

TEST_F(CatalogueRun, AMissingPictureLeavesOnlyItsButtonHidden) {
  std::vector<Game> games = {{"com.example.alpha", "pic/alpha.png", 40},
                             {"com.example.beta", "pic/beta.png", 0},  // not on the server
                             {"com.example.gamma", "pic/gamma.png", 100}};
  Serve(1, games);
  OpenOnDay(1);
  EXPECT_EQ(NonEmpty(Shown()), (std::set<std::string>{"com.example.alpha", "com.example.gamma"}));
  EXPECT_EQ(Key("updateTime"), "1");
  EXPECT_EQ(Files().count("beta.png"), 0u);
  EXPECT_EQ(Files().count("alpha.png"), 1u);
}

TEST_F(CatalogueRun, ATapOpensTheTappedGamesStorePageOnlyPastTheGate) {
  Serve(1, FourGames());
  OpenOnDay(1, "en");
  Tap("menuBtn");
  Frames(2);
  ASSERT_TRUE(Active("moreGame1"));
  const std::string tapped = manager().ranList[1].packageName;
  engine::PlatformScript::TakeStoreRequests();
  auto* gate = engine::Find("MoreGames")->GetComponent<MoreGamesManager>()->gate.get();
  ASSERT_NE(gate, nullptr);

  // Closing the gate opens nothing.
  Tap("moreGame1");
  EXPECT_TRUE(Active("parentGate"));
  EXPECT_EQ(engine::Find("gateTitle")->GetComponent<engine::Text>()->text, "For grown-ups");
  Tap("gateClose");
  EXPECT_FALSE(Active("parentGate"));

  // A hold that lets go too early does not reach the sum; a wrong answer opens nothing.
  Tap("moreGame1");
  const engine::Vector2 hold = ScreenOf("gateHoldBtn");
  Down(hold);
  Seconds(2.0);
  Up(hold);
  Frames(2);
  EXPECT_TRUE(Active("gateHold"));
  EXPECT_FALSE(Active("gateSum"));
  Down(hold);
  Seconds(ParentalGate::kHoldSeconds + 0.1);
  Up(hold);
  Frames(1);
  ASSERT_TRUE(Active("gateSum"));
  Tap("gateAnswer" + std::to_string((gate->rightIndex() + 1) % ParentalGate::kAnswerCount));
  EXPECT_FALSE(Active("parentGate"));
  EXPECT_TRUE(engine::PlatformScript::TakeStoreRequests().empty());

  // The right answer opens the store page of the game that was tapped, once.
  Tap("moreGame1");
  Down(hold);
  Seconds(ParentalGate::kHoldSeconds + 0.1);
  Up(hold);
  Frames(1);
  const std::string question = engine::Find("gateQuestion")->GetComponent<engine::Text>()->text;
  const std::string rightText =
      engine::Find("gateAnswerText" + std::to_string(gate->rightIndex()))->GetComponent<engine::Text>()->text;
  const int a = std::stoi(question.substr(0, question.find('+')));
  const int b = std::stoi(question.substr(question.find('+') + 1));
  EXPECT_EQ(std::to_string(a + b), rightText);
  Tap("gateAnswer" + std::to_string(gate->rightIndex()));
  Frames(1);
  EXPECT_EQ(engine::PlatformScript::TakeStoreRequests(), std::vector<std::string>{tapped});
  EXPECT_FALSE(Active("parentGate"));
  EXPECT_TRUE(Active("moreGames"));

  // The sum and the order of its answers are drawn anew each time the gate opens.
  std::set<std::string> draws;
  for (int i = 0; i < 6; ++i) {
    Tap("moreGame0");
    std::string draw = gate->question->text;
    for (int answer : gate->answers()) draw += " " + std::to_string(answer);
    draws.insert(draw);
    Tap("gateClose");
  }
  EXPECT_GT(draws.size(), 2u);
}

TEST_F(CatalogueRun, NoServerConfiguredAsksNothingAndHidesTheRow) {
  SeverManager::SEVER_URL.clear();
  Serve(1, FourGames());
  OpenOnDay(1);
  EXPECT_TRUE(server.TakeLog().empty());
  EXPECT_FALSE(RowShown());
  EXPECT_EQ(engine::SceneManager::GetSceneByName("ChoiceDio") != nullptr, true);
  EXPECT_EQ(engine::Find("SeverManagerGO"), nullptr);
}

}  // namespace
