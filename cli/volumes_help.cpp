#include <algorithm>
#include <string>

#include "calc/water_fields.h"
#include "cli/batch.h"
#include "cli/field_texts.h"
#include "cli/help_texts.h"
#include "cli/subcommand_table.h"

namespace hopvale::cli {

namespace {

#ifdef _WIN32
// A Windows console shows help2man's section mark as it is, and has no printf: the heading as the
// other sections write theirs, and a pipe that cmd and PowerShell both run.
constexpr const char* kExitStatusHeading = "Exit status:\n";
constexpr const char* kBatchExample = "  type rows.tsv | hopvale-calc --batch\n";
#else
// "*Exit status*" is help2man's mark of a section of its own (EXIT STATUS), and "Examples:" its
// EXAMPLES section, which docs/man/hopvale-calc.h2m writes out: every command of it must be a
// line of that file (tests/man/man_pages_test.sh).
constexpr const char* kExitStatusHeading = "*Exit status*\n";
constexpr const char* kBatchExample =
    "  printf '10.0\\t0\\t4\\t3.5\\t2\\t10\\t1.75\\t22.0\\t1.33\\t150\\t75\\n' | hopvale-calc "
    "--batch\n";
#endif

}  // namespace

std::string HelpText(UnitSystem units) {
  std::string text =
      "Usage: hopvale-calc [INPUT OPTIONS] [--units=us|metric] [--decimal-mark=C] [--tsv]\n"
      "  or:  hopvale-calc --batch [--units=us|metric] [--decimal-mark=C] < ROWS\n"
      "  or:  hopvale-calc --help | --version\n" +
      SubcommandUsageLines() +
      "\n"
      "Runs the Hopvale water calculation once, as the window does, and prints the\n"
      "results it replaced, each with its label and unit. Each subcommand tells its\n"
      "own options: hopvale-calc mash --help, hopvale-calc chemistry --help.\n"
      "\n"
      "Input options (each takes the exact text a field would hold; default in brackets;\n"
      "units of the " +
      std::string(units == UnitSystem::kMetric ? "metric" : "US") + " system):\n";
  for (const auto& field : kInputFields) {
    std::string line = "  --" + std::string(OptionName(field)) + "=TEXT";
    line.resize(std::max<std::size_t>(line.size() + 1, 26), ' ');
    line += std::string(field.label);
    const std::string_view unit = field.unit.In(units);
    if (!unit.empty()) line += " (" + std::string(unit) + ")";
    line += " [" + DefaultText(field, units) + "]\n";
    text += line;
  }
  text +=
      "\n"
      "Other options:\n"
      "  --units=us|metric       the unit system of the input texts and the results:\n"
      "                          us (gallons, quarts, pounds, degrees F; the default) or\n"
      "                          metric (litres, kilograms, L/kg, degrees C). A metric\n"
      "                          run converts each input to its US quantity, runs the\n"
      "                          same calculation and converts each result back\n"
      "  --decimal-mark=C        the decimal separator for reading and writing numbers:\n"
      "                          exactly one byte, not a digit, sign, 'e', 'E', blank or\n"
      "                          control character; default: the system's (locale)\n"
      "  --import=FILE           the inputs a BeerXML or BeerJSON recipe file gives (see\n"
      "                          hopvale-calc import --help); an option given wins\n"
      "  --recipe=N|NAME         the file's record to import, where it holds several\n"
      "  --tsv                   print \"ControlName<TAB>text\" lines instead of the table\n"
      "  --batch                 run once per line of standard input (see below)\n"
      "  --help, --version       print this text or the version, and exit 0\n"
      "\n"
      "Each option may be given once; a second one is an error. An option takes its value\n"
      "after '=' (--keg-loss=-2) or as the next argument (--keg-loss -2), which is taken\n"
      "as it is even when it starts with '-'; --keg-loss= gives the empty text.\n"
      "--help and --version win over the other options.\n"
      "\n"
      // Each kind of output a tagged paragraph of its own (help2man makes a list of them).
      "Output:\n"
      "  table (default)  one line per result the run replaced. When the calculation\n"
      "                   fails, the results before the failure are printed, then the\n"
      "                   message and a full stop on standard error; exit status 1.\n"
      "  --tsv            one \"ControlName<TAB>text\" line per replaced result, then,\n"
      "                   on failure, \"error<TAB>Kind<TAB>message\" on standard output\n"
      "                   (no full stop); exit status 1. No input text may hold a TAB,\n"
      "                   CR or LF.\n"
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
      "\n" +
      std::string(kExitStatusHeading) +
      "  0  success (in --batch also when rows fail to calculate: the failure is in the\n"
      "     row)\n"
      "  1  the calculation failed\n"
      "  2  a bad command line, a bad batch line, or a read or write error\n"
      "\n"
      "Examples:\n"
      "  hopvale-calc --grain-bill=22.05 --tsv\n"
      "  hopvale-calc --units=metric --batch-size=40 --grain-bill=10\n" +
      kBatchExample;
  return text;
}

}  // namespace hopvale::cli
