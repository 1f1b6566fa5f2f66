#include "companion/unit_captions.h"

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
    if (caption.label) caption.label->setText(WithUnit(caption.caption, caption.unit(units)));
  }
  for (const auto& follow : followers_) follow(units);
}

}  // namespace hopvale
