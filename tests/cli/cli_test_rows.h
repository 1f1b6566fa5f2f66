// Expected texts shared by the hopvale-calc tests: the default inputs' results and helpers to
// write rows as the program does.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "tests/common/worked_example.h"

namespace hopvale::test {

// Results of the window's initial texts, in result order.
inline constexpr const auto& kDefaultResults = test::kWorkedExampleResults;

inline const std::array<std::string_view, 11> kDefaultInputs{
    "10.0", "0", "4", "3.5", "2", "10", "1.75", "22.0", "1.33", "150", "75"};

inline std::string JoinTabs(const std::vector<std::string>& columns) {
  std::string line;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) line += '\t';
    line += columns[i];
  }
  return line;
}

// The default inputs with some replaced ({position, text}), as one TAB-joined input line.
inline std::string InputLine(std::vector<std::pair<std::size_t, std::string>> changes = {}) {
  std::vector<std::string> fields(kDefaultInputs.begin(), kDefaultInputs.end());
  for (auto& [at, text] : changes) fields[at] = text;
  return JoinTabs(fields);
}

// A batch output row (with its LF): the first `reached` results taken from results, the rest
// empty, then kind and message.
inline std::string BatchRow(const std::vector<std::string>& results, std::string_view kind = {},
                            std::string_view message = {}) {
  std::vector<std::string> columns = results;
  columns.resize(15);
  columns.emplace_back(kind);
  columns.emplace_back(message);
  return JoinTabs(columns) + "\n";
}

inline std::vector<std::string> DefaultResults(std::size_t count = 15) {
  return {kDefaultResults.begin(), kDefaultResults.begin() + count};
}

}  // namespace hopvale::test
