// The players' guide to the script language: its lists against the
// program's own tables, and its examples run through the program, each
// checked against what the guide says it writes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "foundation/Utility.h"
#include "script/Expression.h"
#include "script/Funcs.h"
#include "script/MetaCommand.h"
#include "script/Objects.h"
#include "support/EditedFixture.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace {

const std::string kCheckout = std::string(PRAVLIN_TEST_DATA) + "/../../";
const std::string kReport = std::string(PRAVLIN_REPORTS_DIR) + "/334-42.cr";

const std::string& Guide()
{
  static const std::string text = Contents(kCheckout + "docs/scripting.md");
  return text;
}

std::vector<std::string> Lines(const std::string& text)
{
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

/// The text with the blanks at the end of every line removed, which a guide
/// does not show.
std::string WithoutTrailingBlanks(const std::string& text)
{
  std::string result;
  for (std::string line : Lines(text)) {
    line.erase(line.find_last_not_of(' ') + 1);
    result += line + "\n";
  }
  return result;
}

/// The cells of a table row, "\|" read as a '|' inside a cell.
std::vector<std::string> Cells(const std::string& row)
{
  std::vector<std::string> cells(1);
  for (std::size_t i = 1; i < row.size(); ++i) {
    if (row[i] == '\\' && i + 1 < row.size() && row[i + 1] == '|') {
      cells.back() += '|';
      ++i;
    } else if (row[i] == '|') {
      cells.emplace_back();
    } else {
      cells.back() += row[i];
    }
  }
  cells.pop_back();  // after the closing '|'
  return cells;
}

/// The rows of every table that follows a line "<!-- marker -->", without
/// their header and separator rows, as cells.
std::vector<std::vector<std::string>> Rows(const std::string& marker)
{
  std::vector<std::vector<std::string>> rows;
  const std::vector<std::string> lines = Lines(Guide());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] != "<!-- " + marker + " -->") continue;
    for (std::size_t row = i + 3; row < lines.size() && lines[row].starts_with('|'); ++row)
      rows.push_back(Cells(lines[row]));
  }
  return rows;
}

/// The code spans of a cell.
std::vector<std::string> Spans(const std::string& cell)
{
  std::vector<std::string> spans;
  for (std::size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', open)) {
    const std::size_t close = cell.find('`', open + 1);
    spans.push_back(cell.substr(open + 1, close - open - 1));
    open = close + 1;
  }
  return spans;
}

/// The fenced block after the line "<!-- marker -->".
std::string Block(const std::string& marker)
{
  const std::string start = "<!-- " + marker + " -->\n```\n";
  const std::size_t from = Guide().find(start);
  if (from == std::string::npos) {
    ADD_FAILURE() << "the guide has no block " << marker;
    return "";
  }
  const std::size_t begin = from + start.size();
  return Guide().substr(begin, Guide().find("```\n", begin) - begin);
}

std::set<std::string> FirstColumn(const std::string& marker)
{
  std::set<std::string> names;
  for (const auto& cells : Rows(marker))
    for (const std::string& span : Spans(cells[0])) names.insert(span);
  return names;
}

TEST(ScriptingGuide, ListsEveryObjectName)
{
  std::set<std::string> program;
  for (const CExpression::OBJECTS* row = Objects; row->m_pcName; ++row) program.insert(row->m_pcName);
  EXPECT_EQ(FirstColumn("list objects"), program);
}

TEST(ScriptingGuide, ListsEveryMetaCommand)
{
  std::set<std::string> program;
  for (const MetaToken* row = MetaTokens; row->m_pcName; ++row) program.insert(row->m_pcName);
  EXPECT_EQ(FirstColumn("list meta-commands"), program);
}

/// A function as the guide writes it, "name(a,b)", with its restriction.
struct CFunctionRow {
  int m_nArgs;
  bool m_bRestricted;
  bool operator==(const CFunctionRow&) const = default;
};

