// A companion table's cells driven as the brewer drives them: the cell reached, its editor open,
// its whole text selected and typed over, key by key.
#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "companion/companion_table_view.h"

namespace hopvale::test {

inline void TypeCell(CompanionTableView* view, int row, int column, const QString& text) {
  auto* editor = qobject_cast<QLineEdit*>(view->OpenEditor(row, column));
  ASSERT_NE(editor, nullptr) << "no editor at row " << row << ", column " << column;
  editor->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  if (text.isEmpty()) {
    QTest::keyClick(editor, Qt::Key_Delete);
  } else {
    QTest::keyClicks(editor, text);
  }
}

}  // namespace hopvale::test
