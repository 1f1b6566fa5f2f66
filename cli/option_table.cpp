#include "cli/option_table.h"

#include <CLI/CLI.hpp>
#include <algorithm>

namespace hopvale::cli {

namespace {

std::string Dashed(std::string_view name) {
  return "--" + std::string(name);
}

}  // namespace

void OptionTable::Text(std::string_view name, std::optional<std::string>& into) {
  // Every option collects each time it is given, so that a repeat is found and named.
  CLI::Option* option = app_.add_option(Dashed(name))
                            ->expected(1)
                            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  bindings_.push_back({std::string(name), option, &into, nullptr, nullptr});
}

void OptionTable::Repeated(std::string_view name, std::vector<std::string>& into) {
  CLI::Option* option = app_.add_option(Dashed(name))
                            ->expected(1)
                            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  bindings_.push_back({std::string(name), option, nullptr, &into, nullptr});
}

void OptionTable::Flag(std::string_view name, bool& into) {
  bindings_.push_back({std::string(name), app_.add_flag(Dashed(name)), nullptr, nullptr, &into});
}

const OptionTable::Binding* OptionTable::Find(std::string_view name) const {
  const auto found = std::find_if(bindings_.begin(), bindings_.end(),
                                  [name](const Binding& binding) { return binding.name == name; });
  return found == bindings_.end() ? nullptr : &*found;
}

bool OptionTable::TakesValue(std::string_view name) const {
  const Binding* binding = Find(name);
  return binding != nullptr && binding->flag == nullptr;
}

bool OptionTable::IsFlag(std::string_view name) const {
  const Binding* binding = Find(name);
  return binding != nullptr && binding->flag != nullptr;
}

std::string OptionTable::Collect() const {
  for (const Binding& binding : bindings_) {
    const std::size_t given = binding.option->count();
    if (given > 1 && binding.repeated == nullptr) {
      return "option " + Dashed(binding.name) + " given twice";
    }
    if (binding.flag != nullptr) {
      *binding.flag = given == 1;
    } else if (binding.text != nullptr) {
      if (given == 1) *binding.text = binding.option->results().front();
    } else {
      *binding.repeated = binding.option->results();
    }
  }
  return {};
}

std::optional<std::string_view> OptionTable::FirstTextHolding(std::string_view bytes) const {
  for (const Binding& binding : bindings_) {
    if (binding.flag != nullptr) continue;
    for (const std::string& text : binding.option->results()) {
      if (text.find_first_of(bytes) != std::string::npos) return binding.name;
    }
  }
  return std::nullopt;
}

std::optional<std::string_view> OptionTable::FirstGiven(
    std::initializer_list<std::string_view> names) const {
  for (const CLI::Option* given : app_.parse_order()) {
    for (std::string_view name : names) {
      const Binding* binding = Find(name);
      if (binding != nullptr && binding->option == given) return name;
    }
  }
  return std::nullopt;
}

}  // namespace hopvale::cli
