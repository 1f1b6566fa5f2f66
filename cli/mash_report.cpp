#include "cli/mash_report.h"

#include "cli/field_texts.h"

#include <algorithm>
#include <array>
#include <vector>

namespace hopvale::cli {

namespace {

using mash::kStepColumns;
using mash::MashMessage;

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

// The columns the table shows: the published ones always, a later one only where some step has
// a value in it (the water's temperature, a decoction's boil, a thick pull, an overflow).
std::vector<std::size_t> TableColumns(const mash::MashSchedule& s) {
  std::vector<std::size_t> columns;
  for (std::size_t c = 0; c < kStepColumns.size(); ++c) {
    const bool any = std::any_of(s.steps.begin(), s.steps.end(),
                                 [c](const mash::StepResult& step) { return !!step.values[c]; });
    if (c < mash::kBatchStepColumnCount || any) columns.push_back(c);
  }
  return columns;
}

void AppendMashTable(const mash::MashInputs& inputs, const MashOutcome& run, std::string& out) {
  const mash::MashSchedule& s = run.schedule;
  const UnitSystem units = s.units;
  const std::vector<std::size_t> columns = TableColumns(s);
  const std::size_t kColumns = columns.size();
  // The first two columns: the step's number and name, its kind.
  using Row = std::vector<std::string>;
  std::vector<Row> rows;
  Row header(kColumns + 2);
  header[0] = "Step";
  header[1] = "Kind";
  Row unitRow(kColumns + 2);
  for (std::size_t c = 0; c < kColumns; ++c) {
    header[c + 2] = std::string(kStepColumns[columns[c]].label);
    unitRow[c + 2] = std::string(mash::UnitOf(kStepColumns[columns[c]].quantity, units));
  }
  for (std::size_t k = 0; k < s.steps.size(); ++k) {
    Row row(kColumns + 2);
    row[0] = std::to_string(k + 1) + " " + inputs.steps[k].name;
    row[1] = std::string(mash::StepKindName(inputs.steps[k].kind));
    for (std::size_t c = 0; c < kColumns; ++c) {
      if (s.steps[k].values[columns[c]]) row[c + 2] = s.steps[k].values[columns[c]].brewDay;
    }
    rows.push_back(row);
  }
  std::vector<std::size_t> widths(kColumns + 2);
  for (std::size_t c = 0; c < kColumns + 2; ++c) {
    widths[c] = std::max(Width(header[c]), Width(unitRow[c]));
    for (const auto& row : rows) widths[c] = std::max(widths[c], Width(row[c]));
  }
  auto write = [&](const Row& cells) {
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
  if (s.sparge.batchWater) {
    // In equal batches, the first one hottest: "in 2 batches of 1.93 gal, the first at ...".
    out += " in " + std::to_string(s.sparge.batches) + " batches of " +
           Figure(s.sparge.batchWater, mash::Quantity::kVolume, units) + ", the first";
  }
  if (s.sparge.temperature) {
    out += " at " + Figure(s.sparge.temperature, mash::Quantity::kTemperature, units);
  }
  if (s.sparge.laterTemperature) {
    out +=
        ", the others at " + Figure(s.sparge.laterTemperature, mash::Quantity::kTemperature, units);
  }
  out += "\n";
  for (const MashMessage& m : s.sparge.messages) out += "Sparge: " + Marked(m) + "\n";
  const mash::TunCalibration& calibration = s.calibration;
  for (const MashMessage& m : calibration.messages) out += "Tun calibration: " + Marked(m) + "\n";
  if (calibration.keep) {
    out += "Tun calibration: to keep it, --tun-mass=" + calibration.keep->tunMass +
           " --tun-specific-heat=" + calibration.keep->tunSpecificHeat + " --" +
           std::string(OptionName(mash::Info(mash::MashField::kEarlierCalibrations))) + "=\"" +
           calibration.keep->calibrations + "\"\n";
  } else if (calibration.mean) {
    out += "Tun calibration: " + std::to_string(calibration.readings) + " kept, " +
           Figure(calibration.mean, mash::Quantity::kMass, units) + " on average";
    if (calibration.spread) {
      out += ", " + Figure(calibration.spread, mash::Quantity::kMass, units) +
             " from the lowest to the highest";
    }
    out += "\n";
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
  auto result = [&value](mash::MashResult which, const ShownValue& v) {
    value(std::string(TsvKey(mash::Info(which))), v);
  };
  // A kept text: every digit, then the text the window keeps.
  auto kept = [&out](mash::MashResult which, const std::string& full, const std::string& brewDay) {
    out.append(TsvKey(mash::Info(which))).append("\t").append(full);
    out.append("\t").append(brewDay).append("\n");
  };
  using R = mash::MashResult;
  result(R::kSpargeWater, s.sparge.water);
  result(R::kSpargeTemp, s.sparge.temperature);
  result(R::kSpargeBatchWater, s.sparge.batchWater);
  result(R::kSpargeLaterTemp, s.sparge.laterTemperature);
  messages("sparge", s.sparge.messages);
  result(R::kTunHeat, s.calibration.tunHeat);
  result(R::kCalibrationMean, s.calibration.mean);
  result(R::kCalibrationSpread, s.calibration.spread);
  if (const std::optional<mash::TunKeep>& keep = s.calibration.keep) {
    kept(R::kKeepTunMass, keep->tunMassFull, keep->tunMass);
    kept(R::kKeepTunSpecificHeat, keep->tunSpecificHeatFull, keep->tunSpecificHeat);
    out.append(TsvKey(mash::Info(R::kKeepCalibrations))).append("\t");
    out.append(keep->calibrations).append("\n");
  }
  messages("calibration", s.calibration.messages);
  messages("schedule", s.messages);
  if (run.volumesFailed) {
    out += "water.error\t" + run.volumesFailureKind + "\t" + run.volumesFailureMessage + "\n";
  }
}

void AppendMashBatchRow(const MashOutcome& run, std::string& out) {
  const mash::MashSchedule& s = run.schedule;
  // Written straight into the row: a row of many messages builds no text of its own.
  auto joined = [&out](const std::vector<MashMessage>& list, std::string_view first = {}) {
    const std::size_t start = out.size();
    out += first;
    for (const MashMessage& m : list) {
      if (out.size() != start) out += ' ';
      if (m.severity == Severity::kWarning) out += "Warning: ";
      if (m.severity == Severity::kNote) out += "Note: ";
      out += m.text;
    }
  };
  auto full = [&out](const ShownValue& v) {
    if (v) out += v.full;
  };
  for (std::size_t k = 0; k < mash::kMaxSteps; ++k) {
    for (std::size_t c = 0; c < mash::kBatchStepColumnCount; ++c) {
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
  if (s.calibration.keep) out += s.calibration.keep->tunMassFull;
  out += '\t';
  if (s.calibration.keep) out += s.calibration.keep->tunSpecificHeatFull;
  out += '\t';
  joined(s.calibration.messages);
  out += '\t';
  if (run.volumesFailed) {
    joined(s.messages, VolumesFailure(run));
  } else {
    joined(s.messages);
  }
  out += '\n';
}

}  // namespace hopvale::cli
