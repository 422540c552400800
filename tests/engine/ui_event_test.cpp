// Pointer routing: clicks, presses released elsewhere, the topmost element, groups that let
// the pointer through, switched-off buttons, two fingers at once, "over the UI" and drags.
#include "engine/ui_test_util.h"
#include "ui/CanvasGroup.h"
#include "ui/EventTrigger.h"
#include "ui/Text.h"

namespace {

using namespace engine;
using dino_test::PointerProbe;
using Events = std::vector<std::string>;

// Plays mouse and finger input against buttons and pictures on one canvas and checks who hears of
// it. Input is queued, a frame routes it through the EventSystem, and the results are read from a
// probe's ordered event log, a button's click count and the current selection. Elements are built
// first and given a Frame before any pointer input is sent. The mouse helpers have taken effect
// when they return, whereas queued touches and raw mouse input wait for the next Frame.
class EventRoutingTest : public dino_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
  }
  // A button with a click counter and a probe that logs every event it gets.
  struct Probed {
    Button* button;
    PointerProbe* probe;
    int clicks = 0;
  };
  // The result lives on the heap because the click handler keeps a raw pointer to it: handing over
  // the unique_ptr leaves the address unchanged. Keep the result alive as long as the button can
  // be clicked, or the handler would count into freed memory.
  std::unique_ptr<Probed> MakeProbedButton(const std::string& name, Vector2 centre, Vector2 size = {200, 200},
                                           Transform* parent = nullptr) {
    auto p = std::make_unique<Probed>();
    p->button = MakeButton(name, parent ? *parent : canvas->transform(), centre, size);
    p->probe = p->button->gameObject().AddComponent<PointerProbe>();
    Probed* raw = p.get();
    p->button->onClick.Subscribe([raw] { ++raw->clicks; });
    return p;
  }
  // Only queues the touch. Several calls before one Frame reach the UI together, which is how the
  // tests make fingers act at the same time.
  static void Touch(int finger, TouchPhase phase, Vector2 p) { Input::QueueTouch(finger, phase, p); }
  Canvas* canvas = nullptr;
};

TEST_F(EventRoutingTest, ClickOnAButtonFiresOnceAndSelectsIt) {
  auto go = MakeProbedButton("anniu11", {300, 300});
  Frame();
  MouseDown({310, 290});
  EXPECT_EQ(go->probe->events, (Events{"down"}));
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), &go->button->gameObject());
  EXPECT_EQ(go->clicks, 0) << "a click needs the release";
  // The slip is (5, -4), about 6.4 px, so no drag events appear in the log.
  MouseUp({315, 286});  // a little slip, under the drag threshold
  EXPECT_EQ(go->probe->events, (Events{"down", "up", "click"}));
  EXPECT_EQ(go->clicks, 1);
  const PointerEventData& e = go->probe->data.back();
  // The mouse reports as pointer -1, which keeps it apart from fingers, whose ids start at 0 in
  // these tests.
  EXPECT_EQ(e.pointerId, -1);
  EXPECT_EQ(e.pressPosition, Vector2(310, 290));
  EXPECT_EQ(e.position, Vector2(315, 286));
  EXPECT_EQ(e.pointerPress, &go->button->gameObject());
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(go->clicks, 1) << "held frames do not repeat it";

  // Down and up between two frames still clicks once.
  Input::QueueMouseMove({300, 300});
  Input::QueueMouseButton(0, true);
  Input::QueueMouseButton(0, false);
  // One frame handles both queued changes in order, so a quick tap is not lost at a low frame
  // rate.
  Frame();
  EXPECT_EQ(go->clicks, 2);

  // A press on empty space clears the selection.
  Click({900, 1700});
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
  EXPECT_EQ(go->clicks, 2);

  // A click from code (automation) selects the button too, so shared handlers can tell who called.
  go->button->Click();
  EXPECT_EQ(go->clicks, 3);
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), &go->button->gameObject());
}

