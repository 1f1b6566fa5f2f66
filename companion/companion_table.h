// A table of a companion window (the mash steps, the grist, the water profiles): rows of typed
// cells, choices and read-only results, as a Qt item model for a QTableView. Typed cells and
// choices are kept in the store, one value name a cell; results are set by the window after each
// computation, and a cell whose texts have not changed is not touched (no repaint, no tooltip or
// accessible description set again).
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/shown_value.h"
#include "calc/units.h"
#include "companion/unit_captions.h"

namespace hopvale {

class CompanionWindow;
class StoredText;

class CompanionTable : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum class Kind { kTyped, kChoice, kResult };
  struct Item {
    QString label;
    QString key;
  };
  // How a column names its row's value in the store ("Step 2 Target") and its component
  // ("Step2Target"), and what its cells hold at first.
  using RowText = std::function<std::string(std::size_t row)>;

  // rowName: "Step" (cells are read as "Step 2 target"); rows: how many the table can show.
  CompanionTable(CompanionWindow& window, QString rowName, std::size_t rows);

  // Each adds a column and returns its number. header: its caption, to which unit adds the
  // unit of the system shown; what: the cell's name after its row's ("target"); number: whether
  // its texts are numbers (read in either decimal mark at a load) rather than names.
  int AddTyped(const QString& header, const QString& what, UnitCaptions::UnitOf unit,
               Measure measure, const RowText& name, const RowText& valueName,
               const RowText& initial, bool number = true);
  int AddChoice(const QString& header, const QString& what, std::vector<Item> items,
                const RowText& name, const RowText& valueName, const std::string& initial);
  int AddResult(const QString& header, const QString& what, UnitCaptions::UnitOf unit = {});
  // The rows' own names in the vertical header (the row's number otherwise).
  void SetRowHeaders(std::vector<QString> headers) { rowHeaders_ = std::move(headers); }
  // What a screen reader names each cell ("Mash water calcium, mg/L"); by default its row's
  // name and its column's, with the column's unit in the system shown ("Step 2 target, °F").
  using CellName = std::function<QString(std::size_t row, int column)>;
  void SetCellNames(CellName names) { names_ = std::move(names); }

  // The rows shown: the first count. Never fails.
  void ShowRows(std::size_t count);
  std::size_t RowsShown() const { return shown_; }
  std::size_t Rows() const { return rows_; }

  // A typed cell's text, a choice's key, a result's brew-day text.
  QString Text(std::size_t row, int column) const;
  // A result's every digit (its tooltip).
  QString Full(std::size_t row, int column) const;
  // A typed cell's or a choice's new text, as the brewer's edit would set it (computed unless
  // the window is quiet). False when the text is not taken (too long for a field).
  bool SetText(std::size_t row, int column, const QString& text);
  // A result's texts; none empties the cell. Never fails.
  void SetResult(std::size_t row, int column, std::string_view shown = {},
                 std::string_view full = {});
  void SetResult(std::size_t row, int column, const ShownValue& value) {
    SetResult(row, column, value.brewDay, value.full);
  }
  // The text an empty typed cell shows faintly (what it stands for). Never fails.
  void SetPlaceholder(std::size_t row, int column, const QString& text);
  QString Placeholder(std::size_t row, int column) const;
  Kind KindOf(int column) const { return columns_.at(static_cast<std::size_t>(column)).kind; }
  const std::vector<Item>& Items(int column) const {
    return columns_.at(static_cast<std::size_t>(column)).items;
  }

  // The headers in units. Never fails.
  void ShowUnits(UnitSystem units);
  // After a load gave the stored texts their values: every cell shown again, and a choice's
  // stored key the column does not offer (or a value of another type) told by the window and
  // kept; that cell is not Usable until the brewer chooses. Never fails.
  void Loaded();
  bool Usable(std::size_t row, int column) const { return !At(row, column).unusable; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  struct Cell {
    StoredText* stored = nullptr;  // typed cells and choices
    QString shown;                 // results
    QString full;
    QString placeholder;
    bool unusable = false;  // a choice whose stored key is none of the column's
  };
  struct Column {
    Kind kind;
    QString header;
    QString what;
    UnitCaptions::UnitOf unit;
    Measure measure = Measure::kSame;
    std::vector<Item> items;
    std::vector<Cell> cells;
  };
  Column& NewColumn(Kind kind, const QString& header, const QString& what,
                    UnitCaptions::UnitOf unit);
  Cell& At(std::size_t row, int column) {
    return columns_.at(static_cast<std::size_t>(column)).cells.at(row);
  }
  const Cell& At(std::size_t row, int column) const {
    return columns_.at(static_cast<std::size_t>(column)).cells.at(row);
  }

  CompanionWindow& window_;
  QString rowName_;
  std::size_t rows_;
  std::size_t shown_;
  std::vector<Column> columns_;
  std::vector<QString> rowHeaders_;
  CellName names_;
  UnitSystem units_ = UnitSystem::kUs;
};

}  // namespace hopvale
