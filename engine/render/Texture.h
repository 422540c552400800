// A picture in CPU memory (RGBA, 8 bits a channel) and PNG reading and writing. The GPU backend
// uploads it and uploads again whenever `version` changes.
//
// Texture space has its origin at the bottom-left, like the screen: GetPixel(0, 0), uv (0, 0) and
// a sprite rect at (0, 0) all mean the bottom-left pixel. Only the raw `rgba` array is stored
// top row first, as in the PNG file.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/LiveCount.h"
#include "core/Math.h"
#include "core/Resource.h"

namespace engine {

class Texture : public Resource {
 public:
  int width = 0, height = 0;
  /// width * height * 4 bytes, row 0 = top (empty in an alpha-only picture).
  std::vector<uint8_t> rgba;
  /// An alpha-only picture's pixels: width * height bytes of alpha, row 0 = top.
  std::vector<uint8_t> alpha;
  /// Bump (or call Apply) after changing the pixels so the GPU copy is refreshed.
  int version = 0;
  /// Smooth (bilinear with mipmaps) or blocky sampling.
  bool filterLinear = true;
  /// Smooth pictures keep mipmaps for being drawn smaller than they are; a picture only ever
  /// stretched over a whole view (a sky) needs none: a quarter less memory.
  bool mipmaps = true;
  /// Repeat outside 0 … 1 instead of clamping to the edge.
  bool wrapRepeat = false;
  /// Every pixel is white and only alpha varies (the glyph atlas): `alpha` holds one byte a
  /// pixel instead of four in `rgba`, and so does the GPU. Made by CreateAlpha.
  bool alphaOnly = false;

  /// A w × h texture filled with one colour.
  static std::shared_ptr<Texture> Create(int w, int h, Color fill = Color::White());
  /// A w × h alpha-only texture, white and fully transparent.
  static std::shared_ptr<Texture> CreateAlpha(int w, int h);
  /// The 1 × 1 white picture that empty sprites and materials use.
  static std::shared_ptr<Texture> White();

  /// Reads a PNG file; nullptr (and the reason in *error) if it is missing or not a PNG.
  static std::shared_ptr<Texture> LoadPng(const std::string& path, std::string* error = nullptr);
  /// Reads only the size of a PNG file now and its pixels on first use (Pixels(), GetPixel, the
  /// GPU upload): start-up and headless runs never pay for decoding pictures nobody looks at.
  static std::shared_ptr<Texture> LoadPngDeferred(const std::string& path, std::string* error = nullptr);
  /// The pixels, decoded now if they were deferred. Read the pixels of a loaded picture this way.
  const std::vector<uint8_t>& Pixels() const;
  /// The RGBA pixels with the bottom row first (as a GPU takes them) into `out`; a picture whose
  /// pixels are not decoded yet is decoded straight into `out` and stays undecoded (no second
  /// copy of it is held). False, `out` untouched, when there are not width × height of them.
  bool PixelsBottomUp(std::vector<uint8_t>& out) const;
  /// Decodes PNG bytes (a downloaded picture); nullptr if they are not a PNG, or if either side
  /// is longer than `maxSide` pixels (checked from the header, before any pixel is allocated;
  /// 0 = the engine's own limit of 16384).
  static std::shared_ptr<Texture> DecodePng(const std::vector<uint8_t>& bytes, std::string* error = nullptr,
                                            int maxSide = 0);
  /// Writes this texture as a PNG file.
  bool SavePng(const std::string& path, std::string* error = nullptr) const;

  /// x from the left, y from the bottom; out-of-range reads give clear black.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  /// Marks the pixels changed.
  void Apply() { ++version; }
  /// Lets go of the decoded pixels of a picture read from a file and not changed since (the GPU
  /// backend calls it once it has its own copy); Pixels() reads the file again if asked.
  void ReleasePixels() const;

  /// Textures alive now (every screen's pictures go when it is left, unless shared on purpose).
  static int aliveCount() { return LiveCount<Texture>::alive(); }
  /// Textures destroyed since the program started.
  static long long goneCount() { return LiveCount<Texture>::gone(); }

 private:
  void DecodeDeferred() const;
  mutable std::string deferredFile_;  // a PNG whose pixels are not read yet
  std::string sourceFile_;            // the PNG the picture was read from, if any
  mutable int decodedVersion_ = -1;   // version when the pixels were read from it
  LiveCount<Texture> live_;
};

/// Writes w × h RGBA pixels (row 0 = top) as a PNG file. False (and the reason) on failure.
bool SavePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba, std::string* error = nullptr);
/// The same into memory.
bool EncodePng(int w, int h, const std::vector<uint8_t>& rgba, std::vector<uint8_t>& out, std::string* error = nullptr);

}  // namespace engine
