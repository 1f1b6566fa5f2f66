#include "chemistry/malts.h"

#include <array>

namespace hopvale::chemistry {

namespace {

constexpr Extended80 Exact(std::uint64_t v) {
  return Extended80FromUint64(v);
}

// numerator / denominator, one rounded division.
Extended80 Ratio(std::uint64_t numerator, std::uint64_t denominator) {
  return Exact(numerator) / Exact(denominator);
}

constexpr std::array<std::string_view, 5> kKindKeys{"base", "crystal", "roasted", "acidulated",
                                                    "kilned"};

constexpr std::array<std::string_view, 2> kStageKeys{"mash", "late"};

}  // namespace

std::string_view MaltStageKey(MaltStage stage) {
  return kStageKeys[static_cast<std::size_t>(stage)];
}

std::optional<MaltStage> MaltStageByKey(std::string_view key) {
  for (std::size_t i = 0; i < kStageKeys.size(); ++i) {
    if (kStageKeys[i] == key) return static_cast<MaltStage>(i);
  }
  return std::nullopt;
}

std::string_view MaltKindKey(MaltKind kind) {
  return kKindKeys[static_cast<std::size_t>(kind)];
}

std::optional<MaltKind> MaltKindByKey(std::string_view key) {
  for (std::size_t i = 0; i < kKindKeys.size(); ++i) {
    if (kKindKeys[i] == key) return static_cast<MaltKind>(i);
  }
  return std::nullopt;
}

Extended80 Lovibond(Extended80 colour, ColourUnit unit) {
  if (unit == ColourUnit::kLovibond) return colour;
  const Extended80 srm = colour / Ratio(197, 100);
  return (srm + Ratio(76, 100)) / Ratio(13546, 10000);
}

Extended80 MaltStartPh(MaltKind kind, Extended80 lovibond) {
  switch (kind) {
    case MaltKind::kCrystal:
    case MaltKind::kRoasted:
      return Ratio(57, 10);
    case MaltKind::kKilned:
      return Ratio(54, 10);
    case MaltKind::kBase:
    case MaltKind::kAcidulated:
      break;
  }
  return Ratio(581, 100) - Ratio(39, 1000) * lovibond;
}

Extended80 MaltAcidity(MaltKind kind, Extended80 lovibond) {
  switch (kind) {
    case MaltKind::kCrystal:
      return Ratio(45, 100) * lovibond + Exact(6);
    case MaltKind::kRoasted:
      return Exact(40);
    case MaltKind::kKilned:
      return Ratio(645, 1000) * lovibond - Ratio(102, 10);
    case MaltKind::kBase:
    case MaltKind::kAcidulated:
      break;
  }
  return Exact(0);
}

Extended80 GristBufferCapacity() {
  return Exact(35);
}

}  // namespace hopvale::chemistry
