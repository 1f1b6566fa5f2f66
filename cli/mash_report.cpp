#include "cli/mash_report.h"

#include <algorithm>
#include <array>
#include <vector>

namespace hopvale::cli {

namespace {

using mash::kStepColumns;
using mash::MashMessage;

std::string_view SeverityKey(Severity severity) {
  switch (severity) {
    case Severity::kFault:
      return "fault";
    case Severity::kWarning:
      return "warning";
    case Severity::kNote:
      return "note";
  }
  return "fault";
}

// A message as a person reads it among others: a fault as it is, the others marked.
std::string Marked(const MashMessage& message) {
  switch (message.severity) {
    case Severity::kWarning:
      return "Warning: " + message.text;
    case Severity::kNote:
      return "Note: " + message.text;
    case Severity::kFault:
      break;
  }
  return message.text;
}

std::string VolumesFailure(const MashOutcome& run) {
  return "Water calculation: " + run.volumesFailureMessage + ".";
}

// Columns on a terminal: every byte but the continuations of UTF-8 characters.
std::size_t Width(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

void Pad(std::string& line, std::string_view cell, std::size_t width) {
  line += cell;
  line.append(width + 2 - Width(cell), ' ');
}

void TrimRight(std::string& line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
}

// A brew-day figure with its unit, "176.2 °F".
std::string Figure(const ShownValue& value, mash::Quantity quantity, UnitSystem units) {
  std::string text = value.brewDay;
  const std::string_view unit = mash::UnitOf(quantity, units);
  if (!unit.empty()) {
    if (quantity != mash::Quantity::kFraction) text += ' ';
    text += unit;
  }
  return text;
}

}  // namespace

void AppendMashTable(const mash::MashInputs& inputs, const MashOutcome& run, std::string& out) {
  const mash::MashSchedule& s = run.schedule;
  const UnitSystem units = s.units;
  constexpr std::size_t kColumns = kStepColumns.size();
  // The first two columns: the step's number and name, its kind.
  std::vector<std::array<std::string, kColumns + 2>> rows;
  std::array<std::string, kColumns + 2> header{"Step", "Kind"};
  std::array<std::string, kColumns + 2> unitRow{};
  for (std::size_t c = 0; c < kColumns; ++c) {
    header[c + 2] = std::string(kStepColumns[c].label);
    unitRow[c + 2] = std::string(mash::UnitOf(kStepColumns[c].quantity, units));
  }
  for (std::size_t k = 0; k < s.steps.size(); ++k) {
    std::array<std::string, kColumns + 2> row;
    row[0] = std::to_string(k + 1) + " " + inputs.steps[k].name;
    row[1] = std::string(mash::StepKindName(inputs.steps[k].kind));
    for (std::size_t c = 0; c < kColumns; ++c) {
      if (s.steps[k].values[c]) row[c + 2] = s.steps[k].values[c].brewDay;
    }
    rows.push_back(row);
  }
  std::array<std::size_t, kColumns + 2> widths{};
  for (std::size_t c = 0; c < kColumns + 2; ++c) {
    widths[c] = std::max(Width(header[c]), Width(unitRow[c]));
    for (const auto& row : rows) widths[c] = std::max(widths[c], Width(row[c]));
  }
  auto write = [&](const std::array<std::string, kColumns + 2>& cells) {
    std::string line;
    for (std::size_t c = 0; c < kColumns + 2; ++c) Pad(line, cells[c], widths[c]);
    TrimRight(line);
    out += line + "\n";
  };
  write(header);
  write(unitRow);
  for (const auto& row : rows) write(row);

  if (run.volumesFailed) out += VolumesFailure(run) + "\n";
  for (const MashMessage& m : s.messages) out += Marked(m) + "\n";
  for (std::size_t k = 0; k < s.steps.size(); ++k) {
    for (const MashMessage& m : s.steps[k].messages) {
      out += "Step " + std::to_string(k + 1) + ": " + Marked(m) + "\n";
    }
  }
  out.append("Sparge (").append(mash::SpargeKindName(inputs.spargeKind)).append("):");
  if (s.sparge.water) out += " " + Figure(s.sparge.water, mash::Quantity::kVolume, units);
  if (s.sparge.temperature) {
    out += " at " + Figure(s.sparge.temperature, mash::Quantity::kTemperature, units);
  }
  out += "\n";
  for (const MashMessage& m : s.sparge.messages) out += "Sparge: " + Marked(m) + "\n";
  const mash::TunCalibration& calibration = s.calibration;
  for (const MashMessage& m : calibration.messages) out += "Tun calibration: " + Marked(m) + "\n";
  if (calibration.keep) {
    out += "Tun calibration: to keep it, --tun-mass=" + calibration.keep->tunMass +
           " --tun-specific-heat=" + calibration.keep->tunSpecificHeat + "\n";
  }
}

void AppendMashTsv(const mash::MashInputs& inputs, const MashOutcome& run, std::string& out) {
  const mash::MashSchedule& s = run.schedule;
  auto value = [&out](const std::string& key, const ShownValue& v) {
    if (v) out += key + "\t" + v.full + "\t" + v.brewDay + "\n";
  };
  auto messages = [&out](const std::string& key, const std::vector<MashMessage>& list) {
    for (const MashMessage& m : list) {
      out += key + "." + std::string(SeverityKey(m.severity)) + "\t" + m.text + "\n";
    }
  };
  for (std::size_t k = 0; k < s.steps.size(); ++k) {
    const std::string key = "step." + std::to_string(k + 1);
    out += key + ".name\t" + inputs.steps[k].name + "\n";
    out += key + ".kind\t" + std::string(mash::StepKindName(inputs.steps[k].kind)) + "\n";
    for (std::size_t c = 0; c < kStepColumns.size(); ++c) {
      value(key + "." + std::string(kStepColumns[c].key), s.steps[k].values[c]);
    }
    messages(key, s.steps[k].messages);
  }
  out.append("sparge.kind\t").append(mash::SpargeKindName(inputs.spargeKind)).append("\n");
  value("sparge.water", s.sparge.water);
  value("sparge.temp", s.sparge.temperature);
  messages("sparge", s.sparge.messages);
  value("calibration.tun-heat", s.calibration.tunHeat);
  if (s.calibration.keep) {
    out += "calibration.keep-tun-mass\t" + s.calibration.keep->tunMass + "\n";
    out += "calibration.keep-tun-specific-heat\t" + s.calibration.keep->tunSpecificHeat + "\n";
  }
  messages("calibration", s.calibration.messages);
  messages("schedule", s.messages);
  if (run.volumesFailed) {
    out += "water.error\t" + run.volumesFailureKind + "\t" + run.volumesFailureMessage + "\n";
  }
}

void AppendMashBatchRow(const MashOutcome& run, std::string& out) {
  const mash::MashSchedule& s = run.schedule;
  auto joined = [&out](const std::vector<MashMessage>& list, std::string first = {}) {
    std::string text = std::move(first);
    for (const MashMessage& m : list) {
      if (!text.empty()) text += ' ';
      text += Marked(m);
    }
    out += text;
  };
  auto full = [&out](const ShownValue& v) {
    if (v) out += v.full;
  };
  for (std::size_t k = 0; k < mash::kMaxSteps; ++k) {
    for (std::size_t c = 0; c < kStepColumns.size(); ++c) {
      if (k < s.steps.size()) full(s.steps[k].values[c]);
      out += '\t';
    }
    if (k < s.steps.size()) joined(s.steps[k].messages);
    out += '\t';
  }
  full(s.sparge.water);
  out += '\t';
  full(s.sparge.temperature);
  out += '\t';
  joined(s.sparge.messages);
  out += '\t';
  full(s.calibration.tunHeat);
  out += '\t';
  if (s.calibration.keep) out += s.calibration.keep->tunMass;
  out += '\t';
  if (s.calibration.keep) out += s.calibration.keep->tunSpecificHeat;
  out += '\t';
  joined(s.calibration.messages);
  out += '\t';
  joined(s.messages, run.volumesFailed ? VolumesFailure(run) : std::string());
  out += '\n';
}

}  // namespace hopvale::cli
