// The game-state record: a new player's state, start-up, the two countdowns, resetting a build,
// and the back key, resume and quit handling.
#include "state/App.h"

#include <algorithm>
#include <functional>
#include <type_traits>
#include <variant>

#include "core/Engine.h"
#include "core/Fields.h"
#include "core/Input.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "platform/Settings.h"
#include "platform/SystemLanguage.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/EntryManager.h"
#include "state/AlwayAudio.h"
#include "state/DinoTable.h"
#include "state/FieldText.h"
#include "state/GameDataManager.h"
#include "state/Globe.h"

using engine::Routine;
using engine::WaitForSeconds;

namespace {

enum class Kind { Int, IntArray, IntList, StringList };

// One saved field: its key (the field's own name), its encoding and where it lives.
struct SavedField {
  const char* key;
  Kind kind;
  void* field;
  bool fixedLength;  // a list or array whose length the dinosaur tables fix
};

std::string Countdown(int minutes, int seconds) {
  return "0" + std::to_string(minutes) + (seconds < 10 ? ":0" : ":") + std::to_string(seconds);
}

// Brings a loaded fixed-length list to the length of the new player's list: an old or edited
// save must not make a screen index past the end later. Missing entries take the initial value.
template <class T>
void FitLength(const char* key, std::vector<T>& loaded, const std::vector<T>& initial) {
  if (loaded.size() == initial.size()) return;
  engine::Log::Warning(std::string("saved '") + key + "' has " + std::to_string(loaded.size()) + " entries instead of " +
                       std::to_string(initial.size()) + "; fitted to the table");
  std::vector<T> fitted = initial;
  for (size_t i = 0; i < fitted.size() && i < loaded.size(); ++i) fitted[i] = loaded[i];
  loaded = std::move(fitted);
}

const char* SuffixOf(Kind kind) {
  switch (kind) {
    case Kind::IntArray: return "IntArray";
    case Kind::IntList: return "IntList";
    case Kind::StringList: return "StringList";
    case Kind::Int: break;
  }
  return "";
}

void SaveField(const SavedField& f) {
  switch (f.kind) {
    case Kind::Int: GameDataManager::SetInt(f.key, *static_cast<int*>(f.field)); break;
    case Kind::IntArray: GameDataManager::SetIntArray(f.key, *static_cast<std::vector<int>*>(f.field)); break;
    case Kind::IntList: GameDataManager::SetIntList(f.key, *static_cast<std::vector<int>*>(f.field)); break;
    case Kind::StringList: GameDataManager::SetStringList(f.key, *static_cast<std::vector<std::string>*>(f.field)); break;
  }
}

}  // namespace

