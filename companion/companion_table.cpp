/*
 * Holds a grid of cells and tells Qt views and the companion window about changes to it. A typed
 * or choice cell points to a text obtained from the window, while a result cell keeps its own
 * strings. An edit runs from setData through SetText, which stores the text, signals the views and
 * then tells the window; computed figures come back through SetResult. Rows are allocated once at
 * construction, and ShowRows only moves the limit up to which they are visible. Columns are added
 * without a model signal, so they belong in place before a view is attached.
 */
#include "companion/companion_table.h"

#include <algorithm>
#include "calc/unit_conversion.h"
#include "companion/companion_window.h"
#include "companion/stored_text.h"
#include "settings/iniout.h"
#include "toolkit/tcustom_edit.h"
#include "toolkit/utf8.h"

namespace hopvale {

// The window is both the QObject parent, which deletes this table, and the reference used for
// every store call. All rows start out shown.
CompanionTable::CompanionTable(CompanionWindow& window, QString rowName, std::size_t rows)
    : QAbstractTableModel(&window),
      window_(window),
      rowName_(std::move(rowName)),
      rows_(rows),
      shown_(rows) {
  window.AddTable(this);
}

// Every column gets cells for all rows, hidden ones included, so At works for a row beyond those
// shown. The returned reference lasts only until the next column is added, since columns_ may then
// reallocate.
CompanionTable::Column& CompanionTable::NewColumn(Kind kind, const QString& header,
                                                  const QString& what, UnitCaptions::UnitOf unit) {
  columns_.push_back({kind, header, what, std::move(unit), Measure::kSame, {}, {}});
  columns_.back().cells.resize(rows_);
  return columns_.back();
}

int CompanionTable::AddTyped(const QString& header, const QString& what, UnitCaptions::UnitOf unit,
                             Measure measure, const RowText& name, const RowText& valueName,
                             const RowText& initial, bool number) {
  Column& column = NewColumn(Kind::kTyped, header, what, std::move(unit));
  column.measure = measure;
  const int at = static_cast<int>(columns_.size()) - 1;
  for (std::size_t row = 0; row < rows_; ++row) {
    StoredText* stored = window_.AddStoredText(name(row), valueName(row), initial(row));
    column.cells[row].stored = stored;
    const CompanionWindow::GetText get = [stored] { return stored->text; };
    // The window's writes take the same path as the brewer's edits, so views are signalled too.
    // The column is captured by number because a reference into columns_ could dangle once another
    // column is added.
    const CompanionWindow::SetText set = [this, row, at](const QString& text) {
      return SetText(row, at, text);
    };
    if (number) window_.AddNumber(get, set);
    if (measure != Measure::kSame) {
      window_.AddConverted(measure, get, set, name(row), valueName(row));
    }
  }
  return at;
}

int CompanionTable::AddChoice(const QString& header, const QString& what, std::vector<Item> items,
                              const RowText& name, const RowText& valueName,
                              const std::string& initial) {
  Column& column = NewColumn(Kind::kChoice, header, what, {});
  column.items = std::move(items);
  for (std::size_t row = 0; row < rows_; ++row) {
    column.cells[row].stored = window_.AddStoredText(name(row), valueName(row), initial);
  }
  return static_cast<int>(columns_.size()) - 1;
}

int CompanionTable::AddResult(const QString& header, const QString& what,
                              UnitCaptions::UnitOf unit) {
  NewColumn(Kind::kResult, header, what, std::move(unit));
  return static_cast<int>(columns_.size()) - 1;
}

// Hidden rows keep their cells and stored texts, so showing them again brings back what they held.
void CompanionTable::ShowRows(std::size_t count) {
  count = std::min(count, rows_);
  // An unchanged count must stop here: the insert or remove range below would otherwise end before
  // it starts.
  if (count == shown_) return;
  if (count > shown_) {
    // Qt takes inclusive row numbers: going from 3 rows to 5 inserts 3 to 4, and going back
    // removes 3 to 4. The count changes between the begin and end calls, as Qt requires.
    beginInsertRows({}, static_cast<int>(shown_), static_cast<int>(count) - 1);
    shown_ = count;
    endInsertRows();
  } else {
    beginRemoveRows({}, static_cast<int>(count), static_cast<int>(shown_) - 1);
    shown_ = count;
    endRemoveRows();
  }
}

QString CompanionTable::Text(std::size_t row, int column) const {
  const Cell& cell = At(row, column);
  return cell.stored ? cell.stored->text : cell.shown;
}

QString CompanionTable::Full(std::size_t row, int column) const {
  return At(row, column).full;
}

bool CompanionTable::SetText(std::size_t row, int column, const QString& text) {
  Cell& cell = At(row, column);
  // A result cell has no stored text, so it is refused here even if a caller bypasses flags.
  if (!cell.stored || !FitsInField(text)) return false;
  // An equal text counts as taken but causes no signal and no new computation, which also stops an
  // editor's echo from going round again.
  if (cell.stored->text == text) return true;
  cell.stored->text = text;
  cell.unusable = false;
  // A hidden row has no valid model index, so only the views' signal is skipped; the text is
  // stored and the window told all the same.
  if (row < shown_) {
    const QModelIndex at = index(static_cast<int>(row), column);
    emit dataChanged(at, at);
  }
  window_.Changed();
  return true;
}

void CompanionTable::SetResult(std::size_t row, int column, std::string_view shown,
                               std::string_view full) {
  Cell& cell = At(row, column);
  const QString brewDay = Utf8(shown);
  const QString digits = Utf8(full);
  if (cell.shown == brewDay && cell.full == digits) return;
  cell.shown = brewDay;
  cell.full = digits;
  if (row < shown_) {
    const QModelIndex at = index(static_cast<int>(row), column);
    emit dataChanged(at, at);
  }
}

void CompanionTable::SetPlaceholder(std::size_t row, int column, const QString& text) {
  At(row, column).placeholder = text;
}

QString CompanionTable::Placeholder(std::size_t row, int column) const {
  return At(row, column).placeholder;
}

void CompanionTable::ShowUnits(UnitSystem units) {
  // Set before the signal, because views read the headers and cell names again while handling it.
  units_ = units;
  if (!columns_.empty()) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void CompanionTable::Loaded() {
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    Column& column = columns_[c];
    if (column.kind != Kind::kChoice) continue;
    // Hidden rows are checked too, so a bad key is already marked when its row appears.
    for (std::size_t row = 0; row < rows_; ++row) {
      Cell& cell = column.cells[row];
      const bool untaken = window_.Settings()->LeftUntaken(cell.stored->Name());
      const bool known =
          !untaken && std::any_of(column.items.begin(), column.items.end(),
                                  [&](const Item& item) { return item.key == cell.stored->text; });
      // A good key clears the mark; a cell already marked that is still bad stays marked without a
      // second message.
      if (known || cell.unusable) {
        cell.unusable = !known;
        continue;
      }
      cell.unusable = true;
      const QString where = QStringLiteral("%1 %2 %3").arg(rowName_).arg(row + 1).arg(column.what);
      // Both texts go in through one arg call, so a "%1" within the stored key is left as it is.
      window_.TellStored(
          (untaken ? QStringLiteral("The stored %1 is not a text").arg(where)
                   : QStringLiteral("The stored %1 '%2' is not one this window offers")
                         .arg(where, cell.stored->text)) +
          QStringLiteral(": it shows no figures, and it is kept as it is until you choose "
                         "again."));
    }
  }
  if (shown_ > 0)
    emit dataChanged(index(0, 0), index(static_cast<int>(shown_) - 1, columnCount() - 1));
}

int CompanionTable::rowCount(const QModelIndex& parent) const {
  // A valid parent is a cell, and cells in a flat table have no children.
  return parent.isValid() ? 0 : static_cast<int>(shown_);
}

int CompanionTable::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant CompanionTable::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const auto row = static_cast<std::size_t>(index.row());
  const Column& column = columns_.at(static_cast<std::size_t>(index.column()));
  const Cell& cell = column.cells.at(row);
  switch (role) {
    case Qt::DisplayRole:
      if (column.kind == Kind::kChoice) {
        for (const Item& item : column.items) {
          if (item.key == cell.stored->text) return item.label;
        }
        // An unknown key shows the first item's label, matching the delegate's combo box, which
        // falls back to index 0. EditRole still gives the real key.
        return column.items.empty() ? QString() : column.items.front().label;
      }
      return Text(row, index.column());
    case Qt::EditRole:
      return Text(row, index.column());
    case Qt::ToolTipRole:
      if (column.kind == Kind::kResult && !cell.full.isEmpty()) return cell.full;
      return {};
    case Qt::AccessibleDescriptionRole: {
      // A screen reader names a cell by its row and column alone: what it holds is read here (a
      // result's every digit, as its tooltip; what an empty typed cell stands for).
      if (column.kind == Kind::kResult) return cell.full.isEmpty() ? QVariant() : cell.full;
      const QString shown = data(index, Qt::DisplayRole).toString();
      return shown.isEmpty() ? cell.placeholder : shown;
    }
    case Qt::AccessibleTextRole: {
      if (names_) return names_(row, index.column());
      const QString rowName = row < rowHeaders_.size()
                                  ? rowHeaders_[row]
                                  : rowName_ + QStringLiteral(" %1").arg(row + 1);
      return WithUnit(rowName + u' ' + column.what,
                      column.unit ? column.unit(units_) : std::string_view());
    }
    default:
      return {};
  }
}

bool CompanionTable::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  return SetText(static_cast<std::size_t>(index.row()), index.column(), value.toString());
}

Qt::ItemFlags CompanionTable::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  const Qt::ItemFlags read = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  return KindOf(index.column()) == Kind::kResult ? read : read | Qt::ItemIsEditable;
}

QVariant CompanionTable::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) {
    const auto row = static_cast<std::size_t>(section);
    return row < rowHeaders_.size() ? rowHeaders_[row] : QString::number(section + 1);
  }
  const Column& column = columns_.at(static_cast<std::size_t>(section));
  return column.unit ? WithUnit(column.header, column.unit(units_)) : column.header;
}

}  // namespace hopvale
