#include "cli/volumes_options.h"

#include "cli/field_texts.h"

namespace hopvale::cli {

namespace {

class VolumesLine : public SubcommandLine {
 public:
  SubcommandWords Words() const override {
    return {{},
            "(a digit, sign, exponent letter, blank or control character)",
            "(input texts are given as --name=TEXT)"};
  }
  void Declare(OptionTable&) override {}
  std::string ReadValues() override { return {}; }
  std::string CheckTogether(const CommonOptions& common) override {
    if (common.mode == RunMode::kBatch && common.AnyVolumeGiven()) {
      return "--batch takes its input texts from standard input, not from input options";
    }
    return {};
  }
};

}  // namespace

std::unique_ptr<SubcommandLine> VolumesCommandLine() {
  return std::make_unique<VolumesLine>();
}

}  // namespace hopvale::cli
