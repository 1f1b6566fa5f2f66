#include <CLI/CLI.hpp>

#include "cli/recipe_import.h"
#include "cli/terminal_text.h"

namespace hopvale::cli {

namespace {

class ImportLine : public SubcommandLine {
 public:
  explicit ImportLine(CommonOptions& common) : common_(common) {}
  SubcommandWords Words() const override {
    return {{},
            "(a digit, sign, exponent letter, blank or control character)",
            "(the file is the one argument: hopvale-calc import FILE)"};
  }
  void Declare(OptionTable& table) override { table.App().add_option("file", file_); }
  std::string ReadValues() override {
    if (!file_.empty() && common_.importFile)
      return "the file is given twice: as FILE and --import";
    if (!file_.empty()) common_.importFile = file_;
    return {};
  }
  std::string CheckTogether(const CommonOptions& common) override {
    if (!common.importFile) return "import needs the file: hopvale-calc import FILE";
    if (common.mode == RunMode::kBatch) return "import takes no --batch";
    if (common.AnyVolumeGiven())
      return "import takes no input options; it shows what the file gives";
    return {};
  }

 private:
  CommonOptions& common_;
  std::string file_;
};

}  // namespace

void WriteImportRefusal(ByteSink& errors, std::string_view program, std::string_view why) {
  std::size_t at = 0;
  for (bool first = true; at != std::string_view::npos; first = false) {
    const std::size_t end = why.find('\n', at);
    const std::string_view line = why.substr(at, end == std::string_view::npos ? end : end - at);
    WriteMessageLine(errors, first ? std::string(program) + ": " + std::string(line) : line);
    at = end == std::string_view::npos ? end : end + 1;
  }
}

std::unique_ptr<SubcommandLine> ImportCommandLine(CommonOptions& common) {
  return std::make_unique<ImportLine>(common);
}

}  // namespace hopvale::cli
