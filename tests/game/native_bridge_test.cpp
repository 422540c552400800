// The native bridge: the quit dialog and its two answers, one proxy per dialog, the store page
// requests and the package names that are refused.
#include <memory>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "backends/DesktopNative.h"
#include "platform/HeadlessNativeBridge.h"
#include "platform/PlatformScript.h"
#include "services/EntryManager.h"
#include "services/EntryProxy.h"

namespace {

using engine::HeadlessNativeBridge;
using engine::PlatformScript::AnswerDialog;
using Lines = std::vector<std::string>;

// Installs a new headless bridge for each test, asks questions through EntryManager and plays the
// player's part by answering the bridge or the platform script. An answer does not run its action
// at once but from the frame loop, so tests advance frames before they read cancels or the quit
// request. Tests that install a desktop bridge also reset EntryManager::javaObject, so that the
// earlier bridge is no longer held there.
class NativeBridgeTest : public servicestest::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // Installed after the base set-up, so this bridge is the one in place when the test body
    // starts. The fixture keeps a share of it to inspect dialogs and store requests.
    bridge = std::make_shared<HeadlessNativeBridge>();
    engine::NativeBridge::Install(bridge);
  }
  /// The quit question as the game's record asks it on the back key.
  void AskQuit() {
    // The confirm action only requests a quit, which the tests read back from the engine; the
    // cancel action counts, so a double call would show as 2.
    EntryManager::OnQuit([] { engine::Application::Quit(); }, [this] { ++cancels; });
  }
  std::shared_ptr<HeadlessNativeBridge> bridge;
  int cancels = 0;
};

TEST_F(NativeBridgeTest, QuitDialogShowsTheQuestion) {
  AskQuit();
  ASSERT_TRUE(bridge->dialogOpen());
  const auto* d = bridge->openDialog();
  EXPECT_EQ(d->title, "Quit game");
  EXPECT_EQ(d->message, "Are you sure you want to quit the game?");
  EXPECT_EQ(d->confirmText, "OK");
  EXPECT_EQ(d->cancelText, "Cancel");
  EXPECT_EQ(engine::PlatformScript::OpenDialogTitle(), "Quit game");
  EXPECT_EQ(EntryManager::GetJavaObject(), bridge);
}

TEST_F(NativeBridgeTest, ConfirmQuitsAtTheNextFrame) {
  AskQuit();
  ASSERT_TRUE(AnswerDialog("confirm"));
  // Checked between the answer and the next frame, the only moment that can show the delay.
  EXPECT_FALSE(engine::Engine::Get().quitRequested()) << "the answer runs from the frame loop";
  Frames(1);
  EXPECT_TRUE(engine::Engine::Get().quitRequested());
  EXPECT_FALSE(bridge->dialogOpen());
  EXPECT_EQ(cancels, 0);
}

TEST_F(NativeBridgeTest, CancelLeavesTheGameAsItWas) {
  AskQuit();
  ASSERT_TRUE(AnswerDialog("cancel"));
  Frames(2);
  EXPECT_FALSE(engine::Engine::Get().quitRequested());
  EXPECT_FALSE(bridge->dialogOpen());
  EXPECT_EQ(cancels, 1);
  // The back key can ask again.
  AskQuit();
  EXPECT_TRUE(bridge->dialogOpen());
}

TEST_F(NativeBridgeTest, EachDialogRunsOnlyItsOwnActions) {
  Lines ran;
  EntryManager::ShowDialog([&] { ran.push_back("confirm 1"); }, [&] { ran.push_back("cancel 1"); }, "t", "m", "y", "n");
  ASSERT_TRUE(bridge->Answer(true));
  Frames(1);
  // The second dialog gets the opposite answer. Had it kept the actions of the first, the list
  // would end with cancel 1 instead of cancel 2.
  EntryManager::ShowDialog([&] { ran.push_back("confirm 2"); }, [&] { ran.push_back("cancel 2"); }, "t", "m", "y", "n");
  ASSERT_TRUE(bridge->Answer(false));
  Frames(1);
  EXPECT_EQ(ran, (Lines{"confirm 1", "cancel 2"}));
}

TEST_F(NativeBridgeTest, DismissedDialogRunsNeitherAction) {
  AskQuit();
  // Dismissing closes the question without an answer, which is different from cancelling: cancels
  // stays 0.
  ASSERT_TRUE(bridge->Dismiss());
  Frames(1);
  EXPECT_FALSE(engine::Engine::Get().quitRequested());
  EXPECT_EQ(cancels, 0);
}

TEST_F(NativeBridgeTest, OneDialogAtATime) {
  AskQuit();
  int second = 0;
  // Both actions raise the same counter, so second stays 0 only if neither of them ever runs. The
  // refused dialog leaves one warning and the first question stays open.
  EntryManager::ShowDialog([&] { ++second; }, [&] { ++second; }, "Other", "m", "y", "n");
  EXPECT_EQ(bridge->openDialog()->title, "Quit game");
  EXPECT_EQ(warnings.size(), 1u);
  ASSERT_TRUE(AnswerDialog("cancel"));
  Frames(1);
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(second, 0);
}

