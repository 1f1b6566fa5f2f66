// One Save of one value through a fresh file store, as the window's close makes it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "registry/file_registry_backend.h"

namespace hopvale::test {

inline constexpr std::string_view kKey = "Software\\Vantrel\\Hopvale\\Mash Data";

// One Save of one value; the message of the store's report: the failure it raises
// (EStoreWriteError), or the notice of a file kept aside after storing, or "" when it stores and
// has nothing to tell.
inline std::string SaveOne(std::shared_ptr<RegistryBackend> backend,
                           const std::string& text = "new") {
  TRegistry reg(std::move(backend));
  try {
    if (!reg.OpenKey(kKey, true)) {
      reg.Commit();
      return "<key did not open>";
    }
    reg.WriteString("Batch Size", text);
    return reg.Commit().notice;
  } catch (const ERegistryException& e) {
    return e.Message();
  }
  return {};
}

// The same through a fresh file store with these options.
inline std::string SaveOne(const FileRegistryStoreOptions& options,
                           const std::string& text = "new") {
  return SaveOne(std::make_shared<FileRegistryBackend>(options), text);
}

}  // namespace hopvale::test
