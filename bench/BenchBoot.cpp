// How a benchmark starts the game (see BenchBoot.h).
#include "BenchBoot.h"

#include <cstdlib>

namespace bench {

std::string MakeDataDir() {
  char tmpl[] = "/tmp/dinoworks-bench-XXXXXX";
  const char* dir = mkdtemp(tmpl);
  return dir ? dir : "";
}

app::BootConfig HeadlessConfig(const std::string& dataDir) {
  app::BootConfig cfg;
  cfg.options.headless = true;
  cfg.options.dataDir = dataDir;
  cfg.options.assets = DINO_BENCH_ASSET_DIR;
  cfg.options.lang = "cn";
  return cfg;
}

}  // namespace bench
