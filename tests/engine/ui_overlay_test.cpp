// The debug overlay: OnGUI runs once a frame on enabled components and its labels are kept for
// that frame only.
#include "engine/ui_test_util.h"
#include "ui/Overlay.h"

namespace {

using namespace engine;

class FpsLabel : public Component {
 public:
  std::string text = "fps 60";
  int calls = 0;
  void OnGUI() override {
    ++calls;
    Overlay::Label(text, Color(1, 1, 0, 1));
  }
};

class OverlayTest : public dino_test::UiTest {};

TEST_F(OverlayTest, LabelsOfOneFrameInComponentOrder) {
  auto* first = CreateObject("first")->AddComponent<FpsLabel>();
  auto* second = CreateObject("second")->AddComponent<FpsLabel>();
  second->text = "金币 300";
  Frame();
  ASSERT_EQ(Overlay::Lines().size(), 2u);
  EXPECT_EQ(Overlay::Lines()[0].text, "fps 60");
  EXPECT_EQ(Overlay::Lines()[0].color, Color(1, 1, 0, 1));
  EXPECT_EQ(Overlay::Lines()[1].text, "金币 300");
  Frame();
  EXPECT_EQ(Overlay::Lines().size(), 2u) << "a new frame starts afresh";
  EXPECT_EQ(first->calls, 2);

  first->SetEnabled(false);
  second->gameObject().SetActive(false);
  Frame();
  EXPECT_TRUE(Overlay::Lines().empty());
  EXPECT_EQ(first->calls, 2);
  EXPECT_EQ(second->calls, 2);
}

}  // namespace
