// The rewritten CR of small reports: tagged values in place and after a
// block's body, the units' orders, the configuration line, the end of the file.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/Output.h"
#include "report/Bauwerk.h"
#include "report/Einheit.h"
#include "report/Karte.h"
#include "report/Region.h"
#include "report/Report.h"
#include "report/Schiff.h"
#include "support/CrFixture.h"
#include "support/RunBinary.h"
#include "template/Pravlin.h"

namespace {

class CRRewrite : public CrFixture {
protected:
  /// The CR text written again after change had its way with the report read from it.
  std::string Rewrite(const std::string& text, const std::function<void(CReport&)>& change = {})
  {
    CReport report(m_dir.Write("in.cr", text));
    if (change) change(report);
    const std::string out = m_dir.Path("out.cr");
    COutput::SetTarget("pravlin_backup", new COutput(out, false));
    CPravlin().RewriteCR(report);
    COutput::SetTarget("pravlin", new COutput(stdout));  // closes the file
    return Contents(out);
  }
};

const std::string kHead =
    "VERSION 66\n\"ISO-8859-1\";charset\n\"Eressea\";Spiel\n\"Standard\";Konfiguration\n36;Basis\n5;Runde\n"
    "1;Zeitalter\nPARTEI 10\n\"P\";Parteiname\n\"gray\";Magiegebiet\n";

// Unit 8 is foreign, unit 9 own without orders; the file ends inside a region.
const std::string kWorld =
    "REGION 0 0\n\"Ebene\";Terrain\n\"Fl\xE4" "che\";Name\n"
    "SCHIFF 20\n\"Boot\";Typ\n\"Alte Kogge\";Name\n"
    "BURG 30\n\"Burg\";Typ\n1;Groesse\n"
    "EINHEIT 7\n\"E\";Name\n\"alt\";Beschr\n10;Partei\n1;Anzahl\n\"Menschen\";Typ\nCOMMANDS\n\"ARBEITE\"\n\"; merken\"\n"
    "EINHEIT 8\n\"F\";Name\n11;Partei\n2;Anzahl\n\"Menschen\";Typ\n"
    "EINHEIT 9\n\"G\";Name\n10;Partei\n1;Anzahl\n\"Menschen\";Typ\nTALENTE\n30 1;Ausdauer\n"
    "REGION 1 0\n\"Ozean\";Terrain\n";

TEST_F(CRRewrite, TaggedValuesReplaceAndExtendBlocksAndOrdersFollowTheScripts)
{
  const std::string rewritten = Rewrite(kHead + kWorld, [](CReport& report) {
    CRegion* region = report.m_poKarte->GetFromECords(0, 0, 0, false);
    region->SetValue("!Name", CValue("Neue Fl\xE4" "che"));
    region->SetValue("!herb", CValue("Kraut"));
    report.m_coSchiffe.at(20)->SetValue("!Name", CValue("Neue Kogge"));
    report.m_coBauwerke.at(30)->SetValue("!Groesse", CValue(3.5));
    CEinheit* unit = report.SearchUnit(7, false);
    unit->SetValue("!beschr", CValue("neu \"x\" \\"));
    unit->SetValue("!Anzahl", CValue(5));
    unit->SetValue("!Zeile", CValue("a\nb"));
    unit->m_coOutput.push_back(CValue("LERNE \"Hieb waffen\" "));
    unit->m_coOutput.push_back(CValue("GIB 8 1\nSilber"));
    unit->m_coOutput.push_back(CValue(""));
  });
  EXPECT_EQ(rewritten,
            "VERSION 66\n\"ISO-8859-1\";charset\n\"Eressea\";Spiel\n\"Pravlin\";Konfiguration\n36;Basis\n5;Runde\n"
            "1;Zeitalter\nPARTEI 10\n\"P\";Parteiname\n\"gray\";Magiegebiet\n"
            "REGION 0 0\n\"Ebene\";Terrain\n\"Neue Fl\xE4" "che\";Name\n\"Kraut\";herb\n"
            "SCHIFF 20\n\"Boot\";Typ\n\"Neue Kogge\";Name\n"
            "BURG 30\n\"Burg\";Typ\n3;Groesse\n"
            "EINHEIT 7\n\"E\";Name\n\"neu \\\"x\\\" \\\\\";Beschr\n10;Partei\n5;Anzahl\n\"Menschen\";Typ\n\"a b\";Zeile\n"
            "COMMANDS\n\"ARBEITE\"\n\"; merken\"\n\"LERNE  Hieb~waffen\"\n\"GIB 8 1 Silber\"\n\"\"\n"
            "EINHEIT 8\n\"F\";Name\n11;Partei\n2;Anzahl\n\"Menschen\";Typ\n"
            "EINHEIT 9\n\"G\";Name\n10;Partei\n1;Anzahl\n\"Menschen\";Typ\nTALENTE\n30 1;Ausdauer\nCOMMANDS\n\"\"\n"
            "REGION 1 0\n\"Ozean\";Terrain\n\n");
}

TEST_F(CRRewrite, UnitWithoutOrderBlockGetsItsScriptOrdersAtTheEndOfTheFile)
{
  const std::string text = kHead + "REGION 0 0\n\"Ebene\";Terrain\nEINHEIT 9\n10;Partei\n1;Anzahl\n";
  const std::string rewritten =
      Rewrite(text, [](CReport& report) { report.SearchUnit(9, false)->m_coOutput.push_back(CValue("ARBEITE")); });
  EXPECT_EQ(rewritten.substr(rewritten.find("EINHEIT 9")), "EINHEIT 9\n10;Partei\n1;Anzahl\nCOMMANDS\n\"ARBEITE\"\n\n");
}

// A later "-mr" changes the offsets; the report keeps those it was read with.
TEST_F(CRRewrite, MovedMapFindsTheRegionOfTheFileCoordinates)
{
  CRegion::m_nMoveX = 10;
  CRegion::m_nMoveY = -3;
  const std::string rewritten = Rewrite(kHead + "REGION 0 0\n\"Ebene\";Terrain\n", [](CReport& report) {
    report.m_poKarte->GetFromECords(10, -3, 0, false)->SetValue("!Terrain", CValue("Wald"));
    CRegion::m_nMoveX = CRegion::m_nMoveY = 0;
  });
  EXPECT_EQ(rewritten.substr(rewritten.find("REGION")), "REGION 0 0\n\"Wald\";Terrain\n\n");
}

// A UTF-8 CR keeps the bytes of the lines it copies; what the scripts wrote
// and the names of added tags are written in UTF-8.
TEST_F(CRRewrite, Utf8ReportGetsItsTaggedTextsInUtf8)
{
  const std::string text =
      "VERSION 66\n\"UTF-8\";charset\nPARTEI 10\n\"gray\";Magiegebiet\nREGION 0 0\n\"Fl\xC3\xA4" "che\";Name\nEINHEIT 7\n"
      "1;St\xC3\xA4rke\n10;Partei\nCOMMANDS\n\"GR\xC3\x9c\xC3\x9F" "E\"\n";
  const std::string rewritten = Rewrite(text, [](CReport& report) {
    CEinheit* unit = report.SearchUnit(7, false);
    unit->SetValue("!St\xE4rke", CValue("gro\xDF"));
    unit->SetValue("!Ma\xDF", CValue(2));
  });
  EXPECT_EQ(rewritten, "VERSION 66\n\"UTF-8\";charset\nPARTEI 10\n\"gray\";Magiegebiet\nREGION 0 0\n\"Fl\xC3\xA4" "che\";Name\nEINHEIT 7\n"
                       "\"gro\xC3\x9f\";St\xC3\xA4rke\n10;Partei\n2;Ma\xC3\x9f\nCOMMANDS\n\"GR\xC3\x9c\xC3\x9F" "E\"\n\n");
}

// The whole way: "#tag" in a script of the run changes the CR that "-cr" writes;
// ships and buildings are named in the report's number base (36 for this game).
TEST_F(CRRewrite, TagsOfTheScriptsReachTheWrittenReport)
{
  const std::string head =
      "VERSION 66\n\"ISO-8859-1\";charset\n\"Eressea\";Spiel\n\"Standard\";Konfiguration\n10;Basis\n5;Runde\n"
      "PARTEI 10\n\"P\";Parteiname\n\"gray\";Magiegebiet\n";
  const std::string world =
      "REGION 0 0\n\"Ebene\";Terrain\n\"Alt\";Name\n"
      "SCHIFF 20\n\"Boot\";Typ\n\"Alte Kogge\";Name\n"
      "BURG 30\n\"Burg\";Typ\n1;Groesse\n"
      "EINHEIT 7\n\"E\";Name\n\"alt\";Beschr\n10;Partei\n1;Anzahl\n\"Menschen\";Typ\nCOMMANDS\n\"ARBEITE\"\n"
      "EINHEIT 8\n\"F\";Name\n11;Partei\n2;Anzahl\n";
  const std::string input = m_dir.Write("in.cr", head + world);
  m_dir.Write("tag.mc",
              "#proc EndUnit\n{\n  #tag EINHEIT Beschr 'neu'\n  #tag EINHEIT Anzahl 5\n  #tag REGION Name 'Insel'\n"
              "  #tag REGION herb 'Kraut'\n  #tag SCHIFF['k'] Name 'Kogge'\n  #tag BURG['u'] Groesse 2\n"
              "  #tag EINHEIT[8] Name 'Fremd'\n}\n");
  const std::string output = m_dir.Path("out.cr");
  const BinaryRun run = RunProgram(
      {"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-cr", "-rc", "-i", m_dir.Path("tag.mc"), "-o", output, input},
      m_dir.Path(""));
  ASSERT_EQ(run.m_nStatus, 0) << run.m_sErr;
  EXPECT_EQ(Contents(output),
            "VERSION 66\n\"ISO-8859-1\";charset\n\"Eressea\";Spiel\n\"Pravlin\";Konfiguration\n10;Basis\n5;Runde\n"
            "PARTEI 10\n\"P\";Parteiname\n\"gray\";Magiegebiet\n"
            "REGION 0 0\n\"Ebene\";Terrain\n\"Insel\";Name\n\"Kraut\";herb\n"
            "SCHIFF 20\n\"Boot\";Typ\n\"Kogge\";Name\n"
            "BURG 30\n\"Burg\";Typ\n2;Groesse\n"
            "EINHEIT 7\n\"E\";Name\n\"neu\";Beschr\n10;Partei\n5;Anzahl\n\"Menschen\";Typ\nCOMMANDS\n\"ARBEITE\"\n"
            "EINHEIT 8\n\"Fremd\";Name\n11;Partei\n2;Anzahl\n\n");
}

struct LineCase {
  const char* m_pcName;
  std::string m_sText;
  std::string m_sRewritten;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.m_pcName; }

class CRRewriteLines : public CRRewrite, public testing::WithParamInterface<LineCase> {};

TEST_P(CRRewriteLines, ConfigurationNameBecomesPravlinOtherLinesStay)
{
  EXPECT_EQ(Rewrite(GetParam().m_sText), GetParam().m_sRewritten);
}

const std::string kLong(5000, 'x');

INSTANTIATE_TEST_SUITE_P(
    Lines, CRRewriteLines,
    testing::Values(
        LineCase{"SpacesAndCase", "VERSION 66\n\"Eressea\" ; KONFIGURATION\n\"Standard\";Konfiguration\n",
                   "VERSION 66\n\"Pravlin\";Konfiguration\n\"Standard\";Konfiguration\n"},
        LineCase{"NoneBeforeTheFirstLongHeader", "VERSION 66\n\"Eressea\";Spiel\nMESSAGETYPE 1234\n1;x\n",
                   "VERSION 66\n\"Eressea\";Spiel\n\"Pravlin\";Konfiguration\nMESSAGETYPE 1234\n1;x\n"},
        LineCase{"LongLineCopiedWhole", "VERSION 66\nCOMMANDS\n\"" + kLong + "\"\n",
                   "VERSION 66\nCOMMANDS\n\"" + kLong + "\"\n"}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.m_pcName); });

