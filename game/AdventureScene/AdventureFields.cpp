// The adventure's named fields.
#include "AdventureScene/AdventureFields.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "AdventureScene/BreakableObject.h"
#include "AdventureScene/Dinosaur.h"
#include "AdventureScene/DinosaurAnimatorManager.h"
#include "AdventureScene/DinosaurBehaviour.h"
#include "physics/Rigidbody.h"
#include "AdventureScene/MainAdventure.h"
#include "AdventureScene/TerrainObject.h"
#include "AdventureScene/EnemyDinosaur.h"
#include "core/Fields.h"
#include "render/Camera.h"

namespace AdventureScene {

namespace {

// Exposes the running adventure as text fields: getters format the live state, and the setters of
// position, heading and meetEnemy parse text and move the player's dinosaur. Callbacks keep no
// game object between calls; they look up the controller, camera or breakables each time they run,
// so a field may outlive the scene objects it reads. Where the object is missing, most getters
// answer "(none)" and the setters return false without changing anything. This array drives
// removal, so a field added to either register function must be listed here too, or it stays
// registered.
constexpr const char* kNames[] = {"Adventure.position", "Adventure.heading", "Adventure.hp", "Adventure.time",
                                  "Adventure.gold", "Adventure.earned", "Adventure.breakables", "Adventure.coins",
                                  "Adventure.dinosaur", "Adventure.state", "Adventure.playing", "Adventure.inside",
                                  "Adventure.enemies", "Adventure.enemyStates", "Adventure.enemyHp", "Adventure.camera",
                                  "Adventure.nearestEnemy", "Adventure.meetEnemy"};

// Null both without a controller and when the controller has no current dinosaur, so callers test
// only this one result.
Dinosaur* Player() {
  MainAdventure* main = MainAdventure::instance();
  return main ? main->currentDinosaur() : nullptr;
}

// Two decimals, so 3.14159 reads "3.14"; snprintf cuts off text longer than 31 characters instead
// of overrunning the buffer.
std::string Number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  return buf;
}

}  // namespace

void RegisterEnemyFields();

// The parameter stays unnamed because the callbacks find the controller again through instance()
// rather than hold a reference to this one.
void RegisterAdventureFields(MainAdventure&) {
  RegisterEnemyFields();
  using engine::Fields::Register;
  // Set as "X,Z" (placed on the ground there, at rest) for a script that needs a spot.
  Register(
      "Adventure.position",
      [] {
        Dinosaur* d = Player();
        if (!d) return std::string("(none)");
        const engine::Vector3 p = d->transform().position();
        // Reads as X,Y,Z while the setter takes X,Z, so a value read here has to lose its middle
        // number before it is set again.
        return Number(p.x) + "," + Number(p.y) + "," + Number(p.z);
      },
      [](const std::string& text) {
        Dinosaur* d = Player();
        MainAdventure* m = MainAdventure::instance();
        float x = 0, z = 0;
        // Everything is checked before anything moves: "12,-3" yields two numbers and passes, "12"
        // yields one and is refused.
        if (!d || !m || !m->terrainObject() || std::sscanf(text.c_str(), "%f,%f", &x, &z) != 2) return false;
        // A spot outside the field is not refused but pulled inside with a margin of 0.5.
        const engine::Vector3 p = m->terrainObject()->ClampInside(engine::Vector3(x, 0, z), 0.5f);
        // The height comes from the ground under the clamped point, plus 0.05 so the dinosaur
        // starts just above the surface.
        d->transform().SetPosition(engine::Vector3(p.x, m->terrainObject()->GroundHeight(p.x, p.z, 0.0f) + 0.05f, p.z));
        // Without this the dinosaur would carry its earlier walking or falling speed to the new
        // spot.
        if (d->behaviour() && d->behaviour()->rigidbody()) d->behaviour()->rigidbody()->SetVelocity(engine::Vector3(0.0f));
        return true;
      });
  // Degrees clockwise from +z seen from above, 0 … 360.
  Register(
      "Adventure.heading",
      [] {
        Dinosaur* d = Player();
        if (!d) return std::string("(none)");
        const engine::Vector3 f = d->transform().forward();
        // With x as the first argument, +z gives 0 and +x gives 90; -x gives -90, which the next
        // step turns into 270.
        float deg = glm::degrees(std::atan2(f.x, f.z));
        if (deg < 0) deg += 360.0f;
        return Number(deg);
      },
      [](const std::string& text) {
        Dinosaur* d = Player();
        float deg = 0;
        if (!d || std::sscanf(text.c_str(), "%f", &deg) != 1) return false;
        // Pitch and roll become zero, so this also sets a tilted dinosaur upright. The angle has
        // no range check.
        d->transform().SetRotation(engine::EulerToQuat({0.0f, deg, 0.0f}));
        return true;
      });
  Register("Adventure.hp", [] {
    Dinosaur* d = Player();
    return d ? std::to_string(d->hp()) : std::string("(none)");
  });
  Register("Adventure.time", [] {
    MainAdventure* m = MainAdventure::instance();
    return m ? std::to_string(m->timeSpan()) : std::string("(none)");
  });
  Register("Adventure.gold", [] {
    MainAdventure* m = MainAdventure::instance();
    return m ? std::to_string(m->goldCount()) : std::string("(none)");
  });
  Register("Adventure.earned", [] {
    MainAdventure* m = MainAdventure::instance();
    // getGold is a data member read directly, separate from the goldCount() behind
    // "Adventure.gold".
    return m ? std::to_string(m->getGold) : std::string("(none)");
  });
  Register("Adventure.breakables", [] {
    int n = 0;
    // The first strike already sets the breaked flag, so an object drops out of this count while
    // it is still standing.
    for (BreakableObject* b : engine::FindObjectsOfType<BreakableObject>())
      if (!b->isBreaked() && !b->isExplosioned()) ++n;
    return std::to_string(n);
  });
  Register("Adventure.coins", [] {
    MainAdventure* m = MainAdventure::instance();
    TerrainObject* t = m ? m->terrainObject() : nullptr;
    // Counts the coins the terrain holds live, not those the controller has counted as gold.
    return t ? std::to_string(t->liveGoldCount()) : std::string("(none)");
  });
  Register("Adventure.dinosaur", [] {
    MainAdventure* m = MainAdventure::instance();
    return m ? std::to_string(m->m_dinosaurIndex) : std::string("(none)");
  });
  Register("Adventure.state", [] {
    Dinosaur* d = Player();
    auto* a = d ? d->GetComponent<DinosaurAnimatorManager>() : nullptr;
    return a ? a->currentState() : std::string("(none)");
  });
  Register("Adventure.playing", [] {
    MainAdventure* m = MainAdventure::instance();
    // All three conditions must hold; without a controller this reads "false", not "(none)".
    return std::string(m && m->isGameing() && !m->isTimeEnd() && !m->hasEnded() ? "true" : "false");
  });
  Register("Adventure.inside", [] {
    MainAdventure* m = MainAdventure::instance();
    Dinosaur* d = Player();
    TerrainObject* t = m ? m->terrainObject() : nullptr;
    if (!d || !t) return std::string("(none)");
    return std::string(t->IsInside(d->transform().position()) ? "true" : "false");
  });
}

