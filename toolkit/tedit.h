// TEdit: a single-line text field; the results are read-only ones.
#pragma once

#include "toolkit/tcustom_edit.h"

namespace hopvale {

class TEdit : public TCustomEdit {
  Q_OBJECT
 public:
  explicit TEdit(QWidget* parent = nullptr) : TCustomEdit(parent) {}
};

}  // namespace hopvale
