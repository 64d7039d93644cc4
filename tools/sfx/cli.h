#pragma once
// The pp-sfx command line, kept apart from main() so tests can run it.
#include <ostream>
#include <string>
#include <vector>

namespace pp::sfx {

// pp-sfx [--verbose] RECIPE.sfx OUT.wav. Returns the exit status: 0 on success, 1 for a bad recipe
// or a sound that would clip, 2 for wrong arguments, 3 when the output cannot be written.
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace pp::sfx
