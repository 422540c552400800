// Script commands of the reward controller.
#include "RewardScript.h"

#include <cstdlib>

#include "rewards/OpenBox.h"
#include "state/App.h"

namespace app {
namespace {

// The empty test matters: for "" strtol stops at once on the terminator, which would otherwise
// pass as the number 0.
bool ToInt(const std::string& s, int& out) {
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || *end != '\0') return false;
  out = static_cast<int>(v);
  return true;
}

constexpr const char* kUsage = "reward offer gold AMOUNT | reward offer item | reward park KIND VALUE | reward draw N";

}  // namespace

void AddRewardScript(Script& script) {
  script.AddAction("reward", [](const std::vector<std::string>& a) -> std::string {
    // Looked up on every call, not once at registration, because the controller depends on the
    // screen loaded when the command runs.
    OpenBox* box = OpenBox::Find();
    App* record = App::instance();
    if (!box || !record) return "no reward controller on this screen";
    int n = 0, m = 0;
    // The word count is tested first, so the indexing stays in range. A number that fails to parse
    // matches no form and ends at the usage line.
    if (a.size() == 3 && a[0] == "offer" && a[1] == "gold" && ToInt(a[2], n)) {
      box->OfferGold(n);
      return "";
    }
    if (a.size() == 2 && a[0] == "offer" && a[1] == "item") {
      box->isTurn = true;
      return "";
    }
    if (a.size() == 3 && a[0] == "park" && ToInt(a[1], n) && ToInt(a[2], m)) {
      box->ParkGift(n, m);
      return "";
    }
    if (a.size() == 2 && a[0] == "draw" && ToInt(a[1], n)) {
      record->drawTime = n;
      return "";
    }
    return kUsage;
  });
}

}  // namespace app
