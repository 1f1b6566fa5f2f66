// Any byte string either reads as a finite number or raises EConvertError with the documented
// message; a number read writes back as a text that reads again to the same digits.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calc/decimal_mark.h"
#include "calc/errors.h"
#include "calc/number_text.h"
#include "calc/real6.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace hopvale;
  if (size == 0) return 0;
  // The first byte picks the separator, so that both marks are explored.
  SetDecimalMark((data[0] & 1) != 0 ? ',' : '.');
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  Extended80 value;
  try {
    value = TextToNumber(text);
  } catch (const EConvertError& e) {
    if (text.size() >= 4059) {
      Check(e.Message() == "Format result longer than 4096 characters");
    } else {
      Check(e.Message() == "'" + std::string(text) + "' is not a valid floating point value");
    }
    return 0;
  }
  Check(!Extended80IsNaN(value) && !Extended80IsInf(value));
  const std::string shown = NumberToText(value);
  Check(!shown.empty() && shown.size() <= 25);
  // The shown text has 15 digits at most, so reading it back and showing it again is stable.
  Check(NumberToText(TextToNumber(shown)) == shown);
  try {
    const Real6 stored = Extended80ToReal6(value);
    Check(Extended80ToReal6(Real6ToExtended80(stored)) == stored);
  } catch (const EOverflow&) {
  }
  return 0;
}
