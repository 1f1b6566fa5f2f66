#include "mash/mash_templates.h"

#include <span>

namespace hopvale::mash {

namespace {

struct TemplateStep {
  std::string_view name;
  StepKind kind;
  std::string_view usTarget;
  std::string_view metricTarget;
  std::string_view rest;
};

constexpr TemplateStep kSingleInfusion[] = {
    {"Saccharification", StepKind::kInfusion, "", "", "60"},
};
constexpr TemplateStep kProteinRest[] = {
    {"Protein rest", StepKind::kInfusion, "122", "50", "20"},
    {"Saccharification", StepKind::kInfusion, "152", "67", "60"},
    {"Mash-out", StepKind::kInfusion, "168", "76", "10"},
};
constexpr TemplateStep kHochkurz[] = {
    {"Maltose rest", StepKind::kInfusion, "147", "64", "40"},
    {"Dextrinization rest", StepKind::kDirectHeat, "162", "72", "30"},
    {"Mash-out", StepKind::kDirectHeat, "172", "78", "10"},
};
constexpr TemplateStep kSingleDecoction[] = {
    {"Saccharification", StepKind::kInfusion, "149", "65", "60"},
    {"Mash-out", StepKind::kDecoction, "168", "76", "10"},
};
constexpr TemplateStep kDoubleDecoction[] = {
    {"Protein rest", StepKind::kInfusion, "122", "50", "20"},
    {"Saccharification", StepKind::kDecoction, "149", "65", "45"},
    {"Mash-out", StepKind::kDecoction, "168", "76", "10"},
};

std::span<const TemplateStep> StepsOf(MashTemplate id) {
  switch (id) {
    case MashTemplate::kSingleInfusion:
      return kSingleInfusion;
    case MashTemplate::kProteinRest:
      return kProteinRest;
    case MashTemplate::kHochkurz:
      return kHochkurz;
    case MashTemplate::kSingleDecoction:
      return kSingleDecoction;
    case MashTemplate::kDoubleDecoction:
      return kDoubleDecoction;
  }
  return {};
}

}  // namespace

std::optional<MashTemplate> ParseMashTemplate(std::string_view name) {
  for (const TemplateInfo& info : kMashTemplates) {
    if (info.name == name) return info.id;
  }
  return std::nullopt;
}

std::vector<StepInput> TemplateSteps(MashTemplate id, UnitSystem units) {
  std::vector<StepInput> steps;
  for (const TemplateStep& step : StepsOf(id)) {
    steps.push_back({std::string(step.name), step.kind,
                     std::string(units == UnitSystem::kMetric ? step.metricTarget : step.usTarget),
                     std::string(step.rest)});
  }
  return steps;
}

}  // namespace hopvale::mash