void RegisterEnemyFields() {
  using engine::Fields::Register;
  // Gives the terrain's own list, not a copy, or null without a controller or terrain. The lambda
  // captures nothing, so the copies kept by the fields stay valid after this function returns.
  auto enemies = [] {
    MainAdventure* m = MainAdventure::instance();
    TerrainObject* t = m ? m->terrainObject() : nullptr;
    return t ? &t->enemyDinosaurs() : nullptr;
  };
  // Enemies on the field and not defeated.
  Register("Adventure.enemies", [enemies] {
    auto* list = enemies();
    if (!list) return std::string("(none)");
    int n = 0;
    for (auto& e : *list)
      if (e && e->stateName() != "dead") ++n;
    return std::to_string(n);
  });
  // Each enemy's state (walk, pause, attack, dead), in list order.
  Register("Adventure.enemyStates", [enemies] {
    auto* list = enemies();
    if (!list) return std::string("(none)");
    std::string out;
    // Empty entries are skipped without a placeholder: walk, empty, dead reads "walk,dead", so a
    // position in the text can differ from the index in the list.
    for (auto& e : *list)
      if (e) out += (out.empty() ? "" : ",") + e->stateName();
    return out;
  });
  Register("Adventure.enemyHp", [enemies] {
    auto* list = enemies();
    if (!list) return std::string("(none)");
    std::string out;
    // Skips the same entries as enemyStates, so the two texts line up. A dead enemy reads 0
    // whatever its strike count.
    for (auto& e : *list)
      if (e) out += (out.empty() ? "" : ",") + std::to_string(e->stateName() == "dead" ? 0 : EnemyDinosaur::kHitsToDie - e->strikesTaken());
    return out;
  });
  // The name and distance of the enemy nearest the player's dinosaur.
  Register("Adventure.nearestEnemy", [enemies] {
    auto* list = enemies();
    Dinosaur* d = Player();
    if (!list || !d) return std::string("(none)");
    float best = 1e30f;
    std::string name = "(none)";
    for (auto& e : *list) {
      if (!e) continue;
      const engine::Vector3 o = e->transform().position() - d->transform().position();
      // Height is ignored: an offset of (3, 2, 4) counts as 5 units. Defeated enemies take part as
      // well, and on a tie the earlier one in the list stays.
      const float dist = std::sqrt(o.x * o.x + o.z * o.z);
      if (dist < best) {
        best = dist;
        name = e->gameObject().name;
      }
    }
    return name + "," + Number(best);
  });
  // Set to an enemy's number: the player's dinosaur is put 4 units in front of it, facing it
  // (for scripts that need a fight). Reads the enemy the player would meet.
  Register(
      "Adventure.meetEnemy", [] { return std::string("(none)"); },
      [enemies](const std::string& text) {
        auto* list = enemies();
        Dinosaur* d = Player();
        MainAdventure* m = MainAdventure::instance();
        int n = -1;
        if (!list || !d || !m || std::sscanf(text.c_str(), "%d", &n) != 1) return false;
        for (auto& e : *list) {
          // The number is matched against the object's name, as in "EnemyDinosaur 2", not used as
          // an index into the list.
          if (!e || e->gameObject().name != "EnemyDinosaur " + std::to_string(n)) continue;
          const engine::Vector3 at = e->transform().position() + e->transform().forward() * 4.0f;
          // terrainObject() needs no test of its own here, since a non-null list was reached
          // through it.
          d->transform().SetPosition(engine::Vector3(at.x, m->terrainObject()->GroundHeight(at.x, at.z, at.y) + 0.05f, at.z));
          // Looking along the enemy's reversed forward direction makes the two face each other;
          // the zero y keeps the player level on a slope.
          d->transform().SetRotation(engine::LookRotation(engine::Vector3(-e->transform().forward().x, 0.0f, -e->transform().forward().z)));
          return true;
        }
        return false;
      });
  Register("Adventure.camera", [] {
    engine::Camera* c = engine::Camera::main();
    if (!c) return std::string("(none)");
    const engine::Vector3 p = c->transform().position();
    return Number(p.x) + "," + Number(p.y) + "," + Number(p.z);
  });
}

void UnregisterAdventureFields() {
  for (const char* n : kNames) engine::Fields::Unregister(n);
}

}  // namespace AdventureScene
