// The Win32 registry as a store under test. Each harness owns a fresh key
// HKEY_CURRENT_USER\Software\HopvaleTest\<random> and maps HKEY_CURRENT_USER onto it for this
// process (RegOverridePredefKey), so that the backend is driven with the very paths the program
// uses while nothing outside the test key is touched. The key is deleted when the harness goes.
// Header only: it brings the contract's tests with it, so one file per test program includes it.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// After windows.h, which it needs.
#include <sddl.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "registry/win32_registry_backend.h"
#include "tests/registry/registry_contract.h"

namespace hopvale::test {

class Win32StoreHarness : public test::RegistryStoreHarness {
 public:
  // Raises std::runtime_error when the test key cannot be made or mapped.
  Win32StoreHarness();
  ~Win32StoreHarness() override;  // restores the real roots, deletes the test key
  Win32StoreHarness(const Win32StoreHarness&) = delete;
  Win32StoreHarness& operator=(const Win32StoreHarness&) = delete;

  std::shared_ptr<RegistryBackend> NewBackend() override;
  // Runs the system's reg.exe on the file, its HKEY_CURRENT_USER sections moved below the test
  // key, exactly as a user's import would store them. Raises std::runtime_error on failure.
  void Import(std::string_view reg_file) override;
  // A key whose security descriptor grants read access only, mapped as HKEY_LOCAL_MACHINE;
  // nullopt where the system does not enforce that descriptor fully (Wine).
  std::optional<RegistryRoot> ProtectedRoot() override;

  // The test key's path below the real HKEY_CURRENT_USER.
  const std::string& TestKeyPath() const { return test_key_path_; }
  // The key that HKEY_CURRENT_USER stands for during the test.
  HKEY TestKey() const { return test_key_; }

 private:
  std::string test_key_path_;
  HKEY test_key_ = nullptr;
  bool machine_overridden_ = false;
  std::vector<std::string> protected_keys_;  // below the test key, each read-only
};

namespace harness_detail {

inline constexpr std::string_view kTestKeyParent = "Software\\HopvaleTest";
inline constexpr std::string_view kProtectedPath =
    "Protected\\Software\\Vantrel\\Hopvale\\Mash Data";

inline std::string RandomName() {
  std::random_device device;
  std::mt19937_64 generator((static_cast<std::uint64_t>(device()) << 32) ^ device() ^
                            ::GetTickCount64() ^ ::GetCurrentProcessId());
  const char* digits = "0123456789abcdef";
  std::string name;
  for (std::uint64_t bits = generator(), i = 0; i < 16; ++i, bits >>= 4) name += digits[bits & 15];
  return name;
}

// A security descriptor from its SDDL text; freed with LocalFree by the deleter.
struct LocalFreeDeleter {
  void operator()(void* p) const { ::LocalFree(p); }
};
using SecurityDescriptor = std::unique_ptr<void, LocalFreeDeleter>;

inline SecurityDescriptor Descriptor(const char* sddl) {
  PSECURITY_DESCRIPTOR sd = nullptr;
  if (!::ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl, SDDL_REVISION_1, &sd,
                                                              nullptr)) {
    throw std::runtime_error(std::string("bad security descriptor ") + sddl);
  }
  return SecurityDescriptor(sd);
}

// Sets the key's own access list (the owner may always do that, whatever the list says).
inline bool SetAccess(HKEY parent, const std::string& path, const char* sddl) {
  HKEY key = nullptr;
  if (::RegOpenKeyExA(parent, path.c_str(), 0, WRITE_DAC, &key) != ERROR_SUCCESS) return false;
  const SecurityDescriptor sd = Descriptor(sddl);
  const LONG rc = ::RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, sd.get());
  ::RegCloseKey(key);
  return rc == ERROR_SUCCESS;
}

inline std::u16string Utf16LeToString(std::string_view bytes) {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                  static_cast<unsigned char>(bytes[i + 1]) << 8);
  }
  return text;
}

template <typename Text>
Text ReplaceAll(Text text, const Text& from, const Text& to) {
  for (std::size_t at = text.find(from); at != Text::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// The file with its HKEY_CURRENT_USER sections (additions and deletions) moved below prefix.
inline std::string MoveBelow(std::string_view reg_file, const std::string& prefix) {
  const std::string key = "HKEY_CURRENT_USER\\";
  if (reg_file.size() >= 2 && reg_file.substr(0, 2) == "\xFF\xFE") {
    std::u16string text = Utf16LeToString(reg_file.substr(2));
    const std::u16string from16(key.begin(), key.end());
    const std::string moved = key + prefix + "\\";
    const std::u16string to16(moved.begin(), moved.end());
    text = ReplaceAll(text, u"[" + from16, u"[" + to16);
    text = ReplaceAll(text, u"[-" + from16, u"[-" + to16);
    std::string bytes = "\xFF\xFE";
    for (const char16_t c : text) {
      bytes += static_cast<char>(c & 0xFF);
      bytes += static_cast<char>(c >> 8);
    }
    return bytes;
  }
  std::string text(reg_file);
  text = ReplaceAll(text, "[" + key, "[" + key + prefix + "\\");
  return ReplaceAll(text, "[-" + key, "[-" + key + prefix + "\\");
}

// Runs the command line with its output thrown away; its exit code, or -1 when it did not run.
inline long RunQuietly(std::string command) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE null = ::CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                              OPEN_EXISTING, 0, nullptr);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = null;
  startup.hStdOutput = null;
  startup.hStdError = null;
  PROCESS_INFORMATION process{};
  const BOOL started = ::CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE,
                                        CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process);
  if (null != INVALID_HANDLE_VALUE) ::CloseHandle(null);
  if (!started) return -1;
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  ::GetExitCodeProcess(process.hProcess, &code);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return static_cast<long>(code);
}

