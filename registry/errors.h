// The failures of the registry access layer: a value that cannot be read or written, and the
// store's own write that failed.
#pragma once

#include <string_view>

#include "base/exception.h"

namespace hopvale {

// "Failed to get data for '%s'", "Invalid data type for '%s'", "Failed to set data for '%s'".
class ERegistryException : public Exception {
 public:
  using Exception::Exception;
  std::string_view ClassName() const noexcept override { return "ERegistryException"; }
};

// The store's own write of what a Load or Save changed failed (the file store: its lock, its
// temporary file, the rename, an unsafe folder): "Failed to save the settings in '<file>':
// <the system's reason>". Unlike the failure of one value, the brewer is told.
class EStoreWriteError : public ERegistryException {
 public:
  using ERegistryException::ERegistryException;
  std::string_view ClassName() const noexcept override { return "EStoreWriteError"; }
};

// "Failed to get data for '<name>'".
ERegistryException GetDataFailure(std::string_view valueName);
// "Invalid data type for '<name>'".
ERegistryException InvalidDataType(std::string_view valueName);
// "Failed to set data for '<name>'".
ERegistryException SetDataFailure(std::string_view valueName);

}  // namespace hopvale
