// Averaging a picture down by half (see Mipmap.h).
#include "render/Mipmap.h"

#include <algorithm>

namespace engine {

void HalvePicture(const std::vector<uint8_t>& in, int width, int height, int channels, std::vector<uint8_t>& out,
                  int& outWidth, int& outHeight) {
  outWidth = std::max(1, width / 2);
  outHeight = std::max(1, height / 2);
  out.resize(static_cast<size_t>(outWidth) * outHeight * channels);
  for (int y = 0; y < outHeight; ++y) {
    // The rows and columns of the block; a side of 1 uses its one row or column twice, an odd
    // side gives its last one to the block before it.
    const int y0 = std::min(2 * y, height - 1);
    const int y1 = std::min(2 * y + 1, height - 1);
    const int y2 = (y == outHeight - 1 && height > 1 && height % 2 == 1) ? height - 1 : y1;
    for (int x = 0; x < outWidth; ++x) {
      const int x0 = std::min(2 * x, width - 1);
      const int x1 = std::min(2 * x + 1, width - 1);
      const int x2 = (x == outWidth - 1 && width > 1 && width % 2 == 1) ? width - 1 : x1;
      const int xs[3] = {x0, x1, x2}, ys[3] = {y0, y1, y2};
      const int nx = x2 != x1 ? 3 : 2, ny = y2 != y1 ? 3 : 2;
      for (int c = 0; c < channels; ++c) {
        int sum = 0;
        for (int j = 0; j < ny; ++j)
          for (int i = 0; i < nx; ++i) sum += in[(static_cast<size_t>(ys[j]) * width + xs[i]) * channels + c];
        const int n = nx * ny;
        out[(static_cast<size_t>(y) * outWidth + x) * channels + c] = static_cast<uint8_t>((sum + n / 2) / n);
      }
    }
  }
}

}  // namespace engine
