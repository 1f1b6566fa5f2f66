// A settings folder of one test's own: the window loads and saves its inputs through the
// program's default file store, so without this one test's saved inputs would be the next
// test's start. On Windows the store is the registry: see private_registry_store.h.
#pragma once

#ifdef _WIN32
#include "tests/ui/private_registry_store.h"
#else

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "registry/reg_file_format.h"
#include "registry/registry.h"
#include "tests/support/temp_folder.h"

namespace hopvale::test {

class PrivateStore {
 public:
  // Points XDG_CONFIG_HOME at a new empty folder and makes the default store follow it.
  PrivateStore() : previous_(qgetenv("XDG_CONFIG_HOME")) {
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(folder_.path().string()));
    SetDefaultRegistryBackend(nullptr);
  }
  ~PrivateStore() {
    qputenv("XDG_CONFIG_HOME", previous_);
    SetDefaultRegistryBackend(nullptr);
  }
  PrivateStore(const PrivateStore&) = delete;
  PrivateStore& operator=(const PrivateStore&) = delete;

  std::filesystem::path Folder() const { return folder_ / "hopvale"; }
  std::filesystem::path File() const { return Folder() / "HKEY_CURRENT_USER.reg"; }

  // Whether nothing has been stored yet.
  bool Empty() const { return !std::filesystem::exists(Folder()); }

  // Puts the store file in place as a brewer or another program would, and makes the store
  // read it afresh, as a new run of the program does.
  void Write(const std::string& bytes) const {
    std::filesystem::create_directories(Folder());
    std::ofstream(File(), std::ios::binary) << bytes;
    SetDefaultRegistryBackend(nullptr);
  }

  // The file's bytes, or nullopt when it does not exist.
  std::optional<std::string> Read() const {
    std::ifstream in(File(), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  // The file as the store reads it; nullopt when it is missing or cannot be parsed.
  std::optional<RegDocument> Parse() const {
    const std::optional<std::string> bytes = Read();
    if (!bytes) return std::nullopt;
    return ParseRegFile(*bytes);
  }

 private:
  QByteArray previous_;
  TempFolder folder_;
};

}  // namespace hopvale::test

#endif  // _WIN32
