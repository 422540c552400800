// A dinosaur's shop items as rewards: the picture that shows item p, and the reward record
// (colours, weapons, decorations) whose flag marks it as won. Item indexes run colours first,
// then weapons, then decorations (the ranges come from the dinosaur table).
#pragma once
#include <string>
#include <vector>

class App;

namespace RewardItem {

/// Resource path of the picture of item `item` of dinosaur `dino` (1 … 5): the dinosaur's
/// prefix ("pic/tPic", "pic2/sPic", "pic3/jPic", "pic4/xPic", "pic5/yPic") and item + 1.
std::string Picture(int dino, int item);

/// The reward record that marks item `item` of dinosaur `dino` and the index in it; record is
/// 0, 1 or 2 (colours, weapons, decorations). False for an item outside the dinosaur's items.
bool RecordOf(int dino, int item, int& record, int& index);

/// Save key of a reward record ("artArr1", "art3Arr2", …).
std::string RecordKey(int dino, int record);

}  // namespace RewardItem
