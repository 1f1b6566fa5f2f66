// Hopvale -> file -> Hopvale gives every field its own text again, in both formats and both unit
// systems; and each BeerJSON export is valid against the BeerJSON project's own schema.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>
#include <valijson/adapters/nlohmann_json_adapter.hpp>
#include <valijson/schema.hpp>
#include <valijson/schema_parser.hpp>
#include <valijson/validator.hpp>

#include "mash/mash_inputs.h"
#include "tests/recipe/recipe_files.h"

namespace hopvale::recipe {
namespace {

using testing::DefaultVolumes;
using testing::FileText;

struct Windows {
  VolumesTexts volumes;
  mash::MashInputs mash;
  chemistry::ChemistryInputs chemistry;
};

// What a brewer would have typed: a two-step schedule, a tun, salts in both waters, an acid in
// the sparge and a three-malt grist whose weights make the grain bill.
Windows Typed(UnitSystem units) {
  const bool us = units == UnitSystem::kUs;
  Windows w{DefaultVolumes(units), mash::InitialMashInputs(units), {}};
  w.volumes[Index(InputField::kGrainBill)] = us ? "22.0" : "9.98";
  w.volumes[Index(InputField::kKegLoss)] = us ? "0.5" : "0.47";
  w.mash.Text(mash::MashField::kTunMass) = us ? "9.9" : "4.5";
  w.mash.Text(mash::MashField::kTunSpecificHeat) = "0.3";
  w.mash.Text(mash::MashField::kTunCapacity) = us ? "10" : "37.85";
  w.mash.Text(mash::MashField::kTunTemp) = us ? "70" : "21.1";
  w.mash.steps[0].restMinutes = "15";
  w.mash.steps.push_back(
      {"Saccharification", mash::StepKind::kInfusion, us ? "154" : "67.8", "45"});
  w.mash.steps.push_back({"Mash out", mash::StepKind::kDecoction, us ? "168" : "75.6", "10"});
  w.chemistry.source = {"35", "8", "12.5", "40", "30", "110"};
  w.chemistry.additions[0].saltGrams[chemistry::Index(chemistry::Salt::kGypsum)] = "4.5";
  w.chemistry.additions[0].saltGrams[chemistry::Index(chemistry::Salt::kCalciumChloride)] = "2";
  w.chemistry.additions[1].saltGrams[chemistry::Index(chemistry::Salt::kGypsum)] = "1.25";
  w.chemistry.additions[1].acidMl[0] = "1.5";
  w.chemistry.acidStrength[0] = "80";
  w.chemistry.grist = {{us ? "20.0" : "9.07",
                        "2",
                        chemistry::ColourUnit::kLovibond,
                        chemistry::MaltKind::kBase,
                        {},
                        {}},
                       {us ? "1.5" : "0.68",
                        "120",
                        chemistry::ColourUnit::kEbc,
                        chemistry::MaltKind::kCrystal,
                        {},
                        {}},
                       {us ? "0.5" : "0.23",
                        "300",
                        chemistry::ColourUnit::kLovibond,
                        chemistry::MaltKind::kRoasted,
                        {},
                        {}}};
  return w;
}

Windows ReadBack(const std::string& file, UnitSystem units, const Windows& before) {
  const std::vector<Record> records = ReadRecipeFile(file);
  EXPECT_EQ(records.size(), 1u);
  const Imported imported = ToHopvale(records.at(0), units, before.volumes, before.chemistry);
  Windows after{before.volumes, mash::InitialMashInputs(units), chemistry::ChemistryInputs{}};
  after.mash.texts = before.mash.texts;
  Apply(imported, after.volumes);
  Apply(imported, after.mash);
  Apply(imported, after.chemistry);
  return after;
}

void ExpectSame(const Windows& before, const Windows& after) {
  for (std::size_t i = 0; i < before.volumes.size(); ++i) {
    EXPECT_EQ(after.volumes[i], before.volumes[i]) << kInputFields[i].label;
  }
  for (std::size_t i = 0; i < before.mash.texts.size(); ++i) {
    EXPECT_EQ(after.mash.texts[i], before.mash.texts[i]) << mash::kMashFields[i].label;
  }
  EXPECT_EQ(after.mash.steps, before.mash.steps);
  EXPECT_EQ(after.chemistry.source, before.chemistry.source);
  for (std::size_t w = 0; w < 2; ++w) {
    EXPECT_EQ(after.chemistry.additions[w].saltGrams, before.chemistry.additions[w].saltGrams);
    EXPECT_EQ(after.chemistry.additions[w].acidMl, before.chemistry.additions[w].acidMl);
  }
  // The lactic acid's strength, in the acid's name; the phosphoric acid, not added, keeps its own.
  EXPECT_EQ(after.chemistry.acidStrength, before.chemistry.acidStrength);
  ASSERT_EQ(after.chemistry.grist.size(), before.chemistry.grist.size());
  for (std::size_t m = 0; m < before.chemistry.grist.size(); ++m) {
    EXPECT_EQ(after.chemistry.grist[m].weight, before.chemistry.grist[m].weight);
    EXPECT_EQ(after.chemistry.grist[m].colour, before.chemistry.grist[m].colour);
    EXPECT_EQ(after.chemistry.grist[m].colourUnit, before.chemistry.grist[m].colourUnit);
    EXPECT_EQ(after.chemistry.grist[m].kind, before.chemistry.grist[m].kind);
  }
}

// The BeerJSON project's schema, its files found beside each other as its $refs name them.
class BeerJsonSchema {
 public:
  BeerJsonSchema() {
    const nlohmann::json root = Load("beer.json");
    valijson::SchemaParser parser;
    valijson::adapters::NlohmannJsonAdapter adapter(root);
    parser.populateSchema(
        adapter, schema_,
        [this](const std::string& uri) -> const nlohmann::json* {
          const std::string name = uri.substr(uri.find_last_of('/') + 1);
          documents_.push_back(std::make_unique<nlohmann::json>(Load(name)));
          return documents_.back().get();
        },
        [](const nlohmann::json*) {});
  }
  std::string Errors(const std::string& text) const {
    const nlohmann::json document = nlohmann::json::parse(text);
    valijson::Validator validator;
    valijson::ValidationResults results;
    valijson::adapters::NlohmannJsonAdapter adapter(document);
    if (validator.validate(schema_, adapter, &results)) return {};
    std::string errors;
    valijson::ValidationResults::Error error;
    while (results.popError(error)) {
      for (const std::string& part : error.context) errors += part;
      errors += ": " + error.description + "\n";
    }
    return errors;
  }

