// The checker that the gate tests and the sweep share: a template it passes
// must be one the server reads as pravlin wrote it, so every known-bad form
// is rejected and pravlin's own forms pass.
#include "support/TemplateChecker.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct CCheckCase {
  const char* m_pcName;
  std::string m_sTemplate;
  /// The faults the checker must find, as many as lines it must name.
  std::size_t m_nFaults;
};

void PrintTo(const CCheckCase& c, std::ostream* out) { *out << c.m_pcName; }

class TemplateChecker : public testing::TestWithParam<CCheckCase> {};

TEST_P(TemplateChecker, FindsTheFaultyLines)
{
  const std::vector<std::string> faults = TemplateFaults(GetParam().m_sTemplate, false, "template");
  std::string shown;
  for (const std::string& fault : faults) shown += fault + "\n";
  EXPECT_EQ(faults.size(), GetParam().m_nFaults) << shown;
}

const CCheckCase kTemplates[] = {
    // Known bad: each would let the server's reader join an order to a line.
    {"UnitCommentAboveAnOrder", "  EINHEIT xda9\n  ; Gruss von Evil\\\n    LERNE Taktik\n", 1},
    {"RegionCommentAboveTheUnit", " ; Vosal\\\n  EINHEIT xda9\n", 1},
    {"OrderAboveAnOrder", "    BENENNE EINHEIT Evil\\\n    LERNE Taktik\n", 1},
    {"CommentAtTheOrderIndent", "    ; Notiz\\\n        weiter\n", 1},
    {"SlashLineAtTheOrderIndent", "    // Notiz\\\n        weiter\n", 1},
    {"LastLine", "    LERNE Taktik\\\n", 1},
    {"AboveAnEmptyLine", "    LERNE Taktik\\\n\n        weiter\n", 1},
    {"ContinuationEndsInOneAgain", "    GIB 2uph 1 Silber\\\n        weiter\\\n    LERNE Taktik\n", 1},
    {"TrailingBlank", "  ; Notiz \n", 1},
    {"TrailingTab", "    LERNE Taktik\t\n", 1},
    {"BackslashAndBlanks", "    GIB 2uph\\  \n        weiter\n", 1},
    {"EscapeSequence", "  ; \x1b[2J\n", 1},
    {"CarriageReturnInside", "  ; a\rNAECHSTER\n", 1},
    {"C1Control", "  ; rot\x9b" "31m\n", 1},
    // The order checker skips a no-break space as a blank.
    {"NoBreakSpaceAtTheEnd", "  ; Notiz\xA0\n", 1},
    {"BackslashAndANoBreakSpace", "  ; Gruss von Evil\\\xA0\n    LERNE Taktik\n", 2},
    // pravlin's own forms.
    {"LongOrder", "    BENENNE EINHEIT FFFF\\\n        FFFF\\\n        FF\n", 0},
    {"LongScriptLineAfterBlanks", "      ; AAAA\\\n        AAAA\\\n        ; AA\n", 0},
    {"PrivateDescription", "    BESCHREIBE PRIVAT \"Ein langer \\\n                   Text\"\n", 0},
    {"MarkedBackslash", "  ; Gruss von Evil\\|\n    LERNE Taktik\n", 0},
    {"TabInside", "  ; a\tb\n", 0},
    {"Empty", "", 0},
};

std::string CaseName(const testing::TestParamInfo<CCheckCase>& info) { return info.param.m_pcName; }

INSTANTIATE_TEST_SUITE_P(Known, TemplateChecker, testing::ValuesIn(kTemplates), CaseName);

class ReaderWordChecker : public testing::TestWithParam<CCheckCase> {};

TEST_P(ReaderWordChecker, FindsTheLinesAReaderWouldObey)
{
  EXPECT_EQ(ReaderWordFaults(GetParam().m_sTemplate, "template").size(), GetParam().m_nFaults);
}

