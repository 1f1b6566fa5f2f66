/*
 * Recolours a copy of the widget's palette for the active and inactive groups, then sets it,
 * leaving the disabled colours alone.
 */
#include "companion/result_look.h"

#include <QWidget>

namespace hopvale {

void LookLikeResult(QWidget& field) {
  QPalette palette = field.palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::Base, ResultGround());
    palette.setColor(group, QPalette::Text, ResultText());
  }
  field.setPalette(palette);
}

}  // namespace hopvale
