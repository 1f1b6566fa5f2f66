// Files that are not what they say, too large, too deep or hostile are refused whole, with a
// message naming the line, the element or the member.
#include <gtest/gtest.h>

#include <string>

#include "recipe/recipe_error.h"
#include "recipe/recipe_files.h"

namespace hopvale::recipe {
namespace {

std::string Refusal(const std::string& file) {
  try {
    ReadRecipeFile(file);
  } catch (const RecipeError& error) {
    return error.Message();
  }
  return "(read)";
}

struct RefusedCase {
  const char* what;
  std::string file;
  const char* message;
};

TEST(RefusedFiles, EachWithItsMessage) {
  const std::string laughs =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE r [\n<!ENTITY a \"aaaaaaaaaa\">\n"
      "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n]>\n<RECIPES>&b;</RECIPES>";
  const std::string external =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE r [\n<!ENTITY x SYSTEM \"file:///etc/passwd\">\n]>\n"
      "<RECIPES><RECIPE><NAME>&x;</NAME></RECIPE></RECIPES>";
  std::string deepXml;
  for (int i = 0; i < 40; ++i) deepXml += "<A>";
  std::string deepJson = "{\"beerjson\":";
  for (int i = 0; i < 40; ++i) deepJson += "{\"a\":";
  const RefusedCase cases[] = {
      {"entity expansion", laughs,
       "line 3: the file declares the entity 'a'; recipe files declare none"},
      {"external entity", external,
       "line 3: the file declares the entity 'x'; recipe files declare none"},
      {"too deep XML", deepXml, "line 1: <A> is nested deeper than 32 elements"},
      {"too deep JSON", deepJson, "the member 'a' is nested deeper than 32 levels"},
      {"too large", std::string(kMaxFileBytes + 1, ' '), "the file is larger than 16 MB"},
      {"neither format", "BATCH_SIZE=19", "the file is neither BeerXML nor BeerJSON"},
      {"broken XML", "<RECIPES>\n<RECIPE>\n</RECIPES>", "line 3: mismatched tag"},
      {"broken JSON", "{\"beerjson\": {\n\"recipes\": [}", "parse error at line 2, column 13"},
      {"JSON, not BeerJSON", "{\"recipes\": []}",
       "the file has no member 'beerjson': it is JSON, not BeerJSON"},
      {"no record", "<HOPS><HOP/></HOPS>",
       "line 1: <HOPS> holds no RECIPE, EQUIPMENT, MASH or WATER record"},
      {"not a number", "<EQUIPMENT><NAME>e</NAME>\n<BATCH_SIZE>lots</BATCH_SIZE></EQUIPMENT>",
       "line 2: <BATCH_SIZE> holds 'lots', not a number"},
      {"unknown unit",
       R"({"beerjson":{"recipes":[{"name":"r","batch_size":{"value":5,"unit":"hogshead"}}]}})",
       "the member 'beerjson.recipes[0].batch_size' is in 'hogshead', a unit Hopvale does not "
       "convert"},
      {"figure without a value",
       R"({"beerjson":{"mashes":[{"name":"m","grain_temperature":{"unit":"C"}}]}})",
       "the member 'beerjson.mashes[0].grain_temperature' is not a figure with a value and a unit"},
  };
  for (const RefusedCase& c : cases) {
    EXPECT_NE(Refusal(c.file).find(c.message), std::string::npos)
        << c.what << ": " << Refusal(c.file);
  }
}

}  // namespace
}  // namespace hopvale::recipe
