// Bounded PNG decoding and re-encoding of catalogue pictures.
#include "promo/CataloguePicture.h"

#include "platform/AtomicFile.h"
#include "promo/SeverManager.h"
#include "render/Texture.h"

namespace catalogue {
namespace {

// A cached picture is our own PNG of at most kMaxPictureSide² pixels; even uncompressible ones
// stay under this.
constexpr size_t kMaxCachedBytes = 20u << 20;

}  // namespace

std::shared_ptr<engine::Texture> DecodePicture(const std::vector<uint8_t>& bytes, std::string* error) {
  if (bytes.size() > SeverManager::kMaxPictureBytes) {
    if (error) *error = "picture larger than " + std::to_string(SeverManager::kMaxPictureBytes) + " bytes";
    return nullptr;
  }
  return engine::Texture::DecodePng(bytes, error, SeverManager::kMaxPictureSide);
}

std::optional<std::string> RecodePicture(const std::vector<uint8_t>& bytes, std::string* error) {
  std::shared_ptr<engine::Texture> picture = DecodePicture(bytes, error);
  if (!picture) return std::nullopt;
  std::vector<uint8_t> png;
  if (!engine::EncodePng(picture->width, picture->height, picture->rgba, png, error)) return std::nullopt;
  return std::string(png.begin(), png.end());
}

std::shared_ptr<engine::Texture> ReadCachedPicture(const std::string& path, std::string* error) {
  std::optional<std::string> file = engine::ReadFileLimited(path, kMaxCachedBytes, error);
  if (!file) return nullptr;
  std::vector<uint8_t> bytes(file->begin(), file->end());
  return engine::Texture::DecodePng(bytes, error, SeverManager::kMaxPictureSide);
}

}  // namespace catalogue
