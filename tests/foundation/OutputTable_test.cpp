/*
 * Checks a table that is filled cell by cell and then printed as aligned text. Col adds a cell to
 * the current row and Next starts a new one; on output the columns are widened to their longest
 * cell and a last empty row is dropped. The same layout goes to a FILE, to a value array or to a
 * named channel, the latter two with a prefix before each line. Most layouts are pairs of a fill
 * function and the lines it must give.
 */
#include "foundation/OutputTable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/Output.h"
#include "foundation/Value.h"
#include "support/TempDir.h"

namespace {

using T = COutputTable;

/// The lines that Output(FILE*) writes.
std::vector<std::string> Lines(COutputTable& table)
{
  FILE* file = std::tmpfile();
  table.Output(file);
  // A stream that was written must be repositioned before it is read, and reading has to start at
  // the first line.
  std::rewind(file);
  std::vector<std::string> lines;
  std::string line;
  // An int, so that EOF stays distinct from a byte 0xFF.
  for (int c; (c = std::fgetc(file)) != EOF;) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += static_cast<char>(c);
    }
  }
  std::fclose(file);
  EXPECT_EQ(line, "") << "last line without newline";
  return lines;
}

struct LayoutCase {
  const char* name;
  void (*fill)(COutputTable&);
  std::vector<std::string> lines;
};

// One character more than the widest column that is still filled up.
const std::string k61(61, 'w');

TEST(COutputTable, Layouts)
{
  const LayoutCase cases[] = {
      {"left columns",
       [](T& t) {
         // The columns become 3 and 2 wide and are joined by one blank. The last one is padded
         // too, hence the blank after d.
         t.Col("a", T::LEFT).Col("bb", T::LEFT);
         t.Next();
         t.Col("ccc", T::LEFT).Col("d", T::LEFT);
       },
       {"a   bb", "ccc d "}},
      {"right",
       [](T& t) {
         t.Col(5, T::RIGHT);
         t.Next();
         t.Col(123, T::RIGHT);
       },
       {"  5", "123"}},
      {"center gets the smaller half in front, nothing after",
       [](T& t) {
         // The column is 6 wide, so x leaves 5 blanks over: 2 go in front and the other 3 are left
         // out. The y therefore does not stand above the z.
         t.Col("x", T::CENTER).Col("y", T::LEFT);
         t.Next();
         t.Col("abcdef", T::LEFT).Col("z", T::LEFT);
       },
       {"  x y", "abcdef z"}},
      {"short rows are filled with blanks",
       [](T& t) {
         // The second row becomes x, a blank, two for the second column, a blank and one for the
         // third: six characters.
         t.Col("a", T::LEFT).Col("bb", T::LEFT).Col("c", T::LEFT);
         t.Next();
         t.Col("x", T::RIGHT);
       },
       {"a bb c", "x     "}},
      {"a column over 60 ends the layout",
       [](T& t) {
         // The first column is still widened to 3. From the wide one on nothing is padded, so d
         // stands directly after the joining blank although it is set to the right.
         t.Col("a", T::LEFT).Col(k61, T::LEFT).Col("c", T::LEFT);
         t.Next();
         t.Col("bbb", T::LEFT).Col("d", T::RIGHT);
       },
       {"a   " + k61 + " c", "bbb d"}},  // no cell added after the stop
      {"exactly 60 is still filled",
       [](T& t) {
         t.Col(std::string(60, 'w'), T::LEFT);
         t.Next();
         t.Col("x", T::RIGHT);
       },
       {std::string(60, 'w'), std::string(59, ' ') + "x"}},
      {"only the last empty row is dropped",
       [](T& t) {
         // This makes three rows. The last is dropped, and the middle one is filled to 2 + 1 + 1 =
         // 4 blanks.
         t.Col("ab", T::LEFT).Col("c", T::LEFT);
         t.Next();
         t.Next();
       },
       {"ab c", "    "}},
      {"only an empty row", [](T&) {}, {}},
      {"empty rows only",
       [](T& t) {
         // The table starts with a row of its own, so these two calls make three, of which two
         // remain.
         t.Next();
         t.Next();
       },
       {"", ""}},
      {"reals",
       [](T& t) {
         // The number of decimals is held between 0 and 10: 12 gives ten and -3 gives none. Halves
         // go to the even neighbour, so -2.5 becomes -2 and 1.5 becomes 2.
         t.Col(3.14159, 2, T::LEFT).Col(3.14159, 12, T::LEFT).Col(-2.5, 0, T::LEFT).Col(1.5, -3, T::LEFT);
       },
       {"3.14 3.1415900000 -2 2"}},
      {"integers", [](T& t) { t.Col(-2147483647 - 1, T::LEFT).Col(0, T::LEFT); }, {"-2147483648 0"}},
      {"separators",
       [](T& t) {
         // A cell holding just the separator takes no joining blank on either side.
         t.Col("|", T::LEFT).Col("a", T::LEFT).Col("|", T::LEFT).Col("b", T::LEFT).Col("|", T::LEFT);
       },
       {"|a|b|"}},
      {"separator pairs",
       [](T& t) { t.Col("a", T::LEFT).Col("|", T::LEFT).Col("|", T::LEFT).Col("b", T::LEFT); },
       {"a||b"}},
      {"a widened separator is a plain cell",
       [](T& t) {
         // The second row makes this column 2 wide. The padded "| " is then no longer a bare
         // separator and gets blanks around it like other cells.
         t.Col("a", T::LEFT).Col("|", T::LEFT).Col("b", T::LEFT);
         t.Next();
         t.Col("a", T::LEFT).Col("||", T::LEFT).Col("b", T::LEFT);
       },
       {"a |  b", "a || b"}},
      {"region resources",
       [](T& t) {
         // The widths are 9, 4, 1, 10 and 5. "Bauern:" gets two blanks of padding and one to join
         // it to 1200, which makes three.
         t.Col("Bauern:", T::LEFT)
             .Col(1200, T::RIGHT)
             .Col("|", T::LEFT)
             .Col("Silber:", T::LEFT)
             .Col(24000, T::RIGHT);
         t.Next();
         t.Col("Rekruten:", T::LEFT)
             .Col(30, T::RIGHT)
             .Col("|", T::LEFT)
             .Col("Unterhalt:", T::LEFT)
             .Col(500, T::RIGHT);
       },
       {"Bauern:   1200|Silber:    24000", "Rekruten:   30|Unterhalt:   500"}},
  };
  for (const LayoutCase& c : cases) {
    COutputTable table;
    c.fill(table);
    EXPECT_EQ(Lines(table), c.lines) << c.name;
  }
}

