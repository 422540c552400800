// Making outside text safe to echo in a message.
#include "Printable.h"

#include <cstdio>

namespace app {

std::string Printable(std::string_view text, std::size_t maxLength) {
  // Control characters would move the terminal's cursor or ring its bell; a megabyte-long word
  // would bury the one line that says what went wrong.
  std::string out;
  std::size_t shown = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    const bool continuation = (c & 0xC0) == 0x80;  // counted with the character it belongs to
    if (!continuation) {
      if (shown >= maxLength) {
        out += "…";
        break;
      }
      ++shown;
    }
    if (c < 0x20 || c == 0x7f) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace app
