// The ad card as the window shows it: up while the network's card is up, with the product, the
// countdown and the close button's state, and gone after the close.
#include <memory>
#include <string>

#include "ServicesFixture.h"
#include "backends/AdCardView.h"
#include "platform/AdNetwork.h"
#include "ui/Canvas.h"

namespace {

using engine::AdFormat;
using engine::AdNetwork;

class AdCardViewTest : public servicestest::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // Installing the view also switches the network to cards, so an ad stays up until CloseCard.
    view = engine::AdCardView::Install();
    net = &AdNetwork::Get();
  }
  std::shared_ptr<engine::NetworkAd> ShowLoaded(AdFormat format) {
    auto ad = net->Load(format, "unit");
    // The ad has to finish loading before Show; 1.1 s comes to 66 frames.
    Seconds(1.1);
    net->Show(ad);
    // The view follows the network frame by frame, so its texts are read only after one has run.
    Frames(1);
    return ad;
  }
  engine::AdCardView* view = nullptr;
  AdNetwork* net = nullptr;
};

TEST_F(AdCardViewTest, InstallPutsTheNetworkIntoCardsOnTheTopCanvas) {
  EXPECT_EQ(net->presentation(), AdNetwork::Presentation::Card);
  EXPECT_EQ(view->GetComponent<engine::Canvas>()->sortingOrder, engine::AdCardView::kSortingOrder);
  EXPECT_EQ(view->gameObject().scene(), engine::SceneManager::PersistentScene());
  EXPECT_FALSE(view->shown());
}

TEST_F(AdCardViewTest, RewardedCardCountsDownThenSaysTheRewardIsEarned) {
  auto ad = ShowLoaded(AdFormat::Rewarded);
  ASSERT_TRUE(view->shown());
  EXPECT_EQ(view->productText(), ad->product().name);
  EXPECT_EQ(view->countdownText(), "Reward in 5");
  // With the frame from ShowLoaded about 2.52 s have passed; the 2.48 s left are rounded up to 3.
  Seconds(2.5);
  EXPECT_EQ(view->countdownText(), "Reward in 3");
  // Brings the total to about 5.5 s, past the five-second countdown.
  Seconds(3);
  EXPECT_EQ(view->countdownText(), "Reward earned! Close the ad");
  ASSERT_TRUE(net->CloseCard());
  Frames(1);
  EXPECT_FALSE(view->shown());
  EXPECT_EQ(view->productText(), "");
}

TEST_F(AdCardViewTest, InterstitialCardShowsWhenItMayBeClosed) {
  ShowLoaded(AdFormat::Interstitial);
  ASSERT_TRUE(view->shown());
  EXPECT_EQ(view->countdownText(), "Close in 2");
  // About 0.8 s of the two-second wait remain, shown as 1.
  Seconds(1.2);
  EXPECT_EQ(view->countdownText(), "Close in 1");
  // Now about 2.2 s in: the text empties and CloseCard is accepted.
  Seconds(1);
  EXPECT_EQ(view->countdownText(), "");
  EXPECT_TRUE(net->CloseCard());
  Frames(1);
  EXPECT_FALSE(view->shown());
}

}  // namespace
