// Command line of the game: flags, runner choice and start.
#pragma once

namespace app {
int Main(int argc, char** argv);
}