TEST_F(NativeBridgeTest, ScriptAnswersNeedAnOpenDialogAndAKnownWord) {
  struct Case {
    bool open;
    const char* word;
    const char* error;
  };
  // The order matters: the row without a dialog comes first, because the second row opens one and
  // it stays open for the third.
  const Case cases[] = {
      {false, "confirm", "no dialog is open"},
      {true, "yes", "expected confirm or cancel"},
      {true, "", "expected confirm or cancel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    if (c.open && !bridge->dialogOpen()) AskQuit();
    std::string error;
    EXPECT_FALSE(AnswerDialog(c.word, &error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  EXPECT_TRUE(bridge->dialogOpen()) << "a bad answer leaves the dialog open";
}

TEST_F(NativeBridgeTest, ScriptCannotAnswerTheWindowsDialog) {
  engine::NativeBridge::Install(std::make_shared<engine::DesktopNative>(""));
  EntryManager::javaObject.reset();
  std::string error;
  // No question was asked, yet the error speaks of the player and not of a missing dialog: the
  // kind of bridge decides the refusal.
  EXPECT_FALSE(AnswerDialog("confirm", &error));
  EXPECT_NE(error.find("answered by the player"), std::string::npos);
}

TEST_F(NativeBridgeTest, StorePageOpensOnlyForPackageNames) {
  struct Case {
    std::string name;
    bool opened;
  };
  // Letters, digits, dots and underscores pass, up to 255 characters. Empty or longer names are
  // refused, as are names with a space, line break, hyphen, slash, other punctuation or a letter
  // outside ASCII.
  const Case cases[] = {
      {"com.vorn.plume.dino", true},
      {"Com.Example_Game2", true},
      {"a", true},
      {std::string(255, 'a'), true},
      {"", false},
      {std::string(256, 'a'), false},
      {"com.vorn dino", false},
      {"com.vorn;rm -rf ~", false},
      {"market://details", false},
      {"../../etc/passwd", false},
      {"com.vorn\ndino", false},
      {"com.vorn.dino&id=2", false},
      {"com.vorn.恐龙", false},
      {"com-vorn", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Warnings are cleared and the store is marked for each row, so the counts below belong to
    // this name alone.
    warnings.clear();
    const size_t mark = bridge->MarkStore();
    EntryManager::ShowMarket(c.name);
    EXPECT_EQ(bridge->StoreRequestsSince(mark), c.opened ? Lines{c.name} : Lines{});
    EXPECT_EQ(warnings.size(), c.opened ? 0u : 1u) << "a refused name says so in the log";
    // The check on its own must agree with what ShowMarket did.
    EXPECT_EQ(engine::NativeBridge::IsValidPackageName(c.name), c.opened);
  }
}

TEST_F(NativeBridgeTest, ScriptReadsStoreRequestsSinceItsLastCheck) {
  EntryManager::ShowMarket("com.vorn.one");
  EXPECT_EQ(engine::PlatformScript::TakeStoreRequests(), (Lines{"com.vorn.one"}));
  EntryManager::ShowMarket("bad name");
  EntryManager::ShowMarket("com.vorn.two");
  // Peek leaves the list as it is, so the Take after it still returns the same request; the second
  // Take then finds nothing. The refused name never enters the list.
  EXPECT_EQ(engine::PlatformScript::PeekStoreRequests(), (Lines{"com.vorn.two"}));
  EXPECT_EQ(engine::PlatformScript::TakeStoreRequests(), (Lines{"com.vorn.two"}));
  EXPECT_EQ(engine::PlatformScript::TakeStoreRequests(), Lines{});
}

TEST_F(NativeBridgeTest, DesktopStoreAddressComesFromTheBuildAndIsHttpOnly) {
  // The package name is appended to the configured prefix. An empty prefix or one with another
  // scheme gives an empty address.
  EXPECT_EQ(engine::DesktopNative("").StoreUrl("com.vorn.dino"), "");
  EXPECT_EQ(engine::DesktopNative("file:///tmp/store?id=").StoreUrl("com.vorn.dino"), "");
  EXPECT_EQ(engine::DesktopNative("javascript:").StoreUrl("com.vorn.dino"), "");
  EXPECT_EQ(engine::DesktopNative("https:///page?id=").StoreUrl("com.vorn.dino"), "https:///page?id=com.vorn.dino");
  // With no address configured the request is only logged, and nothing is opened.
  auto desktop = std::make_shared<engine::DesktopNative>("");
  engine::NativeBridge::Install(desktop);
  EntryManager::javaObject.reset();
  logs.clear();
  EntryManager::ShowMarket("com.vorn.dino");
  // The test must stop on an empty log, since back() on an empty vector is undefined.
  ASSERT_FALSE(logs.empty());
  EXPECT_NE(logs.back().find("com.vorn.dino"), std::string::npos);
}

TEST(EntryProxyTest, CallsOnlyTheActionsItHolds) {
  int confirms = 0, cancels = 0;
  EntryProxy both([&] { ++confirms; }, [&] { ++cancels; });
  both.onConfirm();
  both.onCancel();
  EXPECT_EQ(confirms, 1);
  EXPECT_EQ(cancels, 1);
  EntryProxy none(nullptr, nullptr);
  none.onConfirm();  // no action set: nothing happens
  none.onCancel();
  // These are C strings, so the text is compared and not the pointers.
  EXPECT_STREQ(EntryProxy::interfaceName, "com.vorn.plume.entry.PlumeEntryProxy");
  EXPECT_STREQ(EntryManager::activityClassName, "com.vorn.plume.entry.PlumePlayerActivity");
}

}  // namespace
