// Rolling, painting and stopping the ball.
#include "minigames/game3_Roll.h"

#include <cmath>
#include <limits>
#include <string>

#include "audio/AudioClip.h"
#include "core/Fields.h"
#include "core/Log.h"
#include "core/Resource.h"
#include "core/Scene.h"
#include "core/Time.h"
#include "minigames/CameraShake.h"
#include "minigames/MiniGameUi.h"
#include "minigames/game3_play.h"
#include "minigames/litBtnChance.h"
#include "physics/Collider.h"
#include "physics/Collision.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"
#include "render/Camera.h"
#include "render/Material.h"
#include "render/Renderer.h"
#include "services/AdsManager.h"
#include "state/AlwayAudio.h"

namespace {

// Turns a released pointer into a roll along x or z, pushes the ball until a wall stops it
// head-on, and paints the floor tiles it enters. TapAt stores the offset, locks the other axis and
// clears putUp; while putUp is false, Update and FixedUpdate share the pushing. Push also records
// the direction that HeadOn compares with a wall's normal, and a match leads to Stop, which makes
// the ball ready for the next tap. The game3_play controller compares _count with its tile total,
// and its isEnd comes back here to open the win panel.
constexpr const char* kRed = "red";
// Height and rotation stay locked whether the ball rests or rolls. TapAt adds a lock on X or Z to
// this, and assigning the bare value lifts that lock again.
constexpr engine::RigidbodyConstraints kAlways =
    engine::RigidbodyConstraints::FreezeRotation | engine::RigidbodyConstraints::FreezePositionY;

std::shared_ptr<engine::Material> RedMaterial() { return engine::Resources::Load<engine::Material>(kRed); }

}  // namespace

void game3_Roll::Awake() {
  targetPos = transform().position();
  m_rigidbody = GetComponent<engine::Rigidbody>();
  if (engine::Scene* own = gameObject().scene()) own->skybox = engine::Resources::Load<engine::Material>("sky1");
  // The getters hold a Ref and test it, so they give an empty string once the component is gone.
  // OnDestroy must unregister the same names.
  engine::Ref<game3_Roll> self(this);
  engine::Fields::Register("game3_Roll._count", [self] { return self ? std::to_string(self->_count) : std::string(); });
  engine::Fields::Register("game3_Roll.putUp", [self] { return self ? std::string(self->putUp ? "true" : "false") : std::string(); });
}

void game3_Roll::OnDestroy() {
  engine::Fields::Unregister("game3_Roll._count");
  engine::Fields::Unregister("game3_Roll.putUp");
}

void game3_Roll::Start() {
  _menuObj = minigame::PauseMenu();
  putUp = true;
  if (engine::GameObject* box = engine::Find("playBox")) play_ = box->GetComponent<game3_play>();
}

void game3_Roll::PlaceAt(engine::Vector3 world) {
  transform().SetPosition(world);
  targetPos = world;
  if (m_rigidbody) {
    m_rigidbody->SetVelocity(engine::Vector3(0.0f));
    m_rigidbody->constraints = kAlways;
  }
  speed = 0;
  putUp = true;
}

void game3_Roll::TapAt(engine::Vector2 screen) {
  if (!putUp) return;  // a tap while the ball rolls is ignored
  // Set before the checks below: a tap that fails one of them leaves speed at kPush, but putUp is
  // still true, so no push follows.
  speed = kPush;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  const engine::Ray ray = cam->ScreenPointToRay(screen);
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray.origin, ray.direction, hit) || !hit.collider) return;
  const engine::GameObject& what = hit.collider->gameObject();
  if (!what.CompareTag("ban") && !what.CompareTag("wall")) return;
  const engine::Vector3 pos = transform().position();
  // Taking the ball's own height makes relative.y 0. From (2, 1, 3), a hit at (5, 0, 4) gives
  // relative (3, 0, 1): the roll goes along +x and Z is locked.
  targetPos = {hit.point.x, pos.y, hit.point.z};
  relative = targetPos - pos;
  putUp = false;
  once = true;
  // The ball keeps to its row or column: only the rolling axis is free.
  if (m_rigidbody) {
    // Must stay the same test as in Push, ties included; otherwise the force would act along the
    // frozen axis and the ball would not move.
    const bool alongX = std::fabs(relative.x) > std::fabs(relative.z);
    m_rigidbody->constraints =
        kAlways | (alongX ? engine::RigidbodyConstraints::FreezePositionZ : engine::RigidbodyConstraints::FreezePositionX);
  }
}

void game3_Roll::Update() {
  if (_menuObj && _menuObj->activeInHierarchy()) return;

  // isOver latches, so the panel and the interstitial come once, and it also blocks further taps.
  if (play_ && play_->isEnd && !isOver) {
    isOver = true;
    if (litBtnChance* panel = minigame::ResultPanel())
      if (panel->_winBan) panel->_winBan->SetActive(true);
    minigame::ApplyWinEnglish();
    AdsManager::instance()->ShowInterstitial(kInterstitialSeconds);
  }

  engine::Vector2 where;
  if (minigame::PointerReleased(where) && putUp && !isOver) TapAt(where);

  if (!m_rigidbody) return;
  engine::Vector3 v = m_rigidbody->velocity();
  v.y = 0;
  m_rigidbody->SetVelocity(v);

  if (!putUp) {
    Push();
    // Tells the next FixedUpdate that its push is already made, so that step does not get a double
    // force.
    pushedThisFrame_ = true;
  }

  // The picture rolls with the ball: a turn about the axis across the motion.
  if (ballLook) {
    const float r = 0.4f;
    const engine::Vector3 step = v * engine::Time::deltaTime();
    const float dist = std::sqrt(step.x * step.x + step.z * step.z);
    // A resting ball has no direction, and normalizing a zero vector would put NaN into the
    // picture's rotation.
    if (dist > 1e-5f) {
      const engine::Vector3 axis = glm::normalize(engine::Vector3(step.z, 0.0f, -step.x));
      // Arc length over radius gives the angle in radians: 0.1 units rolled turn the picture by
      // 0.25. The new turn multiplies from the left, so its axis does not tilt with the turns made
      // before.
      ballLook->transform.localRotation = glm::angleAxis(dist / r, axis) * ballLook->transform.localRotation;
    }
  }
}

