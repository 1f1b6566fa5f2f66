// The docs' field tables agree with the calculations' field tables: each field the docs list is
// there under its label, with its key, unit and defaults, and none is missing; and the example
// store of the settings page is the main window's.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "calc/water_fields.h"
#include "chemistry/chemistry_fields.h"
#include "chemistry/salts.h"
#include "mash/mash_fields.h"
#include "mash/mash_schedule.h"
#include "ui/window_fields.h"

namespace hopvale {
namespace {

using Cells = std::vector<std::string>;

// Opened as binary so that the text has the page's own line ends, which the searches for "\n"
// below depend on. A page that cannot be opened fails the test here but still returns a text, an
// empty one.
std::string Read(const std::string& page) {
  std::ifstream in(std::string(HOPVALE_DOCS_DIR) + "/" + page, std::ios::binary);
  EXPECT_TRUE(in) << page;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Strips spaces and tabs from both ends, the end first; a text of blanks alone becomes empty.
std::string Trimmed(std::string text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.back())) text.pop_back();
  text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
  return text;
}

// A table row's cells, "\|" read as a bar inside a cell.
Cells Split(const std::string& line) {
  Cells cells;
  std::string cell;
  // Starts after the leading bar and stores a cell only when its closing bar comes, so text after
  // the last bar is dropped. "| a | b\|c |" gives "a" and "b|c".
  for (std::size_t i = 1; i < line.size(); ++i) {
    // Only a backslash right before a bar is taken out; any other stays in the cell.
    if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '|') {
      cell += '|';
      ++i;
    } else if (line[i] == '|') {
      cells.push_back(Trimmed(cell));
      cell.clear();
    } else {
      cell += line[i];
    }
  }
  return cells;
}

// The rows of the page's table whose header line is `header`, exactly.
std::vector<Cells> Table(const std::string& page, const std::string& header) {
  std::istringstream lines(Read(page));
  std::vector<Cells> rows;
  std::string line;
  // Set at the header and never cleared, so after the loop it also tells whether the table was
  // found.
  bool in = false;
  while (std::getline(lines, line)) {
    if (!in) {
      in = line == header;
      if (in) std::getline(lines, line);  // the |---| line
      continue;
    }
    // The first line that does not start with a bar ends the table.
    if (line.empty() || line[0] != '|') break;
    rows.push_back(Split(line));
  }
  // A missing header is reported here and gives no rows; callers that index rows check the count
  // first.
  EXPECT_TRUE(in) << page << " has no table " << header;
  return rows;
}

// Puts a text between backticks, as the pages write code.
std::string Code(std::string_view text) {
  return "`" + std::string(text) + "`";
}

// Finds the row by its exact label, or gives null. The pointer goes into the caller's table and is
// good only while that table lives.
const FieldRow* WithLabel(std::span<const FieldRow> table, std::string_view label) {
  const auto at = std::find_if(table.begin(), table.end(),
                               [&](const FieldRow& row) { return row.label == label; });
  return at == table.end() ? nullptr : &*at;
}

// "Tun mass (lb / kg)", "Tun specific heat (relative to water)": the label, then its units where
// it has them; anything after that explains.
void ExpectLabelAndUnits(const std::string& cell, const FieldRow& row) {
  EXPECT_EQ(cell.substr(0, row.label.size()), row.label) << cell;
  // A row without units stops here, since brackets after its label are then an explanation and not
  // units.
  if (row.unit.us.empty()) return;
  const std::string units =
      " (" + std::string(row.unit.us) + " / " + std::string(row.unit.metric) + ")";
  EXPECT_EQ(cell.substr(row.label.size(), units.size()), units) << cell;
}

// "`212` / `100`", "`0`" where both systems start alike, "empty: not checked".
std::string DefaultsCell(const FieldRow& row) {
  // A field whose empty text has a meaning is documented by that meaning, whatever its default
  // texts are.
  if (!row.whenEmpty.empty()) return "empty: " + std::string(row.whenEmpty);
  if (row.defaultText.us == row.defaultText.metric) return Code(row.defaultText.us);
  return Code(row.defaultText.us) + " / " + Code(row.defaultText.metric);
}

