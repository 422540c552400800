// The window shapes the layout tests open the game on, from a 3:4 tablet to a 9:21 phone.
#pragma once
#include <array>
#include <optional>
#include <ostream>

namespace testgame {

struct Shape {
  const char* name;
  int width, height;
  std::optional<std::array<float, 4>> safe;  // the safe area, where the phone has a notch
};

inline const Shape kShapes[] = {
    {"3:4 tablet", 768, 1024, {}},
    {"2:3 tablet", 1080, 1620, {}},
    {"9:16 phone", 540, 960, {}},
    {"9:19.5 phone", 1080, 2340, {}},
    {"9:19.5 phone with a notch", 1080, 2340, std::array<float, 4>{0, 0, 1080, 2200}},
    {"9:21 phone", 1080, 2520, {}},
};

inline std::ostream& operator<<(std::ostream& o, const Shape& s) { return o << s.name; }

}  // namespace testgame
