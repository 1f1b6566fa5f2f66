/*
 * Reads JSON text into a tree while bounding its size and depth and keeping the digits of its
 * numbers. ReadJson checks the size, then lets the parser send its events to TreeBuilder, which
 * hangs each value on the innermost open container. A handler that returns false stops the parse,
 * and ReadJson turns the stop into a RecipeError. Numbers are stored as binary nodes, which
 * NumberText reads back.
 */
#include "recipe/json_tree.h"

#include <string>
#include <vector>

#include "recipe/recipe_error.h"

namespace hopvale::recipe {
namespace {

using json = nlohmann::json;

// Builds the tree itself (nlohmann's own builder is not public), so that it can refuse a file
// nested too deep before a byte more is read, and keep the numbers' texts.
class TreeBuilder final : public nlohmann::json_sax<json> {
 public:
  json root;
  std::string refusal;

  bool null() override { return Add(nullptr); }
  bool boolean(bool value) override { return Add(value); }
  // An integer's text is its value's; a float's is handed over as the file wrote it.
  bool number_integer(number_integer_t value) override { return Number(std::to_string(value)); }
  bool number_unsigned(number_unsigned_t value) override { return Number(std::to_string(value)); }
  bool number_float(number_float_t, const string_t& text) override { return Number(text); }
  bool string(string_t& value) override { return Add(std::move(value)); }
  // JSON text has no binary values, so a binary node in the tree can stand for a number without
  // ambiguity.
  bool binary(binary_t&) override { return false; }
  bool start_object(std::size_t) override { return Open(json::object()); }
  bool key(string_t& value) override {
    key_ = std::move(value);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(json::array()); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception& error) override {
    if (refusal.empty()) {
      refusal = error.what();
    }
    return false;
  }

  bool Number(const string_t& text) {
    return Add(json::binary(json::binary_t::container_type(text.begin(), text.end())));
  }

 private:
  bool Add(json value) {
    if (open_.empty()) {
      root = std::move(value);
      return true;
    }
    json& parent = *open_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(value));
    } else {
      // A name that occurs twice in one object keeps its last value.
      parent[key_] = std::move(value);
    }
    return true;
  }

  bool Open(json value) {
    // kMaxDepth containers may be open at once; the next one is refused before it is added.
    if (open_.size() >= static_cast<std::size_t>(kMaxDepth)) {
      refusal = "the member '" + key_ + "' is nested deeper than " + std::to_string(kMaxDepth) +
                " levels";
      return false;
    }
    if (open_.empty()) {
      root = std::move(value);
      open_.push_back(&root);
      return true;
    }
    json& parent = *open_.back();
    json* added;
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      added = &parent.back();
    } else {
      // The container joins its parent when it opens, not when it closes, since the names inside
      // it will overwrite key_.
      added = &(parent[key_] = std::move(value));
    }
    open_.push_back(added);
    return true;
  }

  bool Close() {
    if (!open_.empty()) open_.pop_back();
    return true;
  }

  // The path from the root to the innermost open container. The pointers hold because only the
  // last container grows: its ancestors, whose growth could move their elements, gain nothing
  // until it is closed.
  std::vector<json*> open_;
  std::string key_;
};

}  // namespace

json ReadJson(std::string_view bytes) {
  if (bytes.size() > kMaxFileBytes) {
    throw RecipeError("the file is larger than " + std::to_string(kMaxFileBytes / (1024 * 1024)) +
                      " MB");
  }
  TreeBuilder builder;
  const bool read = json::sax_parse(bytes.begin(), bytes.end(), &builder,
                                    json::input_format_t::json, /*strict=*/true);
  if (!read) {
    std::string why = builder.refusal.empty() ? "not JSON" : builder.refusal;
    // nlohmann's own texts start "[json.exception.parse_error.101] parse error at line 3, ...":
    // the line stays, the exception's name goes.
    if (const std::size_t at = why.find("] "); at != std::string::npos) why = why.substr(at + 2);
    throw RecipeError(why);
  }
  return std::move(builder.root);
}

std::string_view NumberText(const json& value) {
  // The view returned below points into the value's own bytes, so it must not outlive the value.
  if (!value.is_binary()) return {};
  const auto& bytes = value.get_binary();
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace hopvale::recipe
