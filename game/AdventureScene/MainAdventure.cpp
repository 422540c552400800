// The adventure's controller.
#include "AdventureScene/MainAdventure.h"

#include <algorithm>

#include "AdventureScene/AdventureFields.h"
#include "AdventureScene/DriftCamera.h"
#include "AdventureScene/Dinosaur.h"
#include "AdventureScene/ManualRotateCameraY.h"
#include "AdventureScene/PanelGameOver.h"
#include "AdventureScene/TimeText.h"
#include "audio/AudioSource.h"
#include "core/Log.h"
#include "core/Time.h"
#include "physics/Physics.h"
#include "platform/SystemLanguage.h"
#include "render/Quality.h"
#include "services/AdsManager.h"
#include "state/AdventureHandOver.h"
#include "state/AlwayAudio.h"
#include "state/App.h"
#include "state/GameDataManager.h"

namespace AdventureScene {

namespace {
// The adventure's render quality (the quality table's "Medium": hard shadows, small map) and how
// far shadows reach over the field.
constexpr int kQualityLevel = 2;
constexpr float kShadowDistance = 200.0f;
// What every other screen expects to find when the adventure has gone.
constexpr float kShadowDistanceAfter = 290.0f;
constexpr engine::Vector3 kGravity{0.0f, -20.0f, 0.0f};
constexpr int kMusicAdventure = 1;
constexpr int kMusicElsewhere = 0;
constexpr double kInterstitialSeconds = 20.0;
}  // namespace

void MainAdventure::Awake() {
  s_instance = this;
  // The scene is drawn once before the first frame of play starts: already in the adventure's
  // render settings, not with the screen before's finer shadow map (8 MB more for that frame).
  InitRender();
  RegisterAdventureFields(*this);
  if (m_language == Language::AUTO) InitLanguage();
  engine::Ref<MainAdventure> self(this);
  AdventureHandOver::SetReceiver([self](int seconds, int index, int gold) {
    if (self) self->InitConfig(seconds, index, gold);
  });
}

void MainAdventure::InitConfig(int totalSeconds, int dinosaurIndex, int goldCount) {
  m_totalSeconds = totalSeconds;
  m_dinosaurIndex = std::clamp(dinosaurIndex, 0, kDinosaurCount - 1);
  m_goldCount = goldCount;
  m_config = {totalSeconds, dinosaurIndex, goldCount};
}

void MainAdventure::Start() {
  InitRender();
  InitMusic(kMusicAdventure);
  InitPhysics();
  ActiveDinosaurWithIndex(m_dinosaurIndex);
  m_timeSpan = m_totalSeconds;
  StartDownTimer(true);
  if (App* app = App::instance()) getGold = app->GoldStore;
}

void MainAdventure::InitRender() {
  if (m_isInitedRender) return;
  m_isInitedRender = true;
  m_qualityLevelOld = engine::Quality::level();
  engine::Quality::SetLevel(kQualityLevel);
  m_shadowDistanceOld = engine::Quality::shadowDistance();
  engine::Quality::SetShadowDistance(kShadowDistance);
}

void MainAdventure::InitMusic(int clip) {
  engine::GameObject* music = engine::Find("BackMusic");
  auto* always = music ? music->GetComponent<AlwayAudio>() : nullptr;
  if (!always) return;
  always->SelectClip(clip);
  if (auto* source = always->source()) source->Play();
}

void MainAdventure::InitPhysics() {
  if (m_isInitedPhysics) return;
  m_isInitedPhysics = true;
  m_physicsGravityOld = engine::Physics::gravity();
  engine::Physics::SetGravity(kGravity);
}

void MainAdventure::InitLanguage() {
  const std::string system = engine::SystemLanguage::Name();
  SetLanguage(system.find("Chinese") != std::string::npos ? Language::CN : Language::EN);
}

void MainAdventure::SetLanguage(Language language) {
  m_language = language;
  onChangeLanguageEvent.Invoke(language);
}

void MainAdventure::ActiveDinosaurWithIndex(int index) {
  if (index < 0 || index >= static_cast<int>(m_dinosaurs.size()) || !m_dinosaurs[static_cast<size_t>(index)]) return;
  Dinosaur* dino = m_dinosaurs[static_cast<size_t>(index)].get();
  dino->gameObject().SetActive(true);
  engine::Transform* focus = dino->cameraFocusPoint();
  if (m_driftCamera) m_driftCamera->targetTransform = focus;
  if (m_manualRotateCameraY) {
    m_manualRotateCameraY->targetTransform = focus;
    m_manualRotateCameraY->advancedOptions.targetTransformFollowRotation = &dino->transform();
  }
}

Dinosaur* MainAdventure::currentDinosaur() const {
  if (m_dinosaurIndex < 0 || m_dinosaurIndex >= static_cast<int>(m_dinosaurs.size())) return nullptr;
  return m_dinosaurs[static_cast<size_t>(m_dinosaurIndex)].get();
}

std::shared_ptr<engine::AudioClip> MainAdventure::GetAudioClip(int index) const {
  if (index < 0 || index >= static_cast<int>(m_audioClips.size())) return nullptr;
  return m_audioClips[static_cast<size_t>(index)];
}

void MainAdventure::SetGoldCount(int value, bool) {
  m_goldCount = value;
  App* app = App::instance();
  if (!app) return;
  app->GoldStore = value;
  // Once play has stopped (the time is up, or it has ended), gold that still comes in (a coin
  // landing on the counter, the bonus) is saved at once: a child who closes the game on the end
  // screens keeps all of it.
  if (!isGameing() || isTimeEnd() || m_ended) GameDataManager::SetInt("GoldStore", value);
}

void MainAdventure::AddTime(int seconds) { m_timeSpan = seconds; }

void MainAdventure::StartDownTimer(bool isGameingReturn) {
  if (isGameing() && isGameingReturn) return;
  m_flags |= FlagGameing;
  m_ended = false;
  // One countdown at a time: a restart replaces the running one instead of adding a second
  // that would make the clock run at double speed.
  if (m_downTimer) StopCoroutine(m_downTimer);
  m_downTimer = StartCoroutine(DownTimer());
}

engine::Routine MainAdventure::DownTimer() {
  for (;;) {
    co_await engine::WaitForSeconds{1.0f};
    OnDownTimer();
    if (m_timeSpan <= 0) break;
  }
}

void MainAdventure::OnDownTimer() {
  m_timeSpan -= 1;
  if (m_timeSpan <= 0) {
    m_downTimer = 0;  // the routine ends after this call
    if (OfferMoreTime()) return;
    OnGameEnd(true);
  }
}

bool MainAdventure::OfferMoreTime() {
  // The first time the clock runs out in a play the time-end panel offers a minute more for a
  // video; declining it, or the clock running out again, ends play as usual.
  if (m_timeEndOffered || !m_panelTimeEnd) return false;
  m_timeEndOffered = true;
  engine::Log::Info("==OnTimeEndOffer==");
  // Play has stopped: what the player has earned so far is saved now, so closing the game on
  // the offer loses none of it.
  if (App* app = App::instance()) GameDataManager::SetInt("GoldStore", app->GoldStore);
  m_panelTimeEnd->gameObject().SetActive(true);
  return true;
}

void MainAdventure::DeclineMoreTime() {
  if (m_ended || !isTimeEnd() || !isGameing()) return;
  OnGameEnd(true);
}

void MainAdventure::OnGameOver() {
  if (!isGameing()) return;
  m_flags &= ~FlagGameing;
  if (m_downTimer) StopCoroutine(m_downTimer);
  m_downTimer = 0;
  OnGameEnd(false);
}

void MainAdventure::OnGameEnd(bool isTimeEndGameOver) {
  engine::Log::Info("==OnGameEnd==");
  m_ended = true;
  // What the player has earned is kept even if the app is closed on the end screens: the gold
  // is saved now (the game-over panel saves it again, with any bonus, when the player leaves).
  if (App* app = App::instance()) GameDataManager::SetInt("GoldStore", app->GoldStore);
  if (!m_timeText) return;
  m_timeText->gameObject().SetActive(true);
  if (m_timeTextSubscription) m_timeText->onTimeEndEvent.Unsubscribe(m_timeTextSubscription);
  engine::Ref<MainAdventure> self(this);
  m_timeTextSubscription = m_timeText->onTimeEndEvent.Subscribe([self](TimeText& t) {
    if (self) self->OnTimeTextEnd(t);
  });
  m_timeText->isTimeEndGameOver = isTimeEndGameOver;
}

void MainAdventure::OnTimeTextEnd(TimeText& timeText) {
  timeText.onTimeEndEvent.Unsubscribe(m_timeTextSubscription);
  m_timeTextSubscription = 0;
  engine::Log::Info(std::string("==OnTimeTextEnd==") + (timeText.isTimeEndGameOver ? "True" : "False"));
  if (App* app = App::instance()) getGold = app->GoldStore - getGold;
  if (m_panelGameOver) m_panelGameOver->gameObject().SetActive(true);
  AdsManager::instance()->ShowInterstitial(nullptr, nullptr, kInterstitialSeconds);
}

void MainAdventure::OnDestroy() {
  AdventureHandOver::ClearReceiver();
  UnregisterAdventureFields();
  if (m_isInitedPhysics) engine::Physics::SetGravity(m_physicsGravityOld);
  if (m_isInitedRender) {
    engine::Quality::SetLevel(m_qualityLevelOld);
    engine::Quality::SetShadowDistance(kShadowDistanceAfter);
  }
  InitMusic(kMusicElsewhere);
  if (s_instance.get() == this) s_instance = nullptr;
}

}  // namespace AdventureScene
