#include "tests/support/temp_folder.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace hopvale::test {

TempFolder::TempFolder(const std::filesystem::path& parent) {
  std::string pattern = (parent / "hopvale-reg-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // Give back permissions a test took away, or removal fails for a non-root user.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_directory(ec)) ::chmod(it->path().c_str(), 0700);
  }
  ::chmod(path_.c_str(), 0700);
  std::filesystem::remove_all(path_, ec);
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

FileRegistryStoreOptions StoreOptions(const std::filesystem::path& folder) {
  return {folder / "user", folder / "system", {}};
}

std::filesystem::path UserStoreFile(const std::filesystem::path& folder) {
  return folder / "user" / "HKEY_CURRENT_USER.reg";
}

const StoredText kMainWindowValues[11] = {
    {"Software\\Vantrel\\Hopvale\\Hot Side Losses", "boiler loss", "3.5"},
    {"Software\\Vantrel\\Hopvale\\Mash Losses", "Lauter Tun Loss", "1.75"},
    {"Software\\Vantrel\\Hopvale\\Post Boil Losses", "Keg/Bottle Loss", "0"},
    {"Software\\Vantrel\\Hopvale\\Post Boil Losses", "Fermenter Loss", "4"},
    {"Software\\Vantrel\\Hopvale\\Mash Data", "Batch Size", "10.0"},
    {"Software\\Vantrel\\Hopvale\\Mash Data", "Grain Bill", "22.0"},
    {"Software\\Vantrel\\Hopvale\\Mash Data", "Thickness", "1.33"},
    {"Software\\Vantrel\\Hopvale\\Mash Data", "Evaporation Rate", "10"},
    {"Software\\Vantrel\\Hopvale\\Mash Data", "Boil Time", "2"},
    {"Software\\Vantrel\\Hopvale\\Temperatures", "Infusion Temp", "150"},
    {"Software\\Vantrel\\Hopvale\\Temperatures", "Grain Temp", "75"},
};

}  // namespace hopvale::test
