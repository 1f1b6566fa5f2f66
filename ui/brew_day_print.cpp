/*
 * Gathers what the open windows hold, turns it into a brew-day sheet and draws that sheet's text
 * line by line on a printer or into a PDF. Both menu entries take the same path: SheetInputsOf
 * reads the windows, brewday::MakeSheet builds the sheet from those inputs, and PaintSheet draws
 * it on whichever paged device it is given. Nothing is kept between two choices of an entry, so
 * each sheet is built afresh from the current texts.
 */
#include "ui/brew_day_print.h"

#include <QFileDialog>
#include <QFontDatabase>
#include <QKeySequence>
#include <QLocale>
#include <QMessageBox>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

#include "calc/decimal_mark.h"
#include "calc/field_row.h"
#include "chemistry/chemistry_fields.h"
#include "companion/mash_schedule_window.h"
#include "companion/water_chemistry_window.h"
#include "ui/companion_file_entries.h"
#include "ui/water_usage.h"
#include "ui/window_fields.h"
#include "ui/window_menu.h"

namespace hopvale {

namespace {

// The companions' positions (ui/companion_entries.cpp).
constexpr std::size_t kMashSchedule = 0;
// Both positions must follow the order of the table there: after a reordering the casts in
// SheetInputsOf would yield null and the sheet would show defaults for a window that is open.
constexpr std::size_t kWaterChemistry = 1;

// Letter where the locale's country measures in inches, A4 elsewhere.
QPageSize PageOfLocale() {
  // Only the US system selects Letter; a British locale reports ImperialUKSystem and gets A4.
  return QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize(QPageSize::Letter)
                                                                    : QPageSize(QPageSize::A4);
}

}  // namespace

brewday::SheetInputs SheetInputsOf(const TWaterUsageForm& form) {
  brewday::SheetInputs inputs;
  inputs.units = form.Units().Shown();
  for (std::size_t i = 0; i < kInputControls.size(); ++i) {
    const auto* field = form.findChild<TCustomEdit*>(QString::fromLatin1(
        kInputControls[i].name.data(), static_cast<int>(kInputControls[i].name.size())));
    // The text goes in as typed, unchecked; a control that is not found leaves its volume as
    // SheetInputs initialised it.
    if (field != nullptr) inputs.volumes[i] = field->Text().toStdString();
  }
  if (const auto* schedule =
          qobject_cast<const MashScheduleWindow*>(form.CompanionWindows().Opened(kMashSchedule))) {
    inputs.mash = schedule->Inputs();
  } else {
    inputs.mash = mash::InitialMashInputs(inputs.units);
    for (std::size_t i = 0; i < inputs.mash.texts.size(); ++i) {
      inputs.mash.texts[i] = DefaultText(mash::kMashFields[i], inputs.units);
    }
    // The step targets come with a point, so they are rewritten with the mark in use: where that
    // is a comma, "66.5" becomes "66,5".
    for (mash::StepInput& step : inputs.mash.steps) {
      for (char& c : step.target) {
        if (c == '.') c = DecimalMark();
      }
    }
  }
  const auto* water =
      qobject_cast<const WaterChemistryWindow*>(form.CompanionWindows().Opened(kWaterChemistry));
  inputs.chemistry = water ? water->Inputs() : chemistry::DefaultChemistryInputs();
  return inputs;
}

bool PaintSheet(QPagedPaintDevice& device, const brewday::Sheet& sheet) {
  // Size and margins are set before the painter begins, so that they hold for the first page.
  device.setPageSize(PageOfLocale());
  device.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
  QPainter painter;
  if (!painter.begin(&device)) return false;
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSizeF(10);
  painter.setFont(font);
  // Measured through the painter, hence in the device's own dots: at 1200 dpi a 10-point font is
  // about 167 dots high, far more than on a screen.
  const int step = painter.fontMetrics().lineSpacing();
  // drawText takes y as the baseline, so starting at 0 would put the first line above the
  // printable area.
  int y = step;
  const QString text = QString::fromStdString(brewday::SheetText(sheet));
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    painter.drawText(0, y, line);
    y += step;
  }
  return painter.end();
}

bool SaveSheetPdf(const brewday::Sheet& sheet, const QString& path) {
  QPdfWriter writer(path);
  writer.setTitle(QString::fromStdString(sheet.title));
  writer.setCreator(QStringLiteral("Hopvale"));
  return PaintSheet(writer, sheet);
}

void PrintSheet(QWidget* parent, const brewday::Sheet& sheet) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QString::fromStdString(sheet.title));
  QPrintDialog dialog(&printer, parent);
  if (dialog.exec() != QDialog::Accepted) return;
  PaintSheet(printer, sheet);
}

void AddSheetEntries(TWaterUsageForm& form) {
  TWaterUsageForm* window = &form;
  // Their dialogs over the window each was chosen in: the main window or a companion (which
  // shows these same entries).
  form.Menu()
      .AddEntry(QStringLiteral("&Print Brew-Day Sheet\u2026"), QKeySequence::Print,
                [window] {
                  // The sheet is built before the Print dialog opens.
                  PrintSheet(window->CompanionWindows().DialogParent(),
                             brewday::MakeSheet(SheetInputsOf(*window)));
                })
      ->setObjectName(kPrintSheetEntry);
  form.Menu()
      .AddEntry(QStringLiteral("Save Brew-Day Sheet as P&DF\u2026"), {},
                [window] {
                  // Fetched once, so that a warning appears over the same window as the file
                  // dialog.
                  QWidget* parent = window->CompanionWindows().DialogParent();
                  const QString path = QFileDialog::getSaveFileName(
                      parent, QStringLiteral("Save Brew-Day Sheet as PDF"),
                      QStringLiteral("brew-day.pdf"), QStringLiteral("PDF (*.pdf)"));
                  // An empty path means the dialog was cancelled.
                  if (path.isEmpty()) return;
                  if (!SaveSheetPdf(brewday::MakeSheet(SheetInputsOf(*window)), path)) {
                    QMessageBox::warning(parent, QStringLiteral("Save Brew-Day Sheet as PDF"),
                                         path + QStringLiteral(": cannot be written"));
                  }
                })
      ->setObjectName(kSaveSheetPdfEntry);
}

}  // namespace hopvale
