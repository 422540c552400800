// Whole-file writes that a crash never leaves half done, and bounded whole-file reads, for the
// caches kept in the data folder. Depends on the standard library and POSIX.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Writes `bytes` to "<path>.part", makes them durable and renames the file to `path`, so the
/// name only ever holds the old or the new contents. False (and the reason) on failure, with
/// the old file untouched and the side file removed.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);

/// The file's bytes, or nullopt (and the reason) when it is missing, unreadable, not a regular
/// file or longer than `maxBytes`.
std::optional<std::string> ReadFileLimited(const std::string& path, size_t maxBytes, std::string* error = nullptr);

}  // namespace engine
