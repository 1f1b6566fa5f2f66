#include "companion/companion_table_view.h"

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

#include "companion/companion_table.h"
#include "companion/result_look.h"
#include "toolkit/tedit.h"

namespace hopvale {

namespace {

using Kind = CompanionTable::Kind;

const CompanionTable* TableOf(const QModelIndex& index) {
  return qobject_cast<const CompanionTable*>(index.model());
}

}  // namespace

QWidget* CompanionDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                         const QModelIndex& index) const {
  const CompanionTable* table = TableOf(index);
  if (!table) return nullptr;
  const QString name = index.data(Qt::AccessibleTextRole).toString();
  if (table->KindOf(index.column()) == Kind::kChoice) {
    auto* box = new QComboBox(parent);
    box->setAccessibleName(name);
    for (const CompanionTable::Item& item : table->Items(index.column())) {
      box->addItem(item.label, item.key);
    }
    // Reached through the table (Tab moves from cell to cell), never on its own in the window's
    // Tab order, where an editor opened later would come last.
    box->setFocusPolicy(Qt::ClickFocus);
    connect(box, &QComboBox::currentIndexChanged, this,
            [this, box] { emit const_cast<CompanionDelegate*>(this)->commitData(box); });
    return box;
  }
  if (table->KindOf(index.column()) != Kind::kTyped) return nullptr;
  auto* edit = new TEdit(parent);
  edit->setAccessibleName(name);
  edit->setPlaceholderText(
      table->Placeholder(static_cast<std::size_t>(index.row()), index.column()));
  edit->setFrame(false);
  edit->setFocusPolicy(Qt::ClickFocus);
  // Each keystroke goes to the model, which computes: the results follow as the brewer types.
  connect(edit, &QLineEdit::textEdited, this,
          [this, edit] { emit const_cast<CompanionDelegate*>(this)->commitData(edit); });
  return edit;
}

void CompanionDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  const QString text = index.data(Qt::EditRole).toString();
  if (auto* box = qobject_cast<QComboBox*>(editor)) {
    const int at = box->findData(text);
    const int wanted = at < 0 ? 0 : at;
    if (box->currentIndex() != wanted) {
      const QSignalBlocker quiet(box);
      box->setCurrentIndex(wanted);
    }
  } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
    // The model tells every change, the editor's own too: setting the same text again would
    // move the caret to the end while the brewer types in the middle.
    if (edit->text() != text) edit->setText(text);
  }
}

void CompanionDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                     const QModelIndex& index) const {
  if (auto* box = qobject_cast<QComboBox*>(editor)) {
    model->setData(index, box->currentData(), Qt::EditRole);
  } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
    model->setData(index, edit->text(), Qt::EditRole);
  }
}

void CompanionDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  QStyleOptionViewItem plain(option);
  plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
  QStyledItemDelegate::paint(painter, plain, index);
}

void CompanionDelegate::initStyleOption(QStyleOptionViewItem* option,
                                        const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  const CompanionTable* table = TableOf(index);
  if (table && table->KindOf(index.column()) == Kind::kResult) {
    // A result looks like the window's result fields.
    option->backgroundBrush = ResultGround();
    option->palette.setColor(QPalette::Text, ResultText());
    return;
  }
  if (!table || !option->text.isEmpty() || table->KindOf(index.column()) != Kind::kTyped) return;
  const QString placeholder =
      table->Placeholder(static_cast<std::size_t>(index.row()), index.column());
  if (placeholder.isEmpty()) return;
  option->text = placeholder;
  option->palette.setColor(QPalette::Text, option->palette.color(QPalette::PlaceholderText));
}

CompanionTableView::CompanionTableView(CompanionTable* table, std::vector<QString> samples,
                                       QWidget* parent)
    : QTableView(parent), table_(table), samples_(std::move(samples)) {
  setModel(table);
  setItemDelegate(new CompanionDelegate(this));
  // A cell opens for typing when clicked or reached, as a grid of fields would; a key typed on
  // a selected cell replaces its text.
  setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::AnyKeyPressed |
                  QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::SelectedClicked);
  // No cell is drawn selected (the style would paint the whole cell in the highlight): the current
  // cell is the one Ctrl+C copies, as a field's text is copied.
  setSelectionMode(QAbstractItemView::NoSelection);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // As large as its cells, never wider: the page's room beside it stays the page's.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setWordWrap(false);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setHighlightSections(false);
  // Rows as tall as the fields and combo boxes they hold, so that an open editor is not cut.
  TEdit field;
  QComboBox box;
  field.setStyle(style());
  box.setStyle(style());
  field.setFont(font());
  box.setFont(font());
  verticalHeader()->setDefaultSectionSize(
      std::max({verticalHeader()->defaultSectionSize(), field.sizeHint().height(),
                box.sizeHint().height()}));
  verticalHeader()->setHighlightSections(false);
  connect(table, &QAbstractItemModel::headerDataChanged, this, [this] {
    Fit();
    RenameEditors();
  });
  connect(table, &QAbstractItemModel::rowsInserted, this, [this] {
    OpenChoices();
    updateGeometry();
  });
  connect(table, &QAbstractItemModel::rowsRemoved, this, [this] { updateGeometry(); });
  Fit();
  OpenChoices();
}

