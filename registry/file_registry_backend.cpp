#include "registry/file_registry_backend.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>

#include "registry/errors.h"
#include "registry/reg_file_format.h"
#include "registry/registry_path.h"
#include "registry/store_file.h"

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

// What the brewer is told of a file whose values over kMaxRegValueBytes were left out of the
// load, when it was kept aside as aside: the first value by name, and how many more.
std::string DroppedValuesNotice(const fs::path& file, const std::vector<DroppedRegValue>& dropped,
                                const fs::path& aside) {
  const DroppedRegValue& first = dropped.front();
  std::string notice = "The value '" + std::string(CName(first.name)) + "' in '" + first.key + "'";
  if (dropped.size() > 1) {
    notice +=
        " and " + std::to_string(dropped.size() - 1) + (dropped.size() == 2 ? " other" : " others");
  }
  notice += " of the settings file '" + file.string() + "'";
  notice += dropped.size() == 1 ? " is" : " are";
  notice += " larger than " + std::to_string(kMaxRegValueBytes / 1024) +
            " KiB, more than a field holds: ";
  notice += dropped.size() == 1 ? "it was" : "they were";
  notice +=
      " left out and the other settings were read; the file was kept as '" + aside.string() + "'";
  return notice;
}

}  // namespace

struct FileRegistryBackend::State {
  struct RootCache {
    bool loaded = false;
    std::optional<FileIdentity> identity;  // of the file the document was read from
    RegDocument doc;
    std::vector<PendingWrite> pending;
    // Why a Save could not open a key: the store cannot be written, or is unsafe to write.
    std::optional<StoreFileError> refusal;
    // Why the file could not be read, until told (TakeReadFailure); told once for good.
    std::optional<StoreFileError> readFailure;
    bool readFailureTold = false;
    // The way to the file that this session's keys go through (see SessionPlace).
    std::optional<StorePlace> place;
  };

  FileRegistryStoreOptions options;
  std::mutex mutex;
  std::map<RegistryRoot, RootCache> roots;

  fs::path Folder(RegistryRoot root) const {
    return root == RegistryRoot::kCurrentUser ? options.userFolder : options.systemFolder;
  }
  static std::string FileName(RegistryRoot root) {
    return std::string(RegistryRootName(root)) + ".reg";
  }
  fs::path File(RegistryRoot root) const {
    // Without a home the settings have no place; named as the brewer would look for them.
    if (Folder(root).empty()) return fs::path("~/.config/hopvale") / FileName(root);
    return Folder(root) / FileName(root);
  }

  // The brewer's own store, which the brewer can mend, is told of when it cannot be used; the
  // system-wide one is not the brewer's to write, as HKEY_LOCAL_MACHINE on Windows.
  bool Reported(RegistryRoot root) const {
    const auto& ro = options.readOnlyRoots;
    return std::find(ro.begin(), ro.end(), root) == ro.end() && Folder(root) == options.userFolder;
  }

  // create: folders missing on the way are made.
  std::optional<StorePlace> Place(RegistryRoot root, bool create = false) const {
    if (Folder(root).empty()) {
      throw StoreFileError(File(root), "there is no home folder to keep them in");
    }
    // The way to the brewer's own folder is the brewer's to keep safe; the system's is root's.
    const fs::path home = Folder(root) == options.userFolder ? options.home : fs::path();
    return StorePlace::Open(Folder(root), FileName(root), home, create);
  }

  // The root's store as this session (the keys opened until the next Flush or Discard) finds
  // it: the way to the file is walked at the first use and then held, as a save holds its own,
  // so that a load's thirty-odd reads cost one walk. A file replaced in that folder meanwhile
  // is still seen at the next read. nullptr while the folder does not exist; raises as Place.
  const StorePlace* SessionPlace(RegistryRoot root) {
    RootCache& cache = roots[root];
    if (!cache.place) {
      if (std::optional<StorePlace> opened = Place(root)) cache.place.emplace(std::move(*opened));
    }
    return cache.place ? &*cache.place : nullptr;
  }

  // Why the root's store cannot be opened for full access; nullopt when it can.
  std::optional<StoreFileError> WhyNotWritable(RegistryRoot root) {
    const auto& ro = options.readOnlyRoots;
    if (std::find(ro.begin(), ro.end(), root) != ro.end()) {
      return StoreFileError(File(root), EACCES);
    }
    try {
      const StorePlace* place = SessionPlace(root);
      return place ? place->WhyUnwritable() : WhyFolderCannotBeMade(Folder(root));
    } catch (const StoreFileError& error) {
      return error;
    }
  }

