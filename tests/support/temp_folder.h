// A fresh folder for one test or benchmark, removed with everything in it afterwards, and the
// file store kept in such a folder. POSIX only, as the file store is.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "registry/file_registry_backend.h"

namespace hopvale::test {

class TempFolder {
 public:
  // A new empty folder in parent (the system's temporary folder unless told). Raises
  // std::runtime_error when it cannot be made.
  explicit TempFolder(const std::filesystem::path& parent = std::filesystem::temp_directory_path());
  // Removes the folder, giving back the permissions a test took away first.
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// The whole content of file; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& file);
// Replaces file by one holding bytes, creating its folder.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

// The file store kept in folder: the user's root in folder/user, the other roots in
// folder/system, the usual lock wait.
FileRegistryStoreOptions StoreOptions(const std::filesystem::path& folder);
// The file of that store that holds HKEY_CURRENT_USER.
std::filesystem::path UserStoreFile(const std::filesystem::path& folder);

// A value of the main window's store: key path, value name, text.
struct StoredText {
  const char* key;
  const char* name;
  const char* text;
};
// The eleven values the main window stores, with its default texts, in the order of its
// binding lines.
extern const StoredText kMainWindowValues[11];

}  // namespace hopvale::test
