// Texture pixels and PNG coding through libpng's simplified API (no setjmp needed).
#include "render/Texture.h"

#include "core/Log.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

// Larger pictures than this are refused rather than allocated (a corrupt or hostile header).
constexpr png_uint_32 kMaxSide = 16384;

// Clamps, then rounds to nearest: 0.5 becomes 127.5 and is stored as 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

// Second half of every full decode; expects an image whose header a png_image_begin_read call has
// already filled. On failure it frees libpng's state itself, so callers just pass the null on.
std::shared_ptr<Texture> FinishRead(png_image& image, std::string* error, png_uint_32 maxSide = kMaxSide) {
  if (image.width == 0 || image.height == 0 || image.width > maxSide || image.height > maxSide) {
    if (error) *error = "picture size out of range";
    png_image_free(&image);
    return nullptr;
  }
  // Must be set before PNG_IMAGE_SIZE, which computes the byte count from the format. At the
  // largest size, 16384 × 16384 × 4, that is 1 GiB.
  image.format = PNG_FORMAT_RGBA;
  auto tex = std::make_shared<Texture>();
  tex->width = static_cast<int>(image.width);
  tex->height = static_cast<int>(image.height);
  tex->rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, tex->rgba.data(), 0, nullptr)) {
    if (error) *error = image.message;
    png_image_free(&image);
    return nullptr;
  }
  return tex;
}

// Widening to size_t before multiplying keeps large sizes from overflowing int. A 2 × 3 picture
// needs 24 bytes; a longer buffer passes and its tail is ignored.
bool CheckSize(int w, int h, const std::vector<uint8_t>& rgba, std::string* error) {
  if (w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {
    if (error) *error = "pixel buffer does not match the size";
    return false;
  }
  return true;
}

}  // namespace

// Sides below 1 are raised to 1, so Create(0, 5) gives a 1 × 5 texture.
std::shared_ptr<Texture> Texture::Create(int w, int h, Color fill) {
  auto t = std::make_shared<Texture>();
  t->width = std::max(1, w);
  t->height = std::max(1, h);
  t->rgba.resize(static_cast<size_t>(t->width) * t->height * 4);
  const uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
  for (size_t i = 0; i < t->rgba.size(); i += 4) std::memcpy(&t->rgba[i], px, 4);
  return t;
}

// rgba stays empty here, so code that works on Pixels() finds nothing; GetPixel and SetPixel
// branch on alphaOnly instead.
std::shared_ptr<Texture> Texture::CreateAlpha(int w, int h) {
  auto t = std::make_shared<Texture>();
  t->width = std::max(1, w);
  t->height = std::max(1, h);
  t->alphaOnly = true;
  t->alpha.assign(static_cast<size_t>(t->width) * t->height, 0);
  return t;
}

std::shared_ptr<Texture> Texture::White() {
  // One shared picture: nothing ever writes to it.
  static std::shared_ptr<Texture> white = [] {
    auto t = Create(1, 1, Color::White());
    t->name = "white";
    return t;
  }();
  return white;
}

// Opens a PNG file and reads its header; false (and the reason) if it is not a PNG.
static bool BeginReadFile(png_image& image, const std::string& path, std::string* error) {
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str())) return true;
  if (error) *error = image.message;
  png_image_free(&image);
  return false;
}

// Leaves sourceFile_ empty, so ReleasePixels never drops the pixels of a picture loaded this way.
std::shared_ptr<Texture> Texture::LoadPng(const std::string& path, std::string* error) {
  png_image image;
  if (!BeginReadFile(image, path, error)) return nullptr;
  return FinishRead(image, error);
}

std::shared_ptr<Texture> Texture::LoadPngDeferred(const std::string& path, std::string* error) {
  png_image image;
  if (!BeginReadFile(image, path, error)) return nullptr;
  auto t = std::make_shared<Texture>();
  t->width = static_cast<int>(image.width);
  t->height = static_cast<int>(image.height);
  // A non-empty deferredFile_ means "pixels not in memory" and is cleared on decoding; sourceFile_
  // stays, so the pixels can be released and read again.
  t->deferredFile_ = path;
  t->sourceFile_ = path;
  png_image_free(&image);
  return t;
}

void Texture::DecodeDeferred() const {
  // The path is taken out before decoding, so a file that fails is not tried again on every
  // Pixels() call.
  std::string file = std::move(deferredFile_);
  deferredFile_.clear();
  std::string error;
  auto full = LoadPng(file, &error);
  auto* self = const_cast<Texture*>(this);
  // The size was promised to callers when the header was read, so a file that now has other
  // dimensions is rejected even if it decodes well.
  if (full && full->width == width && full->height == height) {
    self->rgba = std::move(full->rgba);
    // Records which version matches the file; once Apply raises version, ReleasePixels keeps the
    // pixels.
    decodedVersion_ = version;
  } else {
    // The file changed or broke since its size was read: show white rather than garbage.
    Log::Warning("picture " + file + " could not be decoded: " + error);
    self->rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
  }
}

