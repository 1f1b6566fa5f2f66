#include "web/core/core_api.h"

#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "calc/decimal_mark.h"
#include "calc/quantity.h"
#include "calc/unit_conversion.h"
#include "cli/cli_app.h"
#include "cli/streams.h"
#include "web/core/field_tables_json.h"

namespace {

// One buffer both ways: the request in, the answer out. A keystroke's run allocates nothing
// here once it has grown.
std::string buffer;
std::size_t outputSize = 0;
std::size_t errorsSize = 0;

}  // namespace

extern "C" {

char* hv_buffer(std::size_t size) {
  try {
    buffer.resize(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return buffer.data();
}

int hv_run(std::size_t argumentCount, std::size_t requestSize) {
  using namespace hopvale::cli;
  outputSize = errorsSize = 0;
  if (requestSize > buffer.size()) return -1;
  const std::string_view request(buffer.data(), requestSize);
  std::vector<std::string_view> arguments;
  std::size_t at = 0;
  for (std::size_t i = 0; i < argumentCount; ++i) {
    const std::size_t end = request.find('\0', at);
    if (end == std::string_view::npos) return -1;
    arguments.emplace_back(request.substr(at, end - at));
    at = end + 1;
  }
  // The mark is the process's state in hopvale-calc, set once by --decimal-mark; here one run
  // must not leave it to the next.
  hopvale::SetDecimalMark('.');
  MemorySource input(request.substr(at));
  StringSink out;
  StringSink errors;
  const int status = RunCli(arguments, input, out, errors);
  try {
    buffer = std::move(out.text);
    outputSize = buffer.size();
    buffer += errors.text;
    errorsSize = errors.text.size();
  } catch (const std::bad_alloc&) {
    buffer.clear();
    return 2;
  }
  return status;
}

std::size_t hv_convert(int quantity, int from, int to, char mark, std::size_t textSize) {
  using hopvale::UnitSystem;
  if (textSize > buffer.size()) return 0;
  auto system = [](int units) { return units == 1 ? UnitSystem::kMetric : UnitSystem::kUs; };
  hopvale::SetDecimalMark(mark);
  try {
    buffer = hopvale::ConvertMeasureText(
        hopvale::MeasureOf(static_cast<hopvale::Quantity>(quantity)),
        std::string_view(buffer.data(), textSize), system(from), system(to));
  } catch (const std::bad_alloc&) {
    buffer.clear();
  }
  hopvale::SetDecimalMark('.');
  return buffer.size();
}

std::size_t hv_output_size() {
  return outputSize;
}

std::size_t hv_errors_size() {
  return errorsSize;
}

const char* hv_fields() {
  static const std::string json = hopvale::web::FieldTablesJson();
  return json.c_str();
}
}
