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

}  // namespace hopvale::cli
