#include "cli/mash_run.h"

#include "calc/errors.h"
#include "calc/recalculate.h"

namespace hopvale::cli {

namespace {

class TextsSource : public InputSource {
 public:
  explicit TextsSource(const InputTexts& texts) : texts_(texts) {}
  std::string_view InputText(InputField field) override { return texts_[Index(field)]; }

 private:
  const InputTexts& texts_;
};

// The schedule needs the quantities, not the texts.
class NoSink : public ResultSink {
 public:
  void ReplaceResult(ResultField, std::string_view) override {}
};

}  // namespace

void RunMash(const InputTexts& water, const mash::MashInputs& inputs, UnitSystem units,
             MashOutcome& out) {
  TextsSource source(water);
  NoSink sink;
  HeldQuantities held;
  out.waterFailed = false;
  out.waterFailureKind.clear();
  out.waterFailureMessage.clear();
  try {
    Recalculate(source, sink, units, held);
  } catch (const Exception& failure) {
    out.waterFailed = true;
    out.waterFailureKind.assign(failure.ClassName());
    out.waterFailureMessage.assign(failure.Message());
  }
  mash::ComputeMashSchedule(inputs, held, units, out.schedule);
}

}  // namespace hopvale::cli
