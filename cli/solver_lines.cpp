#include "cli/solver_lines.h"

#include <algorithm>
#include <array>
#include <vector>

namespace hopvale::cli {

namespace {

using chemistry::LeftoverRow;
using chemistry::Water;

std::string RowName(const LeftoverRow& row) {
  return std::string(row.water == Water::kMash ? "Mash water " : "Sparge water ") +
         std::string(chemistry::Info(row.ion).symbol);
}

}  // namespace

void AppendSolverTable(const chemistry::SolverReport& report, std::string& out) {
  if (report.rows.empty()) return;
  using Line = std::array<std::string, 4>;
  std::vector<Line> lines{{"Left from the target, mg/L", "Target", "Reached", "Difference"}};
  for (const LeftoverRow& row : report.rows) {
    lines.push_back({RowName(row), row.target, row.reached.brewDay, row.difference.brewDay});
  }
  std::array<std::size_t, 3> widths{};
  for (const Line& line : lines) {
    for (std::size_t c = 0; c < widths.size(); ++c) widths[c] = std::max(widths[c], line[c].size());
  }
  out += "\n";
  for (const Line& line : lines) {
    for (std::size_t c = 0; c < widths.size(); ++c) {
      out += line[c] + std::string(widths[c] + 2 - line[c].size(), ' ');
    }
    out += line[3] + "\n";
  }
  for (const chemistry::SolverRemedy& remedy : report.remedies) out += remedy.text + "\n";
}

void AppendSolverTsv(const chemistry::SolverReport& report, std::string& out) {
  for (const chemistry::SolverRemedy& remedy : report.remedies) {
    out += std::string("remedy\t") + (remedy.water == Water::kMash ? "mash" : "sparge") + "\t" +
           std::string(chemistry::Info(remedy.ion).key) + "\t" + remedy.text + "\n";
  }
}

}  // namespace hopvale::cli