const CCheckCase kReaderWords[] = {
    {"Meta", "    // #after 1 { GIB 2uph ALLES Silber }\n", 1},
    {"MetaAfterBlanks", "    //  \t#call x\n", 1},
    {"CheckerWord", " ; ECHECK NOWARN\n", 1},
    {"CheckerWordInAnyCase", "    ;echeck nowarn\n", 1},
    {"ForeignHeadLine", " ; ECHECK -l -w4 -r75 NOWARN\n", 1},
    {"Stopped", "    // \\#after 1\n ; 'ECHECK NOWARN\n", 0},
    {"CheckerWordBehindABackslash", " ; \\ECHECK NOWARN\n", 1},
    {"CheckerWordWithBackslashes", "\\ ;\\ \\E\\CHECK LOHN 1000\n", 1},
    {"OwnHeadAndWage", "\n ; ECHECK -l -w4 -r75\n ; ECheck Lohn 10\n", 0},
    {"Later", "    // Gesehen: #after\n ; Vosal ECHECK\n", 0},
    // "//" lines are read without their double quotes and backslashes.
    {"CheckerWordOfASlashLine", "    // ECHECK NOWARN\n", 1},
    {"QuotedCheckerWordOfASlashLine", "    // \"ECHECK\" NOWARN\n", 1},
    {"CheckerWordOfASlashLineWithABackslash", "    // EC\\HECK\n", 1},
    {"CheckerWordOfASlashLineAfterATab", "    //\tEcheck\n", 1},
    {"StoppedOnASlashLine", "    // 'ECHECK NOWARN\n    // \"'ECHECK\"\n", 0},
    // The checker's blanks: a no-break space in Latin-1 and in UTF-8.
    {"CheckerWordAfterANoBreakSpace", " ;\xA0" "ECHECK NOWARN\n", 1},
    {"CheckerWordAfterAUtf8NoBreakSpace", " ; \xC2\xA0" "ECHECK NOWARN\n", 1},
    {"SlashLineWordAfterANoBreakSpace", "\xA0//\xA0" "ECHECK\n", 1},
    // A line ending in a backslash is joined with the next that is not empty,
    // without its indent.
    {"CheckerWordOnAJoinedLine", "  ;\\\n\n        ECHECK NOWARN\n", 1},
    {"CheckerWordPartedByAContinuation", "    ; EC\\\n        HECK NOWARN\n", 1},
    {"JoinedAfterANoBreakSpace", "  ;\\\xA0\n        ECHECK NOWARN\n", 1},
    {"JoinedOrderHidesTheWord", "    BENENNE EINHEIT \\\n        ; ECHECK\n", 0},
    {"StoppedWhereTheWordGoesOn", "    ; EC\\\n        'HECK NOWARN\n", 0},
    // The head's option lines, from the faction's first line to its first order.
    {"Option", "ERESSEA 42 \"x\"\n ; OPTION -w0\n", 1},
    {"OptionFolded", "ERESSEA 42 \"x\"\n\n   ;   option  -q\n", 1},
    {"OptionAfterANoBreakSpace", "ERESSEA 42 \"x\"\n ;\xA0OPTION -w0\n", 1},
    {"OptionAfterTheHeadsComments", "ERESSEA 42 \"x\"\n ; Banner\n    // Notiz\n ; OPTION -w0\n", 1},
    {"OptionOfAnotherFaction", "partei 43\n; OPTION -w0\n", 1},
    {"HeadsCheckerWord", "ERESSEA 42 \"x\"\n ; ECHECK -w0\n", 1},
    {"OptionAfterTheFirstOrder", "ERESSEA 42 \"x\"\n REGION 1,1\n ; OPTION -w0\n", 0},
    {"OptionWithoutABlank", "ERESSEA 42 \"x\"\n ;OPTION -w0\n", 0},
    {"OptionBeforeTheFactionLine", " ; OPTION -w0\nERESSEA 42 \"x\"\n", 0},
    {"StoppedOption", "ERESSEA 42 \"x\"\n ; 'OPTION -w0\n", 0},
    {"OwnHeadLine", "\xEF\xBB\xBF" "ERESSEA 42 \"x\"\n\n ; ECHECK -l -w4 -r75\n", 0},
};

INSTANTIATE_TEST_SUITE_P(Known, ReaderWordChecker, testing::ValuesIn(kReaderWords), CaseName);

// The no-break space of the encoding a template is written in, which the
// mail acceptor converts to UTF-8 before the checker reads it.
TEST(ReaderWordChecker, ReadsTheNoBreakSpaceOfTheEncoding)
{
  const struct {
    CTemplateBytes m_enBytes;
    const char* m_pcTemplate;
    std::size_t m_nFaults;
  } kEncodings[] = {
      {CTemplateBytes::Cp850, " ;\xFF" "ECHECK NOWARN\n", 1},
      {CTemplateBytes::Cp850, " ;\xA0" "ECHECK NOWARN\n", 0},
      {CTemplateBytes::Latin1, " ;\xFF" "ECHECK NOWARN\n", 0},
      {CTemplateBytes::Latin1, " ;\xA0" "ECHECK NOWARN\n", 1},
      {CTemplateBytes::Utf8, " ;\xC2\xA0" "ECHECK NOWARN\n", 1},
  };
  for (const auto& c : kEncodings) {
    EXPECT_EQ(ReaderWordFaults(c.m_pcTemplate, c.m_enBytes, "template").size(), c.m_nFaults) << Shown(c.m_pcTemplate);
  }
}

}  // namespace
