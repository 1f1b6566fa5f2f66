#include "ui/recipe_import_window.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeySequence>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>

#include "chemistry/chemistry_fields.h"
#include "companion/mash_schedule_window.h"
#include "companion/water_chemistry_window.h"
#include "recipe/recipe_error.h"
#include "recipe/recipe_files.h"
#include "recipe/recipe_mapping.h"
#include "toolkit/guards.h"
#include "ui/brew_day_print.h"
#include "ui/companion_file_entries.h"
#include "ui/water_usage.h"
#include "ui/window_fields.h"

namespace hopvale {

namespace {

// The companions' positions (ui/companion_entries.cpp).
constexpr std::size_t kMashSchedule = 0;
constexpr std::size_t kWaterChemistry = 1;

const QString kFileFilter = QStringLiteral("Recipe files (*.xml *.json);;All files (*)");

TCustomEdit* InputEdit(const TWaterUsageForm& form, std::size_t at) {
  const std::string_view name = kInputControls[at].name;
  return form.findChild<TCustomEdit*>(
      QString::fromLatin1(name.data(), static_cast<int>(name.size())));
}

void Tell(QWidget* parent, const QString& text) {
  QMessageBox::warning(parent, QStringLiteral("Import Recipe"), text);
}

// A file dropped on target (the main window or a companion) is imported as if chosen in the
// menu, its questions asked over target.
class DropImport : public QObject {
 public:
  DropImport(TWaterUsageForm& form, QWidget& target)
      : QObject(&target), form_(form), target_(target) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &target_) return false;
    if (event->type() == QEvent::DragEnter) {
      auto* drag = static_cast<QDragEnterEvent*>(event);
      if (!LocalFile(drag->mimeData()).isEmpty()) drag->acceptProposedAction();
      return true;
    }
    if (event->type() == QEvent::Drop) {
      auto* drop = static_cast<QDropEvent*>(event);
      const QString path = LocalFile(drop->mimeData());
      if (path.isEmpty()) return false;
      drop->acceptProposedAction();
      ImportRecipe(form_, path, DialogQuestions(&target_));
      return true;
    }
    return false;
  }

 private:
  static QString LocalFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().front();
    return url.isLocalFile() ? url.toLocalFile() : QString();
  }
  TWaterUsageForm& form_;
  QWidget& target_;
};

}  // namespace

ImportQuestions DialogQuestions(QWidget* parent) {
  return {[parent](const QStringList& records) {
            bool chosen = false;
            const QString record =
                QInputDialog::getItem(parent, QStringLiteral("Import Recipe"),
                                      QStringLiteral("The file holds several records. Import:"),
                                      records, 0, false, &chosen);
            return chosen ? static_cast<int>(records.indexOf(record)) : -1;
          },
          [parent](const QString& summary) {
            QMessageBox box(QMessageBox::Question, QStringLiteral("Import Recipe"),
                            QStringLiteral("Take these figures into the windows?"),
                            QMessageBox::Ok | QMessageBox::Cancel, parent);
            box.setInformativeText(summary);
            return box.exec() == QMessageBox::Ok;
          },
          parent};
}

