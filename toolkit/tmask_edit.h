// TMaskEdit: a text field that could carry an edit mask. None of ours has one, and without a
// mask it behaves exactly as TEdit: no key filtering, no check on leaving, no restore on Escape.
#pragma once

#include "toolkit/tcustom_edit.h"

namespace hopvale {

class TMaskEdit : public TCustomEdit {
  Q_OBJECT
 public:
  explicit TMaskEdit(QWidget* parent = nullptr) : TCustomEdit(parent) {}
};

}  // namespace hopvale
