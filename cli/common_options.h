// The options every subcommand of hopvale-calc takes: the mode, the unit system, the decimal mark
// and the volumes' eleven inputs (the schedule and the chemistry build on the volumes' run).
#pragma once

#include <array>
#include <optional>
#include <string>

#include "calc/water_fields.h"
#include "cli/recorded_run.h"
#include "cli/run_mode.h"

namespace hopvale::cli {

struct CommonOptions {
  RunMode mode = RunMode::kTable;
  // By kInputFields position; empty where the option was not given.
  std::array<std::optional<std::string>, kInputFields.size()> volumes;
  UnitSystem units = UnitSystem::kUs;  // --units: how the input texts are read and results shown
  std::optional<char> decimalMark;
  std::optional<std::string> importFile;  // --import: a recipe file's figures for the inputs
  std::optional<std::string> recipe;  // --recipe: which of the file's records, by number or name

  bool AnyVolumeGiven() const;
};

// The volumes' eleven texts of a run: each given one, the others the system's defaults in the
// active DecimalMark (read it after --decimal-mark has been set).
class VolumeTexts {
 public:
  explicit VolumeTexts(const CommonOptions& options);
  VolumeTexts(const VolumeTexts&) = delete;
  VolumeTexts& operator=(const VolumeTexts&) = delete;

  const InputTexts& Texts() const { return views_; }

 private:
  std::array<std::string, kInputFields.size()> texts_;
  InputTexts views_;
};

}  // namespace hopvale::cli
