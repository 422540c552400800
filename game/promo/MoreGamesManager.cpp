// The more-games row of the hub.
#include "promo/MoreGamesManager.h"

#include <cstdio>

#include "core/Log.h"
#include "core/Random.h"
#include "core/Time.h"
#include "platform/Settings.h"
#include "promo/ParentalGate.h"
#include "render/Sprite.h"
#include "render/Texture.h"
#include "services/EntryManager.h"
#include "state/GameDataManager.h"
#include "ui/Image.h"

namespace {
// These keys are read through engine::Settings but written through GameDataManager, so both sides
// have to use the same names.
constexpr const char* kLoadedImgTimeKey = "loadedImgTime";
constexpr const char* kUpdateTimeKey = "updateTime";
}  // namespace

// The zero padding gives a day one spelling only, such as 2024-03-05, which matters because Start
// compares the texts for equality.
std::string MoreGamesManager::Today() {
  const engine::DateTime d = engine::Clock::LocalNow();
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
  return text;
}

void MoreGamesManager::Start() {
  for (auto& button : moreGamesList)
    if (button) button->SetActive(false);
  // Hides the row along with its buttons before the early return below can leave the method.
  ShowRow();
  if (SeverManager::SEVER_URL.empty()) {
    engine::Log::Info("more games: no catalogue server configured");
    return;
  }
  SeverManager* sever = SeverManager::GetInstance();
  // The answers may arrive after this component is gone, so each callback tests self before using
  // it.
  engine::Ref<MoreGamesManager> self(this);
  const std::string loaded = engine::Settings::GetString(kLoadedImgTimeKey);
  // A saved day means a complete set of pictures was cached once, so the cached games can be shown
  // without waiting for the server.
  if (!loaded.empty()) {
    sever->LoadMoreGamesListFromLocal([self](std::vector<SeverManager::GameItem> items) {
      if (self) self->LoadLocalJSONCallback(std::move(items));
    });
    if (loaded == Today()) return;  // the server was asked today already
  }
  sever->LoadMoreGamesListFromNet([self](std::optional<SeverManager::MoreGamesData> data) {
    if (self) self->LoadNetJSONCallback(std::move(data));
  });
}

void MoreGamesManager::OnClick(int id) {
  // ranList can be shorter than the row of buttons, and it is empty until a catalogue has been
  // loaded.
  if (id < 0 || static_cast<size_t>(id) >= ranList.size()) return;
  const std::string packageName = ranList[static_cast<size_t>(id)].packageName;
  engine::Log::Info("more games: " + packageName);
  if (!gate) {
    engine::Log::Warning("more games: no grown-ups' gate on this screen; the store page stays closed");
    return;
  }
  // The lambda holds its own copy of the name, because ranList may be drawn anew while the gate is
  // open.
  gate->Ask([packageName] { EntryManager::ShowMarket(packageName); });
}

void MoreGamesManager::LoadLocalJSONCallback(std::vector<SeverManager::GameItem> items) {
  list = std::move(items);
  RandomList();
  updateImgs();
}

void MoreGamesManager::LoadNetJSONCallback(std::optional<SeverManager::MoreGamesData> data) {
  // Without an answer the saved day stays as it was, so a later start asks the server again.
  if (!data) return;
  // Kept in a member until LoadImgCallbck saves it, once the pictures are complete.
  curUpdatTime = data->updateTime;
  const std::string loaded = engine::Settings::GetString(kLoadedImgTimeKey);
  if (!loaded.empty() && engine::Settings::GetInt(kUpdateTimeKey, -1) == data->updateTime) {
    // The cached pictures are this version's: only the day is new.
    GameDataManager::SetString(kLoadedImgTimeKey, Today());
    return;
  }
  // The buttons keep showing the cached games (and opening theirs) until the new pictures are
  // all there; the new choice takes over then.
  std::vector<SeverManager::GameItem> all = data->list;
  SeverManager::GetInstance()->LoadMoreGamesImgFromNet(all, [self = engine::Ref<MoreGamesManager>(this),
                                                              all](std::shared_ptr<engine::Texture> picture, bool isDone) {
    if (!self) return;
    // The list has to be replaced before LoadImgCallbck runs, since RandomList draws from it.
    if (isDone) self->list = all;
    self->LoadImgCallbck(std::move(picture), isDone);
  });
}

void MoreGamesManager::LoadImgCallbck(std::shared_ptr<engine::Texture> texture2D, bool isDone) {
  engine::Log::Info(std::string("====================isdone:") + (isDone ? "True" : "False"));
  // Nothing is saved before the last picture is reported. A download that breaks off therefore
  // leaves the old day and version in place, and the next start tries again.
  if (!isDone) return;
  GameDataManager::SetInt(kUpdateTimeKey, curUpdatTime);
  GameDataManager::SetString(kLoadedImgTimeKey, Today());
  RandomList();
  updateImgs();
}

// Draws without repeats by removing each pick from a copy, leaving list whole. With five games and
// three buttons it picks among 5, 4 and then 3; with two games both are taken and the third button
// gets none.
void MoreGamesManager::RandomList() {
  ranList.clear();
  std::vector<SeverManager::GameItem> pool = list;
  while (!pool.empty() && ranList.size() < moreGamesList.size()) {
    const int pick = engine::Random::Range(0, static_cast<int>(pool.size()));
    ranList.push_back(pool[static_cast<size_t>(pick)]);
    pool.erase(pool.begin() + pick);
  }
}

void MoreGamesManager::updateImgs() {
  SeverManager* sever = SeverManager::GetInstance();
  if (sever->isImgReading) return;
  // A button shows its game's picture or nothing: none keeps a picture of a game it no longer
  // opens.
  for (size_t i = 0; i < moreGamesList.size(); ++i)
    if (moreGamesList[i]) moreGamesList[i]->SetActive(false);
  ShowRow();
  engine::Ref<MoreGamesManager> self(this);
  // The index handed back is a position in ranList and also the button's number, which is what
  // makes OnClick open the game whose picture is shown.
  sever->LoadMoreGamesImgsRandomFromLocal(ranList, [self](std::shared_ptr<engine::Texture> picture, int index) {
    if (self) self->ReadImgCallback(std::move(picture), index);
  });
}

void MoreGamesManager::ReadImgCallback(std::shared_ptr<engine::Texture> texture2D, int index) {
  engine::Log::Info("more games: picture " + std::to_string(index) + (texture2D ? " read" : " missing"));
  // A missing picture leaves its button hidden; the others are not affected.
  if (!texture2D || index < 0 || static_cast<size_t>(index) >= moreGamesList.size()) return;
  engine::GameObject* button = moreGamesList[static_cast<size_t>(index)];
  if (!button) return;
  if (auto* image = button->GetComponent<engine::Image>()) {
    const engine::Rect whole{0, 0, static_cast<float>(texture2D->width), static_cast<float>(texture2D->height)};
    image->sprite = engine::Sprite::Create(texture2D, whole, engine::Vector2(0.5f));
  }
  // The button appears only after its sprite has been set, and the row is worked out again with
  // each picture, so it shows up with the first one.
  button->SetActive(true);
  ShowRow();
}

// The row follows its buttons, so this has to run after any change to their visibility. Unset
// buttons count as hidden.
void MoreGamesManager::ShowRow() {
  if (!row) return;
  bool any = false;
  for (auto& button : moreGamesList) any = any || (button && button->activeSelf());
  row->SetActive(any);
}
