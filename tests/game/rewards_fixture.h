// The hub's reward controller in the headless runner: opens the hub with a prepared record and
// reaches the OpenBox on "goldBan", its gift boxes and the simulated rewarded ad.
#pragma once
#include <string>
#include <vector>

#include "core/Resource.h"
#include "hub_fixture.h"
#include "platform/AdNetwork.h"
#include "render/Sprite.h"
#include "rewards/GetThings.h"
#include "rewards/OpenBox.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace testrewards {

class RewardRun : public testhub::HubRun {
 protected:
  OpenBox& rewards() { return *engine::Find("goldBan")->GetComponent<OpenBox>(); }

  /// Names of the gift boxes and of their first children, in list order: "ar0Box1/artThg500".
  std::vector<std::string> Boxes() {
    std::vector<std::string> out;
    for (engine::GameObject* b : rewards().GiftBoxes()) {
      std::string child = b->transform.childCount() ? b->transform.GetChild(0)->gameObject().name : "";
      out.push_back(b->name + "/" + child);
    }
    return out;
  }
  engine::GameObject* BoxAt(int position) {
    for (engine::GameObject* b : rewards().GiftBoxes())
      if (b->GetComponent<GetThings>()->Position() == position) return b;
    return nullptr;
  }
  /// True when a gift box's first child shows the picture at `path`.
  static bool BoxShows(engine::GameObject* box, const std::string& path) {
    return box && box->transform.childCount() > 0 && Shows(&box->transform.GetChild(0)->gameObject(), path);
  }
  static bool Shows(engine::GameObject* g, const std::string& path) {
    auto* image = g ? g->GetComponent<engine::Image>() : nullptr;
    return image && image->sprite && image->sprite == engine::Resources::Load<engine::Sprite>(path);
  }
  std::string BadgeNumber() {
    auto* t = rewards().red2->transform.GetChild(0)->gameObject().GetComponent<engine::Text>();
    return t ? t->text : "";
  }
  /// Taps a gift box and lets the simulated ad grant (or not) its reward.
  void Claim(int position, engine::AdOutcome outcome = engine::AdOutcome::Complete) {
    engine::GameObject* b = BoxAt(position);
    ASSERT_NE(b, nullptr) << "no box at " << position;
    engine::AdNetwork::Get().QueueOutcome(outcome);
    b->GetComponent<GetThings>()->getOldThing();
    Frames(6);
  }
  /// Runs until the flying gold and the flying item have landed.
  void Land() { Seconds(2.5); }
};

}  // namespace testrewards
