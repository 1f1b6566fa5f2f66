// What a subcommand adds to the command line all of hopvale-calc shares: its own options, the
// checks of their values, and the rules that hold between its options and the common ones.
#pragma once

#include <string>
#include <string_view>

#include "cli/common_options.h"
#include "cli/option_table.h"

namespace hopvale::cli {

// The subcommand's own words in the shared messages.
struct SubcommandWords {
  // Bytes --decimal-mark cannot be besides those IsAcceptableDecimalMark refuses (they separate
  // the parts of the subcommand's own texts), and the reason the message gives for all of them.
  std::string_view refusedMarks;
  std::string_view refusedMarksWhy;
  // What the message on a stray argument adds: "(input texts are given as --name=TEXT)".
  std::string_view argumentHint;
};

class SubcommandLine {
 public:
  virtual ~SubcommandLine() = default;

  virtual SubcommandWords Words() const = 0;
  // Declares the subcommand's own options (the common ones are declared already).
  virtual void Declare(OptionTable& table) = 0;
  // After the table has collected: why one of the own options' values is wrong, else "".
  virtual std::string ReadValues() = 0;
  // When neither --help nor --version decides: why the options cannot go together, else "".
  virtual std::string CheckTogether(const CommonOptions& common) = 0;
};

}  // namespace hopvale::cli
