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
  bool isValue = false;
  std::string valueName;
  std::string data;
};

void Apply(RegDocument& doc, RegistryRoot root, const PendingWrite& write) {
  RegKeyNode& key = doc.FindOrCreate(root, write.key);
  if (write.isValue) key.SetValue(write.valueName, RegistryValue{kRegSz, write.data});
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
    // Why a Save could not open a key although the store could be written: an unsafe folder.
    std::optional<StoreFileError> refusal;
  };

  FileRegistryStoreOptions options;
  std::mutex mutex;
  std::map<RegistryRoot, RootCache> roots;

  fs::path Folder(RegistryRoot root) const {
    return root == RegistryRoot::kCurrentUser ? options.userFolder : options.systemFolder;
  }
  fs::path File(RegistryRoot root) const {
    return Folder(root) / (std::string(RegistryRootName(root)) + ".reg");
  }

  bool Writable(RegistryRoot root) const {
    const auto& ro = options.readOnlyRoots;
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
    } catch (const StoreFileError&) {
    }
    for (const PendingWrite& write : cache.pending) Apply(doc, root, write);
    cache.doc = std::move(doc);
    cache.identity = identity;
    cache.loaded = true;
    return cache.doc;
  }

  static void DropPending(RootCache& cache) {
    cache.pending.clear();
    cache.loaded = false;  // the document held them: read the file afresh
  }

  void Record(RegistryRoot root, PendingWrite write) {
    Apply(Current(root), root, write);
    roots[root].pending.push_back(std::move(write));
  }

  // keptAside: set to the file kept aside, which stands even when the write fails.
  void FlushRoot(RegistryRoot root, RootCache& cache, StoreOutcome& keptAside) {
    const fs::path file = File(root);
    CreateStoreFolder(Folder(root));
    // Again here: the folder may have changed hands since the keys were opened.
    if (std::optional<StoreFileError> unsafe = UnsafeStore(Folder(root), file)) throw *unsafe;
    StoreFileLock lock(file, options.lockWait);
    RemoveStaleTemporaries(file);
    std::optional<std::string> before;
    std::string unreadable;  // why the file is no settings file
    try {
      before = ReadWholeFile(file);
    } catch (const StoreFileTooLarge& error) {
      unreadable = error.Reason();
    }
    RegDocument doc;
    if (before) {
      if (auto parsed = ParseRegFile(*before)) {
        doc = std::move(*parsed);
      } else {
        unreadable = "damaged or not a settings file";
      }
    }
    if (!unreadable.empty()) {
      fs::path aside = KeepFileAside(file);
      // Beside a link's target, the name is "<link's folder>/../..": told as the brewer finds it.
      std::error_code ec;
      if (fs::path real = fs::weakly_canonical(aside, ec); !ec) aside = std::move(real);
      keptAside.keptAsideAt = aside.string();
      keptAside.notice = "The settings file '" + file.string() + "' could not be read (" +
                         unreadable + "); it was kept as '" + aside.string() + "'";
      before.reset();
    }
    for (const PendingWrite& write : cache.pending) Apply(doc, root, write);
    std::string after = SerializeRegFile(doc);
    // Never write what the next start would take for no settings file.
    if (after.size() > kMaxStoreFileBytes) {
      throw StoreFileError(file, "the settings would be larger than 4 MiB");
    }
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
    // A value the next start could not read back.
    if (data.size() > kMaxRegValueBytes) throw SetDataFailure(name);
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

FileRegistryBackend::~FileRegistryBackend() = default;

std::unique_ptr<RegistryKey> FileRegistryBackend::OpenKey(RegistryRoot root, std::string_view path,
                                                          bool create) {
  std::optional<std::vector<std::string>> names = SplitKeyPath(path);
  if (!names) return nullptr;
  std::lock_guard guard(state_->mutex);
  if (!state_->Writable(root)) return nullptr;
  if (std::optional<StoreFileError> unsafe =
          UnsafeStore(state_->Folder(root), state_->File(root))) {
    // Load takes the defaults; Save is told why nothing could be stored.
    if (create) state_->roots[root].refusal = std::move(unsafe);
    return nullptr;
  }
  if (!names->empty() && !state_->Current(root).Find(root, *names)) {
    if (!create) return nullptr;
    state_->Record(root, PendingWrite{*names, false, {}, {}});
  }
  return std::make_unique<FileRegistryKey>(state_, root, std::move(*names));
}

StoreOutcome FileRegistryBackend::Flush() {
  std::lock_guard guard(state_->mutex);
  std::optional<std::string> failure;
  StoreOutcome keptAside;
  const auto fail = [&](const fs::path& file, const std::string& reason) {
    if (!failure) failure = "Failed to save the settings in '" + file.string() + "': " + reason;
  };
  for (auto& [root, cache] : state_->roots) {
    if (cache.refusal) fail(cache.refusal->File(), cache.refusal->Reason());
    cache.refusal.reset();
    if (cache.pending.empty()) continue;
    StoreOutcome rootKeptAside;
    try {
      state_->FlushRoot(root, cache, rootKeptAside);
    } catch (const StoreFileError& error) {
      fail(error.File(), error.Reason());
    } catch (const std::exception& error) {
      fail(state_->File(root), error.what());
    }
    // What could not be stored is forgotten, so that reads show the file as it is.
    if (!cache.pending.empty()) State::DropPending(cache);
    if (!keptAside.KeptAside()) keptAside = std::move(rootKeptAside);
  }
  // The file kept aside is told even when the write failed: the next start finds none.
  if (failure) {
    throw EStoreWriteError(keptAside.KeptAside() ? *failure + ". " + keptAside.notice : *failure);
  }
  return keptAside;
}

void FileRegistryBackend::Discard() noexcept {
  std::lock_guard guard(state_->mutex);
  for (auto& [root, cache] : state_->roots) {
    cache.refusal.reset();
    if (!cache.pending.empty()) State::DropPending(cache);
  }
}

fs::path FileRegistryBackend::StoreFile(RegistryRoot root) const {
  return state_->File(root);
}

}  // namespace hopvale
