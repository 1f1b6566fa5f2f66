#include "registry/reg_tree.h"

#include <utility>

#include "base/ascii_case.h"
#include "registry/registry_path.h"

namespace hopvale {

RegKeyNode* RegKeyNode::Child(std::string_view name) const {
  const auto it = children_.find(FoldedAscii(name));
  return it == children_.end() ? nullptr : it->second.get();
}

RegKeyNode& RegKeyNode::ChildOrCreate(std::string_view name) {
  auto& slot = children_[FoldedAscii(name)];
  if (!slot) slot = std::make_unique<RegKeyNode>(std::string(name));
  return *slot;
}

void RegKeyNode::RemoveChild(std::string_view name) {
  children_.erase(FoldedAscii(name));
}

const RegistryValue* RegKeyNode::Value(std::string_view name) const {
  const auto it = index_.find(FoldedAscii(name));
  return it == index_.end() ? nullptr : &values_[it->second]->value;
}

void RegKeyNode::SetValue(std::string_view name, RegistryValue value) {
  const auto [it, inserted] = index_.try_emplace(FoldedAscii(name), values_.size());
  if (inserted) {
    values_.push_back(
        std::make_unique<NamedValue>(NamedValue{std::string(name), std::move(value)}));
  } else {
    values_[it->second]->value = std::move(value);
  }
}

void RegKeyNode::RemoveValue(std::string_view name) {
  const auto it = index_.find(FoldedAscii(name));
  if (it == index_.end()) return;
  values_[it->second].reset();
  index_.erase(it);
}

std::vector<const RegKeyNode::NamedValue*> RegKeyNode::Values() const {
  std::vector<const NamedValue*> out;
  out.reserve(index_.size());
  for (const auto& v : values_) {
    if (v) out.push_back(v.get());
  }
  return out;
}

const RegKeyNode* RegDocument::Find(RegistryRoot root,
                                    const std::vector<std::string>& names) const {
  const auto it = roots.find(root);
  if (it == roots.end()) return nullptr;
  const RegKeyNode* node = &it->second;
  for (const std::string& name : names) {
    node = node->Child(name);
    if (!node) return nullptr;
  }
  return node;
}

RegKeyNode* RegDocument::Find(RegistryRoot root, const std::vector<std::string>& names) {
  return const_cast<RegKeyNode*>(std::as_const(*this).Find(root, names));
}

RegKeyNode& RegDocument::FindOrCreate(RegistryRoot root, const std::vector<std::string>& names) {
  RegKeyNode* node = &roots.try_emplace(root, std::string(RegistryRootName(root))).first->second;
  for (const std::string& name : names) node = &node->ChildOrCreate(name);
  return *node;
}

}  // namespace hopvale
