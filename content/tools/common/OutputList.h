// The list an asset tool writes last: one line per asset it made. The build declares this list
// as the tool's output, and the tests read it to know what to check.
#pragma once

#include <filesystem>
#include <string>

namespace tools {

/// Writes text to file through a temporary file and a rename, so that a half-written list is
/// never left behind.
bool WriteOutputList(const std::filesystem::path& file, const std::string& text, std::string& error);

/// Removes the list before a run starts, so that a run that fails half-way leaves no list and
/// the build runs the tool again.
void ForgetOutputList(const std::filesystem::path& file);

}  // namespace tools
