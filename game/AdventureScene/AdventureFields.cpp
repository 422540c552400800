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
#include "core/Fields.h"

namespace AdventureScene {

namespace {

constexpr const char* kNames[] = {"Adventure.position", "Adventure.heading", "Adventure.hp", "Adventure.time",
                                  "Adventure.gold", "Adventure.earned", "Adventure.breakables", "Adventure.coins",
                                  "Adventure.dinosaur", "Adventure.state", "Adventure.playing", "Adventure.inside"};

Dinosaur* Player() {
  MainAdventure* main = MainAdventure::instance();
  return main ? main->currentDinosaur() : nullptr;
}

std::string Number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  return buf;
}

}  // namespace

void RegisterAdventureFields(MainAdventure&) {
  using engine::Fields::Register;
  // Set as "X,Z" (placed on the ground there, at rest) for a script that needs a spot.
  Register(
      "Adventure.position",
      [] {
        Dinosaur* d = Player();
        if (!d) return std::string("(none)");
        const engine::Vector3 p = d->transform().position();
        return Number(p.x) + "," + Number(p.y) + "," + Number(p.z);
      },
      [](const std::string& text) {
        Dinosaur* d = Player();
        MainAdventure* m = MainAdventure::instance();
        float x = 0, z = 0;
        if (!d || !m || !m->terrainObject() || std::sscanf(text.c_str(), "%f,%f", &x, &z) != 2) return false;
        const engine::Vector3 p = m->terrainObject()->ClampInside(engine::Vector3(x, 0, z), 0.5f);
        d->transform().SetPosition(engine::Vector3(p.x, m->terrainObject()->GroundHeight(p.x, p.z, 0.0f) + 0.05f, p.z));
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
        float deg = glm::degrees(std::atan2(f.x, f.z));
        if (deg < 0) deg += 360.0f;
        return Number(deg);
      },
      [](const std::string& text) {
        Dinosaur* d = Player();
        float deg = 0;
        if (!d || std::sscanf(text.c_str(), "%f", &deg) != 1) return false;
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
    return m ? std::to_string(m->getGold) : std::string("(none)");
  });
  Register("Adventure.breakables", [] {
    int n = 0;
    for (BreakableObject* b : engine::FindObjectsOfType<BreakableObject>())
      if (!b->isBreaked() && !b->isExplosioned()) ++n;
    return std::to_string(n);
  });
  Register("Adventure.coins", [] {
    MainAdventure* m = MainAdventure::instance();
    TerrainObject* t = m ? m->terrainObject() : nullptr;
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

void UnregisterAdventureFields() {
  for (const char* n : kNames) engine::Fields::Unregister(n);
}

}  // namespace AdventureScene