TEST(DocsFieldTables, TheVolumesOptionsOfHopvaleCalc) {
  const std::vector<Cells> rows = Table("hopvale-calc.md", "| Option | Field | Unit | Default |");
  // Must stop the test on a mismatch, because the loop reads both tables by the same index; the
  // docs therefore list the options in the fields' order.
  ASSERT_EQ(rows.size(), kInputFields.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const FieldRow& row = kInputFields[i];
    // The table gives the US unit and default only; the metric defaults are checked from the
    // sentence below it.
    EXPECT_EQ(rows[i], (Cells{Code("--" + std::string(row.key) + "=TEXT"), std::string(row.label),
                              std::string(row.unit.us), Code(row.defaultText.us)}));
  }
  // The metric defaults, in the sentence after the table.
  const std::string page = Read("hopvale-calc.md");
  // The search text holds a line break, so the sentence must stay wrapped at that place in the
  // page.
  const std::size_t from = page.find("The defaults are\nthen ");
  const std::size_t to = page.find(", and every", from);
  // Covers both searches: if the first finds nothing, the second starts at npos and finds nothing
  // either.
  ASSERT_NE(to, std::string::npos);
  const std::string sentence = page.substr(from, to - from);
  std::vector<std::string> metric;
  // Walks the backticks in pairs, going on after each closing one, so the text between two codes
  // is never taken for a code.
  for (std::size_t open = sentence.find('`'); open != std::string::npos;) {
    const std::size_t close = sentence.find('`', open + 1);
    ASSERT_NE(close, std::string::npos) << sentence;
    metric.push_back(sentence.substr(open + 1, close - open - 1));
    open = sentence.find('`', close + 1);
  }
  ASSERT_EQ(metric.size(), kInputFields.size()) << sentence;
  for (std::size_t i = 0; i < metric.size(); ++i) {
    // The n-th code in the sentence belongs to the n-th field.
    EXPECT_EQ(metric[i], kInputFields[i].defaultText.metric) << kInputFields[i].key;
  }
}

// The user guide tells the units in words.
TEST(DocsFieldTables, TheVolumesInputsOfTheUserGuide) {
  // Each wording of the guide's unit column stands for one quantity, and a wording not listed here
  // fails the test. The degree sign's literal ends before F, which the hex escape would otherwise
  // take as another digit.
  const std::map<std::string, Quantity> words{{"gallons", Quantity::kVolume},
                                              {"quarts", Quantity::kSmallVolume},
                                              {"pounds", Quantity::kMass},
                                              {"quarts per pound", Quantity::kThickness},
                                              {"hours", Quantity::kHours},
                                              {"percent per hour", Quantity::kPercentPerHour},
                                              {"\xC2\xB0"
                                               "F",
                                               Quantity::kTemperature}};
  const std::vector<Cells> rows = Table("user-guide.md", "| Field | Meaning | Unit |");
  ASSERT_EQ(rows.size(), kInputFields.size());
  // The rows may come in any order. As their count equals the fields' and no label may come twice,
  // every field is found once.
  std::set<std::string_view> seen;
  for (const Cells& cells : rows) {
    const FieldRow* row = WithLabel(kInputFields, cells[0]);
    ASSERT_NE(row, nullptr) << cells[0];
    EXPECT_TRUE(seen.insert(row->label).second) << cells[0];
    ASSERT_TRUE(words.contains(cells[2])) << cells[2];
    EXPECT_EQ(words.at(cells[2]), row->quantity) << cells[0];
  }
  for (const Cells& cells :
       Table("user-guide.md", "| Row | Small field (the loss itself) | Running total, quarts |")) {
    // This table mixes typed losses and calculated totals, so a label may come from either the
    // inputs or the results.
    EXPECT_TRUE(WithLabel(kInputFields, cells[0]) || WithLabel(kResultFields, cells[0]))
        << cells[0];
  }
}