  // The root's document as the file now holds it, with this backend's pending writes on top.
  // A file that cannot be read, or may not be, holds no keys; why it cannot be read is kept
  // to be told once.
  RegDocument& Current(RegistryRoot root) {
    RootCache& cache = roots[root];
    const StorePlace* place = [&]() -> const StorePlace* {
      try {
        return SessionPlace(root);
      } catch (const StoreFileError&) {
        return nullptr;  // an unsafe store is read from nowhere; a save reports it
      }
    }();
    const std::optional<FileIdentity> identity = place ? place->Identify() : std::nullopt;
    if (cache.loaded && identity == cache.identity) return cache.doc;
    RegDocument doc;
    try {
      if (std::optional<std::string> bytes = place ? place->Read() : std::nullopt) {
        // Values too large to hold are left out (the save keeps the file aside and tells).
        std::vector<DroppedRegValue> dropped;
        if (auto parsed = ParseRegFile(*bytes, nullptr, &dropped)) doc = std::move(*parsed);
      }
    } catch (const StoreFileTooLarge&) {
      // No settings file: kept aside at the next save, and told then.
    } catch (const StoreFileError& error) {
      if (!cache.readFailureTold && !cache.readFailure) cache.readFailure = error;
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
    // Opened once for the whole save: the folder checked here is the one written, whatever
    // happens to its path meanwhile. Again here: it may have changed hands since the keys were
    // opened. Missing folders are made on the way, each in the folder checked before it.
    std::optional<StorePlace> place = Place(root, true);
    if (!place) throw StoreFileError(Folder(root), ENOENT);
    if (std::optional<StoreFileError> unwritable = place->WhyUnwritable()) throw *unwritable;
    StoreFileLock lock(*place, options.lockWait);
    place->RemoveStaleTemporaries();
    std::optional<std::string> before;
    std::string unreadable;  // why the file is no settings file
    try {
      before = place->Read();
    } catch (const StoreFileTooLarge& error) {
      unreadable = error.Reason();
    }
    RegDocument doc;
    // Values too large to hold: the other values are kept, and the whole file aside.
    std::vector<DroppedRegValue> dropped;
    if (before) {
      if (auto parsed = ParseRegFile(*before, nullptr, &dropped)) {
        doc = std::move(*parsed);
      } else {
        unreadable = "damaged or not a settings file";
      }
    }
    if (!unreadable.empty() || !dropped.empty()) {
      fs::path aside = place->KeepAside();
      // Beside a link's target, the name is "<link's folder>/../..": told as the brewer finds it.
      std::error_code ec;
      if (fs::path real = fs::weakly_canonical(aside, ec); !ec) aside = std::move(real);
      keptAside.keptAsideAt = aside.string();
      keptAside.notice = !unreadable.empty()
                             ? "The settings file '" + file.string() + "' could not be read (" +
                                   unreadable + "); it was kept as '" + aside.string() + "'"
                             : DroppedValuesNotice(file, dropped, aside);
      before.reset();
    }
    for (const PendingWrite& write : cache.pending) Apply(doc, root, write);
    std::string after = SerializeRegFile(doc);
    // Never write what the next start would take for no settings file.
    if (after.size() > kMaxStoreFileBytes) {
      throw StoreFileError(file, "the settings would be larger than 4 MiB");
    }
    if (!before || after != *before) place->Replace(after);
    cache.pending.clear();
    cache.doc = std::move(doc);
    cache.identity = place->Identify();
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
  // A start tells the brewer of a store it cannot read, though the keys do not open.
  if (!create && state_->Reported(root)) state_->Current(root);
  if (std::optional<StoreFileError> why = state_->WhyNotWritable(root)) {
    // Load takes the defaults; Save is told why nothing could be stored.
    if (create && state_->Reported(root)) state_->roots[root].refusal = std::move(why);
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
    cache.place.reset();  // the save walks to the file afresh, and the next session too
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

std::optional<std::string> FileRegistryBackend::TakeReadFailure() {
  std::lock_guard guard(state_->mutex);
  for (auto& [root, cache] : state_->roots) {
    if (!cache.readFailure) continue;
    const StoreFileError failure = std::move(*cache.readFailure);
    cache.readFailure.reset();
    cache.readFailureTold = true;
    return "Failed to read the settings in '" + failure.File().string() + "': " + failure.Reason();
  }
  return std::nullopt;
}

void FileRegistryBackend::Discard() noexcept {
  std::lock_guard guard(state_->mutex);
  for (auto& [root, cache] : state_->roots) {
    cache.place.reset();
    cache.refusal.reset();
    if (!cache.pending.empty()) State::DropPending(cache);
  }
}

fs::path FileRegistryBackend::StoreFile(RegistryRoot root) const {
  return state_->File(root);
}

}  // namespace hopvale
