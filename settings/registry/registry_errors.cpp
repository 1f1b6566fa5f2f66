#include "settings/registry/registry_errors.h"

#include <string>

namespace hopvale {

namespace {

ERegistryException Named(std::string_view before, std::string_view value_name) {
  std::string message;
  message.reserve(before.size() + value_name.size() + 1);
  message.append(before).append(value_name).push_back('\'');
  return ERegistryException(std::move(message));
}

}  // namespace

ERegistryException GetDataFailure(std::string_view value_name) {
  return Named("Failed to get data for '", value_name);
}

ERegistryException InvalidDataType(std::string_view value_name) {
  return Named("Invalid data type for '", value_name);
}

ERegistryException SetDataFailure(std::string_view value_name) {
  return Named("Failed to set data for '", value_name);
}

}  // namespace hopvale
