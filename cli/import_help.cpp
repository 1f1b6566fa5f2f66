#include "cli/help_texts.h"

namespace hopvale::cli {

std::string ImportHelpText() {
  return "Usage: hopvale-calc import FILE [--recipe=N|NAME] [--units=us|metric]\n"
         "           [--decimal-mark=C] [--tsv]\n"
         "  or:  hopvale-calc import --help | --version\n"
         "\n"
         "Reads a BeerXML 1.0 or BeerJSON 1.0 file (a recipe, or an equipment, mash or\n"
         "water record alone) and prints what an import would take into each input, what\n"
         "it converts and how (the evaporation's basis, units, a tun weight in ounces), and\n"
         "what it leaves out. Nothing is computed or stored. The same file given to any\n"
         "subcommand as --import=FILE fills the inputs its options do not give.\n"
         "\n"
         "  --recipe=N|NAME   the record to read, by its number from 1 or its name, where\n"
         "                    the file holds several (without it, they are listed)\n"
         "  --units, --decimal-mark   the system and the mark of the texts, as for\n"
         "                    hopvale-calc\n"
         "  --tsv             \"key<TAB>text\" per input the import fills, the keys being\n"
         "                    the subcommands' options (step and malt as --step and --malt)\n"
         "\n"
         "A file larger than 16 MB, nested deeper than 32 levels, not well-formed, or\n"
         "declaring XML entities is refused with a message naming the line or the member.\n"
         "\n"
         "Exit status: 0 the file was read; 2 a bad command line, or a file that cannot be\n"
         "read or is refused.\n";
}

std::string SheetHelpText() {
  return "Usage: hopvale-calc sheet [--import=FILE [--recipe=N|NAME]] [INPUT OPTIONS]\n"
         "           [MASH OPTIONS] [CHEMISTRY OPTIONS] [--units=us|metric] [--decimal-mark=C]\n"
         "  or:  hopvale-calc sheet --help | --version\n"
         "\n"
         "Prints the brew-day sheet as plain text, the page the windows print: the water in\n"
         "the day's order (the strike volume and temperature, each infusion with its water's\n"
         "temperature, each decoction pulled, the sparge water and its temperature), the\n"
         "salts and acids of the mash and the sparge water, the expected mash pH with its\n"
         "error, and the steps with their rests and the day's time. The options are those\n"
         "of hopvale-calc, hopvale-calc mash and hopvale-calc chemistry; --import=FILE\n"
         "takes what they do not give from a recipe file. A figure that cannot be worked\n"
         "out is a dash, and what stopped it is listed last.\n"
         "\n"
         "Exit status: 0 the sheet was written; 2 a bad command line, a file that cannot be\n"
         "imported, or a write error.\n";
}

}  // namespace hopvale::cli