/// The lines of a text; a text that ends with a line end has no empty last line for it.
std::vector<std::string> Lines(const std::string& text)
{
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

/// The lines outside the order blocks.
std::vector<std::string> OutsideOrders(const std::vector<std::string>& lines)
{
  std::vector<std::string> outside;
  bool orders = false;
  for (const std::string& line : lines) {
    if (line == "COMMANDS") {
      orders = true;
    } else if (!orders || line.empty() || line[0] != '"') {
      orders = false;
      outside.push_back(line);
    }
  }
  return outside;
}

/// The order lines of every unit of the faction of the first PARTEI block,
/// by unit number; units without an order block have none.
std::map<std::string, std::vector<std::string>> OwnOrders(const std::vector<std::string>& lines)
{
  std::map<std::string, std::vector<std::string>> orders;
  std::string own, block, unit;
  for (const std::string& line : lines) {
    if (!line.empty() && line[0] >= 'A' && line[0] <= 'Z') {
      const std::size_t blank = line.find(' ');
      block = line.substr(0, blank);
      const std::string number = blank == std::string::npos ? "" : line.substr(blank + 1);
      if (block == "PARTEI" && own.empty()) own = number;
      if (block == "EINHEIT") unit = number;
    } else if (block == "EINHEIT" && line == own + ";Partei") {
      orders[unit];
    } else if (block == "COMMANDS" && orders.count(unit)) {
      orders[unit].push_back(line);
    }
  }
  return orders;
}

template <typename Index>
std::set<typename Index::key_type> Keys(const Index& index)
{
  std::set<typename Index::key_type> keys;
  for (const auto& entry : index) keys.insert(entry.first);
  return keys;
}

struct SharedCase {
  const char* m_pcName;
  const char* m_pcFile;
  /// The file ends inside a block's body: the rewrite adds an empty line.
  bool m_bEndsInBody;
};

void PrintTo(const SharedCase& c, std::ostream* os) { *os << c.m_pcName; }

class CRRewriteShared : public CrFixture, public testing::WithParamInterface<SharedCase> {};

// With "-rc" every own unit keeps its orders and gets the hook's order after
// them, also a unit that had no order block.
TEST_P(CRRewriteShared, OrdersChangeAndEveryOtherLineStays)
{
  const std::string input = std::string(PRAVLIN_REPORTS_DIR) + "/" + GetParam().m_pcFile;
  m_dir.Write("neu.mc", "#proc EndUnit\n{\n  LERNE Ausdauer\n}\n");
  const std::string output = m_dir.Path("neu.cr");
  const BinaryRun run = RunProgram(
      {"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-cr", "-rc", "-i", m_dir.Path("neu.mc"), "-o", output, input}, m_dir.Path(""));
  ASSERT_EQ(run.m_nStatus, 0) << run.m_sErr;
  const std::vector<std::string> before = Lines(Contents(input));
  const std::vector<std::string> after = Lines(Contents(output));

  std::vector<std::string> outside = OutsideOrders(before);
  *std::find(outside.begin(), outside.end(), "\"Standard\";Konfiguration") = "\"Pravlin\";Konfiguration";
  if (GetParam().m_bEndsInBody) outside.emplace_back();
  EXPECT_EQ(OutsideOrders(after), outside);

  auto orders = OwnOrders(before);
  ASSERT_FALSE(orders.empty());
  for (auto& [unit, lines] : orders) lines.push_back("\"LERNE Ausdauer\"");
  EXPECT_EQ(OwnOrders(after), orders);

  CReport original(input);
  CReport rewritten(output);
  EXPECT_TRUE(rewritten.m_bReadOK);
  EXPECT_EQ(Keys(rewritten.m_poKarte->m_coMap), Keys(original.m_poKarte->m_coMap));
  EXPECT_EQ(Keys(rewritten.m_coEinheiten), Keys(original.m_coEinheiten));
}

INSTANTIATE_TEST_SUITE_P(Reports, CRRewriteShared,
                         testing::Values(SharedCase{"Utf8", "1000-demo.cr", true},
                                         SharedCase{"Latin1UnitWithoutOrderBlock", "latin1-and-merge/tc001_550-bsp.cr",
                                                    false}),
                         [](const testing::TestParamInfo<SharedCase>& info) { return std::string(info.param.m_pcName); });

}  // namespace
