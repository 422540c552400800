// Reward pictures and reward records of the shop items.
#include "rewards/RewardItem.h"

#include <array>

#include "state/DinoTable.h"

namespace RewardItem {

// Maps a dinosaur (counted from 1) and an item (counted from 0) to its picture path, reward record
// and save key, working from constant tables without keeping state.
std::string Picture(int dino, int item) {
  static constexpr std::array<const char*, dino::kDinoCount> kPrefix = {"pic/tPic", "pic2/sPic", "pic3/jPic", "pic4/xPic",
                                                                       "pic5/yPic"};
  if (dino < 1 || dino > dino::kDinoCount) return "";
  return kPrefix[static_cast<size_t>(dino - 1)] + std::to_string(item + 1);
}

bool RecordOf(int dino, int item, int& record, int& index) {
  if (dino < 1 || dino > dino::kDinoCount || item < 0) return false;
  const dino::DinoInfo& info = dino::Info(dino);
  // Each range is subtracted in turn: with rangeA 4 and rangeB 3, item 5 becomes record 1, index
  // 1.
  if (item < info.rangeA) {
    record = 0;
    index = item;
  } else if (item < info.rangeA + info.rangeB) {
    record = 1;
    index = item - info.rangeA;
  } else if (item < info.payLength()) {
    record = 2;
    index = item - info.rangeA - info.rangeB;
  } else {
    // The outputs are left unwritten here, so callers must test the result first.
    return false;
  }
  return true;
}

std::string RecordKey(int dino, int record) {
  const std::string n = std::to_string(record + 1);
  return dino == 1 ? "artArr" + n : "art" + std::to_string(dino) + "Arr" + n;
}

}  // namespace RewardItem
