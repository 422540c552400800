// The executable: parses the command line and runs the game.
#include "Cli.h"

int main(int argc, char** argv) { return app::Main(argc, argv); }
