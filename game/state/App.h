// The one game-state record. It sits on an object of the boot scene, which stays loaded for the
// whole run, so it lives as long as the app. Screens read and change its fields directly and save
// each changed field at once under the field's own name (GameDataManager).
#pragma once
#include <string>
#include <vector>

#include "core/Object.h"
#include "core/Routine.h"

class App : public engine::Component {
 public:
  /// The record (set when the component is created).
  static App* instance() { return s_instance; }

  App();
  ~App() override;

  // ---- fields, in the record's declaration order; initial values are a new player's ----
  // Reward records (won flags) per shop item range and owned flags, dinosaurs 1 … 5.
  std::vector<int> artArr1, artArr2, artArr3, payArr1;
  std::vector<int> art2Arr1, art2Arr2, art2Arr3, payArr2;
  std::vector<int> art3Arr1, art3Arr2, art3Arr3, payArr3;
  std::vector<int> art4Arr1, art4Arr2, art4Arr3, payArr4;
  std::vector<int> art5Arr1, art5Arr2, art5Arr3, payArr5;
  /// Number of the next part to fit (1 = nothing fitted yet).
  int puzCount = 1, puzCount2 = 1, puzCount3 = 1, puzCount4 = 1, puzCount5 = 1;
  int game1Level = 1;
  int game3Level = 1;
  /// 1 once the star-priced mini-game has been unlocked.
  int game3Lock = 0;
  /// Where the player came from: 0 = hub, N = workshop of dinosaur N. Not saved.
  int recordNum = 0;
  /// Reward pools: shop items not yet won.
  std::vector<int> picArr, picArr2, picArr3, picArr4, picArr5;
  int GoldStore = 0;
  int StarStore = 0;
  /// Unlocked flag per carousel id 0 … 4.
  std::vector<int> lockArr;
  /// Tutorial of the first workshop: 0 not started, 1 running, 2 finished.
  int isTeach = 0;
  /// Material name per model part.
  std::vector<std::string> dioArr, dioArr2, dioArr3, dioArr4, dioArr5;
  /// Material name per weapon.
  std::vector<std::string> gunColorArr, gunColorArr2, gunColorArr3, gunColorArr4, gunColorArr5;
  /// Weapon fitted flag per weapon.
  std::vector<int> gunsArr, gunsArr2, gunsArr3, gunsArr4, gunsArr5;
  /// Per accessory 1 (hidden) or 2 (shown), then the platform number, then the stage variant.
  std::vector<int> toolArr, toolArr2, toolArr3, toolArr4, toolArr5;
  /// Per dinosaur: 1 once the child has put a stage variant up in its shop (the free first
  /// variant reads 1 in toolArr just as a new player's "none" does). Saved as "stageChosen",
  /// "stageChosen2" … only when a variant is chosen or the dinosaur restarted; a missing key
  /// reads 0 (the plain sky).
  std::vector<int> stageChosen = std::vector<int>(5, 0);
  /// Hub badges: [0] prize draw waiting, [1] gifts waiting, [2] number of gifts.
  std::vector<int> redArr;
  /// Unclaimed gifts: kind (0 gold, 1 … 5 an item of that dinosaur) and value, in parallel.
  std::vector<int> giftChar1, giftChar2;
  /// "auto" until start-up picks "cn" or "en" from the system language.
  static inline std::string language = "auto";
  /// Width of the favoured front of each reward pool.
  int ranCount = 4, ranCount2 = 3, ranCount3 = 4, ranCount4 = 4, ranCount5 = 4;
  /// Seconds until the next free prize draw (1 at every start-up).
  int TotalTime = 1;
  /// TotalTime as "0M:SS".
  std::string TimeText;
  /// Free prize draws in hand.
  int drawTime = 0;
  int drawCount = 1;
  /// Daily sign-in: [0] claims ever made, [1] and [2] claimed-today flags.
  std::vector<int> signArr;
  int cakePlayNum = 1;
  /// Gold of the current gold offer (200, 500 or 1000).
  int goldAmount = 0;
  /// Set on return from a mini-game; read and cleared by the workshop.
  bool isShow = false;
  /// Gold to credit when the current screen's flying-gold animation ends.
  int goldNum = 0;
  /// Remembered world position of the workshop's draggable part image; zero = not known yet.
  engine::Vector3 initPost{0.0f};
  /// False until the first loading screen of this run has finished.
  bool loadingMain = false;
  /// True once the hub has offered its mystery box in this run.
  bool mysteryOnce = false;
  /// Length of the next adventure, seconds.
  int dinoPlayTime = 60;
  /// Seconds until the adventure can be played again.
  int dinoTotalTime = 0;
  std::string dinoTimeText;
  /// 1 = an adventure play is available, 0 = waiting for dinoTotalTime.
  int dinoChance = 1;

  // ---- operations ----
  /// Prize-draw countdown: once a second TotalTime -1; at 0 a free draw is added and it ends.
  engine::Routine startTime();
  /// Starts startTime on this record, ending one still running first: two would count the
  /// same seconds twice.
  void StartDrawCountdown();
  /// Adventure countdown over dinoTotalTime; at 0 a play is available again.
  engine::Routine dinoTime();
  /// Resets dinosaur num's build (1 … 5): parts, colours, weapons and decorations.
  void reInit(int num);

  /// One dinosaur's family of fields (num 1 … 5) with the save keys they use.
  struct DinoFields {
    std::vector<int>* art[3];
    std::vector<int>* payArr;
    std::vector<int>* picArr;
    int* puzCount;
    std::vector<std::string>* dioArr;
    std::vector<std::string>* gunColorArr;
    std::vector<int>* gunsArr;
    std::vector<int>* toolArr;
    int* ranCount;
    std::string suffix;  ///< "" for dinosaur 1, else the number: key = base name + suffix
  };
  DinoFields Dino(int num);

  /// Puts every field to a new player's value (start-up does this before loading).
  void BuildInitialState();
  /// Every saved field written with its encoding, in the order of a first run (used there).
  void SaveAll();
  /// Replaces every saved field by its stored value (a returning player).
  void LoadAll();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  friend struct AppFieldTable;
  void RegisterAutomationFields();

  int mumite = 0, second = 0;
  engine::RoutineId drawRoutine_{};
  bool drawRoutineRunning_ = false;
  int dinoMumite = 0, dinoSecond = 0;
  int dinoTimeGeneration_ = 0;  // the running adventure countdown's number
  static inline App* s_instance = nullptr;
};
