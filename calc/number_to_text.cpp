#include <cstring>

#include "calc/decimal_mark.h"
#include "calc/number_text.h"

namespace hopvale {

namespace {
constexpr int kLargestFixedExponent = 15;
constexpr int kSmallestFixedExponent = -3;

char* WriteUnsigned(char* out, unsigned value) {
  char buffer[10];
  int length = 0;
  do {
    buffer[length++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (length > 0) *out++ = buffer[--length];
  return out;
}

char* Copy(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

char* Fill(char* out, std::size_t count, char c) {
  std::memset(out, c, count);
  return out + count;
}
}  // namespace

std::size_t WriteDecimalFormText(std::int16_t exponent, bool negative, std::string_view digits,
                                 char* out) {
  char* const start = out;
  if (digits.empty()) {
    *out = '0';
    return 1;
  }
  const char mark = DecimalMark();
  const int n = exponent;
  if (negative) *out++ = '-';

  if (n > kLargestFixedExponent || n < kSmallestFixedExponent) {
    *out++ = digits[0];
    if (digits.size() > 1) {
      *out++ = mark;
      out = Copy(out, digits.substr(1));
    }
    *out++ = 'E';
    const int power = n - 1;
    if (power < 0) *out++ = '-';
    out = WriteUnsigned(out, static_cast<unsigned>(power < 0 ? -power : power));
  } else if (n >= 1) {
    const auto whole = static_cast<std::size_t>(n);
    if (digits.size() <= whole) {
      out = Copy(out, digits);
      out = Fill(out, whole - digits.size(), '0');
    } else {
      out = Copy(out, digits.substr(0, whole));
      *out++ = mark;
      out = Copy(out, digits.substr(whole));
    }
  } else {
    *out++ = '0';
    *out++ = mark;
    out = Fill(out, static_cast<std::size_t>(-n), '0');
    out = Copy(out, digits);
  }
  return static_cast<std::size_t>(out - start);
}

std::string DecimalFormToText(const DecimalForm& form) {
  std::string text(form.digits.size() + kDecimalTextOverhead, '\0');
  text.resize(WriteDecimalFormText(form.exponent, form.negative, form.digits, text.data()));
  return text;
}

std::size_t WriteNumberText(Extended80 x, char* buffer) {
  // Not reachable from a calculation; written as the legacy general format writes them.
  if (Extended80IsNaN(x)) return static_cast<std::size_t>(Copy(buffer, "NAN") - buffer);
  if (Extended80IsInf(x)) {
    return static_cast<std::size_t>(Copy(buffer, Extended80Sign(x) ? "-INF" : "INF") - buffer);
  }
  const CompactDecimalForm form = ToCompactDecimalForm(x);
  return WriteDecimalFormText(form.exponent, form.negative, form.Digits(), buffer);
}

std::string NumberToText(Extended80 x) {
  char buffer[kNumberTextCapacity];
  return std::string(buffer, WriteNumberText(x, buffer));
}

}  // namespace hopvale
