// The view of a companion table: every cell in view (the page scrolls, not the table), typed
// cells edited in place as the brewer types (each keystroke computes, as in a line edit), each
// choice shown as its combo box, results read-only but selectable and copied with Ctrl+C.
#pragma once

#include <QStyledItemDelegate>
#include <QTableView>
#include <vector>

namespace hopvale {

class CompanionTable;

// Typed cells are edited in the program's own line edit (its length limit and shortcuts),
// choices in a combo box; both hand each change to the model at once.
class CompanionDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;

 protected:
  // Every cell drawn as a field: no selection, focus or hover colour, which would hide the brew-day
  // text the brewer is copying and make the cell look like something other than a field.
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  // An empty typed cell shows what it stands for, faintly, as a line edit's placeholder does.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

class CompanionTableView : public QTableView {
  Q_OBJECT

 public:
  // A view of table named name; samples: per column, a text its cells must show whole (an
  // empty one: the header's width is enough). Never fails.
  CompanionTableView(CompanionTable* table, std::vector<QString> samples, QWidget* parent);

  // The whole table, headers and frame: the page makes room for all of it.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // The editor of the cell at row, column: opened as a click or a key opens it. Null for a
  // result. For tests and the brewer's keyboard alike.
  QWidget* OpenEditor(int row, int column);

 protected:
  // Tab goes through the cells, a row after another, results too (read-only, but read), and on
  // past the last to what follows the table; Shift+Tab the other way. Reached with Tab, the table
  // starts at its first cell; with Shift+Tab, at its last.
  bool focusNextPrevChild(bool next) override;
  void focusInEvent(QFocusEvent* event) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  // The cells, and a line between the header and the first row: a style may paint the header's
  // sections in the cells' own white with no edge below them, and the first row then reads as
  // part of the header.
  void paintEvent(QPaintEvent* event) override;

 private:
  // The cell after (before) at in reading order; none past the ends.
  QModelIndex Beside(const QModelIndex& at, bool next) const;
  // Makes at the current cell, its editor (if it has one) holding the focus.
  void Reach(const QModelIndex& at, Qt::FocusReason reason);
  // Each column as wide as its header and its sample; the choices' combo boxes opened.
  void Fit();
  void OpenChoices();
  void RenameEditors();

  CompanionTable* table_;
  std::vector<QString> samples_;
};

}  // namespace hopvale
