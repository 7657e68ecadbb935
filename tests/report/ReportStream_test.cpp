#include "report/ReportStream.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

/// A file of the given bytes in the test's temporary folder, removed at the end.
class TempFile {
public:
  explicit TempFile(const std::string& content)
      : m_sName(::testing::TempDir() + "ReportStream_" + TestName() + "_" + std::to_string(::getpid()) + "_" +
                std::to_string(s_nCount++) + ".cr")
  {
    std::ofstream(m_sName, std::ios::binary) << content;
  }
  ~TempFile() { std::remove(m_sName.c_str()); }
  const std::string& Name() const { return m_sName; }

private:
  /// The test's name, that of a case of a table too, as one file name.
  static std::string TestName()
  {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
  }

  static inline int s_nCount = 0;
  std::string m_sName;
};

/// What PrepareLine made of one delivered line.
struct Line {
  int nLine;
  LineType enType;
  std::string sValue;
  std::vector<int> coNumbers;
  std::string sTag;
  std::string sLine;
  bool operator==(const Line&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Line& l)
{
  out << "{line " << l.nLine << ", type " << l.enType << ", value '" << l.sValue << "', numbers [";
  for (int n : l.coNumbers) out << n << ' ';
  return out << "], tag '" << l.sTag << "', raw '" << l.sLine << "'}";
}

Line Current(const CReportStream& s)
{
  return {s.m_nLine, s.m_enType, s.m_sValue, s.m_coNumbers, std::string(s.m_sTag), std::string(s.m_sLine)};
}

/// Every line of the stream up to its end.
std::vector<Line> ReadAll(CReportStream& stream)
{
  std::vector<Line> lines;
  for (stream.PrepareLine(); !stream.m_bEOF; stream.PrepareLine()) lines.push_back(Current(stream));
  return lines;
}

std::vector<Line> ReadAll(const std::string& content)
{
  TempFile file(content);
  CReportStream stream(file.Name());
  std::vector<Line> lines = ReadAll(stream);
  EXPECT_FALSE(stream.m_bError);
  return lines;
}

struct ClassifyCase {
  std::string text;
  LineType enType;
  std::string sValue;
  std::vector<int> coNumbers;
  std::string sTag;
};

TEST(ReportStream, ClassifiesLines)
{
  const std::string longTag(300, 't');
  const ClassifyCase cases[] = {
      // headers
      {"REGION 3 -2 0", LT_BLOCK, "REGION", {3, -2, 0}, ""},
      {"EINHEIT 123;Nummer", LT_BLOCK, "EINHEIT", {123}, "Nummer"},
      {"PARTEI abc", LT_BLOCK, "PARTEI", {}, ""},
      {"PARTEI abc;Name", LT_BLOCK, "PARTEI", {}, ""},  // a word after the name: no tag
      {"REGION 1 2 Name", LT_BLOCK, "REGION", {1, 2, 0}, ""},
      {"REGION 1,2", LT_BLOCK, "REGION", {1}, ""},
      {"REGION 1 ,2", LT_BLOCK, "REGION", {1, 0}, ""},
      {"REGION\t4\t\t5", LT_BLOCK, "REGION", {4, 5}, ""},
      {"REGION 1 2 ;Tag", LT_BLOCK, "REGION", {1, 2}, "Tag"},
      {"REGION 1 2;", LT_BLOCK, "REGION", {1, 2}, ""},
      {"REGION ;Tag", LT_BLOCK, "REGION", {}, "Tag"},
      {"REGION   ", LT_BLOCK, "REGION", {}, ""},
      {"VERSION", LT_BLOCK, "VERSION", {}, ""},
      {"VERSION;Tag", LT_BLOCK, "VERSION", {}, "Tag"},
      {"R 1.5 7", LT_BLOCK, "R", {1, 7}, ""},
      {"MESSAGETYPE -3", LT_BLOCK, "MESSAGETYPE", {-3}, ""},
      // number lines
      {"12;Runde", LT_NUMBERS, "", {12}, "Runde"},
      {"1,2 3;Anzahl", LT_NUMBERS, "", {1, 2, 3}, "Anzahl"},
      {"-7 , 8;t", LT_NUMBERS, "", {-7, 8}, "t"},
      {"300 4;Hiebwaffen", LT_NUMBERS, "", {300, 4}, "Hiebwaffen"},
      {"3 x 4", LT_NUMBERS, "", {3, 0, 4}, ""},
      {"5 +6", LT_NUMBERS, "", {5, 6}, ""},
      {"5;", LT_NUMBERS, "", {5}, ""},
      {"1.5;x", LT_NUMBERS, "", {1}, "x"},
      {"5abc 6", LT_NUMBERS, "", {5, 6}, ""},
      {"-", LT_NUMBERS, "", {0}, ""},
      {"--4", LT_NUMBERS, "", {0}, ""},
      {"75;\xD6l", LT_NUMBERS, "", {75}, "\xD6l"},
      {"1; Tag mit Blank ", LT_NUMBERS, "", {1}, " Tag mit Blank "},
      {"2147483647", LT_NUMBERS, "", {INT_MAX}, ""},
      {"2147483648", LT_NUMBERS, "", {INT_MAX}, ""},
      {"-2147483648", LT_NUMBERS, "", {INT_MIN}, ""},
      {"-2147483649", LT_NUMBERS, "", {INT_MIN}, ""},
      {"99999999999999999999999999 -99999999999999999999999999", LT_NUMBERS, "", {INT_MAX, INT_MIN}, ""},
      {"1;" + longTag, LT_NUMBERS, "", {1}, longTag.substr(0, 256)},
      // string lines
      {"\"Standard\";Konfiguration", LT_STRING, "Standard", {}, "Konfiguration"},
      {"\"a \\\"b\\\" c\";Beschr", LT_STRING, "a \"b\" c", {}, "Beschr"},
      {"\"a\\\\b\"", LT_STRING, "a\\b", {}, ""},
      {"\"x;y\"", LT_STRING, "x;y", {}, ""},
      {"\"x\" ;Name", LT_STRING, "x", {}, ""},
      {"\"x\";", LT_STRING, "x", {}, ""},
      {"\"unterminated", LT_STRING, "unterminated", {}, ""},
      {"\"a;b", LT_STRING, "a;b", {}, ""},
      {"\"a\"b\";t", LT_STRING, "a\"b", {}, "t"},  // the last quote closes
      {"\"ends in \\\"", LT_STRING, "ends in ", {}, ""},
      {"\"\"", LT_STRING, "", {}, ""},
      {"\"", LT_STRING, "", {}, ""},
      {"\"" + std::string(20, 'v') + "\";" + longTag, LT_STRING, std::string(20, 'v'), {}, longTag.substr(0, 256)},
      // lines of no kind
      {"region 1 2", LT_NONE, "", {}, ""},
      {" REGION 1", LT_NONE, "", {}, ""},
      {";Tag", LT_NONE, "", {}, ""},
      {"+5", LT_NONE, "", {}, ""},
      {"\xC4rger 1", LT_NONE, "", {}, ""},
      {"@ 1", LT_NONE, "", {}, ""},
      {"[ 1", LT_NONE, "", {}, ""},
  };
  for (const ClassifyCase& c : cases) {
    const std::vector<Line> lines = ReadAll(c.text + "\n");
    const std::vector<Line> expected{{1, c.enType, c.sValue, c.coNumbers, c.sTag, c.text}};
    EXPECT_EQ(lines, expected) << c.text;
  }
}

TEST(ReportStream, ClearsTheFieldsOfThePreviousLine)
{
  const std::vector<Line> expected{
      {1, LT_BLOCK, "EINHEIT", {7}, "Nummer", "EINHEIT 7;Nummer"},
      {2, LT_STRING, "Name", {}, "", "\"Name\""},
      {3, LT_NUMBERS, "", {3}, "", "3"},
      {4, LT_NONE, "", {}, "", "none;x"},
  };
  EXPECT_EQ(ReadAll("EINHEIT 7;Nummer\n\"Name\"\n3\nnone;x\n"), expected);
}

TEST(ReportStream, ByteOrderMarkOfTheFirstLineIsRemoved)
{
  const std::vector<Line> expected{
      {1, LT_BLOCK, "VERSION", {64}, "", "VERSION 64"},
      {2, LT_NONE, "", {}, "", "\xEF\xBB\xBF" "A"},  // only the first line has a mark
  };
  EXPECT_EQ(ReadAll("\xEF\xBB\xBFVERSION 64\n\xEF\xBB\xBF" "A\n"), expected);
}

TEST(ReportStream, LineEndRunsAreSwallowed)
{
  const std::vector<Line> plain = ReadAll("VERSION 64\n12;Runde\n\"x\";Name\n  blank\nREGION 1 2\n");
  ASSERT_EQ(plain.size(), 5u);
  EXPECT_EQ(plain[4], (Line{5, LT_BLOCK, "REGION", {1, 2}, "", "REGION 1 2"}));
  EXPECT_EQ(plain[3].enType, LT_NONE);  // blanks at the start are kept

  const std::string variants[] = {
      "VERSION 64\r\n12;Runde\r\n\"x\";Name\r\n  blank\r\nREGION 1 2\r\n",
      "VERSION 64\r\n\r\n12;Runde\n\n\n\"x\";Name\r\n\r\n  blank\r\n\nREGION 1 2",
      "VERSION 64\r\r\n12;Runde\r\n\"x\";Name\r\r\r\n  blank\r\nREGION 1 2\r",
      "VERSION 64\n\t\t12;Runde\n\x01\x1F\t\"x\";Name\r\n\x02  blank\n\tREGION 1 2\n\n"s,
  };
  for (const std::string& text : variants) EXPECT_EQ(ReadAll(text), plain) << text;
}

// Only CR LF ends a line as LF does: a lone carriage return is a byte of its
// line. In a text it stays, as every byte of a text does; in a tag it is a
// control byte no tag holds, which DamageCase shows.
TEST(ReportStream, ALoneCarriageReturnIsAByteOfItsLine)
{
  const std::vector<Line> lines = ReadAll("VERSION 64\n\"ab\rcd\";Beschr\r\n\"\r\";Name\r\r\n");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], (Line{2, LT_STRING, "ab\rcd", {}, "Beschr", "\"ab\rcd\";Beschr"}));
  EXPECT_EQ(lines[2], (Line{3, LT_STRING, "\r", {}, "Name", "\"\r\";Name"}));
}

