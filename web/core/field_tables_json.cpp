#include "web/core/field_tables_json.h"

#include <cstdio>
#include <string_view>

#include "calc/field_row.h"
#include "calc/water_fields.h"
#include "chemistry/chemistry_fields.h"
#include "chemistry/ions.h"
#include "chemistry/malts.h"
#include "chemistry/profiles.h"
#include "chemistry/result_rows.h"
#include "chemistry/salts.h"
#include "mash/mash_fields.h"
#include "mash/mash_inputs.h"
#include "mash/mash_schedule.h"
#include "mash/mash_templates.h"
#include "mash/quantity.h"

namespace hopvale::web {

namespace {

// Appends text as a JSON string: the tables are UTF-8, so only quotes, backslashes and control
// bytes need escaping.
void AppendString(std::string& out, std::string_view text) {
  out.push_back('"');
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      out.append(escaped);
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
}

void AppendMember(std::string& out, std::string_view name, std::string_view text) {
  AppendString(out, name);
  out.push_back(':');
  AppendString(out, text);
}

void AppendPair(std::string& out, std::string_view name, std::string_view us,
                std::string_view metric) {
  AppendString(out, name);
  out.append(":{");
  AppendMember(out, "us", us);
  out.push_back(',');
  AppendMember(out, "metric", metric);
  out.push_back('}');
}

void AppendKind(std::string& out, Quantity quantity) {
  out.append(",\"quantity\":");
  out.append(std::to_string(static_cast<int>(quantity)));
  out.append(",\"decimals\":");
  out.append(std::to_string(BrewDayDecimals(quantity)));
}

void AppendRow(std::string& out, const FieldRow& row) {
  out.push_back('{');
  AppendMember(out, "key", row.key);
  out.push_back(',');
  AppendMember(out, "label", row.label);
  out.push_back(',');
  AppendPair(out, "unit", row.unit.us, row.unit.metric);
  out.push_back(',');
  AppendPair(out, "default", row.defaultText.us, row.defaultText.metric);
  AppendKind(out, row.quantity);
  out.push_back(',');
  AppendMember(out, "whenEmpty", row.whenEmpty);
  out.push_back(',');
  AppendMember(out, "noun", Noun(row));
  out.push_back('}');
}

template <typename Rows>
void AppendRows(std::string& out, std::string_view name, const Rows& rows) {
  AppendString(out, name);
  out.append(":[");
  bool first = true;
  for (const auto& row : rows) {
    if (!first) out.push_back(',');
    first = false;
    AppendRow(out, row);
  }
  out.push_back(']');
}

void AppendMashTemplates(std::string& out) {
  using namespace hopvale::mash;
  AppendString(out, "templates");
  out.append(":[");
  bool first = true;
  for (const TemplateInfo& info : kMashTemplates) {
    if (!first) out.push_back(',');
    first = false;
    out.push_back('{');
    AppendMember(out, "key", info.name);
    out.push_back(',');
    AppendMember(out, "label", info.label);
    for (const UnitSystem units : {UnitSystem::kUs, UnitSystem::kMetric}) {
      out.push_back(',');
      AppendString(out, UnitSystemName(units));
      out.append(":[");
      bool firstStep = true;
      for (const StepInput& step : TemplateSteps(info.id, units)) {
        if (!firstStep) out.push_back(',');
        firstStep = false;
        out.push_back('{');
        AppendMember(out, "name", step.name);
        out.push_back(',');
        AppendMember(out, "kind", StepKindName(step.kind));
        out.push_back(',');
        AppendMember(out, "target", step.target);
        out.push_back(',');
        AppendMember(out, "rest", step.restMinutes);
        out.push_back('}');
      }
      out.push_back(']');
    }
    out.push_back('}');
  }
  out.push_back(']');
}

void AppendStepKinds(std::string& out) {
  using namespace hopvale::mash;
  out.append("\"maxSteps\":");
  out.append(std::to_string(kMaxSteps));
  out.append(",\"kinds\":[");
  for (const StepKind kind : {StepKind::kInfusion, StepKind::kDirectHeat, StepKind::kDecoction}) {
    if (kind != StepKind::kInfusion) out.push_back(',');
    out.push_back('{');
    AppendMember(out, "key", StepKindName(kind));
    out.push_back(',');
    AppendMember(out, "label", StepKindLabel(kind));
    out.push_back('}');
  }
  out.push_back(']');
}

// The chemistry's inputs (and the sixth figure's other form), results, grist columns and choices
// from its table, and what its solver and grist choose from.
void AppendChemistry(std::string& out) {
  using namespace hopvale::chemistry;
  AppendString(out, "inputs");
  out.append(":[");
  for (const ChemistryText& text : kChemistryTexts) {
    if (&text != &kChemistryTexts.front()) out.push_back(',');
    AppendRow(out, text.row);
  }
  out.append("],");
  // The sixth figure's row when the report gives total alkalinity as CaCO3.
  AppendString(out, "alkalinity");
  out.push_back(':');
  AppendRow(out, kAlkalinityText.row);
  out.push_back(',');
  AppendRows(out, "results", kChemistryResults);
  out.push_back(',');
  AppendRows(out, "grist", kGristColumns);
  out.push_back(',');
  AppendRows(out, "choices", kChemistryChoices);
  out.append(",\"ions\":[");
  for (const IonInfo& ion : kIons) {
    if (&ion != &kIons.front()) out.push_back(',');
    out.push_back('{');
    AppendMember(out, "key", ion.key);
    out.push_back(',');
    AppendMember(out, "symbol", ion.symbol);
    out.push_back(',');
    AppendMember(out, "label", ion.name);
    out.push_back('}');
  }
  out.append("],\"salts\":[");
  for (const SaltInfo& salt : kSalts) {
    if (&salt != &kSalts.front()) out.push_back(',');
    out.push_back('{');
    AppendMember(out, "key", salt.key);
    out.push_back(',');
    AppendMember(out, "label", salt.name);
    out.push_back(',');
    AppendMember(out, "formula", salt.formula);
    out.push_back('}');
  }
  out.append("],\"maltKinds\":[");
  for (const MaltKind kind :
       {MaltKind::kBase, MaltKind::kCrystal, MaltKind::kRoasted, MaltKind::kAcidulated}) {
    if (kind != MaltKind::kBase) out.push_back(',');
    AppendString(out, MaltKindKey(kind));
  }
  out.append("],\"profiles\":[");
  bool firstProfile = true;
  for (const BuiltInProfile& profile : BuiltInProfiles()) {
    if (!firstProfile) out.push_back(',');
    firstProfile = false;
    out.push_back('{');
    AppendMember(out, "key", profile.key);
    out.push_back(',');
    AppendMember(out, "label", profile.name);
    out.push_back(',');
    AppendMember(out, "listed", ProfileListed(profile));
    out.append(",\"ions\":[");
    for (std::size_t i = 0; i < profile.ions.size(); ++i) {
      if (i > 0) out.push_back(',');
      AppendString(out, profile.ions[i]);
    }
    out.append("]}");
  }
  out.push_back(']');
}

}  // namespace

std::string FieldTablesJson() {
  std::string out = "{";
  AppendMember(out, "version", HOPVALE_VERSION);
  out.append(",\"volumes\":{");
  AppendRows(out, "inputs", kInputFields);
  out.push_back(',');
  AppendRows(out, "results", kResultFields);
  out.append("},\"mash\":{");
  AppendRows(out, "fields", mash::kMashFields);
  out.push_back(',');
  AppendRows(out, "stepFields", mash::kStepFields);
  out.push_back(',');
  AppendRows(out, "choices", mash::kMashChoices);
  out.push_back(',');
  AppendRows(out, "stepColumns", mash::kStepColumns);
  out.push_back(',');
  AppendRows(out, "results", mash::kMashResults);
  out.push_back(',');
  AppendMashTemplates(out);
  out.push_back(',');
  AppendStepKinds(out);
  out.append("},\"chemistry\":{");
  AppendChemistry(out);
  out.append("}}");
  return out;
}

}  // namespace hopvale::web
