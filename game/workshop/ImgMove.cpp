// The tray piece: paying for a part, dragging it out of the tray, dropping the loose part.
#include "workshop/ImgMove.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioClip.h"
#include "core/Log.h"
#include "core/Resource.h"
#include "core/Screen.h"
#include "core/Time.h"
#include "render/Camera.h"
#include "state/AlwayAudio.h"
#include "state/App.h"
#include "state/GameDataManager.h"
#include "state/PackUpLan.h"
#include "ui/Image.h"
#include "ui/PointerEventData.h"
#include "ui/RectTransform.h"
#include "workshop/CameraMove.h"
#include "workshop/ImageSpriteFitSwitcher.h"
#include "workshop/MoveBox.h"
#include "workshop/TabChance.h"
#include "workshop/TurnRotaion.h"
#include "workshop/TurnScene.h"
#include "workshop/WorkshopLookup.h"
#include "workshop/WorkshopRow.h"
#include "workshop/sumCount.h"

namespace {

// Takes one reusable tray piece through paying, dragging and resetting. OnPointerDown takes the
// price from the gold and hides the price overlay, and OnDrag moves the piece only once that
// overlay is gone. When the piece leaves the tray box, OnDrag calls DropPart, which shows the
// loose part, hides and renames the piece for the next part and passes the pointer to MoveBox. The
// part number lives in the object's name; the rest position is shared through App::initPost, where
// zero means not recorded.
bool Portrait() { return engine::Screen::height() > engine::Screen::width(); }

void ShowTrayPicture(engine::GameObject& piece, int dino, int part) {
  if (auto* fit = piece.GetComponent<ImageSpriteFitSwitcher>())
    fit->SwapTo(workshop::Row(dino).trayPrefix + std::to_string(part));
}

}  // namespace

void ImgMove::RecordImgInitPos() {
  App* app = App::instance();
  // The first record wins. A later call would otherwise store a place the piece has been dragged
  // to.
  if (!app || app->initPost != engine::Vector3(0.0f) || !Portrait()) return;
  app->initPost = transform().position();
  m_imgPositionRecord = app->initPost;
}

void ImgMove::Start() {
  started_ = true;
  img = GetComponent<engine::Image>();
  replaceImg = img;
  isCatch = true;
  if (engine::GameObject* bg = engine::Find("Background")) background = bg->GetComponent<engine::Image>();
  // The layout may not have placed the piece yet on its first frame.
  if (auto* rect = GetComponent<engine::RectTransform>()) rect->ForceUpdate();
  App* app = App::instance();
  // A place recorded earlier wins over the current one. Without it the first piece to start
  // records its own, in landscape too, unlike RecordImgInitPos.
  if (app && app->initPost.x != 0) {
    initPos = app->initPost;
  } else {
    initPos = transform().position();
    if (app) app->initPost = initPos;
  }
  engine::Log::Info("initPos++++(" + std::to_string(initPos.x) + ", " + std::to_string(initPos.y) + ")");
  clip = engine::Resources::Load<engine::AudioClip>("Sounds/click");
  dinoBox = engine::Find("机械恐龙模型");
  sumCount* counter = workshop::Counter();
  // A totalCount of 7 gives "pag7", and OnDrag later reads the 7 back to pick the loose part.
  if (counter) gameObject().name = "pag" + std::to_string(counter->totalCount);
  const int dino = counter ? counter->dino() : 0;
  if (dino == 0) return;
  const int* parts = workshop::PartCounter(dino);
  // The counter names the next part, so in a row of 10 parts a count of 10 still shows the last
  // picture and 11 means finished, which hides the tray.
  if (parts && *parts <= workshop::Row(dino).parts) {
    ShowTrayPicture(gameObject(), dino, counter->totalCount);
  } else {
    if (PackUpLan* tray = workshop::Tray(); tray && tray->obj2) tray->obj2->SetActive(false);
    if (dino == 5) engine::Log::Info("完成lll");
  }
}

void ImgMove::Update() {
  App* app = App::instance();
  // Until it is touched, the piece is pinned to the recorded place every frame. The pin has to
  // stop at the first touch, or it would undo each move made by OnDrag.
  if (!once && Portrait() && app && app->initPost != engine::Vector3(0.0f)) transform().SetPosition(app->initPost);
  if (noMoneyPay) {
    // Lit for the first second of every two.
    if (redObj) redObj->SetActive(std::fmod(engine::Time::time(), 2.0f) < 1.0f);
    if (app && app->GoldStore >= kWarningGold) {
      noMoneyPay = false;
      if (redObj) redObj->SetActive(false);
    }
  }
}

// Before Start has run, initPos is still zero, hence the early return.
void ImgMove::OnDisable() {
  // The rest position, never the origin: a piece that was never recorded goes back to where it
  // rests in the tray.
  if (!started_) return;
  transform().SetPosition(m_imgPositionRecord != engine::Vector3(0.0f) ? m_imgPositionRecord : initPos);
}

