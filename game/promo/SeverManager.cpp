// The more-games downloads and cache files.
#include "promo/SeverManager.h"

#include <filesystem>

#include "CatalogueConfig.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "platform/AtomicFile.h"
#include "platform/DataDir.h"
#include "platform/HttpClient.h"
#include "platform/MainThread.h"
#include "platform/Worker.h"
#include "promo/CataloguePicture.h"
#include "promo/CatalogueText.h"
#include "render/Texture.h"

// Brings the more-games catalogue and its pictures from the server into the cache folder and reads
// them back from there. HTTP answers and callbacks are handled by main-thread lambdas, while
// parsing, picture coding and file access run as worker jobs whose results come back in shared
// objects. The catalogue's list is handed to the picture loads by the caller. Saving and reading a
// picture agree on its file only because both derive the name with TransURLName. The two loading
// flags each keep a second run of the same kind from starting.
std::string SeverManager::SEVER_URL = catalogueconfig::kBaseUrl;

namespace {

// Longest part of the catalogue written to the log.
constexpr size_t kLoggedTextLength = 160;

bool EndsWith(std::string_view s, std::string_view end) {
  // The size test must come first: for a shorter s the subtraction would wrap around and substr
  // would throw.
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

}  // namespace

SeverManager* SeverManager::GetInstance() {
  if (!s_instance) {
    engine::GameObject* go = engine::CreateObject("SeverManagerGO");
    engine::DontDestroyOnLoad(go);
    // The constructor registers the new component in s_instance, which is what makes the return
    // below non-null.
    go->AddComponent<SeverManager>();
  }
  return s_instance;
}

SeverManager::SeverManager() { s_instance = this; }

SeverManager::~SeverManager() {
  // Only the registered object clears the pointer, so destroying an older one leaves a newer
  // instance reachable.
  if (s_instance == this) s_instance = nullptr;
}

void SeverManager::OnDestroy() {
  if (!engine::Engine::Exists()) return;
  if (auto* http = engine::Engine::Get().FindService<engine::HttpClient>()) {
    http->Cancel(catalogueRequest_);
    http->Cancel(imageRequest_);
  }
}

// ---- names and places ----

std::string SeverManager::TransStr(std::string_view str) {
  std::string out;
  out.reserve(str.size());
  for (char c : str)
    if (c != '\r' && c != '\n' && c != '\t' && c != ' ') out += c;
  return out;
}

std::string SeverManager::TransURLName(const std::string& fileName) {
  const size_t slash = fileName.rfind('/');
  std::string name = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
  const size_t query = name.find('?');
  // "pics/a.png?v=2" becomes "a.png". A "?" in first place is kept, since cutting there would
  // leave an empty name.
  if (query != std::string::npos && query >= 1) name.resize(query);
  return name;
}

bool SeverManager::IsSafeCacheName(std::string_view name) {
  if (name.empty() || name.size() > kMaxCacheNameLength) return false;
  // No hidden names (this also refuses ".", ".." and names made only of dots), no side files of
  // a write in progress, and never the cached catalogue itself.
  if (name.front() == '.' || EndsWith(name, ".part") || name == CatalogueCacheName()) return false;
  if (name.find("..") != std::string_view::npos) return false;
  for (char c : name) {
    // Where char is signed, bytes above 0x7f are negative and would fail the test below; as
    // unsigned values, UTF-8 names pass.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f || c == '/' || c == '\\') return false;
  }
  return true;
}

std::optional<std::string> SeverManager::PictureLocation(const std::string& imgURL) {
  const std::string location = imgURL.find("http") != std::string::npos ? imgURL : SEVER_URL + imgURL;
  // The "http" search only chooses between the two forms; this check judges the result, joined or
  // full.
  if (!engine::HttpClient::IsHttpUrl(location)) return std::nullopt;
  return location;
}

std::string SeverManager::CacheFolder() {
  const std::string folder = engine::DataDir::Path() + "/" + kCacheFolder;
  std::error_code ec;
  // An existing folder is no error. With the error code nothing is thrown, so a failure shows up
  // only when a file in the folder is opened. Just the last level is made: the data folder must
  // already exist.
  std::filesystem::create_directory(folder, ec);
  return folder;
}

std::string SeverManager::CachePath(const std::string& name) { return CacheFolder() + "/" + name; }

std::optional<std::string> SeverManager::ReadJSONStr(const std::string& fileName) {
  // IsSafeCacheName refuses the catalogue's own name so that no picture can overwrite it; reading
  // it is allowed here separately.
  if (fileName != CatalogueCacheName() && !IsSafeCacheName(fileName)) return std::nullopt;
  return engine::ReadFileLimited(CachePath(fileName), kMaxCatalogueBytes);
}

// ---- the catalogue ----

void SeverManager::LoadMoreGamesListFromNet(NetListCallback callback) {
  const std::string name = MORE_GAMES_NAME;
  const std::string location = name.find("http") != std::string::npos ? name : SEVER_URL + name;
  const std::string cacheName = TransURLName(name);
  // The answer can arrive after this object is destroyed, so each main-thread lambda tests this
  // reference before touching a member.
  engine::Ref<SeverManager> self(this);
  catalogueRequest_ = engine::HttpClient::Get().Request(
      location, catalogueLimits,
      [self, cacheName, callback = std::move(callback)](engine::HttpResponse res) {
        if (!self) return;
        self->catalogueRequest_ = 0;
        if (!res.ok) {
          engine::Log::Info("===================load url no (" + res.error + ")");
          if (callback) callback(std::nullopt);
          return;
        }
        engine::Log::Info("===================load url yes");
        // Reading and writing a catalogue of up to 1 MB takes milliseconds: the worker does it.
        struct Result {
          catalogue::Reading reading;
          std::string writeError;
        };
        // The worker job fills this and the completion lambda reads it afterwards, so it needs no
        // lock.
        auto result = std::make_shared<Result>();
        auto body = std::make_shared<std::vector<uint8_t>>(std::move(res.body));
        const std::string path = CachePath(cacheName);
        engine::Worker::Get().Run(
            [result, body, path] {
              result->reading = catalogue::Read(std::string_view(reinterpret_cast<const char*>(body->data()), body->size()));
              // Only an accepted catalogue reaches the file. If the write fails the data is
              // dropped too, so a catalogue passed to the callback is one that was also cached.
              if (result->reading.data &&
                  !engine::WriteFileAtomically(path, result->reading.cacheText, &result->writeError))
                result->reading.data.reset();
            },
            [self, result, callback] {
              if (!self) return;
              catalogue::Reading& r = result->reading;
              // The reading error is tested first because a write is tried only after a good
              // reading.
              if (!r.error.empty()) {
                engine::Log::Warning("more games: catalogue refused (" + r.error + "); the cache is kept");
              } else if (!result->writeError.empty()) {
                engine::Log::Warning("more games: catalogue not cached (" + result->writeError + ")");
              } else {
                for (const std::string& line : r.leftOut) engine::Log::Warning(line);
                engine::Log::Info("more games: " + r.cacheText.substr(0, kLoggedTextLength) +
                                  (r.cacheText.size() > kLoggedTextLength ? "..." : ""));
              }
              // Runs for refused and unwritten catalogues as well, with empty data, so the caller
              // learns of the end either way.
              if (callback) callback(std::move(r.data));
            });
      });
}

void SeverManager::LoadMoreGamesListFromLocal(LocalListCallback callback) {
  engine::Ref<SeverManager> self(this);
  // Two levels of absence: the outer optional stays empty when the file could not be read, while a
  // reading without data means its text was refused.
  auto reading = std::make_shared<std::optional<catalogue::Reading>>();
  const std::string name = CatalogueCacheName();
  const std::string path = CachePath(name);
  engine::Worker::Get().Run(
      [reading, path] {
        std::optional<std::string> text = engine::ReadFileLimited(path, kMaxCatalogueBytes);
        if (text) *reading = catalogue::Read(*text, catalogue::Source::Cache);
      },
      [self, reading, callback] {
        if (!self || !*reading) return;  // no cached catalogue
        catalogue::Reading& r = **reading;
        if (!r.data) {
          engine::Log::Warning("more games: cached catalogue unreadable (" + r.error + ")");
          return;
        }
        if (callback) callback(std::move(r.data->list));
      });
}

// ---- the pictures ----

void SeverManager::LoadMoreGamesImgFromNet(std::vector<GameItem> list, NetImgCallback callback) {
  // An empty list must leave before the flag is set: NextImage takes the front item unchecked, and
  // only the end of a chain clears the flag.
  if (isImgLoading || list.empty()) return;
  isImgLoading = true;
  NextImage(std::make_shared<std::vector<GameItem>>(std::move(list)), std::move(callback));
}

// Takes one item off the shared list, which must not be empty, and lets the step lambda call this
// method again once that item is finished. Only one picture is therefore in progress at a time.
// For three items the callback gets isDone false, false, true, also when some of the pictures are
// null.
void SeverManager::NextImage(std::shared_ptr<std::vector<GameItem>> rest, NetImgCallback callback) {
  // A copy, because the erase below destroys the front element.
  const GameItem item = rest->front();
  rest->erase(rest->begin());
  const std::string name = TransURLName(item.imgURL);
  const std::optional<std::string> location = PictureLocation(item.imgURL);
  engine::Log::Info(name + "," + location.value_or(item.imgURL));

  engine::Ref<SeverManager> self(this);
  // Hands the item's picture (or null) on and starts the next item, or ends the chain.
  auto step = [self, rest, callback](std::shared_ptr<engine::Texture> picture) {
    if (!self) return;
    if (rest->empty()) {
      // Cleared before the callback, so the callback may start a new chain at once.
      self->isImgLoading = false;
      if (callback) callback(std::move(picture), true);
    } else {
      if (callback) callback(std::move(picture), false);
      // Tested again because the callback may have destroyed this object.
      if (self) self->NextImage(rest, callback);
    }
  };
  if (!location || !IsSafeCacheName(name)) {
    engine::Log::Warning("more games: picture \"" + name + "\" skipped: not a location and cache name we use");
    engine::MainThread::Install();
    // Posted instead of called directly, so the callback still comes later and a run of refused
    // items does not nest one call inside another.
    engine::MainThread::Post([step] { step(nullptr); });
    return;
  }
  const std::string path = CachePath(name);
  imageRequest_ = engine::HttpClient::Get().Request(
      *location, pictureLimits, [self, name, path, step](engine::HttpResponse res) {
        if (!self) return;
        self->imageRequest_ = 0;
        if (!res.ok) {
          engine::Log::Warning("more games: picture " + name + " not loaded (" + res.error + ")");
          // A failed download does not stop the chain: the item gives null and the next one
          // starts.
          step(nullptr);
          return;
        }
        // Decoding, encoding and writing take milliseconds: the worker does them off the frame.
        struct Result {
          std::shared_ptr<engine::Texture> picture;
          std::string error;
        };
        auto result = std::make_shared<Result>();
        auto bytes = std::make_shared<std::vector<uint8_t>>(std::move(res.body));
        engine::Worker::Get().Run(
            [result, bytes, path] {
              std::shared_ptr<engine::Texture> picture = catalogue::DecodePicture(*bytes, &result->error);
              if (!picture) return;
              std::vector<uint8_t> png;
              if (!engine::EncodePng(picture->width, picture->height, picture->rgba, png, &result->error)) return;
              if (!engine::WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()),
                                               &result->error))
                return;
              // Set last, so a picture is handed on only when decoding, encoding and writing all
              // succeeded; otherwise it stays null and the error text tells why.
              result->picture = std::move(picture);
            },
            [result, name, step] {
              if (!result->picture) engine::Log::Warning("more games: picture " + name + " not kept (" + result->error + ")");
              step(result->picture);
            });
      });
}