struct DamageCase {
  const char* m_pcName;
  std::string m_sText;
  /// How many lines are delivered before the stream ends.
  std::size_t m_nDelivered;
  /// The line named as damaged, 0 for none.
  int m_nDamagedLine;
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.m_pcName; }

class ReportStreamDamage : public testing::TestWithParam<DamageCase> {};

// A NUL that more text follows, or a control byte in a tag, is no CR line:
// the stream names the line and delivers nothing from there on. A tail of
// NUL bytes, as a download cut where its file was reserved, just ends it.
TEST_P(ReportStreamDamage, EndsAtTheDamagedLine)
{
  const DamageCase& c = GetParam();
  TempFile file(c.m_sText);
  CReportStream stream(file.Name());
  EXPECT_EQ(ReadAll(stream).size(), c.m_nDelivered);
  EXPECT_EQ(stream.m_nDamagedLine, c.m_nDamagedLine);
  EXPECT_EQ(stream.m_pcDamage != nullptr, c.m_nDamagedLine != 0);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, ReportStreamDamage,
    testing::Values(DamageCase{"NulInsideALine", "VERSION 64\n\"a\0\0b\";Name\nREGION 1 2\n"s, 2, 2},
                    DamageCase{"NulAtTheStartOfALine", "VERSION 64\n\0\0REGION 1 2\n"s, 1, 2},
                    DamageCase{"NulAtTheStartOfTheFile", "\0VERSION 64\n"s, 0, 1},
                    DamageCase{"NulTailAfterALineEnd", "VERSION 64\nREGION 1 2\n\0\0\0"s, 2, 0},
                    DamageCase{"NulTailInALine", "VERSION 64\nREGION 1\0\0\0"s, 2, 0},
                    DamageCase{"ControlByteInATag", "VERSION 64\n12;Run\x01" "de\nREGION 1 2\n"s, 1, 2},
                    DamageCase{"DeleteInATag", "VERSION 64\n\"x\";Na\x7Fme\n"s, 1, 2},
                    DamageCase{"CarriageReturnInATag", "VERSION 64\n960716;P\rartei\n"s, 1, 2},
                    DamageCase{"CarriageReturnInATextsTag", "VERSION 64\n\"x\";Na\rme\r\n"s, 1, 2},
                    DamageCase{"ControlByteInAText", "VERSION 64\n\"a\x1B[1m\";Name\n"s, 2, 0}),
    [](const testing::TestParamInfo<DamageCase>& info) { return info.param.m_pcName; });

