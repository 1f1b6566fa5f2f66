#include "registry/errors.h"

#include <string>

namespace hopvale {

namespace {

ERegistryException Named(std::string_view before, std::string_view valueName) {
  std::string message;
  message.reserve(before.size() + valueName.size() + 1);
  message.append(before).append(valueName).push_back('\'');
  return ERegistryException(std::move(message));
}

}  // namespace

ERegistryException GetDataFailure(std::string_view valueName) {
  return Named("Failed to get data for '", valueName);
}

ERegistryException InvalidDataType(std::string_view valueName) {
  return Named("Invalid data type for '", valueName);
}

ERegistryException SetDataFailure(std::string_view valueName) {
  return Named("Failed to set data for '", valueName);
}

}  // namespace hopvale
