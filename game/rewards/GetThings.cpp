// Claiming a gift box.
#include "rewards/GetThings.h"

#include <charconv>
#include <string_view>

#include "audio/AudioClip.h"
#include "core/Resource.h"
#include "rewards/OpenBox.h"
#include "services/AdsManager.h"
#include "state/AlwayAudio.h"
#include "state/App.h"
#include "state/DinoTable.h"
#include "ui/Button.h"

namespace {

// Pays out a gift box after a reward ad. A click starts the ad, and its reward callback reads what
// to pay from object names: the kind and position from this object's name, the amount or item from
// its first child's. OpenBox then grants and animates the reward and drops the gift before this
// object is destroyed.
constexpr size_t kKindAt = 2;
constexpr size_t kNumberFrom = 6;

int NumberFrom(std::string_view s, size_t from) {
  if (s.size() <= from) return -1;
  int v = 0;
  auto [end, ec] = std::from_chars(s.data() + from, s.data() + s.size(), v);
  // The whole rest must be one number: from index 6, "abcdef12" gives 12, while "abcdef1x" or an
  // overflow gives -1.
  if (ec != std::errc() || end != s.data() + s.size()) return -1;
  return v;
}

}  // namespace

void GetThings::Awake() {
  if (auto* button = GetComponent<engine::Button>()) {
    engine::Ref<GetThings> self(this);
    button->onClick.Subscribe([self] {
      if (self) self->getOldThing();
    });
  }
}

int GetThings::Kind() const {
  const std::string& n = gameObject().name;
  if (n.size() <= kKindAt || n[kKindAt] < '0' || n[kKindAt] > '9') return -1;
  return n[kKindAt] - '0';
}

int GetThings::Value() const {
  if (transform().childCount() == 0) return -1;
  return NumberFrom(transform().GetChild(0)->gameObject().name, kNumberFrom);
}

int GetThings::Position() const { return NumberFrom(gameObject().name, kNumberFrom); }

void GetThings::getOldThing() {
  if (claimed_) return;
  engine::Ref<GetThings> self(this);
  // The ad can outlast this box, hence the checked reference.
  AdsManager::instance()->ShowRewardAd([self] {
    if (self) self->RewardedThing();
  });
}

void GetThings::RewardedThing() {
  // A box pays once: a second reward arriving for it (two ads started from one box) is ignored.
  if (claimed_ || gameObject().isDestroyPending()) return;
  OpenBox* box = OpenBox::Find();
  App* app = App::instance();
  if (!box || !app) return;
  // Set only once box and app are found, so an early return leaves the gift claimable.
  claimed_ = true;
  const int kind = Kind();
  const int value = Value();
  if (kind == 0) {
    clip = engine::Resources::Load<engine::AudioClip>("Sounds/goldBling");
    PlayEffect(clip);
    box->FlyGold(value < 0 ? 0 : value);
  } else if (kind >= 1 && kind <= dino::kDinoCount) {
    clip = engine::Resources::Load<engine::AudioClip>("Sounds/click");
    PlayEffect(clip);
    // The item flies only if it was really granted.
    if (box->GrantItem(kind, value)) box->FlyItem(kind, value);
  }
  box->RemoveGift(Position());
  engine::Destroy(&gameObject());
}