TEST(DocsFieldTables, TheMashScheduleOptionsOfHopvaleCalc) {
  const std::vector<Cells> rows =
      Table("hopvale-calc.md", "| Option | Field | Default (US / metric) |");
  // One row more than the fields: the sparge kind is a choice kept outside kMashFields, and the
  // page lists it last.
  ASSERT_EQ(rows.size(), mash::kMashFields.size() + 1);
  for (std::size_t i = 0; i < mash::kMashFields.size(); ++i) {
    const FieldRow& row = mash::kMashFields[i];
    EXPECT_EQ(rows[i][0], Code("--" + std::string(row.key) + "=TEXT"));
    ExpectLabelAndUnits(rows[i][1], row);
    EXPECT_EQ(rows[i][2], DefaultsCell(row)) << row.key;
  }
  // The bar in batch|fly must be written "\|" in the page's cell, as Split would otherwise end the
  // cell there.
  const FieldRow& sparge = Info(mash::MashChoice::kSpargeKind);
  EXPECT_EQ(rows.back(), (Cells{Code("--" + std::string(sparge.key) + "=batch|fly"),
                                std::string(sparge.label), DefaultsCell(sparge)}));
}

TEST(DocsFieldTables, TheMashSchedulesOwnTexts) {
  const std::vector<Cells> rows =
      Table("mash-schedule.md", "| Field | Unit (US / metric) | US | Metric | Empty text |");
  // A copy of the fields with the sparge kind added, so that one search covers all the rows; it
  // lives through the loop that uses pointers into it.
  std::vector<FieldRow> fields(mash::kMashFields.begin(), mash::kMashFields.end());
  fields.push_back(Info(mash::MashChoice::kSpargeKind));
  ASSERT_EQ(rows.size(), fields.size());
  std::set<std::string_view> seen;
  // An empty default is shown as the bare word empty, any other one in backticks.
  const auto shown = [](std::string_view text) { return text.empty() ? "empty" : Code(text); };
  for (const Cells& cells : rows) {
    const FieldRow* row = WithLabel(fields, cells[0]);
    ASSERT_NE(row, nullptr) << cells[0];
    EXPECT_TRUE(seen.insert(row->label).second) << cells[0];
    // The unit cell is compared only for fields that have a unit.
    if (!row->unit.us.empty()) {
      EXPECT_EQ(cells[1], std::string(row->unit.us) + " / " + std::string(row->unit.metric));
    }
    EXPECT_EQ(cells[2], shown(row->defaultText.us)) << cells[0];
    EXPECT_EQ(cells[3], shown(row->defaultText.metric)) << cells[0];
    // The last column is blank for a choice, the field's own meaning where it has one, and "not a
    // number" for the rest.
    const std::string empty = row->quantity == Quantity::kChoice ? ""
                              : row->whenEmpty.empty()           ? "not a number"
                                                                 : std::string(row->whenEmpty);
    EXPECT_EQ(cells[4], empty) << cells[0];
  }
}

