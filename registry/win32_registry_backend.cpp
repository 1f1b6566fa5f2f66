#include "registry/win32_registry_backend.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "base/ascii_case.h"
#include "registry/errors.h"
#include "registry/reg_file_format.h"

#ifndef HKEY_DYN_DATA
#define HKEY_DYN_DATA ((HKEY)(ULONG_PTR)((LONG)0x80000006))
#endif

namespace hopvale {

namespace {

// A value name in the ANSI code page, as the ANSI calls take it, for the Unicode calls.
std::wstring Wide(const std::string& text) {
  const int length = ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), length);
  wide.resize(static_cast<std::size_t>(length) - 1);
  return wide;
}

HKEY RootHandle(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::kClassesRoot:
      return HKEY_CLASSES_ROOT;
    case RegistryRoot::kCurrentUser:
      return HKEY_CURRENT_USER;
    case RegistryRoot::kLocalMachine:
      return HKEY_LOCAL_MACHINE;
    case RegistryRoot::kUsers:
      return HKEY_USERS;
    case RegistryRoot::kPerformanceData:
      return HKEY_PERFORMANCE_DATA;
    case RegistryRoot::kCurrentConfig:
      return HKEY_CURRENT_CONFIG;
    case RegistryRoot::kDynData:
      return HKEY_DYN_DATA;
  }
  return HKEY_CURRENT_USER;
}

}  // namespace

// The values found too large, each told once.
struct Win32RegistryBackend::Notices {
  std::mutex mutex;
  std::set<std::string> told;  // "<key>\<value>", folded as the registry folds names
  std::vector<std::string> untold;

  void TooLarge(const std::string& key, const std::string& name) {
    std::lock_guard guard(mutex);
    std::string folded = key + "\\" + name;
    for (char& c : folded) c = FoldAscii(c);
    if (!told.insert(folded).second) return;
    untold.push_back("The value '" + name + "' in '" + key + "' is larger than " +
                     std::to_string(kMaxRegValueBytes / 1024) +
                     " KiB, more than a field holds; it was not read, and it stays in the registry "
                     "as it is until you type into its field");
  }
};

namespace {

class Win32RegistryKey final : public RegistryKey {
 public:
  Win32RegistryKey(HKEY key, std::string path,
                   std::shared_ptr<Win32RegistryBackend::Notices> notices)
      : key_(key), path_(std::move(path)), notices_(std::move(notices)) {}
  ~Win32RegistryKey() override { ::RegCloseKey(key_); }
  Win32RegistryKey(const Win32RegistryKey&) = delete;
  Win32RegistryKey& operator=(const Win32RegistryKey&) = delete;

  std::optional<RegistryValue> QueryValue(std::string_view name) override {
    const std::string cname(name);
    // The value may grow between asking its size and reading it; ask again then.
    for (int attempt = 0; attempt < 8; ++attempt) {
      DWORD type = REG_NONE;
      DWORD size = 0;
      if (TooLargeAsText(cname)) {
        notices_->TooLarge(path_, cname);
        throw GetDataFailure(name);
      }
      LONG rc = ::RegQueryValueExA(key_, cname.c_str(), nullptr, &type, nullptr, &size);
      if (rc == ERROR_FILE_NOT_FOUND) return std::nullopt;
      if (rc != ERROR_SUCCESS) throw GetDataFailure(name);
      // Never read what no field could hold: the size alone tells (a terminating NUL aside).
      if (size > kMaxRegValueBytes + 1) {
        notices_->TooLarge(path_, cname);
        throw GetDataFailure(name);
      }
      RegistryValue value;
      value.type = type;
      if (size == 0) return value;
      value.data.resize(size);
      rc = ::RegQueryValueExA(key_, cname.c_str(), nullptr, &type,
                              reinterpret_cast<BYTE*>(value.data.data()), &size);
      if (rc == ERROR_MORE_DATA) continue;
      if (rc == ERROR_FILE_NOT_FOUND) return std::nullopt;
      if (rc != ERROR_SUCCESS) throw GetDataFailure(name);
      value.type = type;
      value.data.resize(size);
      return value;
    }
    throw GetDataFailure(name);
  }

  // The ANSI calls may convert a string's whole data even to answer whether it exists or how
  // large it is (Wine does: 100 MB for a 50 MB value); the Unicode calls never touch the data.
  // Two bytes a character: over the limit however it converts.
  bool TooLargeAsText(const std::string& name) {
    DWORD size = 0;
    return ::RegQueryValueExW(key_, Wide(name).c_str(), nullptr, nullptr, nullptr, &size) ==
               ERROR_SUCCESS &&
           size / 2 > kMaxRegValueBytes + 1;
  }

  bool ValueExists(std::string_view name) override {
    return ::RegQueryValueExW(key_, Wide(std::string(name)).c_str(), nullptr, nullptr, nullptr,
                              nullptr) == ERROR_SUCCESS;
  }

  void SetStringValue(std::string_view name, std::string_view data) override {
    const std::string cname(name);
    if (data.size() > MAXDWORD) throw SetDataFailure(name);
    const LONG rc =
        ::RegSetValueExA(key_, cname.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.data()),
                         static_cast<DWORD>(data.size()));
    if (rc != ERROR_SUCCESS) throw SetDataFailure(name);
  }

 private:
  HKEY key_;
  std::string path_;  // "HKEY_CURRENT_USER\\<path>", as the brewer finds it in regedit
  std::shared_ptr<Win32RegistryBackend::Notices> notices_;
};

}  // namespace

Win32RegistryBackend::Win32RegistryBackend() : notices_(std::make_shared<Notices>()) {}

Win32RegistryBackend::~Win32RegistryBackend() = default;

std::optional<std::string> Win32RegistryBackend::TakeReadFailure() {
  std::lock_guard guard(notices_->mutex);
  if (notices_->untold.empty()) return std::nullopt;
  std::string notice = std::move(notices_->untold.front());
  notices_->untold.erase(notices_->untold.begin());
  return notice;
}

std::unique_ptr<RegistryKey> Win32RegistryBackend::OpenKey(RegistryRoot root, std::string_view path,
                                                           bool create) {
  if (!path.empty() && path.front() == '\\') path.remove_prefix(1);
  const std::string cpath(path);
  HKEY key = nullptr;
  LONG rc;
  if (create && !cpath.empty()) {
    DWORD disposition = 0;
    rc = ::RegCreateKeyExA(RootHandle(root), cpath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                           KEY_ALL_ACCESS, nullptr, &key, &disposition);
  } else {
    rc = ::RegOpenKeyExA(RootHandle(root), cpath.c_str(), 0, KEY_ALL_ACCESS, &key);
  }
  if (rc != ERROR_SUCCESS) return nullptr;
  std::string shown(RegistryRootName(root));
  if (!cpath.empty()) shown += "\\" + cpath;
  return std::make_unique<Win32RegistryKey>(key, std::move(shown), notices_);
}

void InterruptStoreLockWaits() noexcept {
  // The registry is written through, under no lock of ours: there is no wait to end.
}

}  // namespace hopvale
