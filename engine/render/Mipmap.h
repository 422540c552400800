// The next smaller level of a picture's mipmap chain, made on the CPU: each texel the average of
// the 2 x 2 texels it covers (on an odd side the last row or column joins its neighbour's block).
// A software rasteriser makes mipmaps by drawing, which compiles shaders on first use and costs
// the first frame tens of milliseconds; a picture averaged here costs well under one.
#pragma once
#include <cstdint>
#include <vector>

namespace engine {

/// Halves `width` × `height` texels of `channels` bytes each (rows packed, no padding) into `out`;
/// returns the new size in `outWidth` × `outHeight` (each at least 1).
void HalvePicture(const std::vector<uint8_t>& in, int width, int height, int channels, std::vector<uint8_t>& out,
                  int& outWidth, int& outHeight);

}  // namespace engine
