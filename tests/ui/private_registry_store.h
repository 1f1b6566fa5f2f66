// The Windows side of PrivateStore: the window loads and saves its inputs in the registry, so
// each test maps HKEY_CURRENT_USER onto a new key of its own for as long as it runs.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "settings/registry/reg_tree.h"
#include "settings/registry/registry.h"
#include "tests/windows/win32_store_harness.h"

// The store contract's tests come with the harness; their Windows instance is in another program.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RegistryContract);

namespace hopvale::testing {

class PrivateStore {
 public:
  PrivateStore() { SetDefaultRegistryBackend(nullptr); }
  ~PrivateStore() { SetDefaultRegistryBackend(nullptr); }
  PrivateStore(const PrivateStore&) = delete;
  PrivateStore& operator=(const PrivateStore&) = delete;

  // Replaces the window's settings with those of a store file's text, imported with reg.exe as
  // a brewer would.
  void Write(const std::string& regFile) {
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kWindowKey);
    harness_.Import(regFile);
    SetDefaultRegistryBackend(nullptr);
  }

  // Whether nothing has been stored yet.
  bool Empty() const {
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, kWindowKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
      return true;
    }
    ::RegCloseKey(key);
    return false;
  }

  // The window's key with every key and value below it, as a store file would hold them;
  // nullopt when a key cannot be read.
  std::optional<RegDocument> Parse() const {
    RegDocument doc;
    RegKeyNode& top =
        doc.FindOrCreate(RegistryRoot::kCurrentUser, {"Software", "Vantrel", "Hopvale"});
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, kWindowKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
      return std::nullopt;
    }
    const bool read = ReadTree(key, top);
    ::RegCloseKey(key);
    if (!read) return std::nullopt;
    return doc;
  }

 private:
  static constexpr const char* kWindowKey = "Software\\Vantrel\\Hopvale";

  static bool ReadTree(HKEY key, RegKeyNode& node) {
    for (DWORD i = 0;; ++i) {
      char name[16384];
      DWORD nameLength = sizeof name;
      DWORD type = 0;
      BYTE data[65536];
      DWORD dataLength = sizeof data;
      const LONG rc = ::RegEnumValueA(key, i, name, &nameLength, nullptr, &type, data, &dataLength);
      if (rc == ERROR_NO_MORE_ITEMS) break;
      if (rc != ERROR_SUCCESS) return false;
      std::string bytes(reinterpret_cast<const char*>(data), dataLength);
      // Texts as the backend reads them: without the terminating NUL the registry keeps.
      if ((type == REG_SZ || type == REG_EXPAND_SZ) && !bytes.empty() && bytes.back() == '\0') {
        bytes.pop_back();
      }
      node.SetValue(std::string(name, nameLength), RegistryValue{type, bytes});
    }
    for (DWORD i = 0;; ++i) {
      char name[256];
      DWORD nameLength = sizeof name;
      const LONG rc =
          ::RegEnumKeyExA(key, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr);
      if (rc == ERROR_NO_MORE_ITEMS) break;
      if (rc != ERROR_SUCCESS) return false;
      HKEY child = nullptr;
      if (::RegOpenKeyExA(key, name, 0, KEY_READ, &child) != ERROR_SUCCESS) return false;
      const bool read = ReadTree(child, node.ChildOrCreate(std::string(name, nameLength)));
      ::RegCloseKey(child);
      if (!read) return false;
    }
    return true;
  }

  windows_test::Win32StoreHarness harness_;
};

}  // namespace hopvale::testing
