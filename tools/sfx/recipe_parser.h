#pragma once
// Reads the text of a recipe into a Recipe. Every fault is a RecipeError naming the file and line.
#include "sfx/recipe.h"

#include <string>
#include <string_view>

namespace pp::sfx {

class RecipeParser {
public:
    // `file` is only used in error messages.
    static Recipe parse(std::string_view text, const std::string& file);
    static Recipe parseFile(const std::string& path);
};

} // namespace pp::sfx
