// hopvale-calc: the water calculation without a window.
#include <cstdio>
#include <string_view>
#include <vector>

#include "calc/decimal_mark.h"
#include "cli/cli_app.h"
#include "cli/streams.h"

int main(int argc, char** argv) {
  hopvale::cli::UseBinaryStandardStreams();
  hopvale::RefreshDecimalMark();
  std::vector<std::string_view> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  hopvale::cli::StandardInput input;
  hopvale::cli::FileSink out(stdout);
  hopvale::cli::FileSink errors(stderr);
  return hopvale::cli::RunCli(args, input, out, errors);
}