// An alpha-only picture has no RGBA bytes, so it fails the size test below and returns false.
bool Texture::PixelsBottomUp(std::vector<uint8_t>& out) const {
  if (width <= 0 || height <= 0) return false;
  const size_t row = static_cast<size_t>(width) * 4;
  if (!deferredFile_.empty()) {
    png_image image;
    if (BeginReadFile(image, deferredFile_, nullptr)) {
      if (image.width == static_cast<png_uint_32>(width) && image.height == static_cast<png_uint_32>(height)) {
        image.format = PNG_FORMAT_RGBA;
        out.resize(row * height);
        // A negative row stride: the file's first (top) row goes last.
        if (png_image_finish_read(&image, nullptr, out.data(), -static_cast<png_int_32>(row), nullptr)) return true;
      }
      png_image_free(&image);
    }
    // Changed or broken since its size was read: decoded the ordinary way (which says so).
  }
  // Either the pixels are already in memory or the direct read failed; in the second case this
  // call decodes, and keeps, them.
  const std::vector<uint8_t>& pixels = Pixels();
  if (pixels.size() < row * height) return false;
  out.resize(row * height);
  // Flips the rows: in a picture 2 high, stored row 0 goes to output row 1.
  for (int y = 0; y < height; ++y)
    std::memcpy(&out[(static_cast<size_t>(height) - 1 - y) * row], &pixels[static_cast<size_t>(y) * row], row);
  return true;
}

void Texture::ReleasePixels() const {
  // Drops pixels only if they can be read back unchanged: there is a source file, they are in
  // memory now, and version has not moved since decoding. A picture decoded at version 0 and then
  // applied (version 1) is kept.
  if (sourceFile_.empty() || !deferredFile_.empty() || decodedVersion_ != version) return;
  // Swapping with an empty vector gives the memory back, where clear() would keep the capacity. A
  // reference obtained from Pixels() sees an empty array afterwards.
  std::vector<uint8_t>().swap(const_cast<Texture*>(this)->rgba);
  deferredFile_ = sourceFile_;
}

const std::vector<uint8_t>& Texture::Pixels() const {
  if (!deferredFile_.empty()) DecodeDeferred();
  return rgba;
}

std::shared_ptr<Texture> Texture::DecodePng(const std::vector<uint8_t>& bytes, std::string* error, int maxSide) {
  if (bytes.empty()) {
    if (error) *error = "no data";
    return nullptr;
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    if (error) *error = image.message;
    png_image_free(&image);
    return nullptr;
  }
  // maxSide can only tighten the limit: 512 gives 512, while 20000, 0 or a negative value gives
  // 16384.
  const png_uint_32 side = maxSide > 0 ? std::min(static_cast<png_uint_32>(maxSide), kMaxSide) : kMaxSide;
  return FinishRead(image, error, side);
}

bool Texture::SavePng(const std::string& path, std::string* error) const {
  // The qualifier is needed because the member hides the free function of the same name. Deferred
  // pixels are decoded before anything is written, so saving over the source file works.
  return engine::SavePng(path, width, height, Pixels(), error);
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  if (alphaOnly) {
    const size_t a = static_cast<size_t>(height - 1 - y) * width + x;
    return a < alpha.size() ? Color(1, 1, 1, alpha[a] / 255.0f) : Color::Clear();
  }
  // Called for its effect: it decodes deferred pixels so that rgba can be indexed below.
  Pixels();
  // Turns y from the bottom into a stored row from the top: in a 2 × 4 picture, (1, 0) is row 3,
  // so byte (3 * 2 + 1) * 4 = 28.
  size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
  return Color(rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f);
}

// Does not raise version, so call Apply after a batch of writes. Until then the GPU copy is stale
// and ReleasePixels still takes the pixels for the file's own.
void Texture::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  if (alphaOnly) {
    const size_t a = static_cast<size_t>(height - 1 - y) * width + x;
    if (a < alpha.size()) alpha[a] = ToByte(c.a);
    return;
  }
  // Decoding has to come before the write, or a later decode would replace the edited array.
  Pixels();
  size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
  rgba[i] = ToByte(c.r);
  rgba[i + 1] = ToByte(c.g);
  rgba[i + 2] = ToByte(c.b);
  rgba[i + 3] = ToByte(c.a);
}

// The description of w × h RGBA pixels that the writers hand to libpng.
static png_image RgbaImageHeader(int w, int h) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(h);
  image.format = PNG_FORMAT_RGBA;
  return image;
}

bool SavePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba, std::string* error) {
  if (!CheckSize(w, h, rgba, error)) return false;
  png_image image = RgbaImageHeader(w, h);
  // Write to a side file and rename, so a crash never leaves half a picture under the real name.
  std::string temp = path + ".part";
  if (!png_image_write_to_file(&image, temp.c_str(), 0, rgba.data(), 0, nullptr)) {
    if (error) *error = image.message;
    png_image_free(&image);
    std::remove(temp.c_str());
    return false;
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    if (error) *error = "could not rename " + temp;
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

bool EncodePng(int w, int h, const std::vector<uint8_t>& rgba, std::vector<uint8_t>& out, std::string* error) {
  if (!CheckSize(w, h, rgba, error)) return false;
  png_image image = RgbaImageHeader(w, h);
  png_alloc_size_t size = 0;
  // With no buffer, libpng only reports the size needed; the second call does the writing.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr)) {
    if (error) *error = image.message;
    return false;
  }
  out.resize(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr)) {
    if (error) *error = image.message;
    out.clear();
    return false;
  }
  // Trims the buffer to the byte count the second call reported.
  out.resize(size);
  return true;
}

}  // namespace engine
