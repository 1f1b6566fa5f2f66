// The store contract, run against the file store.
#include <unistd.h>

#include "registry/file_registry_backend.h"
#include "tests/registry/registry_contract.h"
#include "tests/support/temp_folder.h"

namespace hopvale::test {
namespace {

using test::TempFolder;
using test::WriteFile;

class FileStoreHarness : public RegistryStoreHarness {
 public:
  std::shared_ptr<RegistryBackend> NewBackend() override {
    return std::make_shared<FileRegistryBackend>(Options());
  }

  void Import(std::string_view reg_file) override {
    WriteFile(FileRegistryBackend(Options()).StoreFile(RegistryRoot::kCurrentUser), reg_file);
  }

  // Permissions keep an ordinary user out of a read-only folder, but not root, who runs CI;
  // there the store is told that the root is read-only, the way it treats a system store.
  std::optional<RegistryRoot> ProtectedRoot() override {
    const RegistryRoot root = RegistryRoot::kLocalMachine;
    WriteFile(FileRegistryBackend(Options()).StoreFile(root),
              "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Vantrel\\Hopvale\\Mash Data]\n"
              "\"Batch Size\"=\"12\"\n");
    if (::geteuid() == 0) {
      read_only_.push_back(root);
    } else {
      ::chmod((folder_ / "system").c_str(), 0500);
    }
    return root;
  }

 private:
  FileRegistryStoreOptions Options() const {
    return {folder_ / "user", folder_ / "system", read_only_};
  }

  TempFolder folder_;
  std::vector<RegistryRoot> read_only_;
};

INSTANTIATE_TEST_SUITE_P(FileStore, RegistryContract,
                         testing::Values(StoreUnderTest{
                             "FileStore", [] { return std::make_unique<FileStoreHarness>(); }}),
                         [](const testing::TestParamInfo<StoreUnderTest>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace hopvale::test
