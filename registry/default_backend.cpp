#include "registry/default_backend.h"

#include <cstdlib>
#include <mutex>

#include "registry/registry.h"

#ifdef _WIN32
#include "registry/win32_registry_backend.h"
#else
#include <pwd.h>
#include <unistd.h>

#include "registry/file_registry_backend.h"
#endif

namespace hopvale {

namespace {

std::mutex& BackendMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<RegistryBackend>& InstalledBackend() {
  static std::shared_ptr<RegistryBackend> backend;
  return backend;
}

std::shared_ptr<RegistryBackend> MakeBuiltInBackend() {
#ifdef _WIN32
  return std::make_shared<Win32RegistryBackend>();
#else
  return std::make_shared<FileRegistryBackend>(FileRegistryStoreOptions{
      .userFolder = DefaultUserStoreFolder(),
      .systemFolder = DefaultSystemStoreFolder(),
      .readOnlyRoots = {},
      .home = DefaultHomeFolder(),
  });
#endif
}

}  // namespace

std::filesystem::path DefaultHomeFolder() {
  std::filesystem::path home;
  if (const char* env = std::getenv("HOME")) home = env;
#ifndef _WIN32
  if (!home.is_absolute()) {
    const passwd* pw = ::getpwuid(::getuid());
    home = pw && pw->pw_dir ? pw->pw_dir : "";
  }
#endif
  // Never the working folder.
  if (!home.is_absolute()) return {};
  return home;
}

std::filesystem::path DefaultUserStoreFolder() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
    return std::filesystem::path(xdg) / "hopvale";
  }
  const std::filesystem::path home = DefaultHomeFolder();
  // Without a home the settings have no place.
  if (home.empty()) return {};
  return home / ".config" / "hopvale";
}

std::filesystem::path DefaultSystemStoreFolder() {
  return "/etc/xdg/hopvale";
}

std::shared_ptr<RegistryBackend> DefaultRegistryBackend() {
  std::lock_guard guard(BackendMutex());
  std::shared_ptr<RegistryBackend>& backend = InstalledBackend();
  if (!backend) backend = MakeBuiltInBackend();
  return backend;
}

void SetDefaultRegistryBackend(std::shared_ptr<RegistryBackend> backend) {
  std::lock_guard guard(BackendMutex());
  InstalledBackend() = std::move(backend);
}

}  // namespace hopvale