 private:
  static nlohmann::json Load(const std::string& name) {
    return nlohmann::json::parse(FileText("beerjson/schema/" + name));
  }
  valijson::Schema schema_;
  std::vector<std::unique_ptr<nlohmann::json>> documents_;
};

class RoundTrip : public ::testing::TestWithParam<UnitSystem> {};

TEST_P(RoundTrip, BeerJsonGivesEveryTextBackAndIsValid) {
  const Windows before = Typed(GetParam());
  const std::string file = WriteBeerJson(
      FromHopvale(before.volumes, before.mash, before.chemistry, GetParam(), "Test \"batch\""));
  ExpectSame(before, ReadBack(file, GetParam(), before));
  static const BeerJsonSchema schema;
  EXPECT_EQ(schema.Errors(file), "") << file;
}

// xmllint's report of the file against BeerXML's schema (files/beerxml/beerxml.xsd): empty
// when it is valid.
std::string XmllintErrors(const std::string& file) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("hopvale-export-" + std::to_string(::getpid()) + ".xml");
  std::ofstream(path, std::ios::binary) << file;
  const std::string command = "xmllint --noout --schema '" + std::string(HOPVALE_RECIPE_FILES) +
                              "/beerxml/beerxml.xsd' '" + path.string() + "' 2>&1";
  std::string report;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "xmllint did not start";
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) report += buffer;
  const int status = pclose(pipe);
  std::filesystem::remove(path);
  return status == 0 ? std::string() : report;
}

TEST_P(RoundTrip, BeerXmlGivesEveryTextBackAndIsValid) {
  const Windows before = Typed(GetParam());
  const std::string file = WriteBeerXml(
      FromHopvale(before.volumes, before.mash, before.chemistry, GetParam(), "Test <batch> & co"));
  ExpectSame(before, ReadBack(file, GetParam(), before));
  if (std::system("xmllint --version >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
  }
  EXPECT_EQ(XmllintErrors(file), "") << file;
}

INSTANTIATE_TEST_SUITE_P(BothSystems, RoundTrip,
                         ::testing::Values(UnitSystem::kUs, UnitSystem::kMetric));

}  // namespace
}  // namespace hopvale::recipe
