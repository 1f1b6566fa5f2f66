#include "tests/ui/chart_pictures.h"

#include <QScrollArea>
#include <QTest>

#include "companion/ion_chart.h"
#include "companion/mash_schedule_window.h"
#include "companion/temperature_chart.h"
#include "companion/water_chemistry_window.h"
#include "mash/mash_templates.h"
#include "ui/water_usage.h"

namespace hopvale {

namespace {

// The chart scrolled into view, as the brewer sees it: its series take their figures at its first
// paint there, its axes and legend are laid out for them after it.
bool SaveChart(CompanionChart* chart, const QString& path) {
  if (chart == nullptr) return false;
  chart->window()->findChild<QScrollArea*>()->ensureWidgetVisible(chart);
  if (!QTest::qWaitFor([chart] { return !chart->Waiting(); }, 2000)) return false;
  QTest::qWait(100);
  return chart->grab().save(path);
}

}  // namespace

bool SaveChartPictures(TWaterUsageForm* form, const QString& folder, const QString& suffix) {
  auto* mash = qobject_cast<MashScheduleWindow*>(form->CompanionWindows().Open(0));
  auto* chemistry = qobject_cast<WaterChemistryWindow*>(form->CompanionWindows().Open(1));
  if (mash == nullptr || chemistry == nullptr) return false;
  mash->ShowSteps(mash::TemplateSteps(mash::MashTemplate::kProteinRest, mash->Units()));
  chemistry::ChemistryInputs brew = chemistry->Inputs();
  const chemistry::ByIon<std::string_view> tapWater{"50", "10", "15", "40", "30", "120"};
  for (std::size_t i = 0; i < chemistry::kIonCount; ++i) brew.source[i].assign(tapWater[i]);
  brew.additions[0].saltGrams[chemistry::Index(chemistry::Salt::kGypsum)] = "3";
  chemistry->ShowImported(brew);
  const bool mashSaved =
      SaveChart(mash->Chart(), folder + QStringLiteral("/mash-schedule-chart") + suffix + ".png");
  return SaveChart(chemistry->Chart(),
                   folder + QStringLiteral("/water-chemistry-chart") + suffix + ".png") &&
         mashSaved;
}

}  // namespace hopvale