// Whether the read-only lists below parent\Protected refuse what the contract expects them to:
// full access by path, a new subkey, and full access to a handle reopened with an empty path.
// Wine checks only the first of the three.
inline bool AccessIsEnforced(HKEY parent) {
  HKEY key = nullptr;
  if (::RegOpenKeyExA(parent, "Protected", 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
    ::RegCloseKey(key);
    return false;
  }
  if (::RegCreateKeyExA(parent, "Protected\\Software\\Probe", 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_READ, nullptr, &key, nullptr) == ERROR_SUCCESS) {
    ::RegCloseKey(key);
    return false;
  }
  HKEY read_only = nullptr;
  if (::RegOpenKeyExA(parent, "Protected", 0, KEY_READ, &read_only) != ERROR_SUCCESS) return false;
  const LONG rc = ::RegOpenKeyExA(read_only, "", 0, KEY_ALL_ACCESS, &key);
  if (rc == ERROR_SUCCESS) ::RegCloseKey(key);
  ::RegCloseKey(read_only);
  return rc != ERROR_SUCCESS;
}

}  // namespace harness_detail

inline Win32StoreHarness::Win32StoreHarness()
    : test_key_path_(std::string(harness_detail::kTestKeyParent) + "\\" +
                     harness_detail::RandomName()) {
  DWORD disposition = 0;
  if (::RegCreateKeyExA(HKEY_CURRENT_USER, test_key_path_.c_str(), 0, nullptr,
                        REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &test_key_,
                        &disposition) != ERROR_SUCCESS ||
      disposition != REG_CREATED_NEW_KEY) {
    throw std::runtime_error("cannot create a new test key " + test_key_path_);
  }
  if (::RegOverridePredefKey(HKEY_CURRENT_USER, test_key_) != ERROR_SUCCESS) {
    throw std::runtime_error("cannot map HKEY_CURRENT_USER onto the test key");
  }
}

inline Win32StoreHarness::~Win32StoreHarness() {
  ::RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
  if (machine_overridden_) ::RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
  for (const std::string& path : protected_keys_)
    harness_detail::SetAccess(test_key_, path, "D:(A;;KA;;;WD)");
  ::RegCloseKey(test_key_);
  ::RegDeleteTreeA(HKEY_CURRENT_USER, test_key_path_.c_str());
  // Gone only when no other run is using it.
  ::RegDeleteKeyA(HKEY_CURRENT_USER, std::string(harness_detail::kTestKeyParent).c_str());
}

inline std::shared_ptr<RegistryBackend> Win32StoreHarness::NewBackend() {
  return std::make_shared<Win32RegistryBackend>();
}

inline void Win32StoreHarness::Import(std::string_view reg_file) {
  char folder[MAX_PATH + 1];
  const DWORD length = ::GetTempPathA(sizeof folder, folder);
  if (length == 0 || length > MAX_PATH) throw std::runtime_error("no temporary folder");
  const std::string file =
      std::string(folder) + "hopvale-import-" + harness_detail::RandomName() + ".reg";
  const std::string bytes = harness_detail::MoveBelow(reg_file, test_key_path_);
  HANDLE handle = ::CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_TEMPORARY, nullptr);
  if (handle == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot create " + file);
  DWORD written = 0;
  const BOOL ok =
      ::WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  ::CloseHandle(handle);
  const long code = ok && written == bytes.size()
                        ? harness_detail::RunQuietly("reg.exe import \"" + file + "\"")
                        : -2;
  ::DeleteFileA(file.c_str());
  if (code != 0) throw std::runtime_error("reg import failed: " + std::to_string(code));
}

inline std::optional<RegistryRoot> Win32StoreHarness::ProtectedRoot() {
  HKEY key = nullptr;
  const std::string deepest(harness_detail::kProtectedPath);
  if (::RegCreateKeyExA(test_key_, deepest.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS) {
    throw std::runtime_error("cannot create the protected keys");
  }
  ::RegSetValueExA(key, "Batch Size", 0, REG_SZ, reinterpret_cast<const BYTE*>("12"), 2);
  ::RegCloseKey(key);
  // Every key on the path read-only for everyone, the owner included; opening by a path is
  // checked against the last key only, so each one needs its own list.
  for (std::size_t end = 0; end != std::string::npos;) {
    end = deepest.find('\\', end + 1);
    protected_keys_.push_back(deepest.substr(0, end));
    if (!harness_detail::SetAccess(test_key_, protected_keys_.back(), "D:P(A;;KR;;;WD)")) {
      throw std::runtime_error("cannot protect " + protected_keys_.back());
    }
  }
  if (!harness_detail::AccessIsEnforced(test_key_)) return std::nullopt;
  if (::RegOpenKeyExA(test_key_, "Protected", 0, KEY_READ, &key) != ERROR_SUCCESS ||
      ::RegOverridePredefKey(HKEY_LOCAL_MACHINE, key) != ERROR_SUCCESS) {
    throw std::runtime_error("cannot map HKEY_LOCAL_MACHINE onto the protected key");
  }
  ::RegCloseKey(key);
  machine_overridden_ = true;
  return RegistryRoot::kLocalMachine;
}

}  // namespace hopvale::test