std::ostream& operator<<(std::ostream& out, const CFunctionRow& row)
{
  return out << row.m_nArgs << (row.m_bRestricted ? " restricted" : "");
}

TEST(ScriptingGuide, ListsEveryFunctionWithItsArgumentsAndRestriction)
{
  std::map<std::string, CFunctionRow> program;
  for (const CExpression::FUNCTION* row = Funcs; row->m_pcName; ++row)
    program[row->m_pcName] = {row->m_nArgs, row->m_bRestricted};
  std::map<std::string, CFunctionRow> guide;
  for (const auto& cells : Rows("list functions")) {
    const bool restricted = cells[1].find("yes") != std::string::npos;
    for (const std::string& call : Spans(cells[0])) {
      const std::size_t open = call.find('(');
      const std::string arguments = call.substr(open + 1, call.size() - open - 2);
      const auto commas = std::count(arguments.begin(), arguments.end(), ',');
      const int count = arguments.empty() ? 0 : static_cast<int>(commas) + 1;
      guide[call.substr(0, open)] = {count, restricted};
    }
  }
  EXPECT_EQ(guide, program);
}

/// Where the vocabulary of an object lives: a file, and in it the table or
/// function that begins with the text of scope (the whole file when empty).
struct CVocabularySource {
  const char* m_pcObject;
  const char* m_pcFile;
  const char* m_pcScope;
};

const CVocabularySource kVocabulary[] = {
    {"unit", "script/ObjectsUnit.cpp", ""},
    {"unit", "report/EinheitValues.cpp", "UnitValues()"},
    {"unit", "report/EinheitValues.cpp", "bool TalentPart("},
    {"unit", "report/EinheitValues.cpp", "CValue CEinheit::GetValue("},
    {"region", "script/ObjectsRegion.cpp", ""},
    {"region", "script/Objects.cpp", "CValue MessageValue("},
    {"region", "report/RegionValues.cpp", "RegionValues()"},
    {"report", "script/ObjectsReport.cpp", ""},
    {"report", "script/Objects.cpp", "CValue MessageValue("},
    {"report", "report/EinheitValues.cpp", "CValue CReport::GetValue("},
    {"db", "script/ObjectsReport.cpp", "CValue DoDB("},
    {"ship", "script/ObjectsContainers.cpp", "kShipRows"},
    {"ship", "script/ObjectsContainers.cpp", "CValue Attribute("},
    {"ship", "script/ObjectsShared.h", "std::optional<CValue> ListValue("},
    {"building", "script/ObjectsContainers.cpp", "kBuildingRows"},
    {"building", "script/ObjectsContainers.cpp", "CValue Attribute("},
    {"building", "script/ObjectsShared.h", "std::optional<CValue> ListValue("},
    {"partei", "script/ObjectsFactions.cpp", "CValue _DoGruppe("},
    {"grenze", "script/ObjectsFactions.cpp", "CValue _DoGrenze("},
    {"grenze", "script/ObjectsShared.h", "std::optional<CValue> ListValue("},
};

/// The text from the scope's first line to the brace that closes it.
std::string Scope(const std::string& source, const std::string& scope)
{
  if (scope.empty()) return source;
  const std::size_t start = source.find(scope);
  if (start == std::string::npos) {
    ADD_FAILURE() << "no " << scope;
    return "";
  }
  int depth = 0;
  for (std::size_t i = source.find('{', start); i < source.size(); ++i) {
    if (source[i] == '{') ++depth;
    if (source[i] == '}' && --depth == 0) return source.substr(start, i + 1 - start);
  }
  return source.substr(start);
}

