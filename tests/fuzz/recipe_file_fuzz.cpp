// Any bytes into the recipe readers (BeerXML through expat, BeerJSON through nlohmann-json) and
// the mapping: a file is read, mapped and written back, or refused with a RecipeError; nothing
// else may escape, crash or leak.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "recipe/recipe_error.h"
#include "recipe/recipe_files.h"
#include "recipe/recipe_mapping.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace hopvale;
  using namespace hopvale::recipe;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The first byte picks the reader, so that both see every input.
  if (bytes.empty()) return 0;
  const std::string_view file = bytes.substr(1);
  try {
    const std::vector<Record> records = (bytes[0] & 1) ? ReadBeerXml(file) : ReadBeerJson(file);
    VolumesTexts volumes;
    for (std::size_t i = 0; i < volumes.size(); ++i) {
      volumes[i] = std::string(kInputFields[i].defaultText.us);
    }
    for (const Record& record : records) {
      const Imported imported = ToHopvale(record, UnitSystem::kUs, volumes, {});
      (void)SummaryText(imported);
      (void)WriteBeerXml(record);
      (void)WriteBeerJson(record);
    }
  } catch (const RecipeError&) {
  }
  return 0;
}
