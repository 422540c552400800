// The hub with the more-games row against a real loopback catalogue server: games whose
// pictures are one colour each (so a button's picture tells which game it shows), a catalogue
// in the server's format, runs that wait for the downloads in real time, and what the player
// and the data folder show.
#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackServer.h"
#include "hub_fixture.h"
#include "platform/HttpClient.h"
#include "platform/Settings.h"
#include "platform/Worker.h"
#include "promo/MoreGamesManager.h"
#include "promo/ParentalGate.h"
#include "promo/SeverManager.h"
#include "render/Sprite.h"
#include "render/Texture.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace testcatalogue {

struct Game {
  std::string packageName;
  /// As the catalogue gives it: relative to the base, or a full location.
  std::string imgURL;
  /// The picture's colour (red channel, 0 … 255); 0 = serve no picture.
  int shade = 0;
};

/// An 8 × 8 PNG of one colour.
inline std::string Png(int shade, int w = 8, int h = 8) {
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = static_cast<uint8_t>(shade);
    rgba[i + 1] = 90;
    rgba[i + 2] = 200;
    rgba[i + 3] = 255;
  }
  std::vector<uint8_t> png;
  EXPECT_TRUE(engine::EncodePng(w, h, rgba, png));
  return std::string(png.begin(), png.end());
}

/// The catalogue document the server sends.
inline std::string CatalogueJson(int version, const std::vector<Game>& games) {
  std::string list;
  for (size_t i = 0; i < games.size(); ++i)
    list += std::string(i ? "," : "") + "\n  {\"appid\": \"" + std::to_string(100 + i) + "\", \"packageName\": \"" +
            games[i].packageName + "\", \"imgURL\": \"" + games[i].imgURL + "\"}";
  return "{\"updateTime\": " + std::to_string(version) + ", \"list\": [" + list + "\n]}";
}

class CatalogueRun : public testhub::HubRun {
 protected:
  static constexpr const char* kCatalogPath = "/app/json/moregamesandroid.json";

  void SetUp() override {
    HubRun::SetUp();
    savedUrl_ = SeverManager::SEVER_URL;
    savedCatalogueLimits_ = SeverManager::catalogueLimits;
    savedPictureLimits_ = SeverManager::pictureLimits;
    SeverManager::SEVER_URL = server.Url("/app/");
    logId_ = engine::Log::AddListener([this](const std::string& m, const std::string&, engine::LogType t) {
      if (t != engine::LogType::Log) warnings.push_back(m);
      lines.push_back(m);
    });
  }
  void TearDown() override {
    HubRun::TearDown();
    engine::Log::RemoveListener(logId_);
    SeverManager::SEVER_URL = savedUrl_;
    SeverManager::catalogueLimits = savedCatalogueLimits_;
    SeverManager::pictureLimits = savedPictureLimits_;
  }

  /// Four games: three relative pictures with a folder and a query, one at a full location.
  std::vector<Game> FourGames(int firstShade = 40) {
    return {{"com.example.alpha", "pic/alpha.png?v=1", firstShade},
            {"com.example.beta", "pic/beta.png?v=1", firstShade + 30},
            {"com.example.gamma", "pic/gamma.png?v=1", firstShade + 60},
            {"com.example.delta", server.Url("/elsewhere/delta.png"), firstShade + 90}};
  }

  /// Puts the catalogue and its pictures on the server.
  void Serve(int version, const std::vector<Game>& games) {
    games_ = games;
    testnet::Answer doc;
    doc.body = CatalogueJson(version, games);
    doc.contentType = "application/json";
    server.Set(kCatalogPath, doc);
    for (const Game& g : games) {
      std::string path = g.imgURL.find("http") == 0 ? g.imgURL.substr(server.Url("").size()) : "/app/" + g.imgURL;
      path = path.substr(0, path.find('?'));
      if (g.shade > 0) {
        testnet::Answer pic;
        pic.body = Png(g.shade);
        pic.contentType = "image/png";
        server.Set(path, pic);
      } else {
        server.Remove(path);
      }
    }
  }

