// What sets the five workshops apart, one row per dinosaur: the screen, the part count, where the
// platform and accessories sit in the decoration state, the picture and material prefixes, the
// part price, and the few steps only some workshops take. Every workshop component reads its
// dinosaur's row instead of carrying its own copy of the behaviour.
#pragma once
#include <string>
#include <string_view>

namespace workshop {

struct WorkshopRow {
  int dino = 0;                  ///< 1 … 5
  const char* scene = "";        ///< "Scene1" … "Scene5"
  int parts = 0;                 ///< T: body parts, fitted in order 1 … T
  int sequentialLimit = 0;       ///< the sequential reward picture advances while toolCount ≤ this
  int accessories = 0;           ///< accessories restored at start (toolArr entries 0 … n − 1)
  int platformIndex = 0;         ///< toolArr index of the platform number
  const char* platformPrefix = "";  ///< stand material = prefix + platform number
  int firstWeapon = 0;           ///< shop item index of the first weapon
  int firstDecoration = 0;       ///< shop item index of the first decoration
  int shopItems = 0;             ///< P
  int fitPrefix = 0;             ///< K: a part's material name is its first K characters
  const char* trayPrefix = "";   ///< tray picture of part n = prefix + n (the first colour set)
  const char* rewardPrefix = ""; ///< reward picture of shop item i = prefix + (i + 1)
  const char* sky = "";          ///< the workshop's sky material
  bool tutorial = false;         ///< the first-play lesson and the camera framing at start
  bool vibrates = false;         ///< a buzz when a reward is granted
  bool logsClaim = false;        ///< the claim button writes which flight starts
  bool adWhenPanelOpens = false; ///< interstitial and level end when the panel opens, not when the star ends
  bool levelStartAfterGold = true;
  int freeParts = 3;             ///< parts 1 … freeParts cost nothing
  int partPrice = 0;             ///< gold for each later part, shown in "payText"

  /// The price of part `n`, as "payText" shows it.
  int PriceOfPart(int n) const { return n <= freeParts ? 0 : partPrice; }
};

/// Row of dinosaur 1 … 5; dinosaur 1's row for any other number.
const WorkshopRow& Row(int dino);
/// The dinosaur whose workshop is the scene of that name, or 0 for any other scene.
int DinoOfScene(std::string_view sceneName);

/// The number in `name` from the 0-based position `from` on ("pag12" from 3 → 12), or -1 when
/// there is no number there. Leading digits count; anything after them is ignored.
int NumberIn(std::string_view name, size_t from);

}  // namespace workshop
