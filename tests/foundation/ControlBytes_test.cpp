#include "foundation/ControlBytes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "foundation/CharacterMapper.h"

namespace {

struct CShownCase {
  const char* m_pcName;
  std::string m_sText;
  std::string m_sShown;
};

void PrintTo(const CShownCase& c, std::ostream* out) { *out << c.m_pcName; }

class ControlBytesShown : public testing::TestWithParam<CShownCase> {};

TEST_P(ControlBytesShown, InCaretNotation)
{
  EXPECT_EQ(ShowControlBytes(GetParam().m_sText), GetParam().m_sShown);
}

std::string Internal(std::string utf8) { return Utf8toIso885915(utf8); }

const CShownCase kCases[] = {
    {"Plain", "Einheit xda9", "Einheit xda9"},
    {"TabStays", "a\tb", "a\tb"},
    // A line feed inside a text would end the line that shows it.
    {"LineFeed", "ally\nNAECHSTER\n.cr", "ally^JNAECHSTER^J.cr"},
    {"LineFeedsAtTheEndStay", "\nFEHLER\n\n", "^JFEHLER\n\n"},
    // A tag that would retitle the terminal.
    {"TerminalTitle", "\x1b]0;TAG\x07", "^[]0;TAG^G"},
    {"CarriageReturn", "Evil\rGut", "Evil^MGut"},
    {"Nul", std::string("a\0b", 3), "a^@b"},
    {"UnitSeparatorAndDelete", "\x1f\x7f", "^_^?"},
    {"C1Controls", "\x80\x9b\x9f", "M-^@M-^[M-^_"},
    // A UTF-8 report's U+009B is the internal byte 0x9B, a one-byte CSI.
    {"C1FromUtf8", Internal("\xC2\x9B" "2J"), "M-^[2J"},
    // No-break space, the internal euro sign, letters: text, not control.
    {"LatinLettersStay", "\xA0\xA4\xE4\xFF", "\xA0\xA4\xE4\xFF"},
};

std::string CaseName(const testing::TestParamInfo<CShownCase>& info) { return info.param.m_pcName; }

INSTANTIATE_TEST_SUITE_P(Texts, ControlBytesShown, testing::ValuesIn(kCases), CaseName);


class InnerLineEnds : public testing::TestWithParam<CShownCase> {};

TEST_P(InnerLineEnds, AreShownButThoseThatEndTheText)
{
  EXPECT_EQ(ShowInnerLineEnds(GetParam().m_sText), GetParam().m_sShown);
}

const CShownCase kLineEnds[] = {
    {"None", "a\tb\x1b", "a\tb\x1b"},
    {"Inside", "ally\nNAECHSTER\r\n.cr", "ally^JNAECHSTER^M^J.cr"},
    {"AtTheEndOnly", "FEHLER: Zahl zu gross!\n", "FEHLER: Zahl zu gross!\n"},
    {"InsideAndAtTheEnd", "a\nb\r\n\n", "a^Jb\r\n\n"},
    {"OnlyLineEnds", "\n\r\n", "\n\r\n"},
    {"Empty", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Texts, InnerLineEnds, testing::ValuesIn(kLineEnds), CaseName);

}  // namespace
