#include <algorithm>

#include "registry/errors.h"
#include "registry/registry.h"

namespace hopvale {

TRegistry::TRegistry(std::shared_ptr<RegistryBackend> backend) : backend_(std::move(backend)) {}

TRegistry::~TRegistry() {
  CloseKey();
  if (backend_) backend_->Discard();
}

StoreOutcome TRegistry::Commit() {
  CloseKey();
  if (!backend_) return {};
  StoreOutcome outcome = backend_->Flush();
  if (std::optional<std::string> unread = backend_->TakeReadFailure()) {
    outcome.unread = std::move(*unread);
  }
  return outcome;
}

void TRegistry::SetRootKey(RegistryRoot root) {
  CloseKey();
  root_ = root;
}

void TRegistry::CloseKey() {
  current_.reset();
}

bool TRegistry::OpenKey(std::string_view path, bool canCreate) {
  if (!backend_) return false;
  std::unique_ptr<RegistryKey> key = backend_->OpenKey(root_, path, canCreate);
  if (!key) return false;
  current_ = std::move(key);
  return true;
}

bool TRegistry::ValueExists(std::string_view name) {
  return current_ && current_->ValueExists(name);
}

std::string TRegistry::ReadString(std::string_view name) {
  if (!current_) throw GetDataFailure(name);
  std::optional<RegistryValue> value = current_->QueryValue(name);
  if (!value) throw GetDataFailure(name);
  if (value->data.empty()) return {};
  if (value->type != kRegSz && value->type != kRegExpandSz) {
    throw InvalidDataType(name);
  }
  std::string& data = value->data;
  data.resize(std::min(data.size(), data.find('\0')));
  return std::move(data);
}

void TRegistry::WriteString(std::string_view name, std::string_view value) {
  if (!current_) throw SetDataFailure(name);
  current_->SetStringValue(name, value);
}

}  // namespace hopvale