TEST_F(EventRoutingTest, PressOnAButtonReleasedElsewhereDoesNotClick) {
  auto go = MakeProbedButton("go", {300, 300});
  auto other = MakeProbedButton("other", {800, 300});
  Frame();
  MouseDown({300, 300});
  MouseMove({800, 300});
  MouseUp({800, 300});
  EXPECT_EQ(go->clicks, 0);
  EXPECT_EQ(other->clicks, 0) << "the release does not click what it ends on";
  // The 500 px move passes the drag threshold, so begin and the first drag come from the same
  // move. On release, up comes before end, and there is no click between them.
  EXPECT_EQ(go->probe->events, (Events{"down", "begin", "drag", "up", "end"})) << "up still goes to the pressed button";
  EXPECT_TRUE(other->probe->events.empty());
  EXPECT_FALSE(go->button->isPressed());

  // Leaving and coming back before the release is a click again.
  MouseDown({300, 300});
  // The button spans 200 to 400 across, so 600 is outside and 310 inside. What counts for the
  // click is where the release lands, not the path taken to it.
  MouseMove({600, 300});
  MouseMove({310, 300});
  MouseUp({310, 300});
  EXPECT_EQ(go->clicks, 1);
}

TEST_F(EventRoutingTest, TopmostWinsAndGroupsDecideWhoSeesThePointer) {
  auto below = MakeProbedButton("below", {500, 500}, {300, 300});
  // Stretched over the whole canvas and created after the first button, so it and its children lie
  // on top. Its group governs the second button, a child, but not the first, a sibling.
  RectTransform* panel = MakeRect("panel", canvas->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  auto* group = panel->gameObject().AddComponent<CanvasGroup>();
  auto above = MakeProbedButton("above", {500, 500}, {300, 300}, &panel->transform());
  Frame();

  struct Case {
    const char* name;
    bool blocks, interactable;
    int belowClicks, aboveClicks;
    bool overUI;
  };
  const Case cases[] = {
      {"later sibling on top wins", true, true, 0, 1, true},
      {"blocksRaycasts off lets the pointer through", false, true, 1, 0, true},
      {"not interactable: caught but nobody reacts", true, false, 0, 0, true},
  };
  for (const Case& c : cases) {
    group->blocksRaycasts = c.blocks;
    group->interactable = c.interactable;
    // Counters start again for each case, so the expected clicks are not running totals.
    below->clicks = above->clicks = 0;
    MouseDown({500, 500});
    // True in all three cases for different reasons: the upper button catches the pointer in the
    // first and third, the lower one in the second.
    EXPECT_EQ(EventSystem::IsPointerOverUI(-1), c.overUI) << c.name;
    MouseUp({500, 500});
    EXPECT_EQ(below->clicks, c.belowClicks) << c.name;
    EXPECT_EQ(above->clicks, c.aboveClicks) << c.name;
  }

  // A plain picture on top also catches the pointer: buttons under a panel stay untouched.
  group->blocksRaycasts = group->interactable = true;
  // Takes the upper button out of the way, leaving the picture as the only thing covering the
  // lower one.
  above->button->gameObject().SetActive(false);
  Image* cover = MakeImage("cover", panel->transform(), {500, 500}, {600, 600});
  Frame();
  below->clicks = 0;
  Click({500, 500});
  EXPECT_EQ(below->clicks, 0);
  cover->raycastTarget = false;
  Click({500, 500});
  EXPECT_EQ(below->clicks, 1) << "a picture that is not a raycast target lets it through";
}

TEST_F(EventRoutingTest, InactiveDisabledAndNonInteractableButtonsGetNothing) {
  auto go = MakeProbedButton("go", {300, 300});
  Frame();
  struct Case {
    const char* name;
    std::function<void()> off, on;
    // Whether the probe on the same object still gets events. Switching off the object silences it
    // too; switching off just the button does not.
    bool probeHears;
  };
  const Case cases[] = {
      {"inactive object", [&] { go->button->gameObject().SetActive(false); },
       [&] { go->button->gameObject().SetActive(true); }, false},
      {"disabled button component", [&] { go->button->SetEnabled(false); }, [&] { go->button->SetEnabled(true); }, true},
      {"not interactable", [&] { go->button->interactable = false; }, [&] { go->button->interactable = true; }, true},
  };
  for (const Case& c : cases) {
    c.off();
    // Clears earlier events, so a non-empty log can only come from this case's click.
    go->probe->events.clear();
    go->clicks = 0;
    Click({300, 300});
    EXPECT_EQ(go->clicks, 0) << c.name;
    EXPECT_FALSE(go->button->isPressed()) << c.name;
    // Nothing was selected before the loop, so this shows that a switched-off button is not
    // selected by a press either.
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr) << c.name;
    // Other components on a still-active object keep hearing the pointer.
    EXPECT_EQ(!go->probe->events.empty(), c.probeHears) << c.name;
    c.on();
  }
  go->clicks = 0;
  Click({300, 300});
  EXPECT_EQ(go->clicks, 1) << "back to normal";
}

