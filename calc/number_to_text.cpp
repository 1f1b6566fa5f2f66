#include <cstring>

#include "calc/decimal_mark.h"
#include "calc/number_text.h"

namespace hopvale {

namespace {
// Fixed notation up to as many whole digits as the text shows significant ones.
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

// The layout moves characters in blocks of 16: the digits of a DecimalForm have 16 readable
// characters after any position up to 15, and the buffer has 16 to spare after the text, where
// the surplus is overwritten or left beyond the end.
char* CopyBlock(char* out, const char* from, std::size_t count) {
  std::memcpy(out, from, 16);
  return out + count;
}
char* Zeros(char* out, std::size_t count) {
  std::memset(out, '0', 16);
  return out + count;
}

std::size_t LayOutDecimalText(const DecimalForm& form, char* out, int largestFixedExponent) {
  const char* const digits = form.digits;
  const std::size_t count = form.length;
  char* const start = out;
  if (count == 0) {
    *out = '0';
    return 1;
  }
  const char mark = DecimalMark();
  const int n = form.exponent;
  if (form.negative) *out++ = '-';

  if (n > largestFixedExponent || n < kSmallestFixedExponent) {
    *out++ = digits[0];
    if (count > 1) {
      *out++ = mark;
      out = CopyBlock(out, digits + 1, count - 1);
    }
    *out++ = 'E';
    const int power = n - 1;
    if (power < 0) *out++ = '-';
    out = WriteUnsigned(out, static_cast<unsigned>(power < 0 ? -power : power));
  } else if (n >= 1) {
    const auto whole = static_cast<std::size_t>(n);
    if (count <= whole) {
      out = CopyBlock(out, digits, count);
      out = Zeros(out, whole - count);
    } else {
      out = CopyBlock(out, digits, whole);
      *out++ = mark;
      out = CopyBlock(out, digits + whole, count - whole);
    }
  } else {
    *out++ = '0';
    *out++ = mark;
    out = Zeros(out, static_cast<std::size_t>(-n));
    out = CopyBlock(out, digits, count);
  }
  return static_cast<std::size_t>(out - start);
}

char* CopyText(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}
}  // namespace

std::size_t WriteNumberText(Extended80 x, char* buffer, SignificantDigits digits) {
  // Not reachable from a calculation; written as the legacy general format writes them. One
  // test of the exponent keeps both classifications off the common path.
  if (Extended80Exponent(x) == 0x7FFF) {
    if (Extended80IsNaN(x)) return static_cast<std::size_t>(CopyText(buffer, "NAN") - buffer);
    if (Extended80IsInf(x)) {
      return static_cast<std::size_t>(CopyText(buffer, Extended80Sign(x) ? "-INF" : "INF") -
                                      buffer);
    }
  }
  return LayOutDecimalText(ToDecimalForm(x, digits), buffer, static_cast<int>(digits));
}

std::string NumberToText(Extended80 x, SignificantDigits digits) {
  char buffer[kNumberTextCapacity];
  return std::string(buffer, WriteNumberText(x, buffer, digits));
}

}  // namespace hopvale
