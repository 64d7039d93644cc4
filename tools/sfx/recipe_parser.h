#pragma once
// Reads the text of a recipe into a Recipe. Every fault is a RecipeError naming the file and line.
#include <string>
#include <string_view>

#include "sfx/recipe.h"

namespace pp::sfx {

class RecipeParser {
public:
    // `file` is only used in error messages.
    static Recipe parse(std::string_view text, const std::string& file);
    static Recipe parseFile(const std::string& path);
};

} // namespace pp::sfx