/// The names the code compares attributes with: rows of name tables, the
/// name tests and comparisons of keys.
std::set<std::string> CodeNames(const std::string& code)
{
  static const std::regex named(R"re(\bIs(?:Equal)?\([^;{}]*?,\s*"([^"]+)"\))re");
  static const std::regex row(R"re(\{"([^"]+)",)re");
  static const std::regex key(R"re(==\s*"([^"]+)")re");
  std::set<std::string> names;
  for (const std::regex* pattern : {&named, &row, &key})
    for (std::sregex_iterator it(code.begin(), code.end(), *pattern), end; it != end; ++it)
      names.insert(EqualityKey((*it)[1].str()));
  if (code.find("IsSize(") != std::string::npos) names.insert("size");
  return names;
}

/// The names of an attribute path as the guide writes it: its parts without
/// indexes, placeholders ("<Talent>") and the object itself.
std::set<std::string> PathNames(const std::string& path, const std::string& object)
{
  const std::string plain = std::regex_replace(path, std::regex(R"(\[[^\]]*\])"), "");
  std::set<std::string> names;
  std::istringstream parts(plain);
  for (std::string part; std::getline(parts, part, '.');)
    if (!part.empty() && !part.starts_with('<') && part != object) names.insert(EqualityKey(part));
  return names;
}

TEST(ScriptingGuide, AttributeTablesHoldTheAccessorsVocabulary)
{
  std::map<std::string, std::set<std::string>> program;
  for (const CVocabularySource& source : kVocabulary)
    program[source.m_pcObject].merge(CodeNames(Scope(Contents(kCheckout + source.m_pcFile), source.m_pcScope)));
  for (const auto& [object, names] : program) {
    std::set<std::string> guide;
    for (const auto& cells : Rows("attributes " + object))
      for (const std::string& path : Spans(cells[0])) guide.merge(PathNames(path, object));
    EXPECT_EQ(guide, names) << object;
  }
}

/// A copy of 334-42.cr in which the unit xda9 has these orders.
std::string WithOrders(const std::vector<std::string>& orders)
{
  std::string report = Contents(kReport);
  const std::size_t unit = report.find("\"Einheit xda9\";Name");
  const std::size_t commands = report.find("COMMANDS\n", unit) + 9;
  std::string lines;
  for (const std::string& order : orders) lines += "\"" + order + "\"\n";
  return report.insert(commands, lines);
}

/// Runs the program in dir, as the guide's examples are run, with these
/// further arguments.
BinaryRun RunIn(const TempDir& dir, std::vector<std::string> arguments)
{
  arguments.insert(arguments.begin(), {"--cfgpath", PRAVLIN_CONFIG_DIR, "-q", "--output-encoding", "utf-8"});
  return RunProgram(arguments, dir.Path(""));
}

/// Runs the program on the report in dir with the script file of the guide.
BinaryRun RunExample(const TempDir& dir, const std::string& script, const std::string& report = kReport)
{
  dir.Write(script, Block("file: " + script));
  return RunIn(dir, {"-i", script, report});
}

void ExpectShown(const std::string& output, const std::string& block)
{
  EXPECT_NE(output.find(block), std::string::npos) << block << "\nnot in\n" << output;
}

void ExpectNoMessage(const BinaryRun& run)
{
  EXPECT_EQ(run.m_nStatus, 0);
  EXPECT_EQ(run.m_sErr.find("FEHLER"), std::string::npos) << run.m_sErr;
  EXPECT_EQ(run.m_sErr.find("Warnung"), std::string::npos) << run.m_sErr;
}

int Count(const std::string& text, const std::string& part)
{
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

/// The order lines of the unit's block in the template.
std::vector<std::string> UnitOrders(const std::string& tmpl, const std::string& unit)
{
  std::vector<std::string> orders;
  const std::vector<std::string> all = Lines(tmpl);
  auto line = std::find_if(all.begin(), all.end(),
                           [&unit](const std::string& l) { return l.starts_with("  EINHEIT " + unit + ";"); });
  if (line == all.end()) return orders;
  for (++line; line != all.end() && !line->empty(); ++line)
    if (line->starts_with("    ")) orders.push_back(*line);
  return orders;
}

/// A snippet of the guide that states its result: the words of its line
/// "<!-- shows: words -->" and the fenced block after it.
struct CShownRun {
  std::vector<std::string> m_coWords;
  std::string m_sShown;
};

std::vector<CShownRun> ShownRuns()
{
  std::vector<CShownRun> runs;
  const std::vector<std::string> lines = Lines(Guide());
  const std::string open = "<!-- shows: ";
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (!lines[i].starts_with(open) || lines[i + 1] != "```") continue;
    CShownRun run;
    std::istringstream words(lines[i].substr(open.size(), lines[i].size() - open.size() - 4));
    for (std::string word; words >> word;) run.m_coWords.push_back(word);
    for (std::size_t line = i + 2; line < lines.size() && lines[line] != "```"; ++line) run.m_sShown += lines[line] + "\n";
    runs.push_back(run);
  }
  return runs;
}

/// The test's name of a snippet: the letters and digits of its words, each
/// run of other characters as one '_'.
std::string SnippetName(const testing::TestParamInfo<CShownRun>& info)
{
  std::string name;
  for (const std::string& word : info.param.m_coWords) {
    for (const char c : word + " ") {
      if (std::isalnum(static_cast<unsigned char>(c)))
        name += c;
      else if (!name.empty() && name.back() != '_')
        name += '_';
    }
  }
  if (!name.empty()) name.pop_back();
  return name;
}

void PrintTo(const CShownRun& run, std::ostream* out)
{
  for (const std::string& word : run.m_coWords) *out << word << ' ';
}

class GuideSnippet : public testing::TestWithParam<CShownRun> {};

/// Runs a snippet as the guide says: a word that names a file of the guide
/// writes that file; one ending in ".txt" holds the orders of xda9 instead of
/// being an argument; "status=n" is the run's exit status. "-pw" and the
/// report come last.
TEST_P(GuideSnippet, ShowsWhatTheGuideSays)
{
  const CShownRun& shown = GetParam();
  const TempDir dir;
  std::vector<std::string> arguments;
  std::string report = kReport;
  int status = 0;
  for (const std::string& word : shown.m_coWords) {
    if (word.starts_with("status=")) {
      status = std::stoi(word.substr(7));
    } else if (word.ends_with(".txt")) {
      dir.Write("334-42.cr", WithOrders(Lines(Block("file: " + word))));
      report = "334-42.cr";
    } else {
      if (Guide().find("<!-- file: " + word + " -->") != std::string::npos) dir.Write(word, Block("file: " + word));
      arguments.push_back(word);
    }
  }
  // The guide shows the messages of a player who keeps his password: a
  // template without one would add the hint among them.
  arguments.insert(arguments.end(), {"-pw", "geheim", report});
  const BinaryRun run = RunIn(dir, arguments);
  EXPECT_EQ(run.m_nStatus, status);
  const std::string& out = run.m_sOut;
  const std::string err = WithoutTrailingBlanks(run.m_sErr);
  EXPECT_TRUE(out.find(shown.m_sShown) != std::string::npos || err.find(shown.m_sShown) != std::string::npos)
      << shown.m_sShown << "\nnot in\n" << run.m_sOut << "\nnor in\n" << run.m_sErr;
}

INSTANTIATE_TEST_SUITE_P(ScriptingGuide, GuideSnippet, testing::ValuesIn(ShownRuns()), SnippetName);

/// The lines of the unit xda9 when the statements run in its OnUnit, which
/// reports nothing.
std::vector<std::string> LinesOfXda9(const std::string& statements)
{
  const TempDir dir;
  dir.Write("zeilen.mc", "#proc OnUnit\n{\n  #if unit.Nummer=='xda9' {\n" + statements + "  }\n}\n");
  const BinaryRun run = RunIn(dir, {"-i", "zeilen.mc", kReport});
  ExpectNoMessage(run);
  return UnitOrders(run.m_sOut, "xda9");
}

TEST(ScriptingGuide, OrderLinesAreWrittenAsTheTableSays)
{
  std::string body = "    $anzahl=5\n";
  std::vector<std::string> expected;
  for (const auto& cells : Rows("list order-lines")) {
    body += "    " + Spans(cells[0]).at(0) + "\n";
    expected.push_back("    " + Spans(cells[1]).at(0));
  }
  EXPECT_EQ(LinesOfXda9(body), expected);
}

TEST(ScriptingGuide, ExpressionsGiveTheValuesTheTableSays)
{
  std::string body;
  std::vector<std::string> expected;
  for (const auto& cells : Rows("list values")) {
    body += "    #message '='+(" + Spans(cells[0]).at(0) + ")\n";
    expected.push_back("    ; =" + Spans(cells[1]).at(0));
  }
  EXPECT_EQ(LinesOfXda9(body), expected);
}

/// The lines a cell names, in its order: its quoted texts and code spans.
std::vector<std::string> NamedLines(const std::string& cell)
{
  static const std::regex named(R"re("([^"]*)"|`([^`]*)`)re");
  std::vector<std::string> lines;
  for (std::sregex_iterator it(cell.begin(), cell.end(), named), end; it != end; ++it)
    lines.push_back("    " + ((*it)[1].matched ? (*it)[1].str() : (*it)[2].str()));
  return lines;
}

TEST(ScriptingGuide, MetaLineCountersCountAsTheTableSays)
{
  const TempDir dir;
  for (const auto& cells : Rows("list counters")) {
    const std::string line = Spans(cells[0]).at(0);
    SCOPED_TRACE(line);
    dir.Write("zaehler.cr", WithOrders({line}));
    const BinaryRun run = RunIn(dir, {"zaehler.cr"});
    ExpectNoMessage(run);
    std::vector<std::string> expected = NamedLines(cells[1]);
    expected.insert(expected.begin(), "    " + Spans(cells[2]).at(0));
    EXPECT_EQ(UnitOrders(run.m_sOut, "xda9"), expected);
  }
}

TEST(ScriptingGuide, MisspeltMetaCommandIsReportedOnStandardErrorOnly)
{
  const TempDir dir;
  dir.Write("334-42.cr", WithOrders(Lines(Block("file: vertippt.txt"))));
  const BinaryRun run = RunIn(dir, {"334-42.cr"});
  EXPECT_EQ(run.m_nStatus, 0);
  ExpectShown(run.m_sErr, Block("output: vertippt-stderr"));
  ExpectShown(run.m_sOut, Block("output: vertippt-template"));
  EXPECT_EQ(run.m_sOut.find("#afer' ist kein"), std::string::npos);
  // Its block is skipped with it: no follow-on error for its closing brace.
  EXPECT_EQ(run.m_sErr.find("Unerwartetes"), std::string::npos) << run.m_sErr;
}

// Only a line whose first word after "//" is a meta-command runs.
TEST(ScriptingGuide, MetaLineBeginsWithAMetaCommand)
{
  const TempDir dir;
  const std::vector<std::string> orders{"// $m=3 : #message 'Kommentar'",
                                        "// #if 1 { $m=3 : #message 'Metabefehl '+$m }"};
  dir.Write("334-42.cr", WithOrders(orders));
  const BinaryRun run = RunIn(dir, {"334-42.cr"});
  ExpectNoMessage(run);
  EXPECT_EQ(UnitOrders(run.m_sOut, "xda9"),
            (std::vector<std::string>{"    " + orders[0], "    " + orders[1], "    ; Metabefehl 3"}));
}

// A target built at run time gives the name the expansion makes: xda9 gets
// its order, and the name that the written parts rule out is the one warned of.
TEST(ScriptingGuide, NameBuiltAtRunTimeGivesItsValue)
{
  const TempDir dir;
  const BinaryRun run = RunExample(dir, "soll.mc");
  EXPECT_EQ(run.m_nStatus, 0);
  const std::vector<std::string> orders = UnitOrders(run.m_sOut, "xda9");
  ASSERT_FALSE(orders.empty());
  EXPECT_EQ(orders.front(), "    REKRUTIERE 5");
  EXPECT_EQ(run.m_sErr.find("'$soll_Menschen'"), std::string::npos) << run.m_sErr;
}

TEST(ScriptingGuide, UpkeepWarningsGoToStandardErrorAndBesideTheUnit)
{
  const TempDir dir;
  const BinaryRun run = RunExample(dir, "unterhalt.mc");
  EXPECT_EQ(run.m_nStatus, 0);
  ExpectShown(run.m_sErr, Block("output: unterhalt-stderr"));
  ExpectShown(run.m_sOut, Block("output: unterhalt-template"));
  // A warning is no order line: the units' orders stay.
  EXPECT_EQ(Count(run.m_sOut, "\n    ; unterhalt.mc(5) : Warnung: "), 8);
}

/// The order lines of the template, every unit's, without the comments
/// beside them.
std::vector<std::string> OrderLines(const std::string& tmpl)
{
  std::vector<std::string> orders;
  for (const std::string& line : Lines(tmpl))
    if (line.starts_with("    ") && !line.starts_with("    ;")) orders.push_back(line);
  return orders;
}

// The misspelt attribute fails its condition: every unit keeps the orders
// it has without the script, xda9 its "LERNE Taktik".
TEST(ScriptingGuide, MisspeltAttributeCostsNoOrder)
{
  const TempDir dir;
  dir.Write("334-42.cr", WithOrders({"LERNE Taktik"}));
  dir.Write("arm.mc", Block("file: arm.mc"));
  const BinaryRun typo = RunIn(dir, {"-i", "arm.mc", "334-42.cr"});
  const BinaryRun plain = RunIn(dir, {"334-42.cr"});
  EXPECT_EQ(typo.m_nStatus, 0);
  EXPECT_EQ(OrderLines(typo.m_sOut), OrderLines(plain.m_sOut));
  EXPECT_EQ(UnitOrders(typo.m_sOut, "xda9").front(), "    LERNE Taktik");
  EXPECT_EQ(typo.m_sOut.find("; arm\n"), std::string::npos);
}

TEST(ScriptingGuide, PriceTableGoesIntoItsFile)
{
  const TempDir dir;
  ExpectNoMessage(RunExample(dir, "preise.mc"));
  EXPECT_EQ(WithoutTrailingBlanks(Contents(dir.Path("preise.txt"))), Block("output: preise.txt"));
}

TEST(ScriptingGuide, EveryUnitWithoutOrdersWorks)
{
  const TempDir dir;
  const BinaryRun run = RunExample(dir, "arbeite.mc");
  ExpectNoMessage(run);
  ExpectShown(run.m_sOut, Block("output: arbeite-template"));
  EXPECT_EQ(Count(run.m_sOut, "\n  EINHEIT "), 11);
  EXPECT_EQ(Count(run.m_sOut, "\n    ARBEITE\n"), 11);

  // A unit with an order keeps it and does not work.
  dir.Write("mit-befehl.cr", WithOrders({"LERNE Ausdauer"}));
  const BinaryRun kept = RunExample(dir, "arbeite.mc", dir.Path("mit-befehl.cr"));
  ExpectNoMessage(kept);
  EXPECT_EQ(UnitOrders(kept.m_sOut, "xda9"), std::vector<std::string>{"    LERNE Ausdauer"});
  EXPECT_EQ(Count(kept.m_sOut, "\n    ARBEITE\n"), 10);

  // Comments are no orders: the unit keeps them and works.
  dir.Write("nur-kommentare.cr", WithOrders({"// Notiz", "; noch eine"}));
  const BinaryRun comments = RunExample(dir, "arbeite.mc", dir.Path("nur-kommentare.cr"));
  ExpectNoMessage(comments);
  EXPECT_EQ(UnitOrders(comments.m_sOut, "xda9"),
            (std::vector<std::string>{"    // Notiz", "    ; noch eine", "    ARBEITE"}));
}

TEST(ScriptingGuide, ScriptFilesAreWrittenInLatin1WithTheEuroAsA4)
{
  const TempDir dir;
  ExpectNoMessage(RunExample(dir, "waren.mc"));
  std::string bytes;
  for (const unsigned char byte : Contents(dir.Path("waren.txt"))) bytes += fmt::format("{:02X} ", byte);
  EXPECT_EQ(bytes.substr(0, bytes.size() - 1) + "\n", Block("output: waren.txt"));
}

TEST(ScriptingGuide, OrderEveryThirdTurnCountsDownInTheOrders)
{
  const TempDir dir;
  std::vector<std::string> orders = Lines(Block("file: jede-dritte-runde.txt"));
  for (const char* turn : {"runde-1", "runde-2", "runde-3", "runde-1"}) {
    dir.Write("runde.cr", WithOrders(orders));
    const BinaryRun run = RunIn(dir, {"runde.cr"});
    ExpectNoMessage(run);
    ExpectShown(run.m_sOut, Block(std::string("output: ") + turn));
    // The server sends back the unit's lines as the template wrote them, no others.
    orders.clear();
    for (const std::string& line : UnitOrders(run.m_sOut, "xda9")) orders.push_back(line.substr(4));
    ASSERT_FALSE(orders.empty());
  }
}

TEST(ScriptingGuide, CounterInAValueFileGrowsFromRunToRun)
{
  const TempDir dir;
  ExpectNoMessage(RunExample(dir, "zaehler.mc"));
  EXPECT_EQ(Contents(dir.Path("zaehler.xml")), "<int>1</int>\n");
  const BinaryRun second = RunExample(dir, "zaehler.mc");
  ExpectNoMessage(second);
  ExpectShown(second.m_sOut, Block("output: zaehler-template"));
  EXPECT_EQ(Contents(dir.Path("zaehler.xml")), Block("output: zaehler.xml"));
}

TEST(ScriptingGuide, NewUnitsGetDistinctNamesOfTheRule)
{
  const std::regex order(R"re(    BENENNE EINHEIT "((Al|Bo|Cu|Da|Ed)(rik|mar|wen|tan))")re");
  std::smatch match;
  const std::string shown = Block("output: namen-template");
  EXPECT_TRUE(std::regex_match(shown.substr(0, shown.size() - 1), order)) << shown;

  // A unit whose default name the server wrote with a small l.
  const TempDir dir;
  dir.Write("334-42.cr", EditedFixture(kReport, {{"EINHEIT 413392", "EINHEIT 1012312"},
                                                 {"\"Einheit 8uz4\";Name", "\"Einheit lp3s\";Name"}}));
  dir.Write("namen.mc", Block("file: namen.mc"));
  const BinaryRun run = RunIn(dir, {"--rseed", "42", "-i", "namen.mc", "334-42.cr"});
  ExpectNoMessage(run);
  EXPECT_EQ(UnitOrders(run.m_sOut, "Lp3s").size(), 1u) << run.m_sOut;
  // The seed of the guide's command gives the same names in every run.
  EXPECT_EQ(RunIn(dir, {"--rseed", "42", "-i", "namen.mc", "334-42.cr"}).m_sOut, run.m_sOut);
  std::set<std::string> names;
  int units = 0;
  for (const std::string& line : Lines(run.m_sOut)) {
    if (!line.starts_with("  EINHEIT ")) continue;
    ++units;
    const std::vector<std::string> orders = UnitOrders(run.m_sOut, line.substr(10, 4));
    ASSERT_EQ(orders.size(), 1u) << line;
    ASSERT_TRUE(std::regex_match(orders[0], match, order)) << orders[0];
    names.insert(match[1]);
  }
  EXPECT_EQ(units, 11);
  EXPECT_EQ(names.size(), 11u);
}

}  // namespace
