// The fit test and fitting a part.
#include "workshop/HitMode.h"

#include <cmath>

#include "audio/AudioClip.h"
#include "core/Log.h"
#include "core/Resource.h"
#include "physics/Collider.h"
#include "physics/Collision.h"
#include "render/Camera.h"
#include "render/Highlighter.h"
#include "render/Material.h"
#include "state/AlwayAudio.h"
#include "state/App.h"
#include "state/GameDataManager.h"
#include "workshop/CameraMove.h"
#include "workshop/ColourSets.h"
#include "workshop/MoveBox.h"
#include "workshop/OnLight.h"
#include "workshop/PartLook.h"
#include "workshop/TurnRotaion.h"
#include "workshop/WorkshopLookup.h"
#include "workshop/WorkshopRow.h"
#include "workshop/sumCount.h"

namespace {

// Tests a released part against its slot every frame and, on a hit, moves its colour into the slot
// and destroys the part. isAllow gates both this test and the bounce off props; Start clears it,
// and Fit clears it again before anything else. Update finds the slot through the workshop counter
// by the number in the part's name. Fit then advances the counter, saves progress and colour, adds
// the stars and gives the camera and the model turner their isCatch back.
constexpr const char* kPropTag = "prop";

// The first `count` characters of a UTF-8 name (the palette names are Chinese).
std::string FirstCharacters(const std::string& name, int count) {
  size_t at = 0;
  for (int i = 0; i < count && at < name.size(); ++i) {
    // The lead byte gives the character's length: 0xE6 starts three bytes, so four Chinese
    // characters take 12. Cutting at a plain byte count could split one and the name would match
    // no material.
    const unsigned char lead = static_cast<unsigned char>(name[at]);
    const size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    at = std::min(name.size(), at + len);
  }
  return name.substr(0, at);
}

void SwitchOff(engine::Highlighter* h) {
  if (!h) return;
  h->constant = false;
  h->transition = true;
  h->ConstantOff();
  h->SetEnabled(false);
}

}  // namespace

// Edits the material it is given, so whatever shares that material changes too.
void HitMode::SetMaterialRenderingMode(engine::Material& material, RenderingMode renderingMode) {
  if (renderingMode != RenderingMode::Opaque) return;
  material.SetInt("_SrcBlend", 1);
  material.SetInt("_DstBlend", 0);
  material.SetInt("_ZWrite", 1);
  material.DisableKeyword("_ALPHATEST_ON");
  material.DisableKeyword("_ALPHABLEND_ON");
  material.DisableKeyword("_ALPHAPREMULTIPLY_ON");
  material.renderQueue = -1;
}

bool HitMode::OnSlot(engine::Vector3 part, engine::Vector3 slot) {
  engine::Vector3 right{1, 0, 0}, up{0, 1, 0};
  if (engine::Camera* cam = engine::Camera::main()) {
    right = cam->transform().right();
    up = cam->transform().up();
  }
  // For a camera looking along +z, an offset of (0.4, -0.5, 7) fits and (0.6, 0, 0) does not. Each
  // axis is tested by itself, so the area is a square, not a circle.
  const engine::Vector3 d = part - slot;
  return std::fabs(glm::dot(d, right)) <= kFitDistance && std::fabs(glm::dot(d, up)) <= kFitDistance;
}

void HitMode::Start() {
  hitSound = engine::Resources::Load<engine::AudioClip>("Sounds/ping");
  isAllow = false;
}

void HitMode::Update() {
  if (!isAllow) return;
  // The 2 matches the length of the "mo" prefix, as ImgMove passes 3 for "pag".
  const int n = workshop::NumberIn(gameObject().name, 2);
  sumCount* counter = workshop::Counter();
  engine::GameObject* slot = counter ? counter->Slot(n) : nullptr;
  if (!slot || !slot->activeInHierarchy()) return;
  if (OnSlot(transform().position(), slot->transform.position())) {
    Fit(n, *slot);
    // Fit has destroyed this part, so the filled-slot check below must not run; the slot is solid
    // by now and would send the part back.
    return;
  }
  auto* look = slot->GetComponent<PartLook>();
  if (look && look->isSolid()) {
    // The slot is already filled: the part goes back to where its drag began.
    if (auto* move = GetComponent<MoveBox>()) move->isPlay = false;
    transform().SetPosition(GetComponent<MoveBox>() ? GetComponent<MoveBox>()->initPosition : transform().position());
  }
}

