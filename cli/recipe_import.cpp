#include "cli/recipe_import.h"

#include <fstream>
#include <iterator>

#include "chemistry/chemistry_fields.h"
#include "cli/field_texts.h"
#include "cli/terminal_text.h"
#include "recipe/recipe_error.h"
#include "recipe/recipe_files.h"
#include "recipe/recipe_mapping.h"

namespace hopvale::cli {

namespace {

using recipe::Record;

std::string_view KindName(recipe::RecordKind kind) {
  switch (kind) {
    case recipe::RecordKind::kRecipe:
      return "recipe";
    case recipe::RecordKind::kEquipment:
      return "equipment";
    case recipe::RecordKind::kMash:
      return "mash";
    case recipe::RecordKind::kWater:
      return "water";
  }
  return "record";
}

// The file whole, or why not; a byte past the readers' bound is enough to refuse it.
std::string ReadFile(const std::string& path, std::string* why) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *why = path + ": cannot be read";
    return {};
  }
  std::string bytes;
  bytes.resize(recipe::kMaxFileBytes + 1);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (in.bad()) *why = path + ": cannot be read";
  return bytes;
}

struct Chosen {
  Record record;
  recipe::Imported imported;
  std::string error;
};

Chosen Choose(const ParsedCommandLine& parsed, const recipe::VolumesTexts& volumes,
              const chemistry::ChemistryInputs& chemistry) {
  Chosen chosen;
  const std::string& path = *parsed.common.importFile;
  const std::string bytes = ReadFile(path, &chosen.error);
  if (!chosen.error.empty()) return chosen;
  std::vector<Record> records;
  try {
    records = recipe::ReadRecipeFile(bytes);
  } catch (const recipe::RecipeError& refused) {
    chosen.error = path + ": " + refused.Message();
    return chosen;
  }
  std::size_t at = records.size();
  if (const std::optional<std::string>& pick = parsed.common.recipe) {
    for (std::size_t i = 0; i < records.size(); ++i) {
      if (*pick == std::to_string(i + 1) || *pick == records[i].name) {
        at = i;
        break;
      }
    }
    if (at == records.size()) {
      chosen.error = path + ": holds no record '" + *pick + "'";
      return chosen;
    }
  } else if (records.size() == 1) {
    at = 0;
  } else {
    chosen.error =
        path + ": holds " + std::to_string(records.size()) + " records; pick one with --recipe=N:";
    for (std::size_t i = 0; i < records.size(); ++i) {
      chosen.error += "\n  " + std::to_string(i + 1) + ". " + records[i].name + " (" +
                      std::string(KindName(records[i].kind)) + ")";
    }
    return chosen;
  }
  chosen.record = std::move(records[at]);
  chosen.imported = recipe::ToHopvale(chosen.record, parsed.common.units, volumes, chemistry);
  return chosen;
}

recipe::VolumesTexts CurrentVolumes(const CommonOptions& common) {
  const VolumeTexts texts(common);
  recipe::VolumesTexts volumes;
  for (std::size_t i = 0; i < volumes.size(); ++i) volumes[i] = std::string(texts.Texts()[i]);
  return volumes;
}

}  // namespace

