// The Windows side of PrivateStore: the window loads and saves its inputs in the registry, so
// each test maps HKEY_CURRENT_USER onto a new key of its own for as long as it runs.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "registry/reg_tree.h"


namespace hopvale::test {

class Win32StoreHarness;

class PrivateStore {
 public:
  PrivateStore();
  ~PrivateStore();
  PrivateStore(const PrivateStore&) = delete;
  PrivateStore& operator=(const PrivateStore&) = delete;

  // Replaces the window's settings with those of a store file's text, imported with reg.exe as
  // a brewer would.
  void Write(const std::string& regFile);

  // Whether nothing has been stored yet.
  bool Empty() const;

  // The window's key with every key and value below it, as a store file would hold them;
  // nullopt when a key cannot be read.
  std::optional<RegDocument> Parse() const;

 private:
  std::unique_ptr<Win32StoreHarness> harness_;
};

}  // namespace hopvale::test
