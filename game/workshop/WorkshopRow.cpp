// The five workshop rows.
//
// Part prices: dinosaur 1's parts cost 500 gold from the fourth on. The other four workshops
// charge 100 gold from the fourth part on: a level pays 300 gold on average every other part
// (the other levels offer an item), so the levels alone pay for every part of those models with
// gold to spare, on top of what the hub asked for the dinosaur itself.
#include "workshop/WorkshopRow.h"

#include <array>

namespace workshop {
namespace {

constexpr std::array<WorkshopRow, 5> kRows = {{
    {1, "Scene1", 40, 20, 5, 5, "地台", 4, 13, 21, 4, "1Col6/red", "pic/tPic", "sky1",
     true, false, false, false, true, 3, 500},
    {2, "Scene2", 47, 18, 6, 6, "地台", 3, 10, 19, 7, "2Col1/red", "pic2/sPic", "Skies/sky2",
     false, true, true, false, true, 3, 100},
    {3, "Scene3", 52, 17, 4, 4, "地台", 4, 10, 18, 3, "3Col1/red", "pic3/jPic", "Skies/sky3",
     false, true, true, false, true, 3, 100},
    {4, "Scene4", 40, 23, 6, 6, "地台", 4, 15, 24, 3, "4Col1/red", "pic4/xPic", "Skies/sky4",
     false, true, true, false, true, 3, 100},
    {5, "Scene5", 64, 24, 5, 5, "pic5/地台", 4, 17, 25, 3, "5Col1/white", "pic5/yPic", "Skies/sky5",
     false, true, true, true, false, 3, 100},
}};

}  // namespace

const WorkshopRow& Row(int dino) {
  if (dino < 1 || dino > 5) dino = 1;
  return kRows[static_cast<size_t>(dino - 1)];
}

int DinoOfScene(std::string_view sceneName) {
  for (const WorkshopRow& r : kRows)
    if (sceneName == r.scene) return r.dino;
  return 0;
}

int NumberIn(std::string_view name, size_t from) {
  if (from >= name.size()) return -1;
  int value = 0;
  size_t i = from;
  for (; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) {
    if (value > 100000000) return -1;
    value = value * 10 + (name[i] - '0');
  }
  return i == from ? -1 : value;
}

}  // namespace workshop
