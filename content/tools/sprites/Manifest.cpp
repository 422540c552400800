// Every picture the game loads, screen by screen, and the checks on the table.
#include "sprites/Manifest.h"

#include <set>

namespace sprites {

std::vector<SpriteDef> AllSprites() {
  std::vector<SpriteDef> all;
  for (auto table : {CommonSprites(), LoadingSprites(), MenuSprites(), HubSprites(), RewardSprites(),
                     RewardPanelSprites(), SkySprites(), MiniGameSprites(), GateSprites(),
                     AdventureSprites(), WorkshopSprites()}) {
    all.insert(all.end(), table.begin(), table.end());
  }
  return all;
}

std::string CheckManifest(std::span<const SpriteDef> sprites) {
  std::string problems;
  std::set<std::string_view> seen;
  for (const SpriteDef& s : sprites) {
    std::string name(s.path);
    // Paths are relative and made of plain segments, so a picture can never land outside res/.
    bool badPath = s.path.empty() || s.path.front() == '/' || s.path.back() == '/' ||
                   s.path.find("//") != std::string_view::npos ||
                   s.path.find('\\') != std::string_view::npos;
    std::string_view rest = s.path;
    while (!badPath && !rest.empty()) {
      auto slash = rest.find('/');
      std::string_view segment = rest.substr(0, slash);
      if (segment == "." || segment == "..") badPath = true;
      rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    if (badPath) problems += "bad resource path \"" + name + "\"\n";
    if (!seen.insert(s.path).second) problems += "\"" + name + "\" is listed twice\n";
    if (s.width <= 0 || s.height <= 0 || s.width > 4096 || s.height > 4096) {
      problems += "\"" + name + "\" has an unusable size\n";
    }
    if (s.draw == nullptr) problems += "\"" + name + "\" has no drawing function\n";
  }
  return problems;
}

}  // namespace sprites
