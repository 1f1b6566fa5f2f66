#include "settings/integer_text.h"

#include <QString>

#include "calc/exceptions.h"

namespace hopvale {

namespace {

[[noreturn]] void NotAnInteger(QStringView text) {
  throw EConvertError("'" + text.toString().toStdString() + "' is not a valid integer value");
}

int DigitValue(QChar c, int base) {
  const char16_t u = c.unicode();
  int digit = 99;
  if (u >= u'0' && u <= u'9') digit = u - u'0';
  if (base == 16 && u >= u'a' && u <= u'f') digit = u - u'a' + 10;
  if (base == 16 && u >= u'A' && u <= u'F') digit = u - u'A' + 10;
  return digit < base ? digit : -1;
}

}  // namespace

std::int64_t TextToInteger(QStringView text) {
  constexpr std::int64_t kMax = 0xFFFFFFFFll;
  constexpr std::int64_t kMin = -0x80000000ll;
  qsizetype i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  int base = 10;
  if (i < text.size() && text[i] == u'$') {
    base = 16;
    ++i;
  }
  if (i == text.size()) NotAnInteger(text);
  std::int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const int digit = DigitValue(text[i], base);
    if (digit < 0) NotAnInteger(text);
    magnitude = magnitude * base + digit;
    if (magnitude > kMax) NotAnInteger(text);
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value < kMin) NotAnInteger(text);
  return value;
}

}  // namespace hopvale
