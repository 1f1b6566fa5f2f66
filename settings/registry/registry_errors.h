// The three failures of registry access, each naming the value it was about.
#pragma once

#include <string_view>

#include "settings/registry/registry.h"

namespace hopvale {

// "Failed to get data for '<name>'".
ERegistryException GetDataFailure(std::string_view valueName);
// "Invalid data type for '<name>'".
ERegistryException InvalidDataType(std::string_view valueName);
// "Failed to set data for '<name>'".
ERegistryException SetDataFailure(std::string_view valueName);

}  // namespace hopvale
