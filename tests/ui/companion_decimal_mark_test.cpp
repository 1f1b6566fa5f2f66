// Both companion windows opened with nothing typed, under a decimal point and under a decimal
// comma, in the US and the metric view: no field is in fault (their defaults are written in the
// active mark, so they read back as numbers), and every figure is the same in either mark.
#include <QLineEdit>

#include "calc/decimal_mark.h"
#include "companion/companion_table.h"
#include "companion/companion_window.h"
#include "companion/message_line.h"
#include "tests/ui/box_watcher.h"
#include "tests/ui/private_store.h"
#include "toolkit/tcustom_edit.h"
#include "ui/app_frame.h"
#include "ui/water_usage.h"

namespace hopvale::test {
namespace {

// What a window shows, the decimal mark read as a point: every field, result, table cell and
// message, by object name and position.
std::vector<std::string> Shown(QWidget* window) {
  std::vector<std::string> shown;
  const auto add = [&](const QString& what, QString text) {
    shown.push_back(what.toStdString() + " = " + text.replace(u',', u'.').toStdString());
  };
  for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
    add(field->objectName(), field->text());
    add(field->objectName() + QStringLiteral(" (full)"), field->toolTip());
  }
  for (MessageLine* line : window->findChildren<MessageLine*>()) {
    if (line->isVisibleTo(window)) add(line->objectName(), line->text());
  }
  for (CompanionTable* table : window->findChildren<CompanionTable*>()) {
    for (int row = 0; row < table->rowCount(); ++row) {
      for (int column = 0; column < table->columnCount(); ++column) {
        const QString at = QStringLiteral("%1 %2").arg(row).arg(column);
        add(at, table->Text(static_cast<std::size_t>(row), column));
        add(at + QStringLiteral(" (full)"), table->Full(static_cast<std::size_t>(row), column));
      }
    }
  }
  return shown;
}

struct Opened {
  std::vector<std::string> mash, chemistry;
};

Opened OpenBoth(char mark, UnitSystem units) {
  PrivateStore store;
  SetDecimalMark(mark);
  BoxWatcher boxes;
  TWaterUsageForm* form = CreateMainWindow(nullptr, units);
  Opened opened;
  CompanionWindow* mash = form->CompanionWindows().Open(0);
  CompanionWindow* chemistry = form->CompanionWindows().Open(1);
  EXPECT_TRUE(boxes.Seen().empty()) << boxes.Seen().front().text.toStdString();
  if (mash && chemistry) {
    opened = {Shown(mash), Shown(chemistry)};
    for (MessageLine* line :
         chemistry->findChildren<MessageLine*>() + mash->findChildren<MessageLine*>()) {
      EXPECT_FALSE(line->text().contains(QStringLiteral("not a")))
          << "'" << mark << "' " << UnitSystemName(units) << ": "
          << line->objectName().toStdString() << ": " << line->text().toStdString();
    }
  }
  DestroyMainWindow(form);
  SetDecimalMark('.');
  return opened;
}

TEST(CompanionDecimalMarkTest, BothWindowsOpenWithoutAFaultAndTheSameFiguresInEitherMark) {
  for (const UnitSystem units : {UnitSystem::kUs, UnitSystem::kMetric}) {
    const Opened point = OpenBoth('.', units);
    const Opened comma = OpenBoth(',', units);
    ASSERT_FALSE(point.mash.empty());
    EXPECT_EQ(comma.mash, point.mash) << UnitSystemName(units);
    EXPECT_EQ(comma.chemistry, point.chemistry) << UnitSystemName(units);
  }
}

}  // namespace
}  // namespace hopvale::test
