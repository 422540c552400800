// The executable: parses the command line and runs the game.
#if defined(__GLIBC__) || defined(__linux__)
#include <malloc.h>
#endif

#include "Cli.h"

namespace {
// Blocks of this size or more (a picture while it is decoded and uploaded, the loading screen's
// pictures) are given back to the system when freed. Left to itself the allocator raises this
// bar after the first big block is freed, and the next ones stay in the heap for the whole run.
constexpr int kReturnedBlockBytes = 1 << 20;
}  // namespace

int main(int argc, char** argv) {
#ifdef M_MMAP_THRESHOLD
  mallopt(M_MMAP_THRESHOLD, kReturnedBlockBytes);
#endif
  return app::Main(argc, argv);
}
