// The pictures of the more-games row: a downloaded picture is decoded (PNG, at most
// SeverManager::kMaxPictureSide pixels a side) and encoded again, so the cache holds only
// pictures we wrote ourselves; a cached one is read back the same way. Pure functions of their
// inputs, safe to run on the worker thread.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Texture;
}

namespace catalogue {

/// The decoded picture, or null (and the reason) when the bytes are not a PNG within the
/// limits.
std::shared_ptr<engine::Texture> DecodePicture(const std::vector<uint8_t>& bytes, std::string* error = nullptr);
/// The picture's PNG encoding for the cache, or nullopt when it is not a picture.
std::optional<std::string> RecodePicture(const std::vector<uint8_t>& bytes, std::string* error = nullptr);
/// Reads a cached picture file, or null (and the reason).
std::shared_ptr<engine::Texture> ReadCachedPicture(const std::string& path, std::string* error = nullptr);

}  // namespace catalogue
