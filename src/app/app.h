#pragma once
// The pouch-parlor program: parses the command line and runs the game.
#include <string>
#include <vector>

namespace pp {

// Returns the process exit code.
int runApp(const std::vector<std::string>& args);

} // namespace pp
