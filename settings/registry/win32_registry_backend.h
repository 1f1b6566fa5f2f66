// The Windows registry itself, through the ANSI registry calls.
#pragma once

#include "settings/registry/registry.h"

namespace hopvale {

// Every key is opened with KEY_ALL_ACCESS and written through at once; Flush does nothing.
class Win32RegistryBackend final : public RegistryBackend {
 public:
  std::unique_ptr<RegistryKey> OpenKey(RegistryRoot root, std::string_view path,
                                       bool create) override;
};

}  // namespace hopvale
