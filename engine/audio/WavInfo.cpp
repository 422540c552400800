// WAV header parsing: walks the RIFF chunks, reads "fmt " and the size of "data" (and "fact" for
// compressed formats, whose sample count is not the byte count over the frame size).
#include "audio/WavInfo.h"

#include <array>
#include <fstream>

namespace engine::audio {
namespace {

constexpr int kFormatPcm = 1;
constexpr int kFormatFloat = 3;
constexpr int kFormatExtensible = 0xFFFE;
constexpr uint32_t kStreamingSize = 0xFFFFFFFFu;  // written by recorders that never went back to fix it

// Builds the value byte by byte, lowest first, so the result does not depend on the machine's byte
// order: 44 AC 00 00 (hex) gives 44100. Each byte is widened before its shift because a high byte
// shifted by 24 would not fit a signed int.
uint32_t U32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// A short read leaves the stream in a failed state, so a caller must give up or clear it before
// reading on.
bool ReadExact(std::istream& in, unsigned char* dst, size_t n) {
  in.read(reinterpret_cast<char*>(dst), static_cast<std::streamsize>(n));
  return static_cast<size_t>(in.gcount()) == n;
}

}  // namespace

// Expects `in` at its start and `size` to be the whole length, since `pos` counts from the first
// byte and is used for absolute seeks. `out` is reset first and filled as chunks turn up, so after
// a failure it may hold part of a header.
bool ReadWavInfo(std::istream& in, uint64_t size, WavInfo& out, std::string& error) {
  out = WavInfo{};
  std::array<unsigned char, 12> riff{};
  if (size < riff.size() || !ReadExact(in, riff.data(), riff.size()) ||
      std::string(reinterpret_cast<char*>(riff.data()), 4) != "RIFF" ||
      std::string(reinterpret_cast<char*>(riff.data() + 8), 4) != "WAVE") {
    error = "not a RIFF/WAVE file";
    return false;
  }
  bool haveFormat = false, haveData = false, haveFact = false;
  uint64_t factFrames = 0;
  uint64_t pos = riff.size();
  // Chunks may come in any order. The loop ends once all three are found or fewer than the 8 bytes
  // of a chunk header are left; a missing "fact" is no error.
  while (pos + 8 <= size && !(haveFormat && haveData && haveFact)) {
    std::array<unsigned char, 8> head{};
    if (!ReadExact(in, head.data(), head.size())) break;
    pos += head.size();
    std::string id(reinterpret_cast<char*>(head.data()), 4);
    uint64_t chunkSize = U32(head.data() + 4);
    uint64_t remaining = size - pos;
    if (id == "data") {
      // A data chunk that claims more than the file holds (cut-off download, streaming header)
      // plays what is there.
      out.dataBytes = (chunkSize == kStreamingSize || chunkSize > remaining) ? remaining : chunkSize;
      haveData = true;
    } else if (id == "fmt ") {
      std::array<unsigned char, 16> fmt{};
      // Both the claimed size and the bytes left must cover the 16 common fields. A longer format
      // chunk is fine: the seek below skips its extra bytes.
      if (chunkSize < fmt.size() || remaining < fmt.size() || !ReadExact(in, fmt.data(), fmt.size())) {
        error = "format chunk too short";
        return false;
      }
      out.formatTag = U16(fmt.data());
      out.channels = U16(fmt.data() + 2);
      out.sampleRate = static_cast<int>(U32(fmt.data() + 4));
      out.blockAlign = U16(fmt.data() + 12);
      out.bitsPerSample = U16(fmt.data() + 14);
      haveFormat = true;
    } else if (id == "fact" && chunkSize >= 4 && remaining >= 4) {
      std::array<unsigned char, 4> fact{};
      if (!ReadExact(in, fact.data(), fact.size())) break;
      factFrames = U32(fact.data());
      haveFact = true;
    }
    // Chunks are padded to an even size.
    pos += chunkSize + (chunkSize & 1);
    // `pos` is 64 bits wide, so even the largest chunk size cannot wrap it. Clamping to the end
    // makes an oversized chunk the last one.
    if (pos > size) pos = size;
    in.clear();
    // Seeks from the chunk's start plus its size, so it does not matter how much of the chunk was
    // read above.
    in.seekg(static_cast<std::streamoff>(pos));
    if (id == "data" && haveFormat && (out.formatTag == kFormatPcm || out.formatTag == kFormatFloat ||
                                       out.formatTag == kFormatExtensible))
      break;  // uncompressed: nothing after the samples changes the answer
  }
  if (!haveFormat) {
    error = "no format chunk";
    return false;
  }
  if (!haveData) {
    error = "no data chunk";
    return false;
  }
  // A stored rate of 2^31 or more turns negative in the cast to int and is refused here too.
  if (out.channels <= 0 || out.sampleRate <= 0) {
    error = "format chunk gives " + std::to_string(out.channels) + " channels at " + std::to_string(out.sampleRate) + " Hz";
    return false;
  }
  bool uncompressed = out.formatTag == kFormatPcm || out.formatTag == kFormatFloat || out.formatTag == kFormatExtensible;
  if (!uncompressed && haveFact) {
    out.frames = factFrames;
  } else {
    // Without a block size, the frame is worked out from whole bytes per sample: 2 channels of 12
    // bits give 2 * ((12 + 7) / 8) = 4 bytes. The division below drops an incomplete last frame.
    int frameBytes = out.blockAlign > 0 ? out.blockAlign : out.channels * ((out.bitsPerSample + 7) / 8);
    if (frameBytes <= 0) {
      error = "format chunk gives no frame size";
      return false;
    }
    out.frames = out.dataBytes / static_cast<uint64_t>(frameBytes);
  }
  return true;
}

bool ReadWavInfoFromFile(const std::string& filePath, WavInfo& out, std::string& error) {
  std::ifstream in(filePath, std::ios::binary | std::ios::ate);
  if (!in) {
    error = "cannot open the file";
    return false;
  }
  auto end = in.tellg();
  // tellg reports failure as -1, which the cast to uint64_t below would turn into a huge size.
  if (end < 0) {
    error = "cannot read the file size";
    return false;
  }
  in.seekg(0);
  return ReadWavInfo(in, static_cast<uint64_t>(end), out, error);
}

}  // namespace engine::audio
