#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "script/ScriptFiles.h"
#include "support/TempDir.h"
#include "support/ValueBuilders.h"

namespace {

CValue Call(CValue (*function)(CExpression*, std::vector<CValue>&), std::vector<CValue> arguments)
{
  return function(nullptr, arguments);
}

CValue Open(const std::string& path, int mode)
{
  return Call(FOpen, {CValue(path), CValue(mode)});
}

CValue Dictionary(const std::vector<std::pair<std::string, CValue>>& entries)
{
  CValue dictionary(VT_DIC);
  for (const auto& [key, value] : entries) dictionary.SetAt(CValue(key), value);
  return dictionary;
}

/// An array holding an array ... depth times, the innermost holding 1.
CValue Nested(int depth)
{
  CValue value(1);
  for (int i = 0; i < depth; ++i) value = Array({value});
  return value;
}

/// The file's text after writing the values, and the values read back.
std::vector<CValue> RoundTrip(const TempDir& dir, const std::vector<CValue>& values, std::string& text)
{
  const std::string path = dir.Path("werte.xml");
  const CValue out = Open(path, 1);
  for (const CValue& value : values) EXPECT_EQ(Call(FWriteValue, {out, value}).AsString(false), "1");
  Call(FClose, {out});
  text = Contents(path);
  const CValue in = Open(path, 0);
  std::vector<CValue> read;
  for (std::size_t i = 0; i < values.size(); ++i) read.push_back(Call(FReadValue, {in}));
  return read;
}

/// The value's text with the kind of every element, to compare whole values.
std::string Shape(const CValue& value)
{
  std::string shape = std::to_string(value.m_enType) + ":";
  if (const CValueVector* array = value.GetArray()) {
    for (const CValue& element : *array) shape += "(" + Shape(element) + ")";
  } else if (const CValueMap* dictionary = value.GetDict()) {
    for (const auto& [key, entry] : *dictionary) shape += "{" + key + "=" + Shape(entry) + "}";
  } else {
    shape += value.AsString(false);
  }
  return shape;
}

TEST(ValueFiles, EveryKindOfValueReadsBackAsItWasWritten)
{
  const TempDir dir;
  const std::vector<CValue> values = {
      CValue(42),
      CValue(-7),
      CValue(1.23456),
      CValue("a<b & c>d \"zitiert\" &amp;"),
      CValue(""),
      Failed("kaputt <1>"),
      Array({}),
      Array({CValue(1), CValue("x"), Array({CValue(2.5)}), CValue()}),
      Dictionary({{"a\"<b>&", CValue(1)}, {"", CValue("leer")}, {"c", Dictionary({{"d", Array({})}})}}),
  };
  std::string text;
  const std::vector<CValue> read = RoundTrip(dir, values, text);
  EXPECT_EQ(Shape(read[0]), "2:42");
  EXPECT_EQ(Shape(read[1]), "2:-7");
  EXPECT_EQ(Shape(read[2]), "3:1.235");
  EXPECT_DOUBLE_EQ(read[2].m_dValue, 1.235);
  for (std::size_t i = 3; i < values.size(); ++i) EXPECT_EQ(Shape(read[i]), Shape(values[i])) << i;
  EXPECT_NE(text.find("<str>a&lt;b &amp; c&gt;d \"zitiert\" &amp;amp;</str>\n"), std::string::npos) << text;
  EXPECT_NE(text.find("<flt>1.235</flt>\n"), std::string::npos);
  EXPECT_NE(text.find("<arr>\n</arr>\n"), std::string::npos);
}

// A real is written as it is shown, and reads back as that: a half is
// rounded away from zero in both; the limit of reals stays the limit.
TEST(ValueFiles, ARealIsWrittenAndReadAsItIsShown)
{
  const TempDir dir;
  const std::vector<CValue> values = {CValue(2.0625), CValue(-2.0625), CValue(0.0005), CValue(1e60)};
  std::string text;
  const std::vector<CValue> read = RoundTrip(dir, values, text);
  for (std::size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(read[i].AsString(false), values[i].AsString(false)) << i;
    EXPECT_EQ(text.find("<flt>" + values[i].AsString(false) + "</flt>") != std::string::npos, i < 3) << text;
  }
  EXPECT_EQ(values[0].AsString(false), "2.063");
  EXPECT_EQ(values[1].AsString(false), "-2.063");
  EXPECT_EQ(values[3].AsString(false), "1.#INF");
}

TEST(ValueFiles, ADictionaryIsWrittenWithPairsIndentedByTwo)
{
  const TempDir dir;
  std::string text;
  RoundTrip(dir, {Dictionary({{"a", CValue(1)}, {"b", Array({CValue("x")})}})}, text);
  EXPECT_EQ(text,
            "<dic>\n"
            " <pair id=\"a\">\n"
            "  <int>1</int>\n"
            " </pair>\n"
            " <pair id=\"b\">\n"
            "  <arr>\n"
            "   <str>x</str>\n"
            "  </arr>\n"
            " </pair>\n"
            "</dic>\n");
}

TEST(ValueFiles, ATypelessEntryIsWrittenButNotReadIntoTheDictionary)
{
  const TempDir dir;
  CValue dictionary = Dictionary({{"a", CValue(1)}});
  dictionary.GetDict()->emplace("b", CValue());
  std::string text;
  const std::vector<CValue> read = RoundTrip(dir, {dictionary}, text);
  EXPECT_NE(text.find("  <non/>\n"), std::string::npos);
  EXPECT_EQ(Shape(read[0]), "7:{a=2:1}");
}

TEST(ValueFiles, NestingIsIndentedUpTo58BlanksAndReadUpToItsLimit)
{
  const TempDir dir;
  std::string text;
  const std::vector<CValue> read = RoundTrip(dir, {Nested(70), Nested(1000)}, text);
  EXPECT_EQ(Shape(read[0]), Shape(Nested(70)));
  EXPECT_EQ(Shape(read[1]), Shape(Nested(1000)));
  EXPECT_NE(text.find("\n" + std::string(58, ' ') + "<int>1</int>\n"), std::string::npos);
  EXPECT_EQ(text.find(std::string(59, ' ')), std::string::npos);

  RoundTrip(dir, {Nested(1001)}, text);
  const CValue in = Open(dir.Path("werte.xml"), 0);
  EXPECT_EQ(Call(FReadValue, {in}).AsString(false), "Value in XML-Strom zu tief verschachtelt (mehr als 1000 Ebenen)!");
  EXPECT_EQ(Call(FStatus, {in}).AsString(false), "1");
}

struct CBrokenFile {
  const char* m_pcText;
  /// The first value's text, or the error's message.
  const char* m_pcRead;
  int m_nStatus;
};

void PrintTo(const CBrokenFile& file, std::ostream* out) { *out << testing::PrintToString(std::string(file.m_pcText)); }

class BrokenValueFile : public testing::TestWithParam<CBrokenFile> {};

TEST_P(BrokenValueFile, ReadsAsFarAsItCan)
{
  const TempDir dir;
  const CValue in = Open(dir.Write("kaputt.xml", GetParam().m_pcText), 0);
  const CValue value = Call(FReadValue, {in});
  EXPECT_EQ(value.AsString(true), GetParam().m_pcRead);
  EXPECT_EQ(Call(FStatus, {in}).m_nValue, GetParam().m_nStatus);
}

const CBrokenFile kBrokenFiles[] = {
    {"</arr>\n", "Value konnte nicht aus XML-Strom gelesen werden!", 1},
    {"<arr>\n <int>1</int>\n", "Value konnte nicht aus XML-Strom gelesen werden!", 1},
    {"<arr>\n <arr>\n", "Value konnte nicht aus XML-Strom gelesen werden!", 1},
    {"<dic>\n <pair id=\"a\">\n  <int>1</int>\n", "Value konnte nicht aus XML-Strom gelesen werden!", 1},
    {"<dic>\n <pair id=\"a\">\n", "Value konnte nicht aus XML-Strom gelesen werden!", 1},
    // Every tag is one the writer writes, whole; a scalar ends with its own
    // closing tag and holds a value of its kind; only blanks stand between
    // the elements.
    {"<arr>\n <int>1</int>\n</ar>\n", "Value konnte nicht aus XML-Strom gelesen werden!", 1},
    {"<arr>\n <int>1</int>\n</dic>\n", "Value konnte nicht aus XML-Strom gelesen werden!", 1},
    {"<str>abc</s", "Value konnte nicht aus XML-Strom gelesen werden!", 1},
    {"<str>kaputt", "Value konnte nicht aus XML-Strom gelesen werden!", 1},
    {"<str>kaputt</int>\n", "Value konnte nicht aus XML-Strom gelesen werden!", 1},
    {"<int>abc</int>\n", "Value konnte nicht aus XML-Strom gelesen werden!", 1},
    {"<int>12abc</int>\n", "Value konnte nicht aus XML-Strom gelesen werden!", 1},
    {"<int></int>\n", "Value konnte nicht aus XML-Strom gelesen werden!", 1},
    {"<flt>1.5x</flt>\n", "Value konnte nicht aus XML-Strom gelesen werden!", 1},
    {"<flt>nan</flt>\n", "Value konnte nicht aus XML-Strom gelesen werden!", 1},
    {"<foo>1</foo>\n", "Value konnte nicht aus XML-Strom gelesen werden!", 1},
    {"<string>1</string>\n", "Value konnte nicht aus XML-Strom gelesen werden!", 1},
    {"<non>\n", "Value konnte nicht aus XML-Strom gelesen werden!", 1},
    {"<dic>\n <foo/>\n</dic>\n", "Value konnte nicht aus XML-Strom gelesen werden!", 1},
    {"<dic>\n <pair id=\"a\">\n  <int>1</int>\n </arr>\n</dic>\n", "Value konnte nicht aus XML-Strom gelesen werden!", 1},
    {"nur Text\n", "Value konnte nicht aus XML-Strom gelesen werden!", 1},
    {"<int>1</int> Rest\n", "1", 0},
    {"<int", "Value konnte nicht aus XML-Strom gelesen werden!", 1},
    {"", "", 0},
    {" \n\t\n", "", 0},
    {"<int> 12 </int>\n", "12", 0},
    {"<dic>\n <pair id=\"a\">\n </pair>\n</dic>\n", "[0 Elements]", 0},
    {"<err>gelesen</err>\n", "gelesen", 0},
};

INSTANTIATE_TEST_SUITE_P(ValueFiles, BrokenValueFile, testing::ValuesIn(kBrokenFiles));

TEST(ValueFiles, AfterTheLastValueReadGivesNothingAndKeepsTheStatus)
{
  const TempDir dir;
  const CValue in = Open(dir.Write("zwei.xml", "<int>1</int>\n<str>b</str>\n"), 0);
  EXPECT_EQ(Call(FReadValue, {in}).AsString(false), "1");
  EXPECT_EQ(Call(FReadValue, {in}).AsString(false), "b");
  EXPECT_EQ(Call(FReadValue, {in}).m_enType, VT_NON);
  EXPECT_EQ(Call(FStatus, {in}).m_nValue, 0);
}

// What follows the last value is blanks or another value: text there is a
// broken file, which the status tells, where the end reads as nothing.
TEST(ValueFiles, TextAfterTheLastValueSetsTheStatus)
{
  const TempDir dir;
  const CValue in = Open(dir.Write("rest.xml", "<int>1</int>\nRest\n"), 0);
  EXPECT_EQ(Call(FReadValue, {in}).AsString(false), "1");
  EXPECT_EQ(Call(FStatus, {in}).m_nValue, 0);
  EXPECT_EQ(Call(FReadValue, {in}).m_enType, VT_ERR);
  EXPECT_EQ(Call(FStatus, {in}).m_nValue, 1);
}

// A text or a key of a value file ends at its first NUL byte, as a script's
// own texts do; the file reads on after the element.
TEST(ValueFiles, ATextEndsAtItsFirstNulByte)
{
  const TempDir dir;
  using namespace std::string_literals;
  const CValue in = Open(dir.Write("nul.xml", "<str>ab\0cd</str>\n<dic>\n <pair id=\"k\0x\">\n  <int>7</int>\n </pair>\n</dic>\n"s), 0);
  EXPECT_EQ(Call(FReadValue, {in}).AsString(false), "ab");
  EXPECT_EQ(Shape(Call(FReadValue, {in})), Shape(Dictionary({{"k", CValue(7)}})));
  EXPECT_EQ(Call(FStatus, {in}).m_nValue, 0);
}

// Each byte read toward a value counts toward the bound of a value, as in
// readline: a device without end (no tag, or a text that never closes) ends
// there, and a value file of many values reads on, each counted alone.
TEST(ValueFiles, ReadingStopsAtTheBoundOfAValue)
{
  EXPECT_THROW(Call(FReadValue, {Open("/dev/zero", 0)}), CValueBoundException);
  const TempDir dir;
  const std::string endless = dir.Write("offen.xml", "<str>" + std::string((16 << 20) + 1, 'x'));
  EXPECT_THROW(Call(FReadValue, {Open(endless, 0)}), CValueBoundException);
  std::string many;
  for (int i = 0; i < 3; ++i) many += "<str>" + std::string(6 << 20, 'x') + "</str>\n";
  const CValue in = Open(dir.Write("viele.xml", many), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Call(FReadValue, {in}).AsString(false).size(), std::size_t{6} << 20);
}

TEST(ValueFiles, AClosedHandleGivesTheEmptyText)
{
  const TempDir dir;
  const CValue out = Open(dir.Path("zu.xml"), 1);
  Call(FClose, {out});
  for (const CValue& result : {Call(FWriteValue, {out, CValue(1)}), Call(FReadValue, {out})}) {
    EXPECT_EQ(result.m_enType, VT_STR);
    EXPECT_EQ(result.AsString(false), "");
    EXPECT_EQ(Call(FStatusText, {out}).AsString(false), "Datei ist nicht geoeffnet!");
  }
}

}  // namespace
