/*
 * Tells a recipe file's format from its first significant character and hands the whole text to
 * the reader for it, after refusing oversized input.
 */
#include "recipe/recipe_files.h"

#include "recipe/recipe_error.h"

namespace hopvale::recipe {

Format DetectFormat(std::string_view bytes) {
  // The mark is dropped only from this local view, so the reader still receives it.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  const std::size_t first = bytes.find_first_not_of(" \t\r\n");
  if (first != std::string_view::npos) {
    if (bytes[first] == '<') return Format::kBeerXml;
    if (bytes[first] == '{') return Format::kBeerJson;
  }
  throw RecipeError("the file is neither BeerXML nor BeerJSON");
}

std::vector<Record> ReadRecipeFile(std::string_view bytes) {
  if (bytes.size() > kMaxFileBytes) {
    throw RecipeError("the file is larger than " + std::to_string(kMaxFileBytes / (1024 * 1024)) +
                      " MB");
  }
  return DetectFormat(bytes) == Format::kBeerXml ? ReadBeerXml(bytes) : ReadBeerJson(bytes);
}

}  // namespace hopvale::recipe
