// Outside text (a flag's value, a script line, a path) made fit for a one-line message.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace app {

/// `text` with control characters written as \xNN and cut after `maxLength` characters (then
/// "…"), so an error line can neither drive the terminal nor run to a megabyte.
std::string Printable(std::string_view text, std::size_t maxLength = 80);

}  // namespace app