  /// Opens the hub on the given day (day 1 = the headless clock's 2026-01-01) and waits for
  /// the downloads and cache reads.
  void OpenOnDay(int day, const std::string& lang = "cn") {
    OpenHub(lang, [day](App&) { engine::Clock::SetLocal({2026, 1, day, 8, 0, 0, 0}); });
    WaitNetwork();
  }
  void Reopen(int day) {
    Stop();
    OpenOnDay(day);
  }

  /// Frames (a millisecond apart) until no download or picture work is in flight, at most 10 s.
  void WaitNetwork() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      engine::Engine& e = engine::Engine::Get();
      auto* http = e.FindService<engine::HttpClient>();
      auto* worker = e.FindService<engine::Worker>();
      if ((!http || http->activeCount() == 0) && (!worker || worker->pendingCount() == 0)) {
        // One more frame: a finished step may start the next request.
        Frames(1);
        http = e.FindService<engine::HttpClient>();
        worker = e.FindService<engine::Worker>();
        if ((!http || http->activeCount() == 0) && (!worker || worker->pendingCount() == 0)) return;
      }
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ADD_FAILURE() << "the downloads did not end";
  }

  MoreGamesManager& manager() { return *engine::Find("MoreGames")->GetComponent<MoreGamesManager>(); }

  /// The package name of the game each button shows (by its picture's colour), "" for a hidden
  /// button; buttons in order.
  std::vector<std::string> Shown() {
    std::vector<std::string> out;
    for (auto& button : manager().moreGamesList) {
      std::string name;
      if (button && button->activeSelf()) {
        auto* image = button->GetComponent<engine::Image>();
        const int shade = image && image->sprite && image->sprite->texture
                              ? static_cast<int>(std::lround(image->sprite->texture->GetPixel(0, 0).r * 255))
                              : -1;
        name = "?" + std::to_string(shade);
        for (const Game& g : games_)
          if (g.shade == shade) name = g.packageName;
      }
      out.push_back(name);
    }
    return out;
  }
  /// Whether the row itself is shown (it shows with the menu).
  bool RowShown() { return manager().row && manager().row->activeSelf(); }

  std::string CacheDir() { return dataDir + "/moregames"; }
  /// The cache folder's files with their bytes.
  std::map<std::string, std::string> Files() {
    std::map<std::string, std::string> out;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(CacheDir(), ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
      std::ifstream f(it->path(), std::ios::binary);
      std::stringstream s;
      s << f.rdbuf();
      out[it->path().filename().string()] = s.str();
    }
    return out;
  }
  /// Names in the data folder other than the save, the cache folder and the launch logs.
  std::vector<std::string> OutsideCache() {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(dataDir, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
      const std::string name = it->path().filename().string();
      const bool launchLog = name.size() > 4 && name.substr(name.size() - 4) == ".txt" && std::isdigit(name[0]);
      if (name.rfind("settings.db", 0) == 0 || name == "moregames" || launchLog) continue;
      out.push_back(name);
    }
    return out;
  }
  /// A saved key's value (the running game's store, or the file after Stop), "(none)" if absent.
  std::string Key(const std::string& key) {
    if (running) {
      for (const auto& e : engine::Settings::Entries())
        if (e.key == key) return e.value;
      return "(none)";
    }
    auto store = Store();
    auto it = store.find(key);
    return it == store.end() ? "(none)" : it->second;
  }

  testnet::LoopbackServer server;
  /// Warnings and errors logged, and every line logged, since the test began.
  std::vector<std::string> warnings;
  std::vector<std::string> lines;

 private:
  std::vector<Game> games_;
  std::string savedUrl_;
  engine::HttpLimits savedCatalogueLimits_, savedPictureLimits_;
  int logId_ = 0;
};

}  // namespace testcatalogue
