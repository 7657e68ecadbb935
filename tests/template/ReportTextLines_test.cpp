// Report text in the template's lines that are no orders, on a trimmed copy
// of a real report: the server's order reader joins the next line, an
// order, to a line that ends in a backslash, and control bytes would steer
// the terminal that shows a template or a message.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/BuildTime.h"
#include "support/EditedFixture.h"
#include "support/PasswordHint.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace {

const std::string kData = std::string(PRAVLIN_TEST_DATA) + "/template/lineends";

/// What every run says even when quiet and with nothing to report:
/// vosal.cr, of faction 42, holds no password.
const std::string kPasswordHint = PasswordHint("42");

/// The neighbour 2uph's lines of vosal.cr, for replacements.
const char* const kNeighbour = "998;Anzahl\n\"Menschen\";Typ";

struct CReportRun {
  LineReplacements m_coReport;
  std::vector<std::string> m_csOptions;
};

/// Runs the program in dir on vosal.cr, edited as given, with the scripts of
/// the fixtures at hand.
BinaryRun RunOn(const TempDir& dir, const CReportRun& run)
{
  dir.Write("vosal.cr", EditedFixture(kData + "/vosal.cr", run.m_coReport));
  for (const char* script : {"nachbar.mc", "melde.mc"}) dir.Write(script, Contents(kData + "/" + script));
  std::vector<std::string> arguments = {"--cfgpath", PRAVLIN_CONFIG_DIR, "-q"};
  arguments.insert(arguments.end(), run.m_csOptions.begin(), run.m_csOptions.end());
  arguments.push_back("vosal.cr");
  return RunProgram(arguments, dir.Path(""));
}

struct CLineEndCase {
  const char* m_pcName;
  CReportRun m_oRun;
  const char* m_pcExpected;
};

void PrintTo(const CLineEndCase& c, std::ostream* out) { *out << c.m_pcName; }

class CommentLineEnd : public testing::TestWithParam<CLineEndCase> {};

TEST_P(CommentLineEnd, NeverContinuesIntoTheNextLine)
{
  const TempDir dir;
  const BinaryRun run = RunOn(dir, GetParam().m_oRun);
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_EQ(run.m_sErr, kPasswordHint);
  EXPECT_EQ(WithoutBuildTime(run.m_sOut), Contents(kData + "/" + GetParam().m_pcExpected));
}

std::string Words(const std::string& word, int count)
{
  std::string words = word;
  for (int i = 1; i < count; ++i) words += " " + word;
  return words;
}

const CLineEndCase kLineEnds[] = {
    // The unit fwpq's message stands right above its only order.
    {"UnitMessage", {{}, {"-n"}}, "message.expected"},
    {"ForeignUnit", {{{kNeighbour, "998;Anzahl\n\"Schatten\\\\\";Typ"}}, {"-u"}}, "foreign.expected"},
    {"ForeignUnitDetails",
     {{{kNeighbour, std::string(kNeighbour) + "\n\"Gruss von Evil \\\\\";Beschr"}}, {"-uv"}},
     "details.expected"},
    {"RegionDescription",
     {{{"\"Ebene\";Terrain", "\"Ebene\";Terrain\n\"" + Words("Wort\\\\", 40) + "\";Beschr"}}, {"-b"}},
     "region.expected"},
    // The wrapping at 40 characters cuts right after "C:\".
    {"WrappedAfterABackslash",
     {{{"\"Ebene\";Terrain", "\"Ebene\";Terrain\n\"Ein Pfad fuehrt von hier bis nach C:\\\\ und weiter in die "
                             "Berge, wo der Schatz im Keller unter dem alten Turm liegt.\";Beschr"}},
      {"-b", "-w", "40"}},
     "wrapped.expected"},
    // The neighbour 2uph is named "Evil\".
    {"ScriptComment", {{}, {"-i", "nachbar.mc"}}, "nachbar.expected"},
};

template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info)
{
  return info.param.m_pcName;
}

INSTANTIATE_TEST_SUITE_P(Templates, CommentLineEnd, testing::ValuesIn(kLineEnds), CaseName<CLineEndCase>);

/// The neighbour's name with ESC sequences that retitle the terminal and
/// clear it, the second with the one-byte CSI U+009B of UTF-8.
const char* const kControlName = "\"Evil\x1b]0;T\x07\xC2\x9B" "2J\";Name";

struct CControlCase {
  const char* m_pcName;
  CReportRun m_oRun;
  const char* m_pcExpected;
  /// What standard error says.
  std::string m_sMessages;
};

void PrintTo(const CControlCase& c, std::ostream* out) { *out << c.m_pcName; }

class ControlBytes : public testing::TestWithParam<CControlCase> {};

TEST_P(ControlBytes, ShowVisiblyInMessagesAndCommentLines)
{
  const TempDir dir;
  const CControlCase& c = GetParam();
  const BinaryRun run = RunOn(dir, c.m_oRun);
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_EQ(WithoutBuildTime(run.m_sOut), Contents(kData + "/" + c.m_pcExpected));
  EXPECT_EQ(run.m_sErr, c.m_sMessages);
}

const CControlCase kControls[] = {
    // The name in the foreign unit's line, in a warning and in a comment line.
    {"UnitName",
     {{{"\"Evil\\\\\";Name", kControlName}}, {"-u", "-i", "melde.mc"}},
     "names.expected",
     kPasswordHint + "melde.mc(5) : Warnung: Nachbar Evil^[]0;T^GM-^[2J\nEs traten 1 Warnungen auf!\n\n"},
    // The unit's own order shows its control bytes too.
    {"KeptOrder",
     {{{"\"LERNE Taktik\"", "\"LERNE Taktik ; \x1b[1m\""}}, {}},
     "kept.expected",
     kPasswordHint},
};

INSTANTIATE_TEST_SUITE_P(Templates, ControlBytes, testing::ValuesIn(kControls), CaseName<CControlCase>);

// The rewritten CR keeps the name and the order byte for byte.
TEST(RewrittenCR, KeepsControlBytes)
{
  const TempDir dir;
  const LineReplacements report = {{"\"Evil\\\\\";Name", kControlName},
                                   {"\"LERNE Taktik\"", "\"LERNE Taktik ; \x1b[1m\""}};
  const BinaryRun run = RunOn(dir, {report, {"-cr", "-o", "neu.cr"}});
  EXPECT_EQ(run.m_nStatus, 0);
  LineReplacements rewritten = report;
  rewritten.push_back({"\"Standard\";Konfiguration", "\"Pravlin\";Konfiguration"});
  EXPECT_EQ(Contents(dir.Path("neu.cr")), EditedFixture(kData + "/vosal.cr", rewritten));
}

}  // namespace