void HitMode::Fit(int n, engine::GameObject& slot) {
  // Cleared first so that a further Update or a prop contact cannot act on a part that is already
  // fitted.
  isAllow = false;
  sumCount* counter = workshop::Counter();
  App* app = App::instance();
  const int dino = counter ? counter->dino() : 0;
  if (counter) counter->isOnBling = false;
  // The part counter is advanced only further down, so this loop runs over slots 1 up to the count
  // from before this fit.
  if (counter && dino > 0)
    if (const int* parts = workshop::PartCounter(dino))
      for (int i = 1; i <= *parts; ++i)
        if (engine::GameObject* s = counter->Slot(i))
          if (auto* light = s->GetComponent<OnLight>(); light && light->onLightObj) {
            SwitchOff(light->onLightObj.get());
            light->onLightObj = nullptr;
          }
  // The first fit for dinosaur 1 moves the lesson from step 0 to 1; ImgMove::OnDrag refuses to
  // move the tray piece during step 1.
  if (dino == 1 && app && app->isTeach == 0) {
    app->isTeach = 1;
    GameDataManager::SetInt("isTeach", 1);
  }
  PlayEffect(hitSound);
  if (counter) counter->soundTime = sumCount::kStarDelay;
  mode = &slot;
  if (auto* glow = slot.GetComponent<engine::Highlighter>()) glow->SetEnabled(false);
  if (counter) {
    counter->_count += 1;
    // totalCount is also the number of the next part: ImgMove::Start names the tray piece from it,
    // so going from 3 to 4 makes "pag4" at the next start.
    counter->totalCount += 1;
  }
  // The colour the loose part wears goes into the slot, by its palette name.
  std::string colour;
  if (auto* look = GetComponent<PartLook>(); look && look->material()) colour = look->material()->name;
  // The colour was copied out above, and nothing below reads a data member of this part.
  engine::Destroy(&gameObject());
  if (CameraMove* cam = workshop::Orbit()) cam->isCatch = true;
  if (dino > 0 && counter) {
    // The counter in memory and the saved one take the same value, so the tray and the next visit
    // agree on the next part.
    if (int* parts = workshop::PartCounter(dino)) *parts = counter->totalCount;
    GameDataManager::SetInt(workshop::PartCounterKey(dino), counter->totalCount);
    // Only the first fitPrefix characters name the palette material. With a fitPrefix of 4, "恐龙红色"
    // followed by any suffix still loads "恐龙红色".
    const std::string prefix = FirstCharacters(colour, workshop::Row(dino).fitPrefix);
    if (dino == 3) engine::Log::Info(prefix);
    auto paint = engine::Resources::Load<engine::Material>(prefix);
    if (paint) SetMaterialRenderingMode(*paint, RenderingMode::Opaque);
    if (auto* look = slot.GetComponent<PartLook>()) look->ShowSolid(paint);
    // A part painted while it was loose keeps that colour at the next visit: the fitted colour
    // is saved with the part (only a solid colour of this dinosaur's set).
    if (app && paint && workshop::GhostOf(dino, prefix))
      if (auto* saved = app->Dino(dino).dioArr; saved && n >= 1 && static_cast<size_t>(n - 1) < saved->size() &&
                                                (*saved)[static_cast<size_t>(n - 1)] != prefix) {
        (*saved)[static_cast<size_t>(n - 1)] = prefix;
        // Dinosaur 1's key carries no number, while dinosaur 3 uses "dioArr3". Other keys would
        // lose the colours already saved.
        GameDataManager::SetStringList(dino == 1 ? "dioArr" : "dioArr" + std::to_string(dino), *saved);
      }
    if (dino != 1 && app) app->isTeach = 2;
  }
  if (app) {
    app->StarStore += kStarsPerPart;
    workshop::SetText("xingCout", std::to_string(app->StarStore));
    GameDataManager::SetInt("StarStore", app->StarStore);
  }
  if (TurnRotaion* turn = workshop::Turner()) turn->isCatch = true;
}

// Both contact callbacks end here. isAllow stays set, so Update goes on testing the part where it
// now lies, and repeated calls during one contact just set the same position.
void HitMode::BounceOffProp() {
  if (!isAllow) return;
  auto* move = GetComponent<MoveBox>();
  if (!move) return;
  move->isPlay = false;
  transform().SetPosition(move->initPosition);
}

void HitMode::OnCollisionStay(const engine::Collision& collision) {
  if (collision.gameObject && collision.gameObject->CompareTag(kPropTag)) BounceOffProp();
}

void HitMode::OnTriggerStay(engine::Collider& other) {
  if (other.gameObject().CompareTag(kPropTag)) BounceOffProp();
}