// /dev/zero never ends: its NUL bytes are damage once they pass the bound of a value.
TEST(ReportStream, AnEndlessRunOfNulBytesIsDamage)
{
  CReportStream stream("/dev/zero");
  EXPECT_TRUE(ReadAll(stream).empty());
  EXPECT_EQ(stream.m_nDamagedLine, 1);
}

TEST(ReportStream, EmptyLinesAtTheStartAreCountedButNotDelivered)
{
  const std::vector<Line> expected{{2, LT_BLOCK, "VERSION", {}, "", "VERSION"}};
  EXPECT_EQ(ReadAll("\n\n\nVERSION\n"), expected);
  EXPECT_EQ(ReadAll("\xEF\xBB\xBF\nVERSION\n"), expected);
}

TEST(ReportStream, LastLineWithoutLineEndIsDelivered)
{
  TempFile file("VERSION 64\n\"Eressea\";Spiel");
  CReportStream stream(file.Name());
  stream.PrepareLine();
  stream.PrepareLine();
  EXPECT_FALSE(stream.m_bEOF);
  EXPECT_EQ(Current(stream), (Line{2, LT_STRING, "Eressea", {}, "Spiel", "\"Eressea\";Spiel"}));
  stream.PrepareLine();
  EXPECT_TRUE(stream.m_bEOF);
  EXPECT_FALSE(stream.m_bError);
  EXPECT_EQ(stream.m_enType, LT_NONE);
  EXPECT_EQ(stream.m_sValue, "");
  EXPECT_EQ(stream.m_sTag, "");
  EXPECT_EQ(stream.m_nLine, 2);
  stream.PrepareLine();  // stays at the end
  EXPECT_TRUE(stream.m_bEOF);
  EXPECT_EQ(stream.m_nLine, 2);
}

