// The template's lines: the server's order reader joins the next line to one
// that ends in a backslash (blanks may follow), so such an end gets a mark,
// blanks at the end go, and control bytes of a report are shown.
#include "template/WrapOut.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "foundation/Output.h"
#include "support/TemplateChecker.h"
#include "support/TempDir.h"

namespace {

class TemplateLines : public testing::Test {
protected:
  TemplateLines() { COutput::SetTarget("pravlin", new COutput(m_path, CFileMode::Kept, COutputGuard::TemplateLines)); }

  std::string Written() const { return Contents(m_path); }

  TempDir m_dir;
  std::string m_path = m_dir.Path("vorlage.txt");
};

struct CLineCase {
  const char* m_pcName;
  std::string m_sLine;
  std::string m_sWritten;
};

void PrintTo(const CLineCase& c, std::ostream* out) { *out << c.m_pcName; }

class CommentLines : public TemplateLines, public testing::WithParamInterface<CLineCase> {};

TEST_P(CommentLines, EndVisiblyAndShowControlBytes)
{
  CommentLine(GetParam().m_sLine);
  EXPECT_EQ(Written(), GetParam().m_sWritten);
}

const CLineCase kLines[] = {
    {"Backslash", "  ; Evil\\", "  ; Evil\\|\n"},
    {"BlanksAfterTheBackslash", "  ; Gruss von Evil \\  \t", "  ; Gruss von Evil \\|\n"},
    {"TwoBackslashes", " ; a\\\\", " ; a\\\\|\n"},
    {"BackslashInside", " ; a\\b \\ c", " ; a\\b \\ c\n"},
    {"BlanksAtTheEnd", " ; Wort \t ", " ; Wort\n"},
    {"BlanksOnly", "   ", "\n"},
    {"Empty", "", "\n"},
    {"ControlBytes", "  ; \x1b]0;TAG\x07 \x9b" "2J", "  ; ^[]0;TAG^G M-^[2J\n"},
    // A carriage return would end the line at the server's reader.
    {"CarriageReturnAfterTheBackslash", " ; Evil\\\r", " ; Evil\\^M\n"},
    // The order checker skips the no-break space as a blank: it would join
    // the next line to one ending so.
    {"NoBreakSpaceAfterTheBackslash", "  ; Evil\\\xA0", "  ; Evil\\|\n"},
    {"NoBreakSpacesAndBlanksAtTheEnd", " ; Wort\xA0 \xA0\t", " ; Wort\n"},
    {"NoBreakSpaceInside", " ; a\xA0" "b", " ; a\xA0" "b\n"},
};

std::string CaseName(const testing::TestParamInfo<CLineCase>& info) { return info.param.m_pcName; }

INSTANTIATE_TEST_SUITE_P(Template, CommentLines, testing::ValuesIn(kLines), CaseName);

// Every line that the wrapping ends right after a backslash is marked.
TEST_F(TemplateLines, WrappingCutsAfterABackslash)
{
  WrapOut(" ;   ", "Wort\\ Wort\\ Wort\\", 12, " ; ");
  EXPECT_EQ(Written(), " ; Wort\\|\n ;   Wort\\|\n ;   Wort\\|\n");
}

// The wrapping counts the characters as the template shows them.
TEST_F(TemplateLines, WrappingCountsShownControlBytes)
{
  WrapOut(" ; ", "\x1b\x1b ab", 9, "");
  EXPECT_EQ(Written(), " ; ^[^[\n ; ab\n");
}

TEST_F(TemplateLines, FormattedLinesEndVisibly)
{
  PrintfWhole("\n  EINHEIT %s;  %s\n ; %s\n", "xda9", "Evil\\", "\x1b[2J");
  EXPECT_EQ(Written(), "\n  EINHEIT xda9;  Evil\\|\n ; ^[[2J\n");
}

// pravlin's own continuation of an order keeps its backslash; the same end
// on the next line is marked.
TEST_F(TemplateLines, OwnContinuationKeepsItsBackslash)
{
  COutput::Target("pravlin")->WriteContinuation("    GIB a \\\n", nullptr);
  COutput::TWrite("pravlin", "        b \\\n");
  EXPECT_EQ(Written(), "    GIB a \\\n        b \\|\n");
}

// A line with its UTF-8 original keeps the characters that the internal
// text lost, also where the guard changes the line.
TEST_F(TemplateLines, GuardedLineKeepsItsOriginalsCharacters)
{
  // The tests after this one write unconverted again.
  const CUnconvertedOutput restored;
  COutput::SetEncoding("utf-8");
  COutput::Target("pravlin")->WriteOriginal("    ; ? \x1b x\\  \n", "    ; \xE2\x80\x9E \x1b x\\  \n");
  EXPECT_EQ(Written(), "\xEF\xBB\xBF    ; \xE2\x80\x9E ^[ x\\|\n");
}

// Lines that come in pieces are guarded as whole lines.
TEST_F(TemplateLines, PiecesMakeOneLine)
{
  COutput::TWrite("pravlin", "  ; a\\ ");
  COutput::TWrite("pravlin", " \n  ; b");
  COutput::TWrite("pravlin", "\\\n");
  EXPECT_EQ(Written(), "  ; a\\|\n  ; b\\|\n");
}


class ReportTextLines : public TemplateLines, public testing::WithParamInterface<CLineCase> {};

// A line that may be report text steers no reader of orders: no meta-command
// for the next run, no word of its own for ECheck as ECheck reads a line.
TEST_P(ReportTextLines, GetAStopBeforeAReadersWord)
{
  COutput::Target("pravlin")->WriteReportText(GetParam().m_sLine + "\n", nullptr);
  EXPECT_EQ(Written(), GetParam().m_sWritten);
  EXPECT_EQ(ReaderWordFaults(Written(), "line"), std::vector<std::string>());
}

const CLineCase kReportLines[] = {
    {"Meta", "    // #after 1 { GIB 2uph ALLES Silber }", "    // \\#after 1 { GIB 2uph ALLES Silber }\n"},
    {"MetaAfterBlanks", "  //  \t#call x", "  //  \t\\#call x\n"},
    {"CheckerWord", " ; ECHECK NOWARN", " ; 'ECHECK NOWARN\n"},
    {"CheckerWordInAnyCase", "    ;eCheck", "    ;'eCheck\n"},
    {"CheckerWordWithControlBytes", " ; ECHECK\x1b[2J \\", " ; 'ECHECK^[[2J \\|\n"},
    {"CheckerWordAfterBlanks", "      ; ECHECK LOHN 1000", "      ; 'ECHECK LOHN 1000\n"},
    {"CheckerWordAfterABackslash", " ; \\ECHECK NOWARN", " ; \\'ECHECK NOWARN\n"},
    {"CheckerWordWithABackslashInside", " ; EC\\HECK", " ; 'EC\\HECK\n"},
    {"CheckerWordBehindBackslashesAndBlanks", "\\ \\;\\ \\ECHECK", "\\ \\;\\ \\'ECHECK\n"},
    {"CommentMarkAfterABackslash", "\\; ECHECK", "\\; 'ECHECK\n"},
    {"HashLater", "    // Gesehen: #after", "    // Gesehen: #after\n"},
    {"CheckerWordLater", " ; Nachricht ECHECK", " ; Nachricht ECHECK\n"},
    {"OrderWithHash", "    #after 1", "    #after 1\n"},
    {"ShortWord", " ; ECHEC", " ; ECHEC\n"},
    {"CheckerWordAfterANoBreakSpace", " ;\xA0" "ECHECK NOWARN", " ;\xA0'ECHECK NOWARN\n"},
    {"CommentMarkAfterNoBreakSpaces", "\xA0\xA0; \xA0" "ECHECK", "\xA0\xA0; \xA0'ECHECK\n"},
    // The checker reads its words on "//" lines too, without their double
    // quotes and backslashes.
    {"CheckerWordOfASlashLine", "    // ECHECK NOWARN", "    // 'ECHECK NOWARN\n"},
    {"CheckerWordRightAfterTheSlashes", "    //echeck nowarn", "    //'echeck nowarn\n"},
    {"CheckerWordOfASlashLineAfterATab", "    //\tECHECK", "    //\t'ECHECK\n"},
    {"CheckerWordOfASlashLineAfterANoBreakSpace", "    //\xA0" "ECHECK", "    //\xA0'ECHECK\n"},
    {"QuotedCheckerWordOfASlashLine", "    // \"ECHECK\" NOWARN", "    // \"'ECHECK\" NOWARN\n"},
    {"CheckerWordOfASlashLineWithQuotesInside", "    // EC\"HE\"CK", "    // 'EC\"HE\"CK\n"},
    {"CheckerWordOfASlashLineAfterABackslash", "    // \\ECHECK", "    // \\'ECHECK\n"},
    {"CheckerWordOfASlashLineWithABackslashInside", "    // EC\\HECK", "    // 'EC\\HECK\n"},
    {"SlashLineWordLater", "    // Gesehen: ECHECK", "    // Gesehen: ECHECK\n"},
    // Options count in the head only.
    {"OptionOutsideTheHead", " ; OPTION -w0", " ; OPTION -w0\n"},
};

INSTANTIATE_TEST_SUITE_P(Template, ReportTextLines, testing::ValuesIn(kReportLines), CaseName);

// Without the mark the same lines stay: the player's own.
TEST_F(TemplateLines, OwnLinesKeepTheirWords)
{
  COutput::TWrite("pravlin", "    // #after 1 { LERNE Taktik }\n ; ECHECK -l -w4 -r75\n");
  WrapOut("    ; ", "; ECHECK NOWARN", 100, "    ", false);
  EXPECT_EQ(Written(), "    // #after 1 { LERNE Taktik }\n ; ECHECK -l -w4 -r75\n    ; ECHECK NOWARN\n");
}

// A comment's wrapping may put the checker's word at the start of any of its lines.
TEST_F(TemplateLines, WrappedReportTextStopsTheWordOnEveryLine)
{
  WrapOut(" ;   ", "Ein Wald ECHECK NOWARN", 12, " ; ");
  EXPECT_EQ(Written(), " ; Ein Wald\n ;   'ECHECK\n ;   NOWARN\n");
}

// A line of pravlin's own text may go on with a text it quotes: the lines
// after the first begin where the width cut, never with the checker's word.
TEST_F(TemplateLines, OwnTextStopsTheWordOnItsWrappedLines)
{
  WrapOut("    ; ", "; Warnung: Ein Wald ECHECK NOWARN", 24, "    ", false);
  EXPECT_EQ(Written(), "    ; Warnung: Ein Wald\n    ; 'ECHECK NOWARN\n");
}

std::string Repeated(const std::string& text, int times)
{
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

struct CHeadCase {
  const char* m_pcName;
  /// What the template holds before the line.
  std::string m_sBefore;
  /// The line of report text.
  std::string m_sLine;
  std::string m_sWritten;
};

void PrintTo(const CHeadCase& c, std::ostream* out) { *out << c.m_pcName; }

class HeadLines : public TemplateLines, public testing::WithParamInterface<CHeadCase> {};

// After the faction's first line, up to the first order, the checker takes
// a comment line beginning with "; OPTION" or "; ECHECK" for its options.
TEST_P(HeadLines, GiveTheCheckerNoOption)
{
  COutput::TWrite("pravlin", GetParam().m_sBefore);
  COutput::Target("pravlin")->WriteReportText(GetParam().m_sLine + "\n", nullptr);
  EXPECT_EQ(Written(), GetParam().m_sBefore + GetParam().m_sWritten);
  EXPECT_EQ(ReaderWordFaults(Written(), "line"), std::vector<std::string>());
}

const std::string kFactionLine = "ERESSEA 42 \"geheim\"\n";

const CHeadCase kHeadLines[] = {
    {"Option", kFactionLine, " ; OPTION -w0", " ; 'OPTION -w0\n"},
    {"OptionInAnyCase", kFactionLine + "\n ; Banner\n", " ;  option -q -r0", " ;  'option -q -r0\n"},
    {"OptionAfterANoBreakSpace", kFactionLine, " ;\xA0OPTION -w0", " ;\xA0'OPTION -w0\n"},
    {"OptionOfAnotherFaction", "PARTEI 43\n", "; OPTION -w0", "; 'OPTION -w0\n"},
    {"OptionAfterTheFirstOrder", kFactionLine + " REGION 1,1\n", " ; OPTION -w0", " ; OPTION -w0\n"},
    {"OptionBeforeTheFactionLine", "", " ; OPTION -w0", " ; OPTION -w0\n"},
    {"CheckerWordAfterTheFirstOrder", kFactionLine + " REGION 1,1\n", " ; ECHECK -w0", " ; 'ECHECK -w0\n"},
};

std::string HeadName(const testing::TestParamInfo<CHeadCase>& info) { return info.param.m_pcName; }

INSTANTIATE_TEST_SUITE_P(Template, HeadLines, testing::ValuesIn(kHeadLines), HeadName);

// A head line's wrapping may put the option at the start of any of its lines.
TEST_F(TemplateLines, WrappedHeadLineGivesNoOption)
{
  COutput::TWrite("pravlin", kFactionLine);
  WrapOut(" ; ", "wort wort OPTION -w0", 13, "");
  EXPECT_EQ(Written(), kFactionLine + " ; wort wort\n ; 'OPTION -w0\n");
}

// The checker reads pravlin's own continuation of an order as one line with
// the next, without its indent: a word that the cut parts is stopped where
// its second part begins, one on the next line where it begins.
TEST_F(TemplateLines, ContinuedReportTextIsReadAsOneLine)
{
  COutput* out = COutput::Target("pravlin");
  const CLineOrigin continued{.m_bContinued = true, .m_bReportText = true};
  out->WriteWithOrigin("    ; EC\\\n", nullptr, continued);
  out->WriteReportText("        HECK NOWARN\n", nullptr);
  out->WriteWithOrigin("      ;\\\n", nullptr, continued);
  out->WriteWithOrigin("        \\\n", nullptr, continued);
  out->WriteReportText("        echeck\n", nullptr);
  out->WriteWithOrigin("    // \\\n", nullptr, continued);
  out->WriteReportText("        #after 1\n", nullptr);
  out->WriteReportText("        ECHECK\n", nullptr);
  EXPECT_EQ(Written(),
            "    ; EC\\\n        'HECK NOWARN\n      ;\\\n        \\\n        'echeck\n"
            "    // \\\n        \\#after 1\n        ECHECK\n");
  EXPECT_EQ(ReaderWordFaults(Written(), "line"), std::vector<std::string>());
}

// However many lines of blanks and backslashes go before it, a word at the
// start of the joined line is stopped; after a word that settles the
// start, none is.
TEST_F(TemplateLines, ContinuedLinesAreReadUpToTheirStart)
{
  COutput* out = COutput::Target("pravlin");
  const CLineOrigin continued{.m_bContinued = true, .m_bReportText = true};
  out->WriteWithOrigin("    ;  \\ \xA0\\\n", nullptr, continued);
  for (int i = 0; i < 3; ++i) out->WriteWithOrigin("        \\ \\\t\\\n", nullptr, continued);
  out->WriteReportText("        ECHECK\n", nullptr);
  out->WriteWithOrigin("    ; Wort\\\n", nullptr, continued);
  out->WriteReportText("        ECHECK\n", nullptr);
  EXPECT_EQ(Written(), "    ;  \\ \xA0\\\n" + Repeated("        \\ \\\t\\\n", 3) +
                           "        'ECHECK\n    ; Wort\\\n        ECHECK\n");
}

// A word whole on the player's own line before it is the player's.
TEST_F(TemplateLines, OwnWordBeforeAContinuationStays)
{
  COutput::Target("pravlin")->WriteWithOrigin("    ; ECHECK\\\n", nullptr, {.m_bContinued = true});
  COutput::Target("pravlin")->WriteReportText("        NOWARN\n", nullptr);
  EXPECT_EQ(Written(), "    ; ECHECK\\\n        NOWARN\n");
}

// In a list a wrap falls after the ", " between entries: a figure stays
// with its name.
TEST_F(TemplateLines, ListsWrapBetweenEntries)
{
  WrapOut(" ;               ", "Materialpool: 2 Schwert, 19253 Silber, 3 Stangenwaffen", 36, " ; ", true,
          CWrapAt::Entries);
  WrapOut("  ; ", "Hiebwaffen 6, Stangenwaffen 3", 31, "", true, CWrapAt::Entries);
  // An entry longer than a line is cut at its blanks.
  WrapOut("  ; ", "Ein sehr langer Name, 3", 12, "", true, CWrapAt::Entries);
  EXPECT_EQ(Written(),
            " ; Materialpool: 2 Schwert,\n ;               19253 Silber,\n ;               3 Stangenwaffen\n"
            "  ; Hiebwaffen 6,\n  ; Stangenwaffen 3\n"
            "  ; Ein sehr\n  ; langer\n  ; Name, 3\n");
}

// Words wrap at their blanks, a list among them only between its entries;
// a control byte shown before the list moves the list as it moves the text.
TEST_F(TemplateLines, ListsAmongWordsWrapBetweenEntries)
{
  const CLineParts parts{{"Bote\x01, hat: "}, {"2 Schwert, 19253 Silber", CWrapAt::Entries}, {"; Ein Bote"}};
  WrapOut("  ;   ", parts, 19, "  ; - ");
  EXPECT_EQ(Written(), "  ; - Bote^A, hat:\n  ;   2 Schwert,\n  ;   19253 Silber;\n  ;   Ein Bote\n");
}

// A line feed inside a text ends no line: the lines are pravlin's own.
TEST_F(TemplateLines, LineFeedsInsideATextAreShown)
{
  WrapOut(" ;         ", "Aufruf: ally\nNAECHSTER\n.cr", 100, " ; ");
  PrintfWhole(" ; aus '%s'\n", "ally\nNAECHSTER\r\n.cr");
  EXPECT_EQ(Written(), " ; Aufruf: ally^JNAECHSTER^J.cr\n ; aus 'ally^JNAECHSTER^M^J.cr'\n");
}

}  // namespace
