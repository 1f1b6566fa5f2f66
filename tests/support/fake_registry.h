// An in-memory registry for the settings tests: keys per root (names compared without letter
// case, as the registry does), values with their types, and roots that refuse full access.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "registry/registry.h"

namespace hopvale::test {

class FakeRegistry : public RegistryBackend {
 public:
  using Values = std::map<std::string, RegistryValue>;  // by value name as written
  struct Store {
    std::map<std::pair<RegistryRoot, std::string>, Values> keys;  // by folded key path
    std::set<RegistryRoot> deniedRoots;  // keys exist there but never open with full access
    int opens = 0;
  };

  std::unique_ptr<RegistryKey> OpenKey(RegistryRoot root, std::string_view path,
                                       bool create) override;

  // Test set-up and inspection; path as a binding line writes it.
  void Put(RegistryRoot root, std::string_view path, std::string_view name, RegistryValue value);
  bool HasKey(RegistryRoot root, std::string_view path) const;
  std::optional<RegistryValue> Get(RegistryRoot root, std::string_view path,
                                   std::string_view name) const;

  std::shared_ptr<Store> store = std::make_shared<Store>();
};

// Installs a fresh FakeRegistry as the default backend for one test.
class ScopedFakeRegistry {
 public:
  ScopedFakeRegistry();
  ~ScopedFakeRegistry();
  FakeRegistry& operator*() { return *fake_; }
  FakeRegistry* operator->() { return fake_.get(); }

 private:
  std::shared_ptr<FakeRegistry> fake_;
};

}  // namespace hopvale::test
