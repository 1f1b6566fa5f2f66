// Arbitrary bytes as a solver's request: the first byte the allowed salts, then lines giving the
// six target texts, the source water's six texts and the two waters' gallons. Whatever comes, the
// solve ends without undefined behaviour (the sanitizers watch), and each water's grams are
// either all "0" or texts of amounts a brewer can weigh.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "calc/errors.h"
#include "calc/number_text.h"
#include "chemistry/salt_solver.h"

namespace {

using namespace hopvale;
using namespace hopvale::chemistry;

void Check(bool condition) {
  if (!condition) std::abort();
}

std::string NextLine(std::string_view& bytes) {
  const std::size_t end = bytes.find('\n');
  std::string line(bytes.substr(0, end));
  bytes = end == std::string_view::npos ? std::string_view{} : bytes.substr(end + 1);
  return line;
}

std::optional<Extended80> Gallons(const std::string& text) {
  try {
    return TextToNumber(text);
  } catch (const EConvertError&) {
    return std::nullopt;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  SolverRequest request;
  const unsigned mask = bytes.empty() ? 0xFFu : static_cast<unsigned char>(bytes.front());
  if (!bytes.empty()) bytes.remove_prefix(1);
  for (std::size_t s = 0; s < kSaltCount; ++s) request.allowed[s] = ((mask >> (s % 8)) & 1u) != 0;
  for (std::string& ion : request.target.ions) ion = NextLine(bytes);
  ChemistryInputs inputs;
  inputs.grist = {{"10", "2", ColourUnit::kLovibond, MaltKind::kBase}};
  for (std::string& ion : inputs.source) ion = NextLine(bytes);
  MainQuantities main;
  main.mashWaterGallons = Gallons(NextLine(bytes));
  main.spargeWaterGallons = Gallons(NextLine(bytes));
  main.grainBillPounds = Extended80FromUint64(10);

  const SolverOutcome outcome = SolveSalts(inputs, main, request);
  for (std::size_t w = 0; w < 2; ++w) {
    for (const std::string& grams : outcome.inputs.additions[w].saltGrams) {
      if (grams == "0") continue;
      Check(!outcome.beyondWeighing[w]);
      const Extended80 amount = TextToNumber(grams);  // throws, and so aborts, on a bad text
      Check(!Extended80Sign(amount) && Extended80LessEqual(amount, Extended80FromUint64(
                                                                       kMaxSaltGrams)));
    }
  }
  return 0;
}
