// The list an asset tool writes last: one line per asset it made.
#include "common/OutputList.h"

#include <fstream>

namespace tools {

// Puts the text in a sibling file ending in .tmp, then renames that to the final name; the second
// function deletes an earlier list.
bool WriteOutputList(const std::filesystem::path& file, const std::string& text, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::filesystem::path temp = file;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
      error = "cannot write " + temp.string();
      return false;
    }
  }
  // The block above has closed the stream, so buffered text is out before the file changes its
  // name.
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    error = "cannot rename " + temp.string() + ": " + ec.message();
    return false;
  }
  return true;
}

void ForgetOutputList(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::remove(file, ec);
}

}  // namespace tools
