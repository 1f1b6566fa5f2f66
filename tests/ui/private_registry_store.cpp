#include "tests/ui/private_registry_store.h"

#include <gtest/gtest.h>

#include "registry/registry.h"
#include "tests/windows/win32_store_harness.h"

// The store contract's tests come with the harness; their Windows instance is in another program.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RegistryContract);

namespace hopvale::test {

namespace {

constexpr const char* kWindowKey = "Software\\Vantrel\\Hopvale";

std::string Utf8(const wchar_t* text, int length) {
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text, length, bytes.data(), size, nullptr, nullptr);
  return bytes;
}

// Read through the registry's Unicode calls, so that texts are what a Unicode program sees
// (in UTF-8, as the file store keeps them), whatever code page the program wrote them in.
bool ReadTree(HKEY key, RegKeyNode& node) {
  std::wstring name(16384, L'\0');
  std::string data(65536, '\0');
  for (DWORD i = 0;; ++i) {
    DWORD nameLength = static_cast<DWORD>(name.size());
    DWORD dataLength = static_cast<DWORD>(data.size());
    DWORD type = 0;
    const LONG rc = ::RegEnumValueW(key, i, name.data(), &nameLength, nullptr, &type,
                                    reinterpret_cast<BYTE*>(data.data()), &dataLength);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    if (rc != ERROR_SUCCESS) return false;
    std::string bytes = data.substr(0, dataLength);
    if (type == REG_SZ || type == REG_EXPAND_SZ) {
      std::wstring text(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / 2);
      // Without the terminating NUL the registry keeps.
      if (!text.empty() && text.back() == L'\0') text.pop_back();
      bytes = Utf8(text.data(), static_cast<int>(text.size()));
    }
    node.SetValue(Utf8(name.data(), static_cast<int>(nameLength)), RegistryValue{type, bytes});
  }
  for (DWORD i = 0;; ++i) {
    DWORD nameLength = static_cast<DWORD>(name.size());
    const LONG rc =
        ::RegEnumKeyExW(key, i, name.data(), &nameLength, nullptr, nullptr, nullptr, nullptr);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    if (rc != ERROR_SUCCESS) return false;
    const std::wstring child = name.substr(0, nameLength);
    HKEY opened = nullptr;
    if (::RegOpenKeyExW(key, child.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
    const bool read =
        ReadTree(opened, node.ChildOrCreate(Utf8(child.data(), static_cast<int>(child.size()))));
    ::RegCloseKey(opened);
    if (!read) return false;
  }
  return true;
}

}  // namespace

PrivateStore::PrivateStore() : harness_(std::make_unique<Win32StoreHarness>()) {
  SetDefaultRegistryBackend(nullptr);
}

PrivateStore::~PrivateStore() {
  SetDefaultRegistryBackend(nullptr);
}

void PrivateStore::Write(const std::string& regFile) {
  ::RegDeleteTreeA(HKEY_CURRENT_USER, kWindowKey);
  harness_->Import(regFile);
  SetDefaultRegistryBackend(nullptr);
}

bool PrivateStore::Empty() const {
  HKEY key = nullptr;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, kWindowKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return true;
  }
  ::RegCloseKey(key);
  return false;
}

std::optional<RegDocument> PrivateStore::Parse() const {
  HKEY key = nullptr;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, kWindowKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  RegDocument doc;
  const bool read = ReadTree(
      key, doc.FindOrCreate(RegistryRoot::kCurrentUser, {"Software", "Vantrel", "Hopvale"}));
  ::RegCloseKey(key);
  if (!read) return std::nullopt;
  return doc;
}

}  // namespace hopvale::test