struct AppFieldTable {
  // The saved fields in the order a first run writes them.
  static std::vector<SavedField> Saved(App& a) {
    std::vector<SavedField> t;
    auto i = [&](const char* k, int& f) { t.push_back({k, Kind::Int, &f, false}); };
    auto arr = [&](const char* k, std::vector<int>& f) { t.push_back({k, Kind::IntArray, &f, true}); };
    auto il = [&](const char* k, std::vector<int>& f, bool fixed) { t.push_back({k, Kind::IntList, &f, fixed}); };
    auto sl = [&](const char* k, std::vector<std::string>& f) { t.push_back({k, Kind::StringList, &f, true}); };
    i("GoldStore", a.GoldStore);
    i("StarStore", a.StarStore);
    arr("artArr1", a.artArr1), arr("artArr2", a.artArr2), arr("artArr3", a.artArr3), arr("payArr1", a.payArr1);
    arr("art2Arr1", a.art2Arr1), arr("art2Arr2", a.art2Arr2), arr("art2Arr3", a.art2Arr3), arr("payArr2", a.payArr2);
    arr("art3Arr1", a.art3Arr1), arr("art3Arr2", a.art3Arr2), arr("art3Arr3", a.art3Arr3), arr("payArr3", a.payArr3);
    arr("art4Arr1", a.art4Arr1), arr("art4Arr2", a.art4Arr2), arr("art4Arr3", a.art4Arr3), arr("payArr4", a.payArr4);
    arr("art5Arr1", a.art5Arr1), arr("art5Arr2", a.art5Arr2), arr("art5Arr3", a.art5Arr3), arr("payArr5", a.payArr5);
    i("puzCount", a.puzCount), i("puzCount2", a.puzCount2), i("puzCount3", a.puzCount3), i("puzCount4", a.puzCount4),
        i("puzCount5", a.puzCount5);
    i("game1Level", a.game1Level), i("game3Level", a.game3Level), i("game3Lock", a.game3Lock);
    il("picArr", a.picArr, false), il("picArr2", a.picArr2, false), il("picArr3", a.picArr3, false),
        il("picArr4", a.picArr4, false), il("picArr5", a.picArr5, false);
    il("lockArr", a.lockArr, true);
    i("isTeach", a.isTeach);
    sl("dioArr", a.dioArr), sl("dioArr2", a.dioArr2), sl("dioArr3", a.dioArr3), sl("dioArr4", a.dioArr4),
        sl("dioArr5", a.dioArr5);
    sl("gunColorArr", a.gunColorArr), sl("gunColorArr2", a.gunColorArr2), sl("gunColorArr3", a.gunColorArr3),
        sl("gunColorArr4", a.gunColorArr4), sl("gunColorArr5", a.gunColorArr5);
    il("gunsArr", a.gunsArr, true), il("gunsArr2", a.gunsArr2, true), il("gunsArr3", a.gunsArr3, true),
        il("gunsArr4", a.gunsArr4, true), il("gunsArr5", a.gunsArr5, true);
    il("toolArr", a.toolArr, true), il("toolArr2", a.toolArr2, true), il("toolArr3", a.toolArr3, true),
        il("toolArr4", a.toolArr4, true), il("toolArr5", a.toolArr5, true);
    il("redArr", a.redArr, true), il("giftChar1", a.giftChar1, false), il("giftChar2", a.giftChar2, false);
    i("ranCount", a.ranCount), i("ranCount2", a.ranCount2), i("ranCount3", a.ranCount3), i("ranCount4", a.ranCount4),
        i("ranCount5", a.ranCount5);
    i("drawCount", a.drawCount);
    il("signArr", a.signArr, true);
    i("TotalTime", a.TotalTime);
    i("drawTime", a.drawTime);
    i("cakePlayNum", a.cakePlayNum);
    i("goldAmount", a.goldAmount);
    i("dinoChance", a.dinoChance);
    i("dinoPlayTime", a.dinoPlayTime);
    i("dinoTotalTime", a.dinoTotalTime);
    return t;
  }
};

App::App() = default;

App::~App() {
  if (s_instance == this) s_instance = nullptr;
}

void App::Awake() {
  s_instance = this;
  RegisterAutomationFields();
}

void App::OnDestroy() {
  if (s_instance == this) s_instance = nullptr;
  // The automation's bindings point into this record.
  for (const std::string& name : engine::Fields::Names())
    if (name.rfind("App.", 0) == 0 || name == "Globe.nextSceneName") engine::Fields::Unregister(name);
}

App::DinoFields App::Dino(int num) {
  switch (num) {
    case 2: return {{&art2Arr1, &art2Arr2, &art2Arr3}, &payArr2, &picArr2, &puzCount2, &dioArr2, &gunColorArr2, &gunsArr2, &toolArr2, &ranCount2, "2"};
    case 3: return {{&art3Arr1, &art3Arr2, &art3Arr3}, &payArr3, &picArr3, &puzCount3, &dioArr3, &gunColorArr3, &gunsArr3, &toolArr3, &ranCount3, "3"};
    case 4: return {{&art4Arr1, &art4Arr2, &art4Arr3}, &payArr4, &picArr4, &puzCount4, &dioArr4, &gunColorArr4, &gunsArr4, &toolArr4, &ranCount4, "4"};
    case 5: return {{&art5Arr1, &art5Arr2, &art5Arr3}, &payArr5, &picArr5, &puzCount5, &dioArr5, &gunColorArr5, &gunsArr5, &toolArr5, &ranCount5, "5"};
    default: return {{&artArr1, &artArr2, &artArr3}, &payArr1, &picArr, &puzCount, &dioArr, &gunColorArr, &gunsArr, &toolArr, &ranCount, ""};
  }
}