// The chemistry's options are listed a few to a row: "`--mash-SALT`, `--sparge-SALT`" with SALT
// each salt's key, defaults in brackets, one for all or one for each.
TEST(DocsFieldTables, TheChemistryOptionsOfHopvaleCalc) {
  std::map<std::string, std::string> documented;  // option -> default
  for (const Cells& cells : Table("hopvale-calc.md", "| Option | Field |")) {
    std::vector<std::string> options;
    for (std::size_t at = cells[0].find("`--"); at != std::string::npos;
         at = cells[0].find("`--", at + 1)) {
      // at is the opening backtick, so the name starts 3 further on, after the dashes. For
      // "`--calcium=TEXT`" at 0 the closing backtick is at 15, and 15 - 0 - 3 = 12 characters give
      // "calcium=TEXT"; the next line cuts it to "calcium".
      std::string option = cells[0].substr(at + 3, cells[0].find('`', at + 1) - at - 3);
      option = option.substr(0, option.find('='));
      // SALT stands for every salt in turn, so mash-SALT becomes mash-gypsum and so on; anything
      // after SALT is dropped.
      if (const std::size_t salt = option.find("SALT"); salt != std::string::npos) {
        for (const chemistry::SaltInfo& info : chemistry::kSalts) {
          options.push_back(option.substr(0, salt) + std::string(info.key));
        }
      } else {
        options.push_back(option);
      }
    }
    std::vector<std::string> defaults;
    // The last "[" in the cell opens the defaults, so earlier brackets may be part of the
    // explanation.
    if (const std::size_t open = cells[1].rfind('['); open != std::string::npos) {
      std::istringstream list(cells[1].substr(open + 1, cells[1].find(']', open) - open - 1));
      for (std::string value; std::getline(list, value, ',');) defaults.push_back(Trimmed(value));
    }
    for (std::size_t i = 0; i < options.size(); ++i) {
      // With as many defaults as options each option gets its own; otherwise all get the first, so
      // a single [0] serves a whole row of salts. Without brackets the default is the empty text.
      documented[options[i]] =
          defaults.empty() ? "" : defaults[defaults.size() == options.size() ? i : 0];
    }
  }
  // Collects the keys the calculations know, so that the last loop can check the other way round:
  // no documented option may be unknown.
  std::set<std::string> keys;
  for (const chemistry::ChemistryText& text : chemistry::kChemistryTexts) {
    const std::string key(text.row.key);
    keys.insert(key);
    ASSERT_TRUE(documented.contains(key)) << key;
    // The page's default is compared with the US text alone.
    EXPECT_EQ(documented[key], text.row.defaultText.us) << key;
  }
  for (const chemistry::ChemistryText& text : chemistry::kChemistryLaterTexts) {
    const std::string key(text.row.key);
    keys.insert(key);
    ASSERT_TRUE(documented.contains(key)) << key;
    // Here an empty default must be spelled out in the page as "empty: not measured".
    EXPECT_EQ(documented[key],
              text.row.defaultText.us.empty() ? "empty: not measured" : text.row.defaultText.us)
        << key;
  }
  // These two are allowed in the page, but no loop above demands them.
  keys.insert(std::string(chemistry::kAlkalinityText.row.key));
  keys.insert("malt");  // a malt's three texts in one option
  for (const auto& [option, value] : documented) EXPECT_TRUE(keys.contains(option)) << option;
}

// The store of settings-store.md's example is the main window's, value for value: each input
// under its section and store name, holding its default.
TEST(DocsFieldTables, TheMainWindowsStoreInTheSettingsPage) {
  const std::string page = Read("settings-store.md");
  // The example runs from its REGEDIT4 line to the closing code fence; the blank line and the
  // bracket in the search text tell it from a mere mention of the word.
  const std::size_t from = page.find("REGEDIT4\n\n[");
  ASSERT_NE(from, std::string::npos);
  std::istringstream lines(page.substr(from, page.find("```", from) - from));
  const std::string root = "[HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale\\";
  std::set<std::string> seen;
  std::string section;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(root)) {
      // What is left after the root, less the closing "]", is the section for the value lines that
      // follow.
      section = line.substr(root.size(), line.size() - root.size() - 1);
    } else if (line.starts_with("\"")) {
      // Finds the closing quote of the name. For "ab"="40" that is index 3 of 9 characters: the
      // name is the 2 characters from 1, the value the 9 - 3 - 4 = 2 characters from 6.
      const std::size_t equals = line.find("\"=\"");
      const std::string name = line.substr(1, equals - 1);
      const std::string value = line.substr(equals + 3, line.size() - equals - 4);
      const auto control =
          std::find_if(kInputControls.begin(), kInputControls.end(),
                       [&](const InputControl& c) { return StoreName(Info(c.field)) == name; });
      // Has to stop the test, since the checks below read through control.
      ASSERT_NE(control, kInputControls.end()) << name;
      EXPECT_EQ(control->storeSection, section) << name;
      EXPECT_EQ(Info(control->field).defaultText.us, value) << name;
      EXPECT_TRUE(seen.insert(name).second) << name;
    }
  }
  // The names seen are all different and each belongs to an input, so an equal count means that
  // none is missing.
  EXPECT_EQ(seen.size(), kInputFields.size());
}