bool ImportRecipe(TWaterUsageForm& form, const QString& path, const ImportQuestions& ask) {
  QWidget* parent = ask.parent != nullptr ? ask.parent : &form;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    Tell(parent, path + QStringLiteral(": cannot be read"));
    return false;
  }
  const QByteArray bytes = file.read(static_cast<qint64>(recipe::kMaxFileBytes) + 1);
  std::vector<recipe::Record> records;
  try {
    records = recipe::ReadRecipeFile(std::string_view(bytes.constData(), bytes.size()));
  } catch (const recipe::RecipeError& refused) {
    Tell(parent, QFileInfo(path).fileName() + QStringLiteral(": ") +
                     QString::fromStdString(refused.Message()));
    return false;
  }
  std::size_t at = 0;
  if (records.size() > 1) {
    QStringList names;
    for (const recipe::Record& record : records) names << QString::fromStdString(record.name);
    const int chosen = ask.choose(names);
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= records.size()) return false;
    at = static_cast<std::size_t>(chosen);
  }
  const UnitSystem units = form.Units().Shown();
  recipe::VolumesTexts volumes;
  for (std::size_t i = 0; i < volumes.size(); ++i) {
    volumes[i] = InputEdit(form, i)->Text().toStdString();
  }
  auto* chemistryWindow =
      qobject_cast<WaterChemistryWindow*>(form.CompanionWindows().Opened(kWaterChemistry));
  const chemistry::ChemistryInputs chemistryBefore =
      chemistryWindow ? chemistryWindow->Inputs() : chemistry::DefaultChemistryInputs();
  const recipe::Imported imported = recipe::ToHopvale(records[at], units, volumes, chemistryBefore);
  if (!ask.accept(QString::fromStdString(recipe::SummaryText(imported)))) return false;

  // Each field's own change runs the calculation; a failure on the way (a figure that waits
  // for the next one) is no failure of the import, and the last run tells what remains.
  for (std::size_t i = 0; i < volumes.size(); ++i) {
    if (!imported.volumes[i]) continue;
    RunGuarded([&] { InputEdit(form, i)->SetText(QString::fromStdString(*imported.volumes[i])); },
               [](auto) {});
  }
  const bool mashFigures =
      imported.steps || std::any_of(imported.mash.begin(), imported.mash.end(),
                                    [](const auto& text) { return text.has_value(); });
  if (mashFigures) {
    if (auto* schedule =
            qobject_cast<MashScheduleWindow*>(form.CompanionWindows().Open(kMashSchedule))) {
      for (std::size_t i = 0; i < imported.mash.size(); ++i) {
        if (!imported.mash[i]) continue;
        RunGuarded(
            [&] {
              schedule->Field(static_cast<mash::MashField>(i))
                  ->SetText(QString::fromStdString(*imported.mash[i]));
            },
            [](auto) {});
      }
      if (imported.steps) schedule->ShowSteps(*imported.steps);
    }
  }
  if (imported.source || imported.additions || imported.grist) {
    chemistryWindow =
        qobject_cast<WaterChemistryWindow*>(form.CompanionWindows().Open(kWaterChemistry));
    if (chemistryWindow) {
      chemistry::ChemistryInputs inputs = chemistryWindow->Inputs();
      recipe::Apply(imported, inputs);
      chemistryWindow->ShowImported(inputs);
    }
  }
  RunGuarded([&] { form.MaskEditBatchSizeChange(&form); });
  return true;
}

bool ExportRecipe(const TWaterUsageForm& form, const QString& path) {
  const brewday::SheetInputs inputs = SheetInputsOf(form);
  const std::string name = QFileInfo(path).completeBaseName().toStdString();
  const recipe::Record record =
      recipe::FromHopvale(inputs.volumes, inputs.mash, inputs.chemistry, inputs.units, name);
  const std::string text = path.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive)
                               ? recipe::WriteBeerXml(record)
                               : recipe::WriteBeerJson(record);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return file.write(text.data(), static_cast<qint64>(text.size())) ==
             static_cast<qint64>(text.size()) &&
         file.flush();
}

void AddRecipeEntries(TWaterUsageForm& form) {
  TWaterUsageForm* window = &form;
  // Its dialogs over the window it was chosen in: the main window or a companion (which shows
  // this same entry).
  form.Menu()
      .AddEntry(QStringLiteral("&Import Recipe\u2026"),
                QKeySequence(QStringLiteral("Ctrl+Shift+I")),
                [window] {
                  QWidget* parent = window->CompanionWindows().DialogParent();
                  const QString path = QFileDialog::getOpenFileName(
                      parent, QStringLiteral("Import Recipe"), {}, kFileFilter);
                  if (!path.isEmpty()) ImportRecipe(*window, path, DialogQuestions(parent));
                })
      ->setObjectName(kImportRecipeEntry);
  form.Menu().AddEntry(QStringLiteral("&Export Recipe\u2026"), {}, [window] {
    QString filter;
    const QString path = QFileDialog::getSaveFileName(
        window, QStringLiteral("Export Recipe"), QStringLiteral("recipe.json"),
        QStringLiteral("BeerJSON (*.json);;BeerXML (*.xml)"), &filter);
    if (path.isEmpty()) return;
    if (!ExportRecipe(*window, path)) {
      QMessageBox::warning(window, QStringLiteral("Export Recipe"),
                           path + QStringLiteral(": cannot be written"));
    }
  });
  form.setAcceptDrops(true);
  form.installEventFilter(new DropImport(form, form));
  form.CompanionWindows().OnMade([window](CompanionWindow& companion) {
    companion.setAcceptDrops(true);
    companion.installEventFilter(new DropImport(*window, companion));
  });
}

}  // namespace hopvale