void App::BuildInitialState() {
  for (int n = 1; n <= dino::kDinoCount; ++n) {
    const dino::DinoInfo& info = dino::Info(n);
    DinoFields d = Dino(n);
    *d.art[0] = std::vector<int>(static_cast<size_t>(info.rangeA), 0);
    *d.art[1] = std::vector<int>(static_cast<size_t>(info.rangeB), 0);
    *d.art[2] = std::vector<int>(static_cast<size_t>(info.rangeC), 0);
    *d.payArr = std::vector<int>(static_cast<size_t>(info.payLength()), 0);
    for (int k = 0; k < info.payLength(); ++k) d.picArr->push_back(k);
    for (int k = 0; k < info.partCount; ++k) d.dioArr->push_back(info.partColour);
    for (int k = 0; k < info.weaponCount; ++k) {
      d.gunsArr->push_back(0);
      d.gunColorArr->push_back(info.weaponColour);
    }
    *d.toolArr = std::vector<int>(static_cast<size_t>(info.toolCount), 1);
  }
  lockArr = {1, 0, 0, 0, 0};
  redArr = {0, 0, 0};
  signArr = {0, 0, 0};
  dinoPlayTime = 60;
  dinoChance = 1;
}

void App::SaveAll() {
  for (const SavedField& f : AppFieldTable::Saved(*this)) SaveField(f);
}

namespace {

// Elements the save holds in a shape the game never writes take the new player's value, so a
// decoration entry of the wrong kind is hidden, not neither hidden nor shown.
template <class T>
bool RepairElements(const SavedField& f, std::vector<T>& loaded, const std::vector<T>& initial) {
  if (!f.fixedLength) return false;
  bool repaired = false;
  for (int i : GameDataManager::UnreadableElements(f.key, SuffixOf(f.kind), std::is_same_v<T, std::string>)) {
    if (static_cast<size_t>(i) >= loaded.size() || static_cast<size_t>(i) >= initial.size()) continue;
    loaded[static_cast<size_t>(i)] = initial[static_cast<size_t>(i)];
    repaired = true;
  }
  return repaired;
}

}  // namespace

