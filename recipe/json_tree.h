// A recipe file's JSON read by nlohmann's json (Debian's nlohmann-json3-dev, header-only, so the
// phone page builds the same code) through its event interface, which bounds the nesting as the
// file is read and keeps each number as written: a figure reaches its field with its own digits.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace hopvale::recipe {

// Numbers arrive as binary values holding the number's text as the file wrote it; everything
// else as nlohmann reads it. Throws RecipeError naming the line for a file that is not JSON, one
// nested deeper than kMaxDepth or larger than kMaxFileBytes.
nlohmann::json ReadJson(std::string_view bytes);

// The text of a number ReadJson kept; empty for any other value.
std::string_view NumberText(const nlohmann::json& value);

}  // namespace hopvale::recipe