// Uses m_rigidbody unchecked, so callers must test it first, as Update and FixedUpdate do. Only
// the sign of the offset counts: a far tap pushes no harder than a near one.
void game3_Roll::Push() {
  // Along the larger part of the offset to the tapped point; a tie goes to z.
  if (std::fabs(relative.x) > std::fabs(relative.z)) {
    const float sign = relative.x >= 0 ? 1.0f : -1.0f;
    m_rigidbody->AddForce({sign * speed, 0.0f, 0.0f});
    m_normalVelocity = {sign, 0.0f, 0.0f};
  } else {
    const float sign = relative.z >= 0 ? 1.0f : -1.0f;
    m_rigidbody->AddForce({0.0f, 0.0f, sign * speed});
    m_normalVelocity = {0.0f, 0.0f, sign};
  }
}

void game3_Roll::FixedUpdate() {
  // Every physics step that the frame did not push: a slow frame runs several steps, and each
  // one gets the same push, so the ball rolls as briskly at any frame rate.
  if (pushedThisFrame_) {
    pushedThisFrame_ = false;
    return;
  }
  if (!m_rigidbody || putUp || isOver) return;
  if (_menuObj && _menuObj->activeInHierarchy()) return;
  Push();
}

void game3_Roll::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& tile = other.gameObject();
  if (!tile.CompareTag("ban")) return;
  auto* renderer = tile.GetComponent<engine::Renderer>();
  if (!renderer) return;
  auto material = renderer->sharedMaterial();
  // A tile counts once: the first time it turns red.
  if (!material || material->name != kRed) {
    ++_count;
    renderer->SetSharedMaterial(RedMaterial());
  }
}

// Rolling along (1, 0, 0) into a normal of (-1, 0, 0) sums to length 0, which is head-on; a side
// wall's (0, 0, 1) gives about 1.41, which is not. Only the first contact is looked at.
bool game3_Roll::HeadOn(const engine::Collision& collision) const {
  if (collision.contacts.empty()) return false;
  const engine::Vector3 n = collision.contacts.front().normal;
  return glm::length(m_normalVelocity + engine::Vector3(n.x, 0.0f, n.z)) < kHeadOn;
}

void game3_Roll::Centre() {
  // The ball rests in the middle of the floor tile it stopped on, so the next roll starts on
  // the tile's line and never scrapes the walls beside it.
  const engine::Vector3 pos = transform().position();
  engine::GameObject* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (engine::GameObject* tile : engine::FindGameObjectsWithTag("ban")) {
    const engine::Vector3 p = tile->transform.position();
    // Squared distance on the floor plane is enough for finding the nearest tile, and height plays
    // no part.
    const float d = (p.x - pos.x) * (p.x - pos.x) + (p.z - pos.z) * (p.z - pos.z);
    if (d < best) {
      best = d;
      nearest = tile;
    }
  }
  if (!nearest) return;
  const engine::Vector3 p = nearest->transform.position();
  transform().SetPosition({p.x, pos.y, p.z});
  if (m_rigidbody) {
    m_rigidbody->SetVelocity(engine::Vector3(0.0f));
    m_rigidbody->constraints = kAlways;
  }
}

// Setting putUp ends the pushes and keeps OnCollisionStay from stopping the ball again.
void game3_Roll::Stop() {
  speed = 0;
  putUp = true;
  Centre();
}

void game3_Roll::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("wall") || !m_rigidbody) return;
  engine::Vector3 v = m_rigidbody->velocity();
  v.x = std::clamp(v.x, 0.0f, 1.0f);
  v.z = std::clamp(v.z, 0.0f, 1.0f);
  m_rigidbody->SetVelocity(v);
  if (!HeadOn(collision)) return;
  engine::Log::Info("为0");
  Stop();
  // TapAt arms this, so one tap gives at most one shake and knock however many walls are met.
  if (once) {
    once = false;
    if (engine::GameObject* cam = engine::Find("Main Camera"))
      if (auto* shake = cam->GetComponent<CameraShake>()) shake->SetEnabled(true);
    if (!clip) clip = engine::Resources::Load<engine::AudioClip>("Sounds/ballHit");
    PlayEffect(clip);
  }
}

// Covers a tap towards a wall the ball already touches, where no new enter event comes. This stop
// makes no shake or knock.
void game3_Roll::OnCollisionStay(const engine::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("wall")) return;
  if (!putUp && HeadOn(collision)) Stop();
}

void game3_Roll::OnCollisionExit(const engine::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("wall") || !m_rigidbody) return;
  // Drops what speed is left on leaving a wall; a ball still rolling picks up again with the next
  // push.
  m_rigidbody->SetVelocity(engine::Vector3(0.0f));
}
