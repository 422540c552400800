// The more-games service: downloads the catalogue of our other games and their button pictures
// from the catalogue server, keeps them in a cache folder of the data folder, and reads them
// back. One process-wide object ("SeverManagerGO", kept across screens); every result comes
// back through a callback on the main thread, at a later frame.
//
// The server is outside the game, so everything it sends is checked before it is kept:
// - only http(s) locations are asked for (see engine/platform/HttpClient.h for the time-outs,
//   size limits and redirect rules);
// - the catalogue must be valid JSON with the fields and types below, at most kMaxItems games;
//   anything else leaves the cache as it was, with one log line;
// - a picture must be a PNG of at most kMaxPictureSide pixels a side; it is decoded and encoded
//   again before it is kept, so the cache never holds bytes the server chose;
// - a picture's cache name is checked (IsSafeCacheName) so that it stays in the cache folder;
// - every cache file is written under a side name and renamed, so a crash mid-write never
//   leaves half a file under the real name.
// The cache folder is kCacheFolder inside the data folder, apart from the save, so no name a
// server sends can ever reach the save file or the logs.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Object.h"
#include "platform/HttpClient.h"

namespace engine {
class Texture;
}

class SeverManager : public engine::Component {
 public:
  /// One game of the catalogue.
  struct GameItem {
    std::string appid;
    /// The store's package name, passed to the store page.
    std::string packageName;
    /// The picture: relative to SEVER_URL, or a full http(s) location.
    std::string imgURL;
    bool operator==(const GameItem&) const = default;
  };
  /// The catalogue document.
  struct MoreGamesData {
    /// The catalogue's version: pictures are downloaded again when it changes.
    int updateTime = 0;
    std::vector<GameItem> list;
  };

  /// The server's base address, ending in "/app/" (the build's DINO_CATALOGUE_URL, or the
  /// --catalogue-url flag). Empty: nothing is ever requested.
  static std::string SEVER_URL;
  static constexpr const char* MORE_GAMES_NAME = "json/moregamesandroid.json";
  /// Size of the picture made before cached bytes are decoded into it.
  static constexpr int IMG_WIDTH = 300, IMG_HEIGHT = 300;

  /// Folder of the cache inside the data folder.
  static constexpr const char* kCacheFolder = "moregames";
  static constexpr size_t kMaxCatalogueBytes = 1u << 20;
  static constexpr size_t kMaxPictureBytes = 4u << 20;
  static constexpr int kMaxPictureSide = 2048;
  /// Longest picture cache name, bytes.
  static constexpr size_t kMaxCacheNameLength = 120;
  /// Games read from one catalogue at most.
  static constexpr size_t kMaxItems = 64;
  /// Longest package name and picture location, bytes.
  static constexpr size_t kMaxFieldLength = 2048;

  /// Size limits, time-outs (milliseconds) and redirects of the catalogue and picture requests.
  static inline engine::HttpLimits catalogueLimits{kMaxCatalogueBytes, 5000, 15000, 3};
  static inline engine::HttpLimits pictureLimits{kMaxPictureBytes, 5000, 20000, 3};

  /// True while a picture download chain runs.
  bool isImgLoading = false;
  /// True while a pass over the cached pictures runs.
  bool isImgReading = false;

  /// The single instance, made on first use.
  static SeverManager* GetInstance();
  static SeverManager* instance() { return s_instance; }

  SeverManager();
  ~SeverManager() override;

  using NetListCallback = std::function<void(std::optional<MoreGamesData> data)>;
  using LocalListCallback = std::function<void(std::vector<GameItem> list)>;
  using NetImgCallback = std::function<void(std::shared_ptr<engine::Texture> picture, bool isDone)>;
  using LocalImgCallback = std::function<void(std::shared_ptr<engine::Texture> picture, int index)>;

  /// Fetches the catalogue; a good one is written to the cache and passed on, anything else
  /// gives nullopt and keeps the cache.
  void LoadMoreGamesListFromNet(NetListCallback callback);
  /// Reads the cached catalogue; the callback runs only when the cache holds a good one.
  void LoadMoreGamesListFromLocal(LocalListCallback callback);
  /// Downloads the pictures of `list` one after another into the cache; per item the callback
  /// gets the picture (or null) and whether it was the last. Ignored while a chain runs or for
  /// an empty list.
  void LoadMoreGamesImgFromNet(std::vector<GameItem> list, NetImgCallback callback);
  /// Reads the cached pictures of `list` in order; per item the picture (or null) and its
  /// index. Ignored while a pass runs.
  void LoadMoreGamesImgsRandomFromLocal(std::vector<GameItem> list, LocalImgCallback callback);

  /// The cached file's text (a name in the cache folder), or nullopt.
  static std::optional<std::string> ReadJSONStr(const std::string& fileName);
  /// The cache name of a location: after the last "/", cut before the first "?" unless that
  /// "?" is the first character.
  static std::string TransURLName(const std::string& fileName);
  /// `str` without carriage returns, line feeds, tabs and spaces.
  static std::string TransStr(std::string_view str);
  /// Whether a cache name stays in the cache folder and is not one of the cache's own files.
  static bool IsSafeCacheName(std::string_view name);
  /// Where a picture is fetched from: SEVER_URL + imgURL, or imgURL itself when it contains
  /// "http"; nullopt when that is not an http(s) location.
  static std::optional<std::string> PictureLocation(const std::string& imgURL);
  /// The cache folder (made when missing) and a file in it.
  static std::string CacheFolder();
  static std::string CachePath(const std::string& name);
  /// The catalogue's cache name.
  static std::string CatalogueCacheName() { return TransURLName(MORE_GAMES_NAME); }

  void OnDestroy() override;

 private:
  void NextImage(std::shared_ptr<std::vector<GameItem>> rest, NetImgCallback callback);

  static inline SeverManager* s_instance = nullptr;
  int catalogueRequest_ = 0;
  int imageRequest_ = 0;
};
