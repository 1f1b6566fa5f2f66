#include "calc/decimal_mark.h"
#include "calc/number_text.h"

namespace hopvale {

namespace {
constexpr int kLargestFixedExponent = 15;
constexpr int kSmallestFixedExponent = -3;

void AppendUnsigned(std::string& text, unsigned value) {
  char buffer[10];
  int length = 0;
  do {
    buffer[length++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (length > 0) text.push_back(buffer[--length]);
}
}  // namespace

std::string DecimalFormToText(const DecimalForm& form) {
  if (form.digits.empty()) return "0";
  const char mark = DecimalMark();
  const std::string& digits = form.digits;
  const int n = form.exponent;
  std::string text;
  text.reserve(digits.size() + 8);
  if (form.negative) text.push_back('-');

  if (n > kLargestFixedExponent || n < kSmallestFixedExponent) {
    text.push_back(digits[0]);
    if (digits.size() > 1) {
      text.push_back(mark);
      text.append(digits, 1);
    }
    text.push_back('E');
    const int power = n - 1;
    if (power < 0) text.push_back('-');
    AppendUnsigned(text, static_cast<unsigned>(power < 0 ? -power : power));
  } else if (n >= 1) {
    const auto whole = static_cast<std::size_t>(n);
    if (digits.size() <= whole) {
      text.append(digits);
      text.append(whole - digits.size(), '0');
    } else {
      text.append(digits, 0, whole);
      text.push_back(mark);
      text.append(digits, whole);
    }
  } else {
    text.push_back('0');
    text.push_back(mark);
    text.append(static_cast<std::size_t>(-n), '0');
    text.append(digits);
  }
  return text;
}

std::string NumberToText(Extended80 x) {
  // Not reachable from a calculation; written as the legacy general format writes them.
  if (Extended80IsNaN(x)) return "NAN";
  if (Extended80IsInf(x)) return Extended80Sign(x) ? "-INF" : "INF";
  return DecimalFormToText(ToDecimalForm(x));
}

}  // namespace hopvale
