// The Windows registry itself, through the ANSI registry calls.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "registry/registry.h"

namespace hopvale {

// Every key is opened with KEY_ALL_ACCESS and written through at once; Flush does nothing.
// A value's size is asked before it is read, and a value over kMaxRegValueBytes (more than a
// field holds) is never read: it fails as a value that cannot be read, and the brewer is told
// once (TakeReadFailure) before the next save replaces it.
class Win32RegistryBackend final : public RegistryBackend {
 public:
  Win32RegistryBackend();
  ~Win32RegistryBackend() override;
  std::unique_ptr<RegistryKey> OpenKey(RegistryRoot root, std::string_view path,
                                       bool create) override;
  std::optional<std::string> TakeReadFailure() override;

  struct Notices;

 private:
  std::shared_ptr<Notices> notices_;
};

}  // namespace hopvale