TEST(ReportStream, EmptyFileEndsAtOnceWithoutError)
{
  EXPECT_TRUE(ReadAll("").empty());
  TempFile file("");
  CReportStream stream(file.Name());
  stream.PrepareLine();
  EXPECT_TRUE(stream.m_bEOF);
  EXPECT_FALSE(stream.m_bError);
  EXPECT_EQ(stream.m_nLine, 0);
}

TEST(ReportStream, LinesLongerThanTheBufferGrowIt)
{
  const std::size_t n = CReportStream::kBufferSize;
  for (std::size_t length : {n - 2, n - 1, n, n + 1, 2 * n - 1, 2 * n, 100000ul}) {
    const std::string text(length - 3, 'x');  // the quotes and the tag make three more bytes
    const std::string line = "\"" + text + "\";t";
    const std::vector<Line> expected{
        {1, LT_STRING, text, {}, "t", line},
        {2, LT_NUMBERS, "", {1}, "", "1"},
        {3, LT_STRING, text, {}, "t", line},
    };
    EXPECT_EQ(ReadAll(line + "\n1\n" + line), expected) << length;
  }
}

TEST(ReportStream, LineEndRunContinuesAcrossRefills)
{
  const std::size_t n = CReportStream::kBufferSize;
  // CR as the last byte of the first read, LF as the first of the next.
  const std::string first(n - 1, 'A');
  const std::vector<Line> expected{
      {1, LT_BLOCK, first, {}, "", first},
      {2, LT_NUMBERS, "", {2}, "", "2"},
  };
  EXPECT_EQ(ReadAll(first + "\r\n2\n"), expected);
  // A long run of line ends that spans two refills.
  EXPECT_EQ(ReadAll(first + "\r\n" + std::string(2 * n, '\n') + "2"), expected);
}

TEST(ReportStream, ConvertsUtf8OnceAsked)
{
  TempFile file("\xEF\xBB\xBFVERSION 64\n\"UTF-8\";charset\n\"K\xC3\xB6nig \xE2\x82\xAC\";Name\n75;\xC3\x96l\n");
  CReportStream stream(file.Name());
  stream.PrepareLine();
  stream.PrepareLine();
  EXPECT_FALSE(stream.m_bUTF8);
  stream.m_bUTF8 = true;
  stream.PrepareLine();
  EXPECT_EQ(Current(stream), (Line{3, LT_STRING, "K\xF6nig \xA4", {}, "Name", "\"K\xF6nig \xA4\";Name"}));
  stream.PrepareLine();
  EXPECT_EQ(Current(stream), (Line{4, LT_NUMBERS, "", {75}, "\xD6l", "75;\xD6l"}));
}

TEST(ReportStream, ByteOrderMarkGoesBeforeTheConversion)
{
  TempFile file("\xEF\xBB\xBF\"\xC3\xA4\"\n");
  CReportStream stream(file.Name());
  stream.m_bUTF8 = true;
  stream.PrepareLine();
  EXPECT_EQ(Current(stream), (Line{1, LT_STRING, "\xE4", {}, "", "\"\xE4\""}));
}

