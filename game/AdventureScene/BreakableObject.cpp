// A breakable piece of scenery.
#include "AdventureScene/BreakableObject.h"

#include "AdventureScene/Fragment.h"
#include "AdventureScene/MainAdventure.h"
#include "AdventureScene/SceneObjectUtil.h"
#include "AdventureScene/TerrainObject.h"
#include "AdventureScene/AdventureSound.h"
#include "core/Random.h"
#include "state/RandomUtil.h"

namespace AdventureScene {

// Takes scenery apart strike by strike: OnDinosaurAttacked counts and picks a small or full
// explosion, and each explosion schedules its own clean-up. Invoke finds those clean-ups by the
// names bound in Awake, so the strings must match exactly. The coins' origin is also fixed in
// Awake, before strikes scatter the fragments.
void BreakableObject::Awake() {
  m_fragments.clear();
  for (Fragment* f : gameObject().GetComponentsInChildren<Fragment>()) m_fragments.emplace_back(f);
  m_explosionPosition = SceneObjectUtil::GetRenderersBounds(gameObject()).center;
  BindMethod("DisableLittleFragments", [this] { DisableLittleFragments(); });
  BindMethod("DestroyAllFragment", [this] { DestroyAllFragment(); });
}

void BreakableObject::OnDinosaurAttacked() {
  ++m_attackCount;
  // Counts 1 and 2 stay below 3 and knock pieces off; count 3 falls through to the full explosion,
  // and later ones stop at the flag test.
  if (m_attackCount < kStrikesToExplode) {
    LittleExplosion();
    return;
  }
  if (isExplosioned()) return;
  FullExplosion();
  if (MainAdventure* main = MainAdventure::instance())
    if (TerrainObject* terrain = main->terrainObject()) terrain->CreateExplosionGolds(m_explosionPosition);
}

void BreakableObject::LittleExplosion() {
  m_flags |= FlagBreaked;
  // A clean-up still pending from the previous strike runs now, because the list it works on is
  // about to be cleared and those fragments would otherwise stay visible.
  if (IsInvoking("DisableLittleFragments")) {
    CancelInvoke("DisableLittleFragments");
    DisableLittleFragments();
  }
  m_littleFragments.clear();
  const int k = engine::Random::Range(kLittleFragmentsMin, kLittleFragmentsMax + 1);
  const engine::Vector3 p = transform().position();
  const engine::Vector3 centre(p.x, p.y - 0.5f, p.z);
  for (int index : RandomUtil::GetRandomUniqueIntList(0, static_cast<int>(m_fragments.size()), k)) {
    Fragment* f = m_fragments[static_cast<size_t>(index)].get();
    if (!f) continue;
    m_littleFragments.emplace_back(f);
    f->ApplyExplosionForce(kLittleExplosionForce, centre, explosionRadius);
  }
  Invoke("DisableLittleFragments", kFragmentLifeSeconds);
}

void BreakableObject::FullExplosion() {
  m_flags |= FlagExplosioning;
  const engine::Vector3 centre = transform().position() + explosionCenterOffset;
  for (auto& f : m_fragments)
    if (f) f->ApplyExplosionForce(explosionForce, centre, explosionRadius);
  if (MainAdventure* main = MainAdventure::instance()) PlaySoundAt(main->GetAudioClip(1), transform().position());
  Invoke("DestroyAllFragment", kFragmentLifeSeconds);
}

void BreakableObject::DisableLittleFragments() {
  // Fragments are only switched off, so m_fragments still reaches them when DestroyAllFragment
  // runs.
  for (auto& f : m_littleFragments)
    if (f) f->gameObject().SetActive(false);
}

void BreakableObject::DestroyAllFragment() {
  for (auto& f : m_fragments)
    if (f) engine::Destroy(&f->gameObject());
}

}  // namespace AdventureScene
