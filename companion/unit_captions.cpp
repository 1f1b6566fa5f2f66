#include "companion/unit_captions.h"

#include <QRegularExpression>

#include "toolkit/utf8.h"

namespace hopvale {

QString WithUnit(const QString& caption, std::string_view unit) {
  return unit.empty() ? caption : caption + QStringLiteral(", ") + Utf8(unit);
}

void UnitCaptions::Add(QLabel* label, const QString& caption, UnitOf unit) {
  captions_.push_back({label, caption, std::move(unit)});
}

void UnitCaptions::Add(std::function<void(UnitSystem)> follow) {
  followers_.push_back(std::move(follow));
}

void UnitCaptions::Show(UnitSystem units) {
  if (shown_ == units) return;
  shown_ = units;
  for (const Caption& caption : captions_) {
    if (!caption.label) continue;
    const QString text = WithUnit(caption.caption, caption.unit(units));
    caption.label->setText(text);
    // The field the caption names is announced with the unit of the system shown, not the
    // caption's mnemonic marker.
    if (QWidget* field = caption.label->buddy()) {
      field->setAccessibleName(QString(text).remove(QRegularExpression(QStringLiteral("&(?!&)"))));
    }
  }
  for (const auto& follow : followers_) follow(units);
}

}  // namespace hopvale