TEST(ReportStream, MissingFileIsAtItsEndAtOnce)
{
  CReportStream stream(::testing::TempDir() + "no-such-report.cr");
  EXPECT_TRUE(stream.m_bEOF);
  EXPECT_TRUE(stream.m_bError);
  stream.PrepareLine();
  EXPECT_EQ(stream.m_enType, LT_NONE);
  EXPECT_EQ(stream.m_nLine, 0);
  std::string line;
  EXPECT_FALSE(stream.GetLine(line));
}

TEST(ReportStream, ReadErrorIsToldApartFromTheEnd)
{
  // A directory opens, but reading it fails (EISDIR).
  CReportStream stream(::testing::TempDir());
  EXPECT_FALSE(stream.m_bEOF);
  EXPECT_FALSE(stream.m_bError);
  stream.PrepareLine();
  EXPECT_TRUE(stream.m_bEOF);
  EXPECT_TRUE(stream.m_bError);
  EXPECT_EQ(stream.m_nLine, 0);
}

// The second read of an input comes from what the first read kept: a pipe
// cannot be read twice, and a file replaced or rewritten in place since is
// not the file the run read.
TEST(ReportStream, SecondReadGivesWhatTheFirstReadSaw)
{
  // Longer than one read, shorter than what a pipe holds without a reader.
  std::string text = "VERSION 66\n";
  while (text.size() < CReportStream::kBufferSize + 1000) text += "\"ARBEITE\"\r\n1;Anzahl\n";
  text += "\"Ende\"";
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_EQ(write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  close(ends[1]);
  const std::string name = "/dev/fd/" + std::to_string(ends[0]);

  std::optional<std::string> kept;
  CReportStream first(name);
  first.Keep(kept);
  const std::vector<Line> lines = ReadAll(first);
  close(ends[0]);
  ASSERT_TRUE(kept);
  EXPECT_EQ(*kept, text);
  CReportStream again = CReportStream::OfKept(kept);
  EXPECT_EQ(ReadAll(again), lines);
  EXPECT_TRUE(again.m_bCutOff);

  const std::string other = "VERSION 66\n\"anders\"\n";
  for (const bool inPlace : {true, false}) {
    TempFile file(text);
    std::optional<std::string> read;
    CReportStream regular(file.Name());
    regular.Keep(read);
    EXPECT_EQ(ReadAll(regular), lines);
    if (inPlace) {
      std::ofstream(file.Name(), std::ios::binary | std::ios::trunc) << other;
    } else {
      TempFile replacement(other);
      ASSERT_EQ(std::rename(replacement.Name().c_str(), file.Name().c_str()), 0);
    }
    CReportStream reread = CReportStream::OfKept(read);
    EXPECT_EQ(ReadAll(reread), lines) << (inPlace ? "rewritten in place" : "replaced");
  }
}

// A read that kept nothing has nothing to read again, and the file is not
// opened a second time: the caller learns it from the error.
TEST(ReportStream, NothingKeptGivesNoLine)
{
  CReportStream again = CReportStream::OfKept(std::nullopt);
  std::string line;
  EXPECT_FALSE(again.GetLine(line));
  EXPECT_TRUE(again.m_bEOF);
  EXPECT_TRUE(again.m_bError);
}

struct CSameLinesCase {
  const char* m_pcName;
  std::string m_sOne;
  std::string m_sOther;
  bool m_bSame;
};

void PrintTo(const CSameLinesCase& c, std::ostream* out) { *out << c.m_pcName; }

/// What the first read of the file saw, read whole as a report is read.
CFileSeen SeenReadingWhole(const std::string& name, std::optional<std::string>* kept = nullptr)
{
  CReportStream stream(name);
  if (kept) stream.Keep(*kept);
  ReadAll(stream);
  return stream.Seen();
}

/// A first read of a file: its name, what it saw, the bytes it kept.
struct CFirstRead {
  std::string m_sName;
  CFileSeen m_oSeen;
  std::optional<std::string> m_oKept = std::nullopt;
};

CFirstRead FirstRead(const std::string& name, bool keep = false)
{
  CFirstRead read{name, {}};
  read.m_oSeen = SeenReadingWhole(name, keep ? &read.m_oKept : nullptr);
  return read;
}

/// Both reads, read again, deliver the same lines.
bool SameAgain(const CFirstRead& one, const CFirstRead& other)
{
  CReportStream oneAgain = CReportStream::Again(one.m_oKept, one.m_sName, one.m_oSeen);
  CReportStream otherAgain = CReportStream::Again(other.m_oKept, other.m_sName, other.m_oSeen);
  return CReportStream::SameLines(oneAgain, one.m_oSeen, otherAgain, other.m_oSeen);
}

class SameLines : public testing::TestWithParam<CSameLinesCase> {};

// Two reads compare as the same exactly when they delivered the same lines:
// line ends and blank lines between them do not count, every byte of a line
// and the order of the lines do; alike from the files and from kept bytes.
TEST_P(SameLines, OnlyTheSameLinesReadAgainAreTheSame)
{
  const TempFile one(GetParam().m_sOne);
  const TempFile other(GetParam().m_sOther);
  for (const bool keep : {false, true}) {
    const CFirstRead a = FirstRead(one.Name(), keep);
    const CFirstRead b = FirstRead(other.Name(), keep);
    ASSERT_TRUE(a.m_oSeen.m_bWhole && b.m_oSeen.m_bWhole);
    EXPECT_EQ(SameAgain(a, b), GetParam().m_bSame) << (keep ? "kept" : "files");
    EXPECT_EQ(SameAgain(b, a), GetParam().m_bSame) << (keep ? "kept" : "files");
  }
}

const std::string kLines = "VERSION 66\n\"Eressea\";Spiel\nREGION 0 0\n\"Ebene\";Terrain\n";

/// Lines enough to fill the read buffer many times over, each joined to the
/// next by the line end that end(n) gives after line n.
std::string LongLines(std::string (*end)(int))
{
  std::string text;
  for (int n = 0; n < 20000; ++n) text += "\"Einheit " + std::to_string(n) + "\";Name" + end(n);
  return text;
}

const std::string kLong = LongLines([](int) { return std::string("\n"); });
/// kLong with the byte at the first refill of the read buffer changed.
const std::string kLongChanged = [] {
  std::string text = kLong;
  const std::size_t at = CReportStream::kBufferSize;
  text[at] = text[at] == '1' ? '2' : '1';
  return text;
}();

const CSameLinesCase kSameLines[] = {
    {"same_bytes", kLines, kLines, true},
    {"long_crlf_line_ends", kLong, LongLines([](int) { return std::string("\r\n"); }), true},
    {"long_mixed_line_ends_and_blank_lines", kLong,
     LongLines([](int n) { return std::string(n % 3 == 0 ? "\r\n" : n % 7 == 0 ? "\n\n\n" : "\n"); }), true},
    {"long_one_byte_changed_at_a_refill", kLong, kLongChanged, false},
    {"long_last_line_end_missing", kLong, kLong.substr(0, kLong.size() - 1), true},
    {"crlf_line_ends", kLines,
     "VERSION 66\r\n\"Eressea\";Spiel\r\nREGION 0 0\r\n\"Ebene\";Terrain\r\n", true},
    {"blank_lines_between", kLines, "VERSION 66\n\n\"Eressea\";Spiel\n\n\nREGION 0 0\n\"Ebene\";Terrain\n",
     true},
    {"last_line_end_missing", kLines, kLines.substr(0, kLines.size() - 1), true},
    {"one_byte_changed", kLines, "VERSION 66\n\"Eressea\";Spiel\nREGION 0 1\n\"Ebene\";Terrain\n", false},
    {"lines_swapped", kLines, "VERSION 66\n\"Eressea\";Spiel\n\"Ebene\";Terrain\nREGION 0 0\n", false},
    {"line_split", "VERSION 66\nREGION 0 0\n", "VERSION 66\nREGION\n0 0\n", false},
    {"line_more", kLines, kLines + "EINHEIT 1\n", false},
    {"byte_order_mark", kLines, "\xEF\xBB\xBF" + kLines, false},
    {"empty_and_one_line", "", "VERSION 66\n", false},
};

INSTANTIATE_TEST_SUITE_P(ReportStream, SameLines, testing::ValuesIn(kSameLines),
                         [](const auto& info) { return std::string(info.param.m_pcName); });

/// Two lines of eight bytes each, line end included: swapped, they give the
/// same sum of the file's words.
const std::string kWordsInOrder = "VERSION\n\"Ebene\"\n";
const std::string kWordsSwapped = "\"Ebene\"\nVERSION\n";

// The sum only tells a file written again unseen: reports of the same sum
// are still compared byte for byte.
TEST(ReportStream, TheSameSumIsNotTheSameLines)
{
  const TempFile one(kWordsInOrder);
  const TempFile other(kWordsSwapped);
  const CFirstRead a = FirstRead(one.Name());
  const CFirstRead b = FirstRead(other.Name());
  ASSERT_EQ(a.m_oSeen.m_nSum, b.m_oSeen.m_nSum);
  ASSERT_EQ(a.m_oSeen.m_nBytes, b.m_oSeen.m_nBytes);
  EXPECT_FALSE(SameAgain(a, b));
}

struct CAlteredCase {
  const char* m_pcName;
  /// Makes what the first read saw differ from what reading again sees.
  void (*m_pAlter)(CFileSeen&);
};

void PrintTo(const CAlteredCase& c, std::ostream* out) { *out << c.m_pcName; }

class SeenOtherwise : public testing::TestWithParam<CAlteredCase> {};

// A file read again must be the file seen, read as far and to the same sum:
// where any of it differs, the bytes read are not known to be those read
// first, and the reads count as different, whatever the lines say.
TEST_P(SeenOtherwise, IsNotTheSame)
{
  const TempFile one(kLines);
  const TempFile other(kLines);
  CFirstRead a = FirstRead(one.Name());
  const CFirstRead b = FirstRead(other.Name());
  ASSERT_TRUE(SameAgain(a, b));
  GetParam().m_pAlter(a.m_oSeen);
  EXPECT_FALSE(SameAgain(a, b));
  EXPECT_FALSE(SameAgain(b, a));
}

const CAlteredCase kAltered[] = {
    {"sum", [](CFileSeen& seen) { seen.m_nSum += 1; }},
    {"bytes_read", [](CFileSeen& seen) { seen.m_nBytes -= 1; }},
    {"size", [](CFileSeen& seen) { seen.m_nSize += 1; }},
    {"modified", [](CFileSeen& seen) { seen.m_nModified -= 1; }},
    {"changed", [](CFileSeen& seen) { seen.m_nChanged -= 1; }},
    {"inode", [](CFileSeen& seen) { seen.m_nInode += 1; }},
    {"device", [](CFileSeen& seen) { seen.m_nDevice += 1; }},
    {"no_regular_file", [](CFileSeen& seen) { seen.m_bRegular = false; }},
    {"first_read_failed", [](CFileSeen& seen) { seen.m_bWhole = false; }},
};

INSTANTIATE_TEST_SUITE_P(ReportStream, SeenOtherwise, testing::ValuesIn(kAltered),
                         [](const auto& info) { return std::string(info.param.m_pcName); });

struct CChangedCase {
  const char* m_pcName;
  /// Does to the file named what happens to it after its first read; other
  /// holds the bytes of the report it is compared with.
  void (*m_pChange)(const std::string& name, const std::string& other);
};

void PrintTo(const CChangedCase& c, std::ostream* out) { *out << c.m_pcName; }

class ChangedSinceRead : public testing::TestWithParam<CChangedCase> {};

// A report that differed when read, and whose file holds the player's bytes
// by the time it is compared, is still a different report: the file read
// again is not the one read (renamed over, removed), or not as it was (its
// size or sum). The forged report is as long as the player's, so only the
// sum tells a rewrite within one tick of the system's clock.
TEST_P(ChangedSinceRead, IsNotTheSame)
{
  const std::string players = kLines;
  std::string forged = players;
  forged[forged.find("0 0")] = '9';
  const TempFile player(players);
  const TempFile rival(forged);
  const CFirstRead a = FirstRead(player.Name());
  const CFirstRead b = FirstRead(rival.Name());
  ASSERT_FALSE(SameAgain(a, b));
  GetParam().m_pChange(rival.Name(), players);
  EXPECT_FALSE(SameAgain(a, b));
  EXPECT_FALSE(SameAgain(b, a));
}

const CChangedCase kChanged[] = {
    {"rewritten_in_place",
     [](const std::string& name, const std::string& other) {
       std::ofstream(name, std::ios::binary | std::ios::trunc) << other;
     }},
    {"renamed_over",
     [](const std::string& name, const std::string& other) {
       const std::string replacement = name + ".neu";
       std::ofstream(replacement, std::ios::binary) << other;
       std::rename(replacement.c_str(), name.c_str());
     }},
    {"removed", [](const std::string& name, const std::string&) { std::remove(name.c_str()); }},
    {"a_directory_now",
     [](const std::string& name, const std::string&) {
       std::remove(name.c_str());
       fs::create_directory(name);
     }},
};

INSTANTIATE_TEST_SUITE_P(ReportStream, ChangedSinceRead, testing::ValuesIn(kChanged),
                         [](const auto& info) { return std::string(info.param.m_pcName); });

// A pipe's bytes are gone once read: without the bytes kept, a report from
// one is different from every other, even of the same bytes; with them
// kept it is compared by them. A first read that failed is never the same.
TEST(ReportStream, UnreadableAgainIsNotTheSame)
{
  const TempFile file(kLines);
  const CFirstRead regular = FirstRead(file.Name());
  for (const bool keep : {false, true}) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    ASSERT_EQ(write(ends[1], kLines.data(), kLines.size()),
              static_cast<ssize_t>(kLines.size()));
    close(ends[1]);
    const CFirstRead piped = FirstRead("/dev/fd/" + std::to_string(ends[0]), keep);
    EXPECT_FALSE(piped.m_oSeen.m_bRegular);
    EXPECT_EQ(SameAgain(piped, regular), keep) << (keep ? "kept" : "not kept");
    EXPECT_EQ(SameAgain(regular, piped), keep) << (keep ? "kept" : "not kept");
    close(ends[0]);
  }
  // Reading a directory fails at its first read.
  const fs::path folder = fs::path(::testing::TempDir()) / ("ReportStream_folder_" + std::to_string(::getpid()));
  fs::create_directory(folder);
  for (const bool keep : {false, true}) {
    const CFirstRead failed = FirstRead(folder.string(), keep);
    EXPECT_FALSE(failed.m_oSeen.m_bWhole);
    EXPECT_FALSE(SameAgain(failed, failed)) << (keep ? "kept" : "not kept");
  }
  fs::remove(folder);
}

