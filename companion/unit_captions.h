// The captions of a companion window that carry a unit ("Tun mass, lb"), written again when the
// main window switches unit systems, and only then.
#pragma once

#include <QLabel>
#include <QString>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "calc/units.h"

namespace hopvale {

// A caption and its unit in a system ("" for none): "Caption, unit".
QString WithUnit(const QString& caption, std::string_view unit);

class UnitCaptions {
 public:
  using UnitOf = std::function<std::string_view(UnitSystem)>;

  // label shows caption with its unit in the system shown. Never fails.
  void Add(QLabel* label, const QString& caption, UnitOf unit);
  // Anything else that follows the system (a table's header): told each switch.
  void Add(std::function<void(UnitSystem)> follow);

  // Writes every caption in units, unless they show it already. Never fails.
  void Show(UnitSystem units);

 private:
  struct Caption {
    QLabel* label;
    QString caption;
    UnitOf unit;
  };
  std::vector<Caption> captions_;
  std::vector<std::function<void(UnitSystem)>> followers_;
  std::optional<UnitSystem> shown_;
};

}  // namespace hopvale
