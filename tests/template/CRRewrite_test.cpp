// The rewritten CR of small reports: tagged values in place and after a
// block's body, the units' orders, the configuration line, the end of the file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/Numbers.h"
#include "foundation/Output.h"
#include "report/Bauwerk.h"
#include "report/Einheit.h"
#include "report/Karte.h"
#include "report/Region.h"
#include "report/Report.h"
#include "report/Schiff.h"
#include "support/CrFixture.h"
#include "support/ChangedInput.h"
#include "support/RunBinary.h"
#include "support/Subprocess.h"
#include "template/Pravlin.h"

namespace {

class CRRewrite : public CrFixture {
protected:
  /// The CR text written again after change had its way with the report read from it.
  std::string Rewrite(const std::string& text, const std::function<void(CReport&)>& change = {})
  {
    CReport report(m_dir.Write("in.cr", text), true);
    if (change) change(report);
    const std::string out = m_dir.Path("out.cr");
    COutput::SetTarget("pravlin_backup", new COutput(out, false));
    CPravlin().RewriteCR(report);
    COutput::SetTarget("pravlin", new COutput(stdout, CStreamMode::Direct, COutputGuard::TemplateLines));  // closes the file
    return Contents(out);
  }
};

const std::string kHead =
    "VERSION 66\n\"ISO-8859-1\";charset\n\"Eressea\";Spiel\n\"Standard\";Konfiguration\n36;Basis\n5;Runde\n"
    "1;Zeitalter\nPARTEI 10\n\"P\";Parteiname\n\"gray\";Magiegebiet\n";

// Unit 8 is foreign, unit 9 own without orders, so it gets no order block; the
// file ends inside a region.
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
            "COMMANDS\n\"; merken\"\n\"LERNE  Hieb~waffen\"\n\"GIB 8 1 Silber\"\n\"\"\n"
            "EINHEIT 8\n\"F\";Name\n11;Partei\n2;Anzahl\n\"Menschen\";Typ\n"
            "EINHEIT 9\n\"G\";Name\n10;Partei\n1;Anzahl\n\"Menschen\";Typ\nTALENTE\n30 1;Ausdauer\n"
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

// Tagged texts read back from the rewritten CR as they were tagged: quotes,
// backslashes and control bytes stay, a carriage return too, which ends no
// line; only a line feed becomes a blank.
TEST_F(CRRewrite, TaggedTextsReadBackByteForByte)
{
  const std::string texts[] = {"Vosal\";Terrain", "Vosal\\", "Vosal\\ ", "\xD6" "d\x1b]2;x\x07\x1b[2J\tEnde\x9b",
                               "\"", "a\nb\rc"};
  for (const std::string& text : texts) {
    const std::string rewritten = Rewrite(kHead + kWorld, [&](CReport& report) {
      report.m_poKarte->GetFromECords(0, 0, 0, false)->SetValue("!Name", CValue(text));
      report.m_coSchiffe.at(20)->SetValue("!Name", CValue(text));
      report.m_coBauwerke.at(30)->SetValue("!Name", CValue(text));
      report.SearchUnit(7, false)->SetValue("!Beschr", CValue(text));
    });
    CReport back(m_dir.Write("back.cr", rewritten));
    ASSERT_TRUE(back.m_bReadOK) << text;
    const std::string expected = text == "a\nb\rc" ? "a b\rc" : text;
    EXPECT_EQ(back.m_poKarte->GetFromECords(0, 0, 0, false)->m_sName, expected);
    EXPECT_EQ(back.m_coSchiffe.at(20)->m_sName, expected);
    EXPECT_EQ(back.m_coBauwerke.at(30)->m_sName, expected);
    EXPECT_EQ(back.SearchUnit(7, false)->m_sBeschr, expected);
  }
}

/// The texts of the unit's orders.
std::vector<std::string> OrdersOf(const CEinheit& unit)
{
  std::vector<std::string> orders;
  for (int i = 0; i < unit.m_coCommands.Get().Size(); ++i) {
    orders.push_back(unit.m_coCommands.Get().GetAt(CValue(i)).AsString(true));
  }
  return orders;
}

// What the rewrite writes from a text (an order a meta line changed, the
// scripts' lines) reads back as that text: backslashes and double quotes are
// escaped; a script's quotes become blanks and its quoted blanks tildes.
TEST_F(CRRewrite, OrdersWrittenFromTheirTextReadBackAsIt)
{
  const std::string text = kHead + "REGION 0 0\n\"Ebene\";Terrain\nEINHEIT 7\n10;Partei\n1;Anzahl\n"
                                   "COMMANDS\n\"// #after 3 { ARBEITE }\"\n\"; C:\\\\x\"\n";
  const std::string changed = "// #after 2 { '\"C:\\temp\\\" \\' }";
  const std::string rewritten = Rewrite(text, [&changed](CReport& report) {
    CEinheit* unit = report.SearchUnit(7, false);
    unit->m_coCommands.Make().SetAt(CValue(0), CValue(changed));
    unit->m_coOutput.push_back(CValue("; Pfad C:\\temp\\"));
    unit->m_coOutput.push_back(CValue("BESCHREIBE PRIVAT \"a b\" \\"));
  });
  const std::string back = m_dir.Write("back.cr", rewritten);
  CReport report(back);
  const CEinheit* unit = report.SearchUnit(7, false);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(OrdersOf(*unit), (std::vector<std::string>{changed, "; C:\\x", "; Pfad C:\\temp\\", "BESCHREIBE PRIVAT  a~b  \\"}));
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

/// How a test hands its CR to the program.
enum class Given { File, CrLfLineEnds, Pipe };

struct FixtureCase {
  const char* m_pcName;
  const char* m_pcInput;
  Given m_enGiven;
  std::vector<std::string> m_csOptions;
  const char* m_pcExpected;
};

void PrintTo(const FixtureCase& c, std::ostream* os) { *os << c.m_pcName; }

class CRRewriteFixtures : public testing::TestWithParam<FixtureCase> {};

const std::string kRewriteData = std::string(PRAVLIN_TEST_DATA) + "/rewrite/";

// The orders of each own unit are those of its template block: the CR's order
// lines as they stand, Unicode and escapes included, then the scripts' lines;
// the CR reads as the reader reads it, whatever its line ends, and from a pipe.
TEST_P(CRRewriteFixtures, OrdersAreThoseOfTheTemplateBlock)
{
  const FixtureCase& c = GetParam();
  const TempDir dir;
  std::vector<std::string> arguments{"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-cr", "-o", "neu.cr"};
  arguments.insert(arguments.end(), c.m_csOptions.begin(), c.m_csOptions.end());
  const std::string input = kRewriteData + c.m_pcInput;
  BinaryRun run;
  if (c.m_enGiven == Given::Pipe) {
    run = RunProgramOnPipe(arguments, input, dir.Path(""));
  } else {
    std::string text = Contents(input);
    if (c.m_enGiven == Given::CrLfLineEnds) text = std::regex_replace(text, std::regex("\n"), "\r\n");
    arguments.push_back(dir.Write("alt.cr", text));
    run = RunProgram(arguments, dir.Path(""));
  }
  ASSERT_EQ(run.m_nStatus, 0) << run.m_sOut << run.m_sErr;
  EXPECT_EQ(Contents(dir.Path("neu.cr")), Contents(kRewriteData + c.m_pcExpected));
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, CRRewriteFixtures,
    testing::Values(FixtureCase{"Unicode", "unicode.cr", Given::File, {}, "unicode.expected"},
                    FixtureCase{"UnicodeFullComments", "unicode.cr", Given::File, {"--fullcom"},
                                "unicode-fullcom.expected"},
                    FixtureCase{"UnicodeWithoutUnitBlocks", "unicode.cr", Given::File, {"-uq"}, "unicode.expected"},
                    FixtureCase{"Backslashes", "backslash.cr", Given::File, {}, "backslash.expected"},
                    FixtureCase{"BlankLineInOrders", "blankline.cr", Given::File, {}, "blankline.expected"},
                    FixtureCase{"CrLfLineEnds", "backslash.cr", Given::CrLfLineEnds, {}, "backslash.expected"},
                    FixtureCase{"Pipe", "unicode.cr", Given::Pipe, {}, "unicode.expected"}),
    [](const testing::TestParamInfo<FixtureCase>& info) { return std::string(info.param.m_pcName); });

// The copy keeps every byte of the report, its control bytes too (a lone
// carriage return in a text among them, which ends no line): standard
// output that is a file or a pipe gets them as they are; a terminal, which
// they would retitle and clear, gets none of the report, only the refusal.
TEST(CRRewriteOutput, ControlBytesReachFilesAndPipesButNoTerminal)
{
  const TempDir dir;
  const auto hostile = [](std::string text) {
    return text.replace(text.find("Gelesen"), 7, "Gelesen\x1B]0;x\a\x1B[2J\rweiter");
  };
  dir.Write("esc.cr", hostile(Contents(kRewriteData + "gelesen.cr")));
  const std::vector<std::string> arguments{"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-cr", "esc.cr"};
  const BinaryRun toFile = RunProgram(arguments, dir.Path(""));
  EXPECT_EQ(toFile.m_nStatus, 0) << toFile.m_sErr;
  EXPECT_EQ(toFile.m_sOut, hostile(Contents(kRewriteData + "gelesen.expected")));
  const BinaryRun toPipe = RunProgramAt("/bin/sh", {"-c", "\"$0\" \"$@\" | cat", PRAVLIN_BINARY, "--cfgpath",
                                                    PRAVLIN_CONFIG_DIR, "-q", "-cr", "esc.cr"},
                                        dir.Path(""));
  EXPECT_EQ(toPipe.m_sOut, toFile.m_sOut);

  const std::string shown = RunInTerminal(24, 80, [&] {
    if (chdir(dir.Path("").c_str()) != 0) _exit(127);
    execl(PRAVLIN_BINARY, PRAVLIN_BINARY, "--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-cr", "esc.cr", nullptr);
    _exit(127);
  });
  EXPECT_EQ(shown, "FEHLER: Der CR wird nicht auf ein Terminal geschrieben, seine Steuerzeichen wuerden es "
                   "steuern! Mit '-o Datei' oder in eine Pipe schreiben.\n");
}

class CRRewriteChangedInput : public testing::TestWithParam<InputChange> {};

// The rewritten CR is the report the run read, with its orders: a file put
// in its place or rewritten in place while the run works changes nothing.
TEST_P(CRRewriteChangedInput, CopiesTheReportAsItWasRead)
{
  const TempDir dir;
  dir.Write("alt.cr", Contents(kRewriteData + "gelesen.cr"));
  dir.Write("ersetzt.cr", Contents(kRewriteData + "ersetzt.cr"));
  dir.Write("aendern.mc", ChangingScript(GetParam()));
  const BinaryRun run = RunProgram(
      {"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-i", "aendern.mc", "-cr", "-o", "neu.cr", "alt.cr"}, dir.Path(""));
  ASSERT_EQ(run.m_nStatus, 0) << run.m_sOut << run.m_sErr;
  ASSERT_EQ(Contents(dir.Path("alt.cr")), Contents(kRewriteData + "ersetzt.cr"));
  EXPECT_EQ(Contents(dir.Path("neu.cr")), Contents(kRewriteData + "gelesen.expected"));
}

INSTANTIATE_TEST_SUITE_P(Changes, CRRewriteChangedInput, testing::ValuesIn(kInputChanges),
                         [](const testing::TestParamInfo<InputChange>& info) { return std::string(info.param.m_pcName); });

/// The text without the blanks at its end, which the script lines of a
/// template keep and the rewritten CR does not.
std::string WithoutTrailingBlanks(std::string text)
{
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

/// The order lines of every own unit block of a template, by the unit's
/// number as the block's header writes it.
std::map<std::string, std::vector<std::string>> TemplateOrders(const std::string& text)
{
  std::map<std::string, std::vector<std::string>> orders;
  std::vector<std::string>* unit = nullptr;
  bool ordersBegun = false;
  for (const std::string& line : Lines(text)) {
    if (line.starts_with("  EINHEIT ")) {
      unit = &orders[line.substr(10, line.find(';') - 10)];
      ordersBegun = false;
    } else if (unit && line.starts_with("    ")) {
      unit->push_back(WithoutTrailingBlanks(line.substr(4)));
      ordersBegun = true;
    } else if (ordersBegun || !line.starts_with("  ; ")) {
      unit = nullptr;
    }
  }
  return orders;
}

struct TemplateCase {
  const char* m_pcName;
  std::vector<std::string> m_csOptions;
  /// Given to the rewrite only: the template shows what its unit blocks would hold.
  std::vector<std::string> m_csRewriteOnly;
};

void PrintTo(const TemplateCase& c, std::ostream* os) { *os << c.m_pcName; }

class CRRewriteTemplateOrders : public CrFixture,
                                public testing::WithParamInterface<std::tuple<std::string, TemplateCase>> {};

// Every second own unit gets a script's order and comment: its CR orders give
// way to them (but for its comments), the others keep the CR's.
TEST_P(CRRewriteTemplateOrders, EveryOwnUnitGetsTheOrdersOfItsTemplateBlock)
{
  const auto& [file, c] = GetParam();
  const std::string input = std::string(PRAVLIN_REPORTS_DIR) + "/" + file;
  // The template in the internal text, as the rewritten CR is read here.
  std::vector<std::string> both{"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "--output-encoding", "iso-8859-1", "-i",
                                kRewriteData + "jede-zweite.mc"};
  both.insert(both.end(), c.m_csOptions.begin(), c.m_csOptions.end());
  std::vector<std::string> rewrite = both;
  rewrite.insert(rewrite.end(), c.m_csRewriteOnly.begin(), c.m_csRewriteOnly.end());
  rewrite.insert(rewrite.end(), {"-cr", "-o", "neu.cr", input});
  both.insert(both.end(), {"-o", "zug.txt", input});
  const BinaryRun templateRun = RunProgram(both, m_dir.Path(""));
  const BinaryRun rewriteRun = RunProgram(rewrite, m_dir.Path(""));
  if (templateRun.m_sOut.starts_with("FEHLER: Konnte keine Befehle finden")) {
    // A report without its faction's block has no template and no CR of its own.
    EXPECT_EQ(rewriteRun.m_nStatus, 1);
    EXPECT_FALSE(std::filesystem::exists(m_dir.Path("neu.cr")));
    return;
  }
  ASSERT_EQ(templateRun.m_nStatus, 0) << templateRun.m_sOut << templateRun.m_sErr;
  ASSERT_EQ(rewriteRun.m_nStatus, 0) << rewriteRun.m_sOut << rewriteRun.m_sErr;

  const auto expected = TemplateOrders(Contents(m_dir.Path("zug.txt")));
  ASSERT_FALSE(expected.empty());
  CReport rewritten(m_dir.Path("neu.cr"));
  ASSERT_TRUE(rewritten.m_bReadOK);
  std::map<std::string, std::vector<std::string>> written;
  for (const auto& [number, unit] : rewritten.m_coEinheiten) {
    if (unit->m_nPartei != rewritten.m_nPartei) continue;
    auto& orders = written[itoan(number, rewritten.m_nEBase)];
    for (const std::string& order : OrdersOf(*unit)) orders.push_back(WithoutTrailingBlanks(order));
  }
  EXPECT_EQ(written, expected);
}

const TemplateCase kTemplateCases[] = {
    {"Plain", {}, {}},
    {"FullComments", {"--fullcom"}, {}},
    {"KeepOrders", {"-rc"}, {}},
    {"WithoutUnitBlocks", {}, {"-uq"}},
};

/// Every report of the shared folder, by its path below it.
std::vector<std::string> SharedReports()
{
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(PRAVLIN_REPORTS_DIR)) {
    if (entry.path().extension() == ".cr") {
      files.push_back(std::filesystem::relative(entry.path(), PRAVLIN_REPORTS_DIR).string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

INSTANTIATE_TEST_SUITE_P(Reports, CRRewriteTemplateOrders,
                         testing::Combine(testing::ValuesIn(SharedReports()), testing::ValuesIn(kTemplateCases)),
                         [](const testing::TestParamInfo<std::tuple<std::string, TemplateCase>>& info) {
                           std::string name = std::get<0>(info.param) + "_" + std::get<1>(info.param).m_pcName;
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

/// The template without its head's "Aufruf" line, which names the files.
std::string WithoutCall(const std::string& text)
{
  std::string kept;
  for (const std::string& line : Lines(text))
    if (!line.starts_with(" ; Aufruf: ")) kept += line + "\n";
  return kept;
}

class CRRewriteReadAgain : public CrFixture, public testing::WithParamInterface<std::string> {};

// A run without scripts rewrites the CR so that it reads back to the same
// template: no unit gains an empty order or an order block.
TEST_P(CRRewriteReadAgain, GivesTheSameTemplate)
{
  std::filesystem::copy_file(GetParam(), m_dir.Path("alt.cr"));
  const BinaryRun first = RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-o", "alt.txt", "alt.cr"}, m_dir.Path(""));
  const BinaryRun rewrite = RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-cr", "-o", "neu.cr", "alt.cr"}, m_dir.Path(""));
  const BinaryRun again = RunProgram({"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "-o", "neu.txt", "neu.cr"}, m_dir.Path(""));
  ASSERT_EQ(first.m_nStatus, 0) << first.m_sOut;
  ASSERT_EQ(rewrite.m_nStatus, 0) << rewrite.m_sOut;
  ASSERT_EQ(again.m_nStatus, 0) << again.m_sOut;
  EXPECT_EQ(WithoutCall(Contents(m_dir.Path("neu.txt"))), WithoutCall(Contents(m_dir.Path("alt.txt"))));
}

std::vector<std::string> ReportsWithTheirFaction()
{
  const std::filesystem::path source = std::filesystem::path(PRAVLIN_CONFIG_DIR).parent_path();
  std::vector<std::string> paths{(source / "examples" / "demo.cr").string()};
  for (const std::string& file : SharedReports()) paths.push_back(std::string(PRAVLIN_REPORTS_DIR) + "/" + file);
  return paths;
}

INSTANTIATE_TEST_SUITE_P(Reports, CRRewriteReadAgain, testing::ValuesIn(ReportsWithTheirFaction()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = std::filesystem::path(info.param).stem().string();
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

}  // namespace