struct ExpectedCounts {
  int nLines = 0;
  int nHeaders = 0;
  int nStrings = 0;
  int nNumbers = 0;
};

/// The counts of a report's delivered lines, from its bytes: lines end at LF
/// or NUL, control bytes at the start of a line are dropped, empty lines do not count.
ExpectedCounts CountLines(const std::string& bytes)
{
  ExpectedCounts counts;
  std::size_t pos = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  while (pos < bytes.size()) {
    const std::size_t end = std::min(bytes.find_first_of("\n\0"s, pos), bytes.size());
    while (pos < end && static_cast<unsigned char>(bytes[pos]) <= 0x1F) ++pos;
    if (pos < end) {
      ++counts.nLines;
      const char first = bytes[pos];
      if (first == '"') ++counts.nStrings;
      else if (first >= 'A' && first <= 'Z') ++counts.nHeaders;
      else if (first == '-' || (first >= '0' && first <= '9')) ++counts.nNumbers;
    }
    pos = end + 1;
  }
  return counts;
}

TEST(ReportStream, ReadsEveryRealReport)
{
  int reports = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(PRAVLIN_REPORTS_DIR)) {
    if (entry.path().extension() != ".cr") continue;
    ++reports;
    SCOPED_TRACE(entry.path().string());
    std::ifstream in(entry.path(), std::ios::binary);
    const ExpectedCounts expected = CountLines({std::istreambuf_iterator<char>(in), {}});

    CReportStream stream(entry.path().string());
    ExpectedCounts counts;
    for (stream.PrepareLine(); !stream.m_bEOF; stream.PrepareLine()) {
      ++counts.nLines;
      EXPECT_EQ(stream.m_nLine, counts.nLines);
      if (stream.m_enType == LT_BLOCK) ++counts.nHeaders;
      if (stream.m_enType == LT_STRING) ++counts.nStrings;
      if (stream.m_enType == LT_NUMBERS) ++counts.nNumbers;
      if (stream.m_sTag == "charset" && stream.m_sValue == "UTF-8") stream.m_bUTF8 = true;
    }
    EXPECT_FALSE(stream.m_bError);
    EXPECT_EQ(counts.nLines, expected.nLines);
    EXPECT_EQ(counts.nHeaders, expected.nHeaders);
    EXPECT_EQ(counts.nStrings, expected.nStrings);
    EXPECT_EQ(counts.nNumbers, expected.nNumbers);
    EXPECT_GT(counts.nHeaders, 0);
  }
  EXPECT_GE(reports, 1);
}

}  // namespace
