// The row of our other games: decides once a hub start whether the catalogue server is asked
// (at most once a calendar day, pictures again only for a new catalogue version), picks the
// games on show and puts their cached pictures on the buttons. A button stays hidden until its
// picture is there. A tap asks the grown-ups' gate first and then opens the game's store page.
//
// Saved keys: "loadedImgTime" (text: the day, yyyy-MM-dd, the cache was last confirmed
// complete; absent or empty = never) and "updateTime" (int: the catalogue version whose
// pictures are cached; -1 when absent). With no server configured (SeverManager::SEVER_URL
// empty) the panel does nothing and the row stays hidden.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Object.h"
#include "promo/SeverManager.h"

namespace engine {
class Texture;
}
class ParentalGate;

class MoreGamesManager : public engine::Component {
 public:
  // ---- set by the scene ----
  /// The buttons, each with an image; hidden until their picture is there.
  std::vector<engine::Ref<engine::GameObject>> moreGamesList;
  /// Shown while at least one button is (the row's panel and title).
  engine::Ref<engine::GameObject> row;
  /// Asked before a store page opens.
  engine::Ref<ParentalGate> gate;

  // ---- state ----
  /// The catalogue's games.
  std::vector<SeverManager::GameItem> list;
  /// The games on show, in button order.
  std::vector<SeverManager::GameItem> ranList;
  /// Version of the catalogue just fetched.
  int curUpdatTime = 0;

  void Start() override;
  /// Button `id` was tapped: the gate, then the store page of ranList[id].
  void OnClick(int id);

  void LoadLocalJSONCallback(std::vector<SeverManager::GameItem> items);
  void LoadNetJSONCallback(std::optional<SeverManager::MoreGamesData> data);
  void LoadImgCallbck(std::shared_ptr<engine::Texture> texture2D, bool isDone);
  void RandomList();
  void updateImgs();
  void ReadImgCallback(std::shared_ptr<engine::Texture> texture2D, int index);

  /// Today's date as kept in "loadedImgTime".
  static std::string Today();

 private:
  void ShowRow();
};
