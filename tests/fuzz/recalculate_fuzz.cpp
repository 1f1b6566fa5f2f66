// Arbitrary bytes split at newlines into the eleven input texts: a run either completes or
// fails with one of the calculation's own exceptions, having written a prefix of the results
// in order, each a text that reads back as a number.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "calc/errors.h"
#include "calc/number_text.h"
#include "calc/recalculate.h"
#include "calc/water_fields.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

class Fields : public hopvale::InputSource, public hopvale::ResultSink {
 public:
  explicit Fields(std::string_view bytes) {
    for (std::size_t i = 0; i < texts_.size(); ++i) {
      const std::size_t end = bytes.find('\n');
      texts_[i] = std::string(bytes.substr(0, end));
      bytes = end == std::string_view::npos ? std::string_view{} : bytes.substr(end + 1);
    }
  }
  std::string_view InputText(hopvale::InputField field) override {
    Check(hopvale::Index(field) == read_);
    ++read_;
    return texts_[hopvale::Index(field)];
  }
  void ReplaceResult(hopvale::ResultField field, std::string_view text) override {
    Check(hopvale::Index(field) == written_);
    ++written_;
    try {
      hopvale::TextToNumber(text);
    } catch (...) {
      std::abort();  // every shown text must read back as a number
    }
  }
  std::size_t Written() const { return written_; }

 private:
  std::array<std::string, hopvale::kInputFields.size()> texts_;
  std::size_t read_ = 0;
  std::size_t written_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fields fields(std::string_view(reinterpret_cast<const char*>(data), size));
  try {
    hopvale::Recalculate(fields, fields);
    Check(fields.Written() == hopvale::kResultFields.size());
  } catch (const hopvale::EConvertError& e) {
    Check(e.Message().find("is not a valid floating point value") != std::string::npos ||
          e.Message() == "Format result longer than 4096 characters");
  } catch (const hopvale::EMathError&) {
    Check(fields.Written() < hopvale::kResultFields.size());
  }
  return 0;
}
