// The keys and values of one registry store file, held in memory. Names are looked up with
// ASCII letter case ignored and keep the spelling they were first written with.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "registry/registry.h"

namespace hopvale {

class RegKeyNode {
 public:
  struct NamedValue {
    std::string name;  // as first written; empty: the unnamed value
    RegistryValue value;
  };

  explicit RegKeyNode(std::string name = {}) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }

  // The subkey of that name, or nullptr.
  RegKeyNode* Child(std::string_view name) const;
  // The subkey of that name, created (with this spelling) when missing.
  RegKeyNode& ChildOrCreate(std::string_view name);
  // Removes the subkey with everything below it; nothing when there is none.
  void RemoveChild(std::string_view name);
  // Subkeys ordered by their names with ASCII letter case ignored, as regedit lists them.
  const std::map<std::string, std::unique_ptr<RegKeyNode>>& Children() const { return children_; }

  // The value of that name, or nullptr.
  const RegistryValue* Value(std::string_view name) const;
  // Creates or replaces the value; a replaced value keeps its position and first spelling.
  void SetValue(std::string_view name, RegistryValue value);
  void RemoveValue(std::string_view name);
  // The values in the order they were first written.
  std::vector<const NamedValue*> Values() const;
  bool HasValues() const { return !index_.empty(); }

 private:
  std::string name_;
  std::map<std::string, std::unique_ptr<RegKeyNode>> children_;  // by folded name
  // Removed values leave an empty slot so that removal costs no shifting.
  std::vector<std::unique_ptr<NamedValue>> values_;
  std::unordered_map<std::string, std::size_t> index_;  // folded name -> slot
};

// One store file: a tree per root that its sections name. The file store of a root uses only
// that root's tree, but keeps the others so that a rewrite loses nothing a brewer merged in.
struct RegDocument {
  std::map<RegistryRoot, RegKeyNode> roots;

  // The key at names below root, or nullptr.
  const RegKeyNode* Find(RegistryRoot root, const std::vector<std::string>& names) const;
  RegKeyNode* Find(RegistryRoot root, const std::vector<std::string>& names);
  // The key at names below root, created with every missing key on the way.
  RegKeyNode& FindOrCreate(RegistryRoot root, const std::vector<std::string>& names);
};

}  // namespace hopvale