void SeverManager::LoadMoreGamesImgsRandomFromLocal(std::vector<GameItem> list, LocalImgCallback callback) {
  if (isImgReading) return;
  isImgReading = true;
  if (list.empty()) {
    // With no items no completion would run, and the flag would stay set for good.
    isImgReading = false;
    return;
  }
  engine::Ref<SeverManager> self(this);
  // Counts the unfinished items. Only the completion lambdas change it, on the main thread, so a
  // plain int is enough.
  auto left = std::make_shared<int>(static_cast<int>(list.size()));
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string name = TransURLName(list[i].imgURL);
    // An empty path marks a refused name. Its job still runs, so the count reaches zero and the
    // callback gets null for that index.
    const std::string path = IsSafeCacheName(name) ? CachePath(name) : std::string();
    auto picture = std::make_shared<std::shared_ptr<engine::Texture>>();
    engine::Worker::Get().Run(
        [picture, path] {
          std::error_code ec;
          if (!path.empty() && std::filesystem::exists(path, ec)) *picture = catalogue::ReadCachedPicture(path);
        },
        [self, picture, left, index = static_cast<int>(i), callback] {
          if (!self) return;
          // For three items the count goes 2, 1, 0. The flag falls before the last callback, which
          // may then start another pass.
          if (--*left == 0) self->isImgReading = false;
          if (callback) callback(*picture, index);
        });
  }
}
