#include "registry/registry.h"

namespace hopvale {

std::string_view RegistryRootName(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::kClassesRoot:
      return "HKEY_CLASSES_ROOT";
    case RegistryRoot::kCurrentUser:
      return "HKEY_CURRENT_USER";
    case RegistryRoot::kLocalMachine:
      return "HKEY_LOCAL_MACHINE";
    case RegistryRoot::kUsers:
      return "HKEY_USERS";
    case RegistryRoot::kPerformanceData:
      return "HKEY_PERFORMANCE_DATA";
    case RegistryRoot::kCurrentConfig:
      return "HKEY_CURRENT_CONFIG";
    case RegistryRoot::kDynData:
      return "HKEY_DYN_DATA";
  }
  return "HKEY_CURRENT_USER";
}

}  // namespace hopvale
