#include "settings/tform.h"

namespace hopvale {

TForm::TForm(QWidget* parent) : QWidget(parent) {}

}  // namespace hopvale