TEST_F(EventRoutingTest, ALabelOnAButtonPassesTheClickToTheButton) {
  auto go = MakeProbedButton("playBtn", {540, 400}, {400, 160});
  // Anchors at 0 and 1 with no extra size make the label cover the whole button, so any point on
  // the button hits the label first.
  dino_test::RectLayout full{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
  Text* label = MakeRect("label", go->button->transform(), full)->gameObject().AddComponent<Text>();
  label->text = "Play";
  Frame();
  Click({540, 400});
  EXPECT_EQ(go->clicks, 1);
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), &go->button->gameObject());
  // The event data keeps the object actually hit, while the press, click and selection went to the
  // button above it in the hierarchy.
  EXPECT_EQ(go->probe->data.back().pointerCurrentRaycast, &label->gameObject()) << "the label was hit";
}

TEST_F(EventRoutingTest, TwoFingersPressTwoButtonsAtOnce) {
  Input::SetTouchSupported(true);
  auto left = MakeProbedButton("left", {200, 300});
  auto right = MakeProbedButton("right", {800, 300});
  Frame();
  Touch(0, TouchPhase::Began, {200, 300});
  Touch(1, TouchPhase::Began, {800, 300});
  Frame();
  // Each finger keeps its own press, so the second one does not release the first button.
  EXPECT_TRUE(left->button->isPressed());
  EXPECT_TRUE(right->button->isPressed());
  EXPECT_TRUE(EventSystem::IsPointerOverUI(0));
  EXPECT_TRUE(EventSystem::IsPointerOverUI(1));
  EXPECT_FALSE(EventSystem::IsPointerOverUI(2)) << "no such finger";
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), &right->button->gameObject()) << "the last one pressed";

  // Lifts 5 px from where it pressed, still on the button, which spans 700 to 900.
  Touch(1, TouchPhase::Ended, {805, 300});
  Frame();
  EXPECT_EQ(right->clicks, 1);
  EXPECT_EQ(left->clicks, 0);
  EXPECT_TRUE(left->button->isPressed()) << "the other finger still holds";
  Touch(0, TouchPhase::Ended, {200, 300});
  Frame();
  EXPECT_EQ(left->clicks, 1);
  EXPECT_EQ(right->clicks, 1);
  // A finger's own number is its pointer id.
  EXPECT_EQ(left->probe->data.back().pointerId, 0);
  EXPECT_EQ(right->probe->data.back().pointerId, 1);
  Frame();
  EXPECT_FALSE(EventSystem::IsPointerOverUI(0)) << "a lifted finger is over nothing";

  // Both fingers on one button: it stays pressed until the last lifts, and clicks for each.
  Touch(3, TouchPhase::Began, {200, 300});
  Touch(4, TouchPhase::Began, {210, 310});
  Frame();
  Touch(3, TouchPhase::Ended, {200, 300});
  Frame();
  EXPECT_TRUE(left->button->isPressed());
  Touch(4, TouchPhase::Canceled, {210, 310});
  Frame();
  EXPECT_FALSE(left->button->isPressed());
  // One click from before plus one from finger 3 makes 2; finger 4 was cancelled and adds none.
  EXPECT_EQ(left->clicks, 2) << "a cancelled touch does not click";

  // A tap that begins and ends between two frames is a click.
  Touch(5, TouchPhase::Began, {800, 300});
  Touch(5, TouchPhase::Ended, {800, 300});
  Frame();
  EXPECT_EQ(right->clicks, 2);
}

