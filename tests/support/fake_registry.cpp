#include "tests/support/fake_registry.h"

#include "base/ascii_case.h"

namespace hopvale::test {

namespace {

std::string FoldPath(std::string_view path) {
  while (!path.empty() && path.front() == '\\') path.remove_prefix(1);
  return FoldedAscii(path);
}

class FakeKey : public RegistryKey {
 public:
  FakeKey(std::shared_ptr<FakeRegistry::Store> store, FakeRegistry::Values* values)
      : store_(std::move(store)), values_(values) {}
  std::optional<RegistryValue> QueryValue(std::string_view name) override {
    const auto it = values_->find(std::string(name));
    if (it == values_->end()) return std::nullopt;
    return it->second;
  }
  void SetStringValue(std::string_view name, std::string_view data) override {
    (*values_)[std::string(name)] = RegistryValue{kRegSz, std::string(data)};
  }
  bool ValueExists(std::string_view name) override {
    return values_->count(std::string(name)) != 0;
  }

 private:
  std::shared_ptr<FakeRegistry::Store> store_;
  FakeRegistry::Values* values_;
};

}  // namespace

std::unique_ptr<RegistryKey> FakeRegistry::OpenKey(RegistryRoot root, std::string_view path,
                                                   bool create) {
  ++store->opens;
  if (store->deniedRoots.count(root) != 0) return nullptr;
  std::string folded = FoldPath(path);
  auto it = store->keys.find({root, folded});
  if (it == store->keys.end()) {
    if (!create) return nullptr;
    // Every key on the way exists afterwards.
    for (std::size_t cut = folded.find('\\'); cut != std::string::npos;
         cut = folded.find('\\', cut + 1)) {
      store->keys[{root, folded.substr(0, cut)}];
    }
    it = store->keys.emplace(std::make_pair(root, folded), Values{}).first;
  }
  return std::make_unique<FakeKey>(store, &it->second);
}

void FakeRegistry::Put(RegistryRoot root, std::string_view path, std::string_view name,
                       RegistryValue value) {
  store->keys[{root, FoldPath(path)}][std::string(name)] = std::move(value);
}

bool FakeRegistry::HasKey(RegistryRoot root, std::string_view path) const {
  return store->keys.count({root, FoldPath(path)}) != 0;
}

std::optional<RegistryValue> FakeRegistry::Get(RegistryRoot root, std::string_view path,
                                               std::string_view name) const {
  const auto key = store->keys.find({root, FoldPath(path)});
  if (key == store->keys.end()) return std::nullopt;
  const auto value = key->second.find(std::string(name));
  if (value == key->second.end()) return std::nullopt;
  return value->second;
}

ScopedFakeRegistry::ScopedFakeRegistry() : fake_(std::make_shared<FakeRegistry>()) {
  SetDefaultRegistryBackend(fake_);
}

ScopedFakeRegistry::~ScopedFakeRegistry() {
  SetDefaultRegistryBackend(nullptr);
}

}  // namespace hopvale::test
