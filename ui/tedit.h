// TEdit: a single-line text field; the results are read-only ones.
#pragma once

#include "ui/tcustom_edit.h"

namespace hopvale {

class TEdit : public TCustomEdit {
  Q_OBJECT
  // The settings store reads and writes the field by this name.
  Q_PROPERTY(QString Text READ Text WRITE SetText)
 public:
  explicit TEdit(QWidget* parent = nullptr) : TCustomEdit(parent) {}
};

}  // namespace hopvale
