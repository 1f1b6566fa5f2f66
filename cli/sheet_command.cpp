#include "cli/sheet_command.h"

#include <filesystem>

#include "brewday/brew_day_sheet.h"
#include "cli/chemistry_options.h"
#include "cli/mash_options.h"
#include "cli/terminal_text.h"

namespace hopvale::cli {

namespace {

class SheetLine : public SubcommandLine {
 public:
  SheetLine(MashOptions& mash, ChemistryOptions& chemistry)
      : mash_(MashCommandLine(mash)), chemistry_(ChemistryCommandLine(chemistry)) {}

  SubcommandWords Words() const override {
    // The marks neither part's texts may hold: ':' of the steps and the malts, ';' of the grist.
    return chemistry_->Words();
  }
  void Declare(OptionTable& table) override {
    mash_->Declare(table);
    chemistry_->Declare(table);
  }
  std::string ReadValues() override {
    std::string why = mash_->ReadValues();
    return why.empty() ? chemistry_->ReadValues() : why;
  }
  std::string CheckTogether(const CommonOptions& common) override {
    if (common.mode == RunMode::kBatch) return "sheet takes no --batch";
    if (common.mode == RunMode::kTsv) return "sheet takes no --tsv: the sheet is for people";
    std::string why = mash_->CheckTogether(common);
    return why.empty() ? chemistry_->CheckTogether(common) : why;
  }

 private:
  std::unique_ptr<SubcommandLine> mash_;
  std::unique_ptr<SubcommandLine> chemistry_;
};

}  // namespace

std::unique_ptr<SubcommandLine> SheetCommandLine(MashOptions& mash, ChemistryOptions& chemistry) {
  return std::make_unique<SheetLine>(mash, chemistry);
}

int RunSheetCommand(const ParsedCommandLine& parsed, ByteSink& out, ByteSink& errors) {
  brewday::SheetInputs inputs;
  const VolumeTexts volumes(parsed.common);
  for (std::size_t i = 0; i < inputs.volumes.size(); ++i) {
    inputs.volumes[i] = std::string(volumes.Texts()[i]);
  }
  inputs.mash = MashInputsOf(parsed.common.units, parsed.mash);
  inputs.chemistry = InputsOf(parsed.chemistry);
  inputs.units = parsed.common.units;
  // The title is the file's name, as a printed page's would be.
  if (parsed.common.importFile) {
    inputs.title = std::filesystem::path(*parsed.common.importFile).stem().string();
  }
  std::string text = brewday::SheetText(brewday::MakeSheet(inputs));
  if (out.IsTerminal()) text = EscapeControlsByLine(text);
  return WriteOutput(out, errors, text) ? 0 : 2;
}

}  // namespace hopvale::cli
