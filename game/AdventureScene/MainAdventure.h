// The adventure's controller: takes the play settings from whoever opened the scene, switches
// physics and rendering to the adventure's settings (and back when the scene goes), wakes the
// chosen dinosaur, runs the one-second countdown, keeps the adventure's gold count in step with
// the record and ends play by time-up or defeat, after which the end countdown and the game-over
// panel lead back. One per adventure scene; every adventure component reaches it by instance().
#pragma once
#include <memory>
#include <vector>

#include "core/Event.h"
#include "core/Object.h"
#include "core/Ref.h"
#include "core/Routine.h"

namespace engine {
class AudioClip;
}

namespace AdventureScene {

class TerrainObject;
class DriftCamera;
class ManualRotateCameraY;
class PanelTimeEnd;
class PanelGameOver;
class Dinosaur;
class TimeText;

class MainAdventure : public engine::Component {
 public:
  struct Config {
    int totalSeconds = 0;
    int dinosaurIndex = 0;  ///< as received, not clamped
    int goldCount = 0;
  };
  enum class Language { AUTO = 0, EN = 1, CN = 2 };

  static constexpr unsigned FlagGameing = 1;
  /// Dinosaur models in the scene.
  static constexpr int kDinosaurCount = 5;

  static MainAdventure* instance() { return s_instance.get(); }

  /// At the first frame the stored gold; once play has ended the gold earned in this play.
  int getGold = 0;
  engine::Event<Language> onChangeLanguageEvent;
  Language m_language = Language::AUTO;
  int m_totalSeconds = 180;
  int m_dinosaurIndex = 0;
  engine::Ref<TerrainObject> m_terrainObject;
  engine::Ref<DriftCamera> m_driftCamera;
  engine::Ref<ManualRotateCameraY> m_manualRotateCameraY;
  engine::Ref<PanelTimeEnd> m_panelTimeEnd;
  engine::Ref<PanelGameOver> m_panelGameOver;
  /// One inactive player dinosaur per model, in model order.
  std::vector<engine::Ref<Dinosaur>> m_dinosaurs;
  /// [0] the attack button's sound, [1] a breakable object exploding.
  std::vector<std::shared_ptr<engine::AudioClip>> m_audioClips;
  engine::Ref<TimeText> m_timeText;

  // ---- operations ----
  /// The play settings; call after the controller exists and before its first frame (the last
  /// call wins). The index is clamped into 0 … 4; `config` keeps it as given.
  void InitConfig(int totalSeconds, int dinosaurIndex, int goldCount);
  std::shared_ptr<engine::AudioClip> GetAudioClip(int index) const;
  /// The adventure's gold and the record's GoldStore (in memory; the exits save it).
  void SetGoldCount(int value, bool isWriteToLocal);
  /// Sets the remaining time to exactly `seconds` (used to continue after time-up).
  void AddTime(int seconds);
  /// Starts the countdown unless play is running and isGameingReturn is set.
  void StartDownTimer(bool isGameingReturn);
  /// The player's dinosaur has lost its last hit point.
  void OnGameOver();
  /// The time-end offer was declined: the "Time is Up" countdown, then the game-over panel.
  void DeclineMoreTime();
  /// True once the time-end offer has been made in this play (it is made once only).
  bool timeEndOffered() const { return m_timeEndOffered; }
  void ActiveDinosaurWithIndex(int index);

  // ---- state ----
  int goldCount() const { return m_goldCount; }
  /// Remaining play time, whole seconds.
  int timeSpan() const { return m_timeSpan; }
  Language language() const { return m_language; }
  void SetLanguage(Language language);
  bool isGameing() const { return (m_flags & FlagGameing) != 0; }
  bool isTimeEnd() const { return m_timeSpan <= 0; }
  TerrainObject* terrainObject() const { return m_terrainObject.get(); }
  const Config& config() const { return m_config; }
  void SetConfig(const Config& c) { m_config = c; }
  Dinosaur* currentDinosaur() const;
  /// True once an ending (time-up or defeat) has been announced.
  bool hasEnded() const { return m_ended; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine DownTimer();
  void OnDownTimer();
  void OnGameEnd(bool isTimeEndGameOver);
  /// At the first run-out of the clock: opens the time-end panel; false when it was made before.
  bool OfferMoreTime();
  void OnTimeTextEnd(TimeText& timeText);
  void InitRender();
  void InitMusic(int clip);
  void InitPhysics();
  void InitLanguage();

  static inline engine::Ref<MainAdventure> s_instance;

  bool m_isInitedPhysics = false;
  engine::Vector3 m_physicsGravityOld{0.0f};
  bool m_isInitedRender = false;
  int m_qualityLevelOld = 0;
  float m_shadowDistanceOld = 0;
  int m_timeSpan = 0;
  int m_goldCount = 0;
  unsigned m_flags = 0;
  Config m_config;
  engine::RoutineId m_downTimer = 0;
  int m_timeTextSubscription = 0;
  bool m_ended = false;
  bool m_timeEndOffered = false;
};

}  // namespace AdventureScene
