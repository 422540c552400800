// One coin of a gold burst.
#include "AdventureScene/Gold.h"

#include "AdventureScene/Dinosaur.h"
#include "AdventureScene/MainAdventure.h"
#include "AdventureScene/Mathk.h"
#include "AdventureScene/TerrainObject.h"
#include "core/Time.h"
#include "physics/Collider.h"
#include "physics/Collision.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"
#include "render/Camera.h"
#include "ui/RectTransform.h"

namespace AdventureScene {

// A coin's three delayed moments are kept as times of its own rather than as delayed calls: a
// burst makes fifty coins at once, and these cost nothing to set.

void Gold::Awake() {
  if (!m_meshCollider) m_meshCollider = GetComponent<engine::Collider>();
}

void Gold::OnEnable() {
  // Shown by a burst: a coin in flight, whatever it did in an earlier burst. Whatever it lies
  // on, it counts as landed a few seconds after it appeared, so that no coin waits for ever
  // where nothing told it it had landed.
  m_isDropGround = false;
  m_dropAt = -1;
  m_destroyAt = -1;
  m_landingLimitAt = engine::Time::timeAsDouble() + kLandingLimit;
}

bool Gold::InPlay() const { return gameObject().activeInHierarchy() && !gameObject().isDestroyPending(); }

void Gold::Vanish() {
  m_dropAt = m_landingLimitAt = m_destroyAt = -1;
  if (m_pooled)
    gameObject().SetActive(false);
  else
    engine::Destroy(&gameObject());
}

void Gold::RunTimers() {
  const double now = engine::Time::timeAsDouble();
  if (m_dropAt >= 0 && now >= m_dropAt) {
    m_dropAt = -1;
    OnDropGround();
  }
  if (m_landingLimitAt >= 0 && now >= m_landingLimitAt) {
    m_landingLimitAt = -1;
    if (!m_isDropGround && m_dropAt < 0) OnDropGround();
  }
  if (m_destroyAt >= 0 && now >= m_destroyAt) {
    m_destroyAt = -1;
    Vanish();
  }
}

void Gold::OnCollisionEnter(const engine::Collision& collision) {
  ArmLanding(collision);
  PassThrough(collision);
}

// A coin that lies on the terrain also lands when its first touch was missed (put back on the
// field while touching it, or rolling on from a touch that began before it was put back).
void Gold::OnCollisionStay(const engine::Collision& collision) {
  ArmLanding(collision);
  PassThrough(collision);
}

void Gold::ArmLanding(const engine::Collision& collision) {
  MainAdventure* main = MainAdventure::instance();
  TerrainObject* terrain = main ? main->terrainObject() : nullptr;
  if (!m_isDropGround && terrain && terrain->IsTerrainCollider(collision.collider) && m_dropAt < 0)
    m_dropAt = engine::Time::timeAsDouble() + kLandingDelay;
}

void Gold::PassThrough(const engine::Collision& collision) {
  MainAdventure* main = MainAdventure::instance();
  TerrainObject* terrain = main ? main->terrainObject() : nullptr;
  if (terrain && terrain->IsTerrainCollider(collision.collider)) return;
  if (m_meshCollider && collision.collider) engine::Physics::IgnoreCollision(collision.collider, m_meshCollider.get(), true);
}

void Gold::OnDropGround() {
  MainAdventure* main = MainAdventure::instance();
  TerrainObject* terrain = main ? main->terrainObject() : nullptr;
  // A coin beyond the edge lies where the dinosaur can never go: it is put back in the field
  // and lands again, instead of waiting out its time there.
  if (terrain && !terrain->IsInside(transform().position())) {
    ReturnToField();
    return;
  }
  m_isDropGround = true;
  m_destroyAt = engine::Time::timeAsDouble() + kLifeAfterLanding;
}

void Gold::ReturnToField() {
  MainAdventure* main = MainAdventure::instance();
  TerrainObject* terrain = main ? main->terrainObject() : nullptr;
  if (!terrain) return;
  engine::Vector3 p = terrain->ClampInside(transform().position(), kReturnMargin);
  p.y = terrain->GroundHeight(p.x, p.z, p.y) + kReturnHeight;
  transform().SetPosition(p);
  if (auto* body = GetComponent<engine::Rigidbody>()) {
    body->SetVelocity(engine::Vector3(0.0f));
    body->SetAngularVelocity(engine::Vector3(0.0f));
  }
  m_isDropGround = false;
  m_dropAt = -1;
  m_destroyAt = -1;
  m_landingLimitAt = engine::Time::timeAsDouble() + kLandingLimit;
}

void Gold::Update() {
  RunTimers();
  if (!InPlay()) return;
  MainAdventure* main = MainAdventure::instance();
  if (!main) return;
  TerrainObject* terrain = main->terrainObject();
  // Fallen through or off the terrain: back over the field.
  if (terrain && transform().position().y < -kFallenDepth) {
    ReturnToField();
    return;
  }
  // Once play has stopped (the time is up, or the dinosaur has fallen) nothing more is picked
  // up: the end panel's gold earned is all the gold the player takes home (coins already on
  // their way to the counter arrive during the offer or the end countdown, before it is worked out).
  if (!m_isDropGround || !main->isGameing() || main->isTimeEnd() || main->hasEnded()) return;
  Dinosaur* dino = main->currentDinosaur();
  if (!dino) return;
  const engine::Vector3 d = Mathk::Flat(transform().position() - dino->transform().position());
  if (glm::length(d) <= kPickUpDistance) CreateTweenGold();
}

void Gold::CreateTweenGold() {
  // A coin is worth its gold once: once collected (or gone) it is out of play until a burst
  // shows it again.
  if (!InPlay()) return;
  if (m_tweenGoldTemplate && m_camera) {
    const engine::Vector3 screen = m_camera->WorldToScreenPoint(transform().position());
    MainAdventure* main = MainAdventure::instance();
    TerrainObject* terrain = main ? main->terrainObject() : nullptr;
    engine::GameObject* original = m_tweenGoldTemplate.get();
    engine::GameObject* icon = terrain ? terrain->TakeTweenGold(original) : nullptr;
    if (!icon) icon = engine::Instantiate(*original, original->transform.parent(), false);
    icon->transform.SetPosition(engine::Vector3(screen.x, screen.y, 0.0f));
    icon->transform.localScale = engine::Vector3(kIconScale);
    icon->SetActive(true);
  }
  Vanish();
}

}  // namespace AdventureScene
