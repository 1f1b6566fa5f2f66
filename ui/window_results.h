// The fifteen result fields as the calculation fills them. Each shows the quantity it holds in
// the unit system of the run, its whole text in its tooltip (in the metric view the full
// 15-digit text behind the 11 shown, with the unit) and its text and unit as its accessible
// description. After a run in another system than the one before, a result the run did not
// reach shows its quantity converted, or nothing when it holds none: never a number of the
// other system under the new unit labels.
#pragma once

#include <QObject>
#include <array>
#include <optional>
#include <string_view>

#include "calc/extended80.h"
#include "calc/recalculate.h"
#include "calc/units.h"
#include "calc/water_fields.h"

namespace hopvale {

class TCustomEdit;

class WindowResults : public QObject, private ResultSink {
  Q_OBJECT

 public:
  using Results = std::array<TCustomEdit*, kResultFields.size()>;

  // The fields hold their placeholders: no quantity, each its text as tooltip and description.
  // Never fails.
  WindowResults(QObject* owner, const Results& results);

  // Runs the calculation over inputs in units and writes each result as it comes; then, also
  // when the run fails, converts the results it did not reach if units differs from the
  // previous run's system. Raises what the calculation raises.
  void Recalculate(InputSource& inputs, UnitSystem units);

  // The US quantities the last run held (HeldQuantities), for the calculations built on it.
  const HeldQuantities& Held() const { return held_; }

 private:
  void ReplaceResult(ResultField field, std::string_view text) override;
  // After a run: the results it did not reach, in a new system.
  void ConvertUnreached();
  // Writes a result's text as the calculation's own (not an outside text).
  void Write(std::size_t i, const QString& text);
  // Sets a result's tooltip and description from its text and the quantity it shows.
  void Describe(std::size_t i);

  Results results_;
  HeldQuantities held_;  // the last run's; a result it did not reach holds nothing there
  // The US quantity each field shows; none for a placeholder or a text put in from outside.
  std::array<std::optional<Extended80>, kResultFields.size()> shown_{};
  UnitSystem units_ = UnitSystem::kUs;  // the system of the run, or of the last one
  std::optional<UnitSystem> lastRun_;   // the system of the previous run; none before the first
  bool writing_ = false;                // a text of ours is going in
};

}  // namespace hopvale
