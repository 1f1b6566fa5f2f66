// The pictures of the companions' charts for the user guide, each on a brew that gives it
// something to draw.
#pragma once

#include <QString>

namespace hopvale {

class TWaterUsageForm;

// Opens each companion of form (where not open yet), fills it with a brew (the protein-rest step
// mash; a tap water with gypsum in the mash) and saves its
// chart as folder/mash-schedule-chart<suffix>.png and water-chemistry-chart<suffix>.png.
// Whether both were saved.
bool SaveChartPictures(TWaterUsageForm* form, const QString& folder, const QString& suffix);

}  // namespace hopvale
