// Recipe files in and out: BeerXML 1.0 and BeerJSON 1.0, read into and written from the records
// of recipe_record.h. The readers take the file whole and refuse it whole (RecipeError); the
// writers make a file each format's schema accepts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "recipe/recipe_record.h"

namespace hopvale::recipe {

enum class Format : std::uint8_t { kBeerXml, kBeerJson };

// The format of the bytes by their first character past blanks and a byte-order mark: '<' is
// BeerXML, '{' BeerJSON. Throws RecipeError for anything else.
Format DetectFormat(std::string_view bytes);

// Every record in the file, in its order: a BeerXML <RECIPES> or BeerJSON "recipes" gives one per
// recipe, and equipment, mash and water records alone give one each. Throws RecipeError (naming
// the line, the element or the member) for a file that is not the format, is hostile or past
// the bounds of recipe_error.h, or holds no record.
std::vector<Record> ReadRecipeFile(std::string_view bytes);
std::vector<Record> ReadBeerXml(std::string_view bytes);
std::vector<Record> ReadBeerJson(std::string_view bytes);

// One record as a file; the figures in the units the record holds them in (BeerXML's own are
// metric, with the record's texts in its display elements).
std::string WriteBeerXml(const Record& record);
std::string WriteBeerJson(const Record& record);

}  // namespace hopvale::recipe
