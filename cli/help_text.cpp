#include "cli/help_text.h"

#include <algorithm>
#include <cstddef>

#include "calc/water_fields.h"
#include "cli/line_limits.h"

#ifndef HOPVALE_VERSION
#error "HOPVALE_VERSION must come from the build (the project's version)"
#endif

namespace hopvale::cli {

std::string HelpText() {
  std::string text =
      "Usage: hopvale-calc [INPUT OPTIONS] [--decimal-mark=C] [--tsv]\n"
      "  or:  hopvale-calc --batch [--decimal-mark=C] < ROWS\n"
      "  or:  hopvale-calc --help | --version\n"
      "\n"
      "Runs the Hopvale water calculation once, as the window does, and prints the\n"
      "results it replaced, each with its label and unit.\n"
      "\n"
      "Input options (each takes the exact text a field would hold; default in brackets):\n";
  for (const auto& field : kInputFields) {
    std::string line = "  --" + std::string(field.cliOption) + "=TEXT";
    line.resize(std::max<std::size_t>(line.size() + 1, 26), ' ');
    line += std::string(field.label);
    if (!field.unit.empty()) line += " (" + std::string(field.unit) + ")";
    line += " [" + std::string(field.initialText) + "]\n";
    text += line;
  }
  text +=
      "\n"
      "Other options:\n"
      "  --decimal-mark=C        the decimal separator for reading and writing numbers:\n"
      "                          exactly one byte, not a digit, sign, 'e', 'E', blank or\n"
      "                          control character; default: the system's (locale)\n"
      "  --tsv                   print \"ControlName<TAB>text\" lines instead of the table\n"
      "  --batch                 run once per line of standard input (see below)\n"
      "  --help, --version       print this text or the version, and exit 0\n"
      "\n"
      "Each option may be given once; a second one is an error. Options take their value\n"
      "after '=' in the same argument (--keg-loss=-2); --keg-loss= gives the empty text.\n"
      "--help and --version win over the other options.\n"
      "\n"
      "Output:\n"
      "  Table: one line per result the run replaced. When the calculation fails, the\n"
      "  results before the failure are printed, then the message and a full stop on\n"
      "  standard error, and the exit status is 1.\n"
      "  --tsv: one \"ControlName<TAB>text\" line per replaced result, then, on failure,\n"
      "  \"error<TAB>Kind<TAB>message\" on standard output (no full stop), exit status 1.\n"
      "  With --tsv no input text may hold a TAB, CR or LF.\n"
      "\n"
      "Batch (--batch): each line of standard input holds the eleven input texts in the\n"
      "order of the input options above, separated by TAB. Lines end in LF or CR LF; a\n"
      "last line without LF counts. For each line one output line of 17 TAB-separated\n"
      "columns: the fifteen result texts in result order (empty where the run did not\n"
      "reach the result), then the failure's kind (EConvertError, EOverflow,\n"
      "EZeroDivide, EInvalidOp) and its message, both empty on success. A line with\n"
      "another number of columns, or longer than " +
      std::to_string(kMaxBatchLineBytes >> 20) +
      " MiB, is reported on standard error\n"
      "with its line number and gets an empty output line; the other lines go on. --batch\n"
      "takes no input options and not --tsv. Output is written in large blocks and\n"
      "whenever the program waits for more input.\n"
      "\n"
      "Exit status: 0 success (in --batch also when rows fail to calculate: the failure\n"
      "is in the row); 1 the calculation failed; 2 a bad command line, a bad batch\n"
      "line, or a read or write error.\n"
      "\n"
      "Example:\n"
      "  hopvale-calc --grain-bill=22.05 --tsv\n"
      "  printf '10.0\\t0\\t4\\t3.5\\t2\\t10\\t1.75\\t22.0\\t1.33\\t150\\t75\\n' | hopvale-calc "
      "--batch\n";
  return text;
}

std::string VersionText() {
  return std::string("hopvale-calc ") + HOPVALE_VERSION + "\n";
}

}  // namespace hopvale::cli