void App::LoadAll() {
  // A returning player's save should hold every field; one that lacks some (cut short by an
  // older game, edited by hand) keeps the new player's value for them and gets them written, so
  // nothing reads as a zero that no player ever had.
  std::vector<std::string> completed;
  for (const SavedField& f : AppFieldTable::Saved(*this)) {
    const bool present = f.kind == Kind::Int ? GameDataManager::HasInt(f.key) : GameDataManager::HasCount(f.key, SuffixOf(f.kind));
    if (!present) {
      completed.push_back(f.key);
      SaveField(f);
      continue;
    }
    // The countdown to the next free draw starts anew at every start-up.
    if (std::string_view(f.key) == "TotalTime") continue;
    bool repaired = false;
    switch (f.kind) {
      case Kind::Int: *static_cast<int*>(f.field) = GameDataManager::GetInt(f.key); break;
      case Kind::IntArray: {
        auto& field = *static_cast<std::vector<int>*>(f.field);
        std::vector<int> loaded = GameDataManager::GetIntArray(f.key);
        repaired = RepairElements(f, loaded, field);
        FitLength(f.key, loaded, field);
        field = std::move(loaded);
        break;
      }
      case Kind::IntList: {
        auto& field = *static_cast<std::vector<int>*>(f.field);
        std::vector<int> loaded = GameDataManager::GetIntList(f.key);
        repaired = RepairElements(f, loaded, field);
        if (f.fixedLength) FitLength(f.key, loaded, field);
        field = std::move(loaded);
        break;
      }
      case Kind::StringList: {
        auto& field = *static_cast<std::vector<std::string>*>(f.field);
        std::vector<std::string> loaded = GameDataManager::GetStringList(f.key);
        repaired = RepairElements(f, loaded, field);
        FitLength(f.key, loaded, field);
        field = std::move(loaded);
        break;
      }
    }
    if (repaired) {
      completed.push_back(std::string(f.key) + " (some entries)");
      SaveField(f);
    }
  }
  // Gold and stars are never spent below zero; a negative count can only come from an edited file.
  for (auto [key, value] : {std::pair{"GoldStore", &GoldStore}, std::pair{"StarStore", &StarStore}}) {
    if (*value >= 0) continue;
    engine::Log::Warning(std::string("save: ") + key + " was " + std::to_string(*value) + "; it reads as 0");
    *value = 0;
    GameDataManager::SetInt(key, 0);
  }
  if (!GameDataManager::HasInt("First") || GameDataManager::GetInt("First") != 1) {
    completed.insert(completed.begin(), "First");
    GameDataManager::SetInt("First", 1);
  }
  if (!completed.empty()) {
    std::string names;
    for (size_t i = 0; i < completed.size() && i < 8; ++i) names += (i ? ", " : "") + completed[i];
    if (completed.size() > 8) names += ", …";
    engine::Log::Warning("save: completed " + std::to_string(completed.size()) +
                         " missing or unreadable fields of a returning player's save from a new player's values: " + names);
  }
}

void App::Start() {
  // 1. Language, from the device unless already chosen.
  if (language == "auto") {
    language = engine::SystemLanguage::Name().find("Chinese") != std::string::npos ? "cn" : "en";
  }
  // 2. Analytics and ads.
  AnalyticsManager::init();
  AdsManager::instance()->Init();
  // 3. The first free draw comes one second after start-up.
  TotalTime = 1;
  // 4. Off to the hub through the loading screen (the boot scene stays).
  Globe::ChangeScene("", "Scenes/ChoiceDio");
  // 5. The music.
  if (engine::GameObject* music = engine::Find("BackMusic")) {
    if (auto* always = music->GetComponent<AlwayAudio>()) always->SelectClip(0);
  }
  // 6. A new player's state.
  BuildInitialState();
  // 7. A returning player's progress replaces it; a first run writes it all. Only a save with
  // no keys at all is a first run: a save whose "First" is missing or unreadable still holds a
  // player's gold and unlocks, and is loaded (and completed) like any returning player's. The
  // whole seeding is written within this step, so it is committed as one: a kill leaves either
  // no save or a whole one.
  if (engine::Settings::Entries().empty()) {
    engine::Settings::SetInt("First", 1);
    SaveAll();
  } else {
    LoadAll();
  }
  for (int n = 1; n <= dino::kDinoCount; ++n) {
    const std::string key = "stageChosen" + Dino(n).suffix;
    stageChosen[static_cast<size_t>(n - 1)] = GameDataManager::HasInt(key) && GameDataManager::GetInt(key) == 1 ? 1 : 0;
  }
  // 8. The prize-draw countdown.
  StartDrawCountdown();
}

void App::StartDrawCountdown() {
  if (drawRoutineRunning_) StopCoroutine(drawRoutine_);
  drawRoutineRunning_ = true;
  drawRoutine_ = StartCoroutine(startTime());
}

Routine App::startTime() {
  while (true) {
    if (TotalTime < 0 || drawTime != 0) co_return;
    co_await WaitForSeconds{1.0f};
    // Never below zero: the text would read "00:0-1".
    TotalTime = std::max(0, TotalTime - 1);
    if (TotalTime <= 0) drawTime += 1;
    mumite = TotalTime / 60;
    second = TotalTime % 60;
    TimeText = Countdown(mumite, second);
  }
}

