// Small lookups the workshop components share: the components on "sumCount", the model turner,
// the orbit camera, the counters' texts and the record's fields of the current dinosaur.
#pragma once
#include <string>

#include "core/Object.h"
#include "state/App.h"

class sumCount;
class TabChance;
class TurnScene;
class TurnRotaion;
class CameraMove;
class PackUpLan;
class PaintColor;

namespace workshop {

/// The components on the active object "sumCount" (null when there is none).
engine::GameObject* SumCountObject();
sumCount* Counter();
TabChance* Controller();
TurnScene* ScreenController();
PackUpLan* Tray();
PaintColor* Painter();
/// The model turner on "机械恐龙模型" and the orbit camera on "Camera" (null when absent).
TurnRotaion* Turner();
CameraMove* Orbit();

/// The first object named `name` at any depth below `root` (hidden ones too), or null.
engine::GameObject* FindBelow(engine::GameObject* root, const std::string& name);

/// The dinosaur's part counter in the record (puzCount … puzCount5); null without a record.
int* PartCounter(int dino);
/// The save key of that counter.
std::string PartCounterKey(int dino);

/// Sets the text of the active object `name` when it has a text.
void SetText(const std::string& name, const std::string& text);
/// The number shown by the active text `name`, or `fallback` when there is none or it is not
/// a number.
int ShownNumber(const std::string& name, int fallback);
/// Shows the sprite resource `path` on the active image `name` (when both exist).
void SetImage(const std::string& name, const std::string& path);

/// The record's language is English.
bool English();

}  // namespace workshop
