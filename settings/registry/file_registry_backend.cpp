#ifndef _WIN32

#include "settings/registry/file_registry_backend.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>

#include "settings/registry/reg_file_format.h"
#include "settings/registry/registry_errors.h"
#include "settings/registry/registry_path.h"
#include "settings/registry/store_file.h"

namespace hopvale {

namespace fs = std::filesystem;

namespace {

// A write not yet in the file: a key that Save created, or a string value.
struct PendingWrite {
  std::vector<std::string> key;
  bool is_value = false;
  std::string value_name;
  std::string data;
};

void Apply(RegDocument& doc, RegistryRoot root, const PendingWrite& write) {
  RegKeyNode& key = doc.FindOrCreate(root, write.key);
  if (write.is_value) key.SetValue(write.value_name, RegistryValue{kRegSz, write.data});
}

// The Win32 calls take the value name as a C string, so it ends at the first NUL there too.
std::string_view CName(std::string_view name) {
  return name.substr(0, name.find('\0'));
}

}  // namespace

struct FileRegistryBackend::State {
  struct RootCache {
    bool loaded = false;
    std::optional<FileIdentity> identity;  // of the file the document was read from
    RegDocument doc;
    std::vector<PendingWrite> pending;
  };

  FileRegistryStoreOptions options;
  std::mutex mutex;
  std::map<RegistryRoot, RootCache> roots;

  fs::path Folder(RegistryRoot root) const {
    return root == RegistryRoot::kCurrentUser ? options.user_folder : options.system_folder;
  }
  fs::path File(RegistryRoot root) const {
    return Folder(root) / (std::string(RegistryRootName(root)) + ".reg");
  }

  bool Writable(RegistryRoot root) const {
    const auto& ro = options.read_only_roots;
    if (std::find(ro.begin(), ro.end(), root) != ro.end()) return false;
    if (Folder(root).empty()) return false;  // no place for the store at all
    return CanWriteStore(Folder(root), File(root));
  }

  // The root's document as the file now holds it, with this backend's pending writes on top.
  // A file that cannot be read or parsed holds no keys.
  RegDocument& Current(RegistryRoot root) {
    RootCache& cache = roots[root];
    const fs::path file = File(root);
    const std::optional<FileIdentity> identity = IdentifyFile(file);
    if (cache.loaded && identity == cache.identity) return cache.doc;
    RegDocument doc;
    try {
      if (std::optional<std::string> bytes = ReadWholeFile(file)) {
        if (auto parsed = ParseRegFile(*bytes)) doc = std::move(*parsed);
      }
    } catch (const std::system_error&) {
    }
    for (const PendingWrite& write : cache.pending) Apply(doc, root, write);
    cache.doc = std::move(doc);
    cache.identity = identity;
    cache.loaded = true;
    return cache.doc;
  }

  void Record(RegistryRoot root, PendingWrite write) {
    Apply(Current(root), root, write);
    roots[root].pending.push_back(std::move(write));
  }

  void FlushRoot(RegistryRoot root, RootCache& cache) {
    const fs::path file = File(root);
    CreateStoreFolder(Folder(root));
    StoreFileLock lock(file);
    RemoveStaleTemporaries(file);
    const std::optional<std::string> before = ReadWholeFile(file);
    RegDocument doc;
    if (before) {
      if (auto parsed = ParseRegFile(*before)) {
        doc = std::move(*parsed);
      } else {
        KeepFileAside(file);
      }
    }
    for (const PendingWrite& write : cache.pending) Apply(doc, root, write);
    std::string after = SerializeRegFile(doc);
    if (!before || after != *before) ReplaceFileDurably(file, after);
    cache.pending.clear();
    cache.doc = std::move(doc);
    cache.identity = IdentifyFile(file);
    cache.loaded = true;
  }
};

namespace {

class FileRegistryKey final : public RegistryKey {
 public:
  FileRegistryKey(std::shared_ptr<FileRegistryBackend::State> state, RegistryRoot root,
                  std::vector<std::string> names)
      : state_(std::move(state)), root_(root), names_(std::move(names)) {}

  std::optional<RegistryValue> QueryValue(std::string_view name) override {
    std::lock_guard guard(state_->mutex);
    const RegKeyNode* key = state_->Current(root_).Find(root_, names_);
    const RegistryValue* value = key ? key->Value(CName(name)) : nullptr;
    if (!value) return std::nullopt;
    return *value;
  }

  bool ValueExists(std::string_view name) override {
    std::lock_guard guard(state_->mutex);
    const RegKeyNode* key = state_->Current(root_).Find(root_, names_);
    return key && key->Value(CName(name));
  }

  void SetStringValue(std::string_view name, std::string_view data) override {
    std::lock_guard guard(state_->mutex);
    state_->Record(root_, PendingWrite{names_, true, std::string(CName(name)), std::string(data)});
  }

 private:
  std::shared_ptr<FileRegistryBackend::State> state_;
  RegistryRoot root_;
  std::vector<std::string> names_;
};

}  // namespace

FileRegistryBackend::FileRegistryBackend(FileRegistryStoreOptions options)
    : state_(std::make_shared<State>()) {
  state_->options = std::move(options);
}

FileRegistryBackend::~FileRegistryBackend() {
  try {
    Flush();
  } catch (...) {
  }
}

std::unique_ptr<RegistryKey> FileRegistryBackend::OpenKey(RegistryRoot root, std::string_view path,
                                                          bool create) {
  std::optional<std::vector<std::string>> names = SplitKeyPath(path);
  if (!names) return nullptr;
  std::lock_guard guard(state_->mutex);
  if (!state_->Writable(root)) return nullptr;
  if (!names->empty() && !state_->Current(root).Find(root, *names)) {
    if (!create) return nullptr;
    state_->Record(root, PendingWrite{*names, false, {}, {}});
  }
  return std::make_unique<FileRegistryKey>(state_, root, std::move(*names));
}

void FileRegistryBackend::Flush() {
  std::lock_guard guard(state_->mutex);
  std::optional<ERegistryException> failure;
  for (auto& [root, cache] : state_->roots) {
    if (cache.pending.empty()) continue;
    try {
      state_->FlushRoot(root, cache);
    } catch (const std::exception&) {
      // What could not be stored is forgotten, so that reads show the file as it is.
      const auto named = std::find_if(cache.pending.begin(), cache.pending.end(),
                                      [](const PendingWrite& w) { return w.is_value; });
      if (!failure) failure = SetDataFailure(named == cache.pending.end() ? "" : named->value_name);
      cache.pending.clear();
      cache.loaded = false;
    }
  }
  if (failure) throw *failure;
}

fs::path FileRegistryBackend::StoreFile(RegistryRoot root) const {
  return state_->File(root);
}

}  // namespace hopvale

#endif