Routine App::dinoTime() {
  // The newest countdown is the only one: a screen that starts it again (each hub and workshop
  // does) replaces an older one instead of counting twice as fast beside it.
  const int generation = ++dinoTimeGeneration_;
  while (true) {
    if (dinoTotalTime < 0 || dinoChance != 0) co_return;
    co_await WaitForSeconds{1.0f};
    if (generation != dinoTimeGeneration_) co_return;
    dinoTotalTime -= 1;
    if (dinoTotalTime <= 0) dinoChance = 1;
    dinoMumite = dinoTotalTime / 60;
    dinoSecond = dinoTotalTime % 60;
    dinoTimeText = Countdown(dinoMumite, dinoSecond);
  }
}

void App::reInit(int num) {
  if (num < 1 || num > dino::kDinoCount) return;
  const dino::DinoInfo& info = dino::Info(num);
  DinoFields d = Dino(num);
  *d.puzCount = 1;
  *d.dioArr = std::vector<std::string>(static_cast<size_t>(info.partCount), info.partColour);
  *d.gunColorArr = std::vector<std::string>(static_cast<size_t>(info.weaponCount), info.weaponColour);
  *d.gunsArr = std::vector<int>(static_cast<size_t>(info.weaponCount), 0);
  *d.toolArr = std::vector<int>(static_cast<size_t>(info.toolCount), 1);
  GameDataManager::SetInt("puzCount" + d.suffix, *d.puzCount);
  GameDataManager::SetStringList("dioArr" + d.suffix, *d.dioArr);
  GameDataManager::SetStringList("gunColorArr" + d.suffix, *d.gunColorArr);
  GameDataManager::SetIntList("gunsArr" + d.suffix, *d.gunsArr);
  GameDataManager::SetIntList("toolArr" + d.suffix, *d.toolArr);
  stageChosen[static_cast<size_t>(num - 1)] = 0;
  GameDataManager::SetInt("stageChosen" + d.suffix, 0);
}

void App::Update() {
  if (engine::Input::backKeyUp()) {
    EntryManager::OnQuit([] { engine::Application::Quit(); }, [] {});
  }
}

void App::OnApplicationPause(bool paused) {
  // Going to the background: the platform writes pending saves out (the game itself saves
  // nothing here). Coming back may show an app-open ad.
  if (paused) engine::Settings::Flush();
  else AdsManager::instance()->OnAppActive();
}

void App::OnApplicationQuit() { GameDataManager::SetInt("dinoTotalTime", dinoTotalTime); }

void App::RegisterAutomationFields() {
  using namespace fieldtext;
  for (const SavedField& f : AppFieldTable::Saved(*this)) {
    std::string name = std::string("App.") + f.key;
    switch (f.kind) {
      case Kind::Int: Bind(name, *static_cast<int*>(f.field)); break;
      case Kind::IntArray:
      case Kind::IntList: Bind(name, *static_cast<std::vector<int>*>(f.field)); break;
      case Kind::StringList: Bind(name, *static_cast<std::vector<std::string>*>(f.field)); break;
    }
  }
  Bind("App.recordNum", recordNum);
  Bind("App.language", language);
  Bind("App.TimeText", TimeText);
  Bind("App.mumite", mumite);
  Bind("App.second", second);
  Bind("App.isShow", isShow);
  Bind("App.goldNum", goldNum);
  Bind("App.initPost", initPost);
  Bind("App.loadingMain", loadingMain);
  Bind("App.mysteryOnce", mysteryOnce);
  Bind("App.dinoTimeText", dinoTimeText);
  Bind("App.dinoMumite", dinoMumite);
  Bind("App.dinoSecond", dinoSecond);
  Bind("Globe.nextSceneName", Globe::nextSceneName);
}
