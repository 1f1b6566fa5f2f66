#include "mash/mash_words.h"

#include "calc/rounded_text.h"
#include "mash/shown_value.h"

namespace hopvale::mash::words {

namespace {
constexpr std::size_t kLongestQuote = 32;

bool ContinuesCharacter(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
}  // namespace

std::string Quoted(std::string_view text) {
  if (text.size() <= kLongestQuote) return std::string("'").append(text).append("'");
  std::size_t cut = kLongestQuote;
  while (cut > 0 && ContinuesCharacter(text[cut])) --cut;
  return std::string("'").append(text.substr(0, cut)).append("...'");
}

std::string NotANumber(std::string_view label, std::string_view text) {
  if (text.empty()) return std::string(label) + " is empty.";
  return std::string(label) + ": " + Quoted(text) + " is not a number.";
}

std::string TooLarge(std::string_view label, std::string_view text) {
  return std::string(label) + ": " + Quoted(text) + " is too large.";
}

std::string Figure(Extended80 held, Quantity quantity, UnitSystem units) {
  std::string text = RoundedText(ViewValue(held, quantity, units), BrewDayDecimals(quantity));
  const std::string_view unit = UnitOf(quantity, units);
  if (!unit.empty()) {
    if (quantity != Quantity::kFraction) text += ' ';
    text += unit;
  }
  return text;
}

std::string List(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
    text += items[i];
  }
  return text;
}

std::string Needs(const std::vector<std::string>& own, const std::vector<std::string>& water) {
  std::string text = "Needs " + List(own);
  if (!water.empty()) {
    if (!own.empty()) text += ", and ";
    text += List(water) + " from the water calculation";
  }
  return text + ".";
}

std::string MathFault(std::string_view what, const EMathError& fault) {
  if (dynamic_cast<const EOverflow*>(&fault) != nullptr) {
    return std::string(what) + " is too large to work out.";
  }
  return std::string(what) + " cannot be worked out: it divides by zero.";
}

std::string StepName(std::size_t index) {
  return "step " + std::to_string(index + 1);
}

}  // namespace hopvale::mash::words