TEST(COutputTable, CountsCellsAndKeepsTheWidestRow)
{
  COutputTable table;
  // The first row is there from the start, so Col works without a call of Next before it.
  EXPECT_EQ(table.m_coRows.size(), 1u);
  table.Col("a", T::LEFT).Col("b", T::LEFT).Col("c", T::LEFT);
  table.Next();
  table.Col("d", T::LEFT);
  // m_nCol counts the cells of the current row, m_nMaxCol those of the longest row so far.
  EXPECT_EQ(table.m_nCol, 1);
  EXPECT_EQ(table.m_nMaxCol, 3);
  EXPECT_EQ(table.m_pCurRow, &table.m_coRows.back());
  table.Format();
  // Format adds the two missing cells to the short row.
  EXPECT_EQ(table.m_coRows.back().size(), 3u);
}

TEST(COutputTable, OutputIntoAnArray)
{
  COutputTable table;
  table.Col("a", T::LEFT).Col("bb", T::RIGHT);
  table.Next();
  table.Col("ccc", T::LEFT);
  table.Next();
  CValArray lines;
  lines.push_back(CValue("vorher"));
  // Cleared so that the check at the end shows what Output itself did.
  lines.m_bModified = false;
  table.Output(lines, "; ");
  // Output appends: the old entry stays first, two rows follow, and the empty row left by the last
  // Next is not written.
  ASSERT_EQ(lines.Size(), 3);
  EXPECT_EQ(lines.GetAt(CValue(1)).AsString(false), "; a   bb");
  EXPECT_EQ(lines.GetAt(CValue(2)).AsString(false), "; ccc   ");
  EXPECT_EQ(lines.GetAt(CValue(2)).m_enType, VT_STR);
  EXPECT_TRUE(lines.m_bModified);
}

