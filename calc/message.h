// A calculation's message to the brewer: how grave it is, what it is about, and its words. Each
// calculation names what a message is about in its own terms (a step, a field of the report), so
// that a window can mark that cell; the rest is the same for all.
#pragma once

#include <cstdint>
#include <string>

namespace hopvale {

enum class Severity : std::uint8_t {
  kFault,    // a value cannot be used: the results that need it are empty
  kWarning,  // the results are shown, but the brewer should look (the tun overflows)
  kNote,     // for information (the tun calibration's offer)
};

template <class About>
struct Message {
  Severity severity = Severity::kFault;
  About about{};
  std::string text;

  friend bool operator==(const Message&, const Message&) = default;
};

}  // namespace hopvale
