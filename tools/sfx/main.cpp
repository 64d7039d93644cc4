// pp-sfx: renders a sound recipe into a WAV file. See tools/sfx/README.md.
#include "sfx/cli.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return pp::sfx::runCli(args, std::cout, std::cerr);
}