TEST(COutputTable, EmptyTableStillMarksTheArray)
{
  COutputTable table;
  CValArray lines;
  // The single empty row is dropped, so no line is added, yet the array still counts as modified.
  table.Output(lines, "x");
  EXPECT_EQ(lines.Size(), 0);
  EXPECT_TRUE(lines.m_bModified);
}

// A row that holds a report's text is report text as a whole: its blanks
// of padding can put that text anywhere in the line.
TEST(COutputTable, RowWithReportTextGivesAMarkedLine)
{
  COutputTable table;
  // The third argument marks the cell's text as coming from a report; without it the cell is the
  // program's own text.
  table.Col("ECHECK NOWARN", T::LEFT, true).Col(1, T::RIGHT);
  table.Next();
  table.Col("Eigene", T::LEFT).Col(2, T::RIGHT);
  table.Next();
  table.Col(3, T::LEFT).Col("|", T::LEFT).Col("x", T::CENTER, true);
  CValArray lines;
  table.Output(lines, "; ");
  ASSERT_EQ(lines.Size(), 3);
  // One marked cell is enough to mark its line, wherever it stands in the row. The middle row has
  // none, so it stays unmarked next to marked ones.
  const bool marked[] = {true, false, true};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(lines.GetAt(CValue(i)).IsData(), marked[i]) << i;
  EXPECT_EQ(lines.GetAt(CValue(0)).AsString(false), "; ECHECK NOWARN 1  ");
}

TEST(COutputTable, OutputToAChannel)
{
  TempDir dir;
  const std::string path = dir.Path("vorlage.txt");
  COutput::SetTarget("pravlin", new COutput(path, CFileMode::Kept, COutputGuard::TemplateLines));
  COutputTable table;
  table.Col("Bauern:", T::LEFT)
      .Col(12, T::RIGHT)
      .Col("|", T::LEFT)
      .Col("Silber:", T::LEFT)
      .Col(300, T::RIGHT);
  table.Next();
  table.Col("Rekruten:", T::LEFT).Col(3, T::RIGHT);
  table.Output("pravlin", ";");
  // The short row's empty cells are plain cells, joined by blanks, which
  // the template drops at the line's end.
  EXPECT_EQ(Contents(path), ";Bauern:   12|Silber: 300\n;Rekruten:  3\n");
}

TEST(COutputTable, LongCellReachesTheChannelWhole)
{
  TempDir dir;
  const std::string path = dir.Path("vorlage.txt");
  COutput::SetTarget("pravlin", new COutput(path, CFileMode::Kept, COutputGuard::TemplateLines));
  const std::string cell(5000, 'x');  // longer than one formatted text
  COutputTable table;
  table.Col(cell, T::LEFT).Col("|", T::LEFT).Col("b", T::LEFT);
  table.Output("pravlin", "");
  const std::string written = Contents(path);
  // 5000 for the cell, then the separator, the b and the line feed.
  EXPECT_EQ(written.size(), 5003u);
  EXPECT_TRUE(written == cell + "|b\n");
}

// The printed table lost its empty last row; a further cell must not write
// into it but start a new row.
TEST(COutputTable, CellAfterOutputStartsANewRow)
{
  COutputTable table;
  table.Col("a", T::LEFT);
  table.Next();
  EXPECT_EQ(Lines(table), std::vector<std::string>{"a"});
  table.Col("bcd", T::LEFT);
  // Rows stay in the table after printing, and the new wider cell pads the old "a" to 3 as well.
  EXPECT_EQ(Lines(table), (std::vector<std::string>{"a  ", "bcd"}));
}

// The interpreter's reset after each print, on the public fields.
TEST(COutputTable, ResetAfterPrint)
{
  COutputTable table;
  table.Col("long text", T::LEFT).Col("b", T::LEFT);
  EXPECT_EQ(Lines(table).size(), 1u);
  table.m_coRows.clear();
  // Without this the new row would still be filled up to two columns. Next has to follow the
  // clear, since it makes the row that the next cell goes into.
  table.m_nMaxCol = 0;
  table.Next();
  table.Col("x", T::RIGHT);
  EXPECT_EQ(Lines(table), std::vector<std::string>{"x"});
}

}  // namespace