// The backticked texts of a page's passage from `from` up to `to`.
std::vector<std::string> CodesBetween(const std::string& page, std::string_view from,
                                      std::string_view to) {
  std::vector<std::string> codes;
  // The search for the end begins at the start of from, so to must not occur within from itself.
  // If from is not found, the end is not found either, and the one check below reports both.
  const std::size_t start = page.find(from);
  const std::size_t end = page.find(to, start);
  EXPECT_NE(end, std::string::npos) << from;
  if (end == std::string::npos) return codes;
  // Both marks are left out of the passage, so backticks inside them give no codes.
  const std::string passage = page.substr(start + from.size(), end - start - from.size());
  for (std::size_t open = passage.find('`'); open != std::string::npos;) {
    const std::size_t close = passage.find('`', open + 1);
    // A backtick without a partner ends the list; the codes found so far are still returned.
    if (close == std::string::npos) break;
    codes.push_back(passage.substr(open + 1, close - open - 1));
    open = passage.find('`', close + 1);
  }
  return codes;
}

// The options whose text has parts (a step, a template, a malt) are written on hopvale-calc's
// page as their rows write them.
TEST(DocsFieldTables, TheOptionsWithPartsOfHopvaleCalc) {
  const std::string page = Read("hopvale-calc.md");
  for (const FieldRow* row : {&mash::Info(mash::StepsOption::kStep),
                              &mash::Info(mash::StepsOption::kTemplate), &chemistry::kMaltText}) {
    // Looks for the whole option in one pair of backticks, so its form must match the row's to the
    // last character, anywhere on the page.
    EXPECT_NE(page.find(Code("--" + std::string(row->key) + "=" + std::string(row->form))),
              std::string::npos)
        << row->key;
  }
}

// The keys hopvale-calc's page gives the --tsv lines of the mash schedule and the chemistry.
TEST(DocsFieldTables, TheTsvKeysOfHopvaleCalc) {
  const std::string page = Read("hopvale-calc.md");
  std::vector<std::string> columns;
  for (const FieldRow& row : mash::kStepColumns) columns.emplace_back(row.key);
  // The lists are compared whole: a missing, extra or moved column fails.
  EXPECT_EQ(CodesBetween(page, "then `step.N.` and a column, ", "; `step.N.fault`"), columns);
  // step.N.fault is in the opening mark and so is not among these keys.
  const std::vector<std::string> keys = CodesBetween(page, "; `step.N.fault`", "`water.error<TAB>");
  const auto listed = [&](std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
  };
  // Every mash result must be listed, but neither their order nor further keys in the passage are
  // checked.
  for (const FieldRow& row : mash::kMashResults) EXPECT_TRUE(listed(TsvKey(row))) << row.key;
  EXPECT_TRUE(listed(TsvKey(Info(mash::MashChoice::kSpargeKind))));
  // Checked the other way only: each key named as an example must belong to a chemistry result,
  // while results the page does not name are no failure.
  for (const std::string& key :
       CodesBetween(page, "per result (keys such as ", "), then one\n`message")) {
    const auto named = [&](const FieldRow& row) { return TsvKey(row) == key; };
    EXPECT_TRUE(std::any_of(chemistry::kChemistryResults.begin(),
                            chemistry::kChemistryResults.end(), named) ||
                std::any_of(chemistry::kChemistryLaterResults.begin(),
                            chemistry::kChemistryLaterResults.end(), named))
        << key;
  }
}

}  // namespace
}  // namespace hopvale
