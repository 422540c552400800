#include "Cli.h"
namespace app {
int Main(int, char**) { return 0; }
}