void ImgMove::OnPointerDown(const engine::PointerEventData& e) {
  engine::GameObject* under = e.pointerCurrentRaycast;
  App* app = App::instance();
  if (under) {
    once = true;
    if (under->name.find("pag") != std::string::npos) {
      isCatch = true;
      if (CameraMove* cam = workshop::Orbit()) {
        // Both flags are needed: CameraMove's one-finger tilt looks at isCloseFinger alone, and
        // its Update sets that back to true each frame unless isPutDown is set.
        cam->isPutDown = true;
        cam->isCloseFinger = false;
      }
      if (TurnRotaion* turn = workshop::Turner()) {
        turn->isCatch = true;
        turn->oneBool = false;
      }
    }
    if (payObj && payObj->activeSelf() && app) {
      // The price is the number shown in "payText", so that text has to be up to date before the
      // piece is touched.
      const int price = workshop::ShownNumber("payText", 0);
      const int remaining = app->GoldStore - price;
      // With 500 gold a price of 500 leaves 0 and is paid. With 400 the result is -100: nothing is
      // taken, the overlay stays and the warning light starts.
      if (remaining < 0) {
        if (TurnScene* screen = workshop::ScreenController()) screen->noMoney();
        noMoneyPay = true;
      } else {
        app->GoldStore = remaining;
        workshop::SetText("GoldCout", std::to_string(remaining));
        GameDataManager::SetInt("GoldStore", remaining);
        payObj->SetActive(false);
      }
    }
  }
  PlayEffect(clip);
  // Keeps the grabbed point under the finger; without the offset the piece would jump to centre on
  // the pointer.
  offsetPos = transform().position() - engine::Vector3(e.position, 0.0f);
}

void ImgMove::OnDrag(const engine::PointerEventData& e) {
  App* app = App::instance();
  sumCount* counter = workshop::Counter();
  const int dino = counter ? counter->dino() : 0;
  // Step 1 of the lesson, set by HitMode::Fit after the first fitted part, locks the tray for
  // dinosaur 1.
  if (dino == 1 && app && app->isTeach == 1) return;
  if (!isCatch) return;
  // DropPart sets alpha to 0 while the finger is still down, so this test keeps the same drag from
  // pulling out the next part as well.
  if (img && img->color.a != 1.0f) return;
  if (payObj && payObj->activeInHierarchy()) return;
  // The pointer is held to the screen before the offset is added, so the piece itself may stand
  // partly outside.
  const float x = std::clamp(e.position.x, 0.0f, static_cast<float>(engine::Screen::width()));
  const float y = std::clamp(e.position.y, 0.0f, static_cast<float>(engine::Screen::height()));
  transform().SetPosition(engine::Vector3(x, y, 0.0f) + offsetPos);
  // With the centre at (300, 200), x = 440 is still in the tray and 441 is out. Leaving along one
  // axis is enough, and without a background the first drag event drops the part.
  if (background) {
    const engine::Vector3 centre = background->transform().position();
    const engine::Vector3 here = transform().position();
    if (std::fabs(here.x - centre.x) <= kTrayHalfWidth && std::fabs(here.y - centre.y) <= kTrayHalfHeight) return;
  }
  const int n = workshop::NumberIn(gameObject().name, 3);
  if (n < 1) return;
  DropPart(n, e.position, e.pointerId);
}

// Undoes the camera hold from OnPointerDown. isCatch goes false too, so OnDrag ignores the piece
// until the next press on a "pag" object.
void ImgMove::OnPointerUp(const engine::PointerEventData&) {
  isCatch = false;
  if (CameraMove* cam = workshop::Orbit()) {
    cam->isPutDown = false;
    cam->isCloseFinger = true;
  }
  if (TurnRotaion* turn = workshop::Turner()) turn->isCatch = false;
}

void ImgMove::DropPart(int n, engine::Vector2 pointer, int pointerId) {
  sumCount* counter = workshop::Counter();
  const int dino = counter ? counter->dino() : 0;
  App* app = App::instance();
  engine::GameObject* loose = counter ? counter->Loose(n) : nullptr;
  engine::Camera* cam = engine::Camera::main();
  if (loose && cam) {
    // On the pointer's line of sight, as deep as the drop marker lies in front of the camera
    // (the marker's z for a camera looking along +z), facing the way its slot faces.
    float depth = 20.0f;
    // Without a marker the part is placed 20 units in front of the camera.
    if (engine::GameObject* marker = engine::Find("pointBox"))
      depth = glm::dot(marker->transform.position() - cam->transform().position(), cam->transform().forward());
    loose->SetActive(true);
    loose->transform.SetPosition(cam->ScreenToWorldPoint(engine::Vector3(pointer, depth)));
    // OnSlot compares positions only, so the rotation has to be right from the moment of the drop.
    if (engine::GameObject* slot = counter->Slot(n)) loose->transform.SetRotation(slot->transform.rotation());
  }
  // The piece goes back, invisible, and already names the next part.
  transform().SetPosition(initPos);
  if (img) {
    engine::Color col = img->color;
    col.a = 0;
    img->color = col;
  }
  // Lets Update pin the piece to its recorded place again.
  once = false;
  if (PackUpLan* tray = workshop::Tray(); tray && tray->obj2) tray->obj2->SetActive(false);
  // After part 3 the piece becomes "pag4". The new name must be set here, since the next drag
  // takes its number from it.
  gameObject().name = "pag" + std::to_string(n + 1);
  // After the last part there is no further picture: in a row of 10 the name becomes "pag11" and
  // the old picture stays, unseen at alpha 0.
  if (dino > 0 && n + 1 <= workshop::Row(dino).parts) {
    ShowTrayPicture(gameObject(), dino, n + 1);
    if (dino == 1 && app && app->isTeach == 0)
      if (TabChance* controller = workshop::Controller(); controller && controller->pot1) controller->pot1->SetActive(false);
  }
  if (TurnRotaion* turn = workshop::Turner()) turn->isCatch = false;
  // The finger is still down: the loose part takes the drag over.
  if (loose)
    if (auto* move = loose->GetComponent<MoveBox>()) move->HandOff(pointerId);
}