void CompanionTableView::Fit() {
  const QFontMetrics metrics(font());
  const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) +
                     2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) + 4;
  for (int c = 0; c < table_->columnCount(); ++c) {
    const auto at = static_cast<std::size_t>(c);
    // The header's caption, its margins and its sort arrow's room.
    const QString caption = table_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    int width = horizontalHeader()->fontMetrics().horizontalAdvance(caption) +
                2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this) + 4;
    // As the header measures its caption on one line in its style (a bold font, wider margins):
    // a narrower section wraps it ("Water in mash," over "gal").
    width = std::max(width, horizontalHeader()->sectionSizeHint(c));
    if (at < samples_.size() && !samples_[at].isEmpty()) {
      width = std::max(width, metrics.horizontalAdvance(samples_[at]) + margin);
    }
    if (table_->KindOf(c) == Kind::kChoice) {
      for (const CompanionTable::Item& item : table_->Items(c)) {
        // A combo box's arrow besides its text.
        width = std::max(width, metrics.horizontalAdvance(item.label) + margin +
                                    style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8);
      }
    }
    horizontalHeader()->resizeSection(c, width);
  }
  updateGeometry();
}

void CompanionTableView::RenameEditors() {
  // A unit switch renames the cells ("Step 2 target, °C"): an open editor is read by its cell's
  // name.
  for (int r = 0; r < table_->rowCount(); ++r) {
    for (int c = 0; c < table_->columnCount(); ++c) {
      const QModelIndex at = table_->index(r, c);
      if (QWidget* editor = indexWidget(at)) {
        const QString name = at.data(Qt::AccessibleTextRole).toString();
        if (editor->accessibleName() != name) editor->setAccessibleName(name);
      }
    }
  }
}

void CompanionTableView::OpenChoices() {
  for (int c = 0; c < table_->columnCount(); ++c) {
    if (table_->KindOf(c) != Kind::kChoice) continue;
    for (int r = 0; r < table_->rowCount(); ++r) {
      const QModelIndex at = table_->index(r, c);
      if (!isPersistentEditorOpen(at)) openPersistentEditor(at);
    }
  }
}

QSize CompanionTableView::sizeHint() const {
  const int frame = 2 * frameWidth();
  int width = verticalHeader()->sizeHint().width() + frame;
  for (int c = 0; c < table_->columnCount(); ++c) width += columnWidth(c);
  int height = horizontalHeader()->sizeHint().height() + frame;
  for (int r = 0; r < table_->rowCount(); ++r) height += rowHeight(r);
  return {width, height};
}

QSize CompanionTableView::minimumSizeHint() const {
  return sizeHint();
}

QModelIndex CompanionTableView::Beside(const QModelIndex& at, bool next) const {
  const int rows = table_->rowCount();
  const int columns = table_->columnCount();
  if (rows == 0 || columns == 0) return {};
  if (!at.isValid()) return next ? table_->index(0, 0) : table_->index(rows - 1, columns - 1);
  const int place = at.row() * columns + at.column() + (next ? 1 : -1);
  if (place < 0 || place >= rows * columns) return {};
  return table_->index(place / columns, place % columns);
}

void CompanionTableView::Reach(const QModelIndex& at, Qt::FocusReason reason) {
  if (at != currentIndex()) {
    setCurrentIndex(at);  // opens a typed cell's editor (the edit trigger CurrentChanged)
  } else if ((table_->flags(at) & Qt::ItemIsEditable) && indexWidget(at) == nullptr) {
    edit(at);
  }
  scrollTo(at);
  if (QWidget* editor = indexWidget(at)) {
    editor->setFocus(reason);
  } else if (!hasFocus()) {
    setFocus(reason);
  }
}

bool CompanionTableView::focusNextPrevChild(bool next) {
  const QModelIndex to = Beside(currentIndex(), next);
  if (!to.isValid()) return QAbstractScrollArea::focusNextPrevChild(next);
  Reach(to, next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

void CompanionTableView::focusInEvent(QFocusEvent* event) {
  QTableView::focusInEvent(event);
  const Qt::FocusReason reason = event->reason();
  if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason) return;
  const QModelIndex to = Beside({}, reason == Qt::TabFocusReason);
  if (to.isValid()) Reach(to, reason);
}

void CompanionTableView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  if (hint != QAbstractItemDelegate::EditNextItem &&
      hint != QAbstractItemDelegate::EditPreviousItem) {
    QTableView::closeEditor(editor, hint);
    return;
  }
  // Tab or Shift+Tab in a cell's editor: on to the cell beside it, or out of the table.
  QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
  setFocus(Qt::OtherFocusReason);
  focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
}

QWidget* CompanionTableView::OpenEditor(int row, int column) {
  const QModelIndex at = table_->index(row, column);
  if (!at.isValid() || !(table_->flags(at) & Qt::ItemIsEditable)) return nullptr;
  if (isPersistentEditorOpen(at)) return indexWidget(at);
  setFocus(Qt::OtherFocusReason);
  setCurrentIndex(at);
  if (state() != QAbstractItemView::EditingState) edit(at);
  return indexWidget(at);
}

void CompanionTableView::paintEvent(QPaintEvent* event) {
  QTableView::paintEvent(event);
  if (horizontalHeader()->isHidden() || event->rect().top() > 0) return;
  QPainter painter(viewport());
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawLine(0, 0, viewport()->width() - 1, 0);
}

}  // namespace hopvale
