#include "ui/layout_builder.h"

#include <QPalette>
#include <algorithm>
#include <optional>

#include "calc/water_fields.h"
#include "toolkit/readable_colours.h"
#include "toolkit/tedit.h"
#include "toolkit/tgroup_box.h"
#include "toolkit/tmask_edit.h"
#include "toolkit/tpanel.h"
#include "toolkit/utf8.h"
#include "ui/layout_tables.h"
#include "ui/window_fields.h"
#include "ui/window_fonts.h"

namespace hopvale {

namespace {

const QColor kFootColour(0, 0, 0);  // clBlack

QWidget* MakeLabel(const ControlLayout& row, QWidget* parent) {
  auto* label = new TLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setWordWrap(WrapsCaption(row));
  label->setText(Utf8(row.caption));
  if (row.parent.empty()) {  // the foot label has a font and colour of its own
    label->setFont(FootFont(label->text(), QSize(row.width, row.height)));
    // Black, unless the window is too dark for it.
    KeepTextReadable(*label, QPalette::WindowText, kFootColour, TextPreference::kFixed);
  } else if (row.name == "Label11") {
    label->setFont(parent->font());
  }
  return label;
}

QWidget* MakeField(const ControlLayout& row, QWidget* parent) {
  TCustomEdit* field = row.kind == ControlKind::kMaskEdit
                           ? static_cast<TCustomEdit*>(new TMaskEdit(parent))
                           : new TEdit(parent);
  if (const std::optional<std::size_t> input = InputFieldIndex(row.name)) {
    const FieldRow& info = kInputFields[*input];
    field->SetText(QString::fromStdString(DefaultText(info, UnitSystem::kUs)));
    field->setAccessibleName(FieldAccessibleName(info.label, info.unit.us));
    field->setFocusPolicy(Qt::StrongFocus);
  } else {
    const std::size_t result = ResultFieldIndex(row.name).value();
    const FieldRow& info = kResultFields[result];
    field->SetText(Utf8(kResultControls[result].placeholder));
    field->setAccessibleName(FieldAccessibleName(info.label, info.unit.us));
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::ClickFocus);  // no tab stop, but a click can select and copy
    field->SetColor(clAqua);
    // A dark palette's light text cannot be read on cyan: then black.
    KeepTextReadable(*field, QPalette::Text, QColor(0, 0, 0), TextPreference::kInherited);
  }
  KeepBorderVisible(*field);
  return field;
}

QWidget* MakeControl(const ControlLayout& row, QWidget* parent) {
  switch (row.kind) {
    case ControlKind::kPanel: {
      auto* panel = new TPanel(parent);
      panel->SetCaption(Utf8(row.caption));
      return panel;
    }
    case ControlKind::kGroupBox: {
      auto* box = new TGroupBox(parent);
      box->SetCaption(Utf8(row.caption));
      box->setAutoFillBackground(true);  // covers the panel's caption and earlier siblings
      return box;
    }
    case ControlKind::kLabel:
      return MakeLabel(row, parent);
    case ControlKind::kEdit:
    case ControlKind::kMaskEdit:
      return MakeField(row, parent);
  }
  return nullptr;
}

// The fields under parent, depth-first by TabOrder: inputs and results alike.
void AppendFields(std::string_view parent, std::vector<std::string_view>& fields) {
  std::vector<const ControlLayout*> children;
  for (const ControlLayout& row : WindowControls()) {
    if (row.parent == parent && row.tabOrder >= 0) children.push_back(&row);
  }
  std::stable_sort(children.begin(), children.end(),
                   [](const auto* a, const auto* b) { return a->tabOrder < b->tabOrder; });
  for (const ControlLayout* child : children) {
    if (child->kind == ControlKind::kEdit || child->kind == ControlKind::kMaskEdit) {
      fields.push_back(child->name);
    } else if (child->kind == ControlKind::kPanel || child->kind == ControlKind::kGroupBox) {
      AppendFields(child->name, fields);
    }
  }
}

}  // namespace

QString FieldAccessibleName(std::string_view label, std::string_view unit) {
  return unit.empty() ? Utf8(label) : Utf8(label) + QStringLiteral(", ") + Utf8(unit);
}

std::vector<BuiltControl> BuildWindowControls(QWidget* client) {
  std::vector<BuiltControl> built;
  built.reserve(WindowControls().size());
  for (const ControlLayout& row : WindowControls()) {
    QWidget* parent = client;
    if (!row.parent.empty()) {
      const auto found = std::find_if(built.begin(), built.end(),
                                      [&](const BuiltControl& c) { return c.name == row.parent; });
      parent = found->widget;  // the tables list every parent before its children
    }
    QWidget* control = MakeControl(row, parent);
    control->setObjectName(Utf8(row.name));
    control->setGeometry(row.left, row.top, row.width, row.height);
    built.push_back({row.name, control});
  }
  return built;
}

std::vector<std::string_view> FieldOrder() {
  std::vector<std::string_view> fields;
  AppendFields("", fields);
  return fields;
}

std::vector<std::string_view> TabStopOrder() {
  std::vector<std::string_view> stops = FieldOrder();
  std::erase_if(stops, [](std::string_view name) { return !InputFieldIndex(name); });
  return stops;
}

QSize ClientExtent() {
  QSize extent;
  for (const ControlLayout& row : WindowControls()) {
    if (!row.parent.empty()) continue;
    extent = extent.expandedTo(QSize(row.left + row.width, row.top + row.height));
  }
  return extent;
}

}  // namespace hopvale
