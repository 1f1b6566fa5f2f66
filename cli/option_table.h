// The options of one command on its CLI::App, each bound to where its text goes, so that every
// subcommand reads its command line the same way: a value after '=' or as the next argument, each
// option once unless it is one that repeats, a flag without a value.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace hopvale::cli {

class OptionTable {
 public:
  explicit OptionTable(CLI::App& app) : app_(app) {}

  // An option that takes a text and may be given once; into stays empty when it is not given.
  void Text(std::string_view name, std::optional<std::string>& into);
  // An option that takes a text each time it is given; into receives them in order.
  void Repeated(std::string_view name, std::vector<std::string>& into);
  // An option without a value, given once or not at all.
  void Flag(std::string_view name, bool& into);

  // What the table knows of a name (without its dashes).
  bool TakesValue(std::string_view name) const;
  bool IsFlag(std::string_view name) const;

  // After the parse: puts each value where it is bound. Returns why the command line is wrong
  // when an option other than a repeating one was given more than once, else the empty text.
  std::string Collect() const;

  // Of the named options, the one given first on the command line; nullopt when none was.
  std::optional<std::string_view> FirstGiven(std::initializer_list<std::string_view> names) const;

  // After the parse: the first option, in the table's order, whose text (or one of whose texts)
  // holds one of bytes; nullopt when none does.
  std::optional<std::string_view> FirstTextHolding(std::string_view bytes) const;

  CLI::App& App() const { return app_; }

 private:
  struct Binding {
    std::string name;
    CLI::Option* option = nullptr;
    std::optional<std::string>* text = nullptr;
    std::vector<std::string>* repeated = nullptr;
    bool* flag = nullptr;
  };
  const Binding* Find(std::string_view name) const;

  CLI::App& app_;
  std::vector<Binding> bindings_;
};

}  // namespace hopvale::cli