TEST_F(EventRoutingTest, PointerOverUIFollowsTheMouse) {
  MakeImage("counter", canvas->transform(), {540, 1800}, {400, 120});
  Frame();
  MouseMove({540, 1800});
  // Without an argument the query answers for the mouse.
  EXPECT_TRUE(EventSystem::IsPointerOverUI());
  EXPECT_EQ(EventSystem::RaycastUI({540, 1800})->name, "counter");
  MouseMove({540, 900});
  EXPECT_FALSE(EventSystem::IsPointerOverUI());
  // The picture covers 1740 to 1860 in height, so 900 falls on bare canvas, which catches nothing
  // by itself.
  EXPECT_EQ(EventSystem::RaycastUI({540, 900}), nullptr);
}

TEST_F(EventRoutingTest, DragStartsPastTheThresholdAndEndsAfterTheRelease) {
  Image* piece = MakeImage("pag1", canvas->transform(), {300, 300}, {200, 200});
  auto* probe = piece->gameObject().AddComponent<PointerProbe>();
  Frame();
  MouseDown({300, 300});
  MouseMove({306, 305});  // under 10 px
  // Distance is measured straight from the press point: 9.99 px here. The path so far is longer,
  // about 7.8 + 6.3 px, and would already have passed 10 if moves were added up.
  MouseMove({309.99f, 300});  // a hair under
  EXPECT_EQ(probe->events, (Events{"down"}));
  MouseMove({310, 300});  // exactly 10 px from the press: the drag begins
  EXPECT_EQ(probe->events, (Events{"down", "begin", "drag"}));
  MouseMove({312, 300});
  EXPECT_EQ(probe->events, (Events{"down", "begin", "drag", "drag"}));
  EXPECT_TRUE(probe->data.back().dragging);
  Frame();  // no movement, no drag event
  MouseMove({600, 700});  // far outside the piece: the drag stays with it
  EXPECT_EQ(probe->events, (Events{"down", "begin", "drag", "drag", "drag"}));
  // Counted from the last position, not from the press: 600 - 312 = 288 and 700 - 300 = 400.
  EXPECT_EQ(probe->data.back().delta, Vector2(288, 400));
  MouseUp({600, 700});
  EXPECT_EQ(probe->events, (Events{"down", "begin", "drag", "drag", "drag", "up", "end"}));
  EXPECT_TRUE(probe->data.back().dragging) << "end-drag still reports the drag";

  // A finger drags the same way.
  probe->events.clear();
  Input::QueueTouch(7, TouchPhase::Began, {300, 300});
  Frame();
  Input::QueueTouch(7, TouchPhase::Moved, {300, 340});
  Frame();
  Input::QueueTouch(7, TouchPhase::Ended, {300, 340});
  Frame();
  // The finger moved 40 px, enough to drag, yet 340 is still on the piece (200 to 400). The click
  // comes between up and end, unlike the mouse release far outside, which gave none.
  EXPECT_EQ(probe->events, (Events{"down", "begin", "drag", "up", "click", "end"}))
      << "released on the piece itself: a click too";
}

TEST_F(EventRoutingTest, EventTriggerForwardsPressAndRelease) {
  Image* key = MakeImage("attack", canvas->transform(), {900, 300}, {200, 200});
  auto* trigger = key->gameObject().AddComponent<EventTrigger>();
  bool pressed = false;
  trigger->onPointerDown.Subscribe([&](const PointerEventData&) { pressed = true; });
  trigger->onPointerUp.Subscribe([&](const PointerEventData&) { pressed = false; });
  Frame();
  MouseDown({900, 300});
  EXPECT_TRUE(pressed);
  // Released well outside the key, which spans 800 to 1000 across. The up event still goes to the
  // pressed element, so a held control does not stay stuck down.
  MouseUp({100, 100});
  EXPECT_FALSE(pressed);
}

}  // namespace