std::string ImportIntoCommandLine(ParsedCommandLine& parsed) {
  CommonOptions& common = parsed.common;
  if (common.mode == RunMode::kBatch) {
    return "--import does not go with --batch, which takes its inputs from standard input";
  }
  const recipe::VolumesTexts volumesBefore = CurrentVolumes(common);
  const chemistry::ChemistryInputs chemistryBefore = InputsOf(parsed.chemistry);
  const Chosen chosen = Choose(parsed, volumesBefore, chemistryBefore);
  if (!chosen.error.empty()) return chosen.error;

  recipe::VolumesTexts volumes = volumesBefore;
  recipe::Apply(chosen.imported, volumes);
  for (std::size_t i = 0; i < volumes.size(); ++i) {
    if (!common.volumes[i] && volumes[i] != volumesBefore[i]) common.volumes[i] = volumes[i];
  }

  const mash::MashInputs mashBefore = MashInputsOf(common.units, parsed.mash);
  mash::MashInputs mash = mashBefore;
  recipe::Apply(chosen.imported, mash);
  for (std::size_t i = 0; i < mash.texts.size(); ++i) {
    if (!parsed.mash.fields[i] && mash.texts[i] != mashBefore.texts[i]) {
      parsed.mash.fields[i] = mash.texts[i];
    }
  }
  if (chosen.imported.steps && parsed.mash.steps.empty() && !parsed.mash.stepsFrom) {
    parsed.mash.steps = *chosen.imported.steps;
  }

  chemistry::ChemistryInputs chemistry = chemistryBefore;
  recipe::Apply(chosen.imported, chemistry);
  for (std::size_t i = 0; i < chemistry::kChemistryTexts.size(); ++i) {
    const chemistry::FieldRef ref = chemistry::kChemistryTexts[i].ref;
    if (parsed.chemistry.texts[i]) continue;
    const std::string* after = chemistry::TextOf(chemistry, ref);
    const std::string* before = chemistry::TextOf(chemistryBefore, ref);
    if (after != nullptr && before != nullptr && *after != *before)
      parsed.chemistry.texts[i] = *after;
  }
  if (chosen.imported.source &&
      !parsed.chemistry.texts[chemistry::Index(chemistry::Ion::kBicarbonate)]) {
    parsed.chemistry.alkalinity = false;  // the file gives bicarbonate
  }
  if (chosen.imported.grist && parsed.chemistry.grist.empty()) {
    parsed.chemistry.grist = *chosen.imported.grist;
  }
  return {};
}

int RunImportCommand(const ParsedCommandLine& parsed, ByteSink& out, ByteSink& errors) {
  const Chosen chosen = Choose(parsed, CurrentVolumes(parsed.common), InputsOf(parsed.chemistry));
  if (!chosen.error.empty()) {
    WriteImportRefusal(errors, parsed.program, chosen.error);
    return 2;
  }
  std::string text;
  if (parsed.common.mode == RunMode::kTsv) {
    // The fields the import fills, by their keys: the options a script would pass.
    const recipe::Imported& in = chosen.imported;
    for (std::size_t i = 0; i < in.volumes.size(); ++i) {
      if (in.volumes[i]) text += std::string(kInputFields[i].key) + "\t" + *in.volumes[i] + "\n";
    }
    for (std::size_t i = 0; i < in.mash.size(); ++i) {
      if (in.mash[i]) text += std::string(mash::kMashFields[i].key) + "\t" + *in.mash[i] + "\n";
    }
    if (in.steps) {
      for (const mash::StepInput& step : *in.steps) {
        text += "step\t" + step.name + ":" + std::string(mash::StepKindName(step.kind)) + ":" +
                step.target + ":" + step.restMinutes + "\n";
      }
    }
    chemistry::ChemistryInputs chemistry = InputsOf(parsed.chemistry);
    const chemistry::ChemistryInputs before = chemistry;
    recipe::Apply(in, chemistry);
    for (const chemistry::ChemistryText& row : chemistry::kChemistryTexts) {
      const std::string* after = chemistry::TextOf(chemistry, row.ref);
      if (after != nullptr && *after != *chemistry::TextOf(before, row.ref)) {
        text += std::string(row.row.key) + "\t" + *after + "\n";
      }
    }
    if (in.grist) {
      for (const chemistry::MaltInput& malt : *in.grist) {
        text += "malt\t" + malt.weight + ":" + malt.colour +
                (malt.colourUnit == chemistry::ColourUnit::kEbc ? "EBC" : "L") + ":" +
                std::string(chemistry::MaltKindKey(malt.kind)) + "\n";
      }
    }
  } else {
    text = std::string(KindName(chosen.record.kind)) + " " + chosen.record.name + "\n" +
           recipe::SummaryText(chosen.imported);
    if (out.IsTerminal()) text = EscapeControlsByLine(text);
  }
  return WriteOutput(out, errors, text) ? 0 : 2;
}

}  // namespace hopvale::cli
