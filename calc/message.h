// A calculation's message to the brewer: how grave it is, what it is about, and its words. Each
// calculation names what a message is about in its own terms (a step, a field of the report), so
// that a window can mark that cell; the rest is the same for all.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hopvale {

enum class Severity : std::uint8_t {
  kFault,    // a value cannot be used: the results that need it are empty
  kWarning,  // the results are shown, but the brewer should look (the tun overflows)
  kNote,     // for information (the tun calibration's offer)
};

// "fault", "warning", "note": the severity's word where a machine reads it (the --tsv keys and
// lines of every subcommand).
constexpr std::string_view SeverityKey(Severity severity) {
  switch (severity) {
    case Severity::kWarning:
      return "warning";
    case Severity::kNote:
      return "note";
    case Severity::kFault:
      break;
  }
  return "fault";
}

template <class About>
struct Message {
  Severity severity = Severity::kFault;
  About about{};
  std::string text;

  friend bool operator==(const Message&, const Message&) = default;
};

}  // namespace hopvale
