// The game's own quit dialog, used where the desktop has no system message box.
#include "GameFixture.h"
#include "backends/InGameDialog.h"
#include "core/Input.h"
#include "ui/RectTransform.h"

using testgame::GameRun;

namespace {

// Aims at the middle of the element's screen rectangle. Press and release go into separate frames,
// so the button sees the pointer go down and then up.
void Click(const std::string& path) {
  engine::GameObject* g = engine::Find(path);
  ASSERT_NE(g, nullptr) << path;
  engine::Rect r = g->GetComponent<engine::RectTransform>()->ScreenRect();
  engine::Vector2 p(r.x + r.width / 2, r.y + r.height / 2);
  engine::Input::QueueMouseMove(p);
  engine::Input::QueueMouseButton(0, true);
  engine::Engine::Get().Frame(1.0f / 60.0f);
  engine::Input::QueueMouseButton(0, false);
  engine::Engine::Get().Frame(1.0f / 60.0f);
}

// The counters run on across both dialogs, so the final 1 and 1 show that neither answer was given
// twice and that Return confirmed without cancelling.
TEST_F(GameRun, InGameDialogAnswersOnceAndThenGoes) {
  Start("en");
  Seconds(3);
  int confirms = 0, cancels = 0;
  ASSERT_TRUE(engine::InGameDialog::Show("Quit game", "Are you sure you want to quit the game?", "OK", "Cancel",
                                         [&] { ++confirms; }, [&] { ++cancels; }));
  EXPECT_FALSE(engine::InGameDialog::Show("again", "", "OK", "Cancel", [] {}, [] {})) << "one dialog at a time";
  // Gives the new dialog a frame before it is looked up and clicked.
  Frames(1);
  Click("InGameDialog/panel/cancel");
  Frames(2);
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(confirms, 0);
  EXPECT_FALSE(engine::InGameDialog::IsOpen());

  ASSERT_TRUE(engine::InGameDialog::Show("Quit game", "?", "OK", "Cancel", [&] { ++confirms; }, [&] { ++cancels; }));
  Frames(1);
  engine::Input::QueueKey(engine::KeyCode::Return, true);
  Frames(1);
  engine::Input::QueueKey(engine::KeyCode::Return, false);
  Frames(3);
  EXPECT_EQ(confirms, 1);
  EXPECT_EQ(cancels, 1);
  EXPECT_FALSE(engine::InGameDialog::IsOpen());
}

TEST_F(GameRun, TheKeyThatClosesTheDialogDoesNotOpenTheNext) {
  Start("en");
  Seconds(3);
  int cancels = 0;
  ASSERT_TRUE(engine::InGameDialog::Show("Quit game", "?", "OK", "Cancel", [] {}, [&] { ++cancels; }));
  Frames(1);
  // Escape cancels the dialog, yet Show must still refuse in the frame of the key's release;
  // otherwise the same key press would bring the quit question straight back.
  engine::Input::QueueKey(engine::KeyCode::Escape, true);
  Frames(1);
  engine::Input::QueueKey(engine::KeyCode::Escape, false);
  Frames(1);
  // The same Escape release reaches the record's back-key check in that frame.
  EXPECT_FALSE(engine::InGameDialog::Show("Quit game", "?", "OK", "Cancel", [] {}, [] {}));
  Frames(2);
  // Still one after two more frames, so the release did not cancel a second time.
  EXPECT_EQ(cancels, 1);
}

}  // namespace
