/*
 * Collects text cells row by row and turns them into lines whose columns line up. The Col
 * overloads for numbers and C strings convert their value and end in the one that appends to the
 * current row. Each Output first runs Format, which pads the stored cells in place, then has Line
 * join each row. Widths count bytes, not displayed characters.
 */
#include "foundation/OutputTable.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

#include "foundation/Output.h"
#include "foundation/Value.h"

namespace {

constexpr std::size_t kMaxWidth = 60;
constexpr int kMaxDecimals = 10;
constexpr std::string_view kSeparator = "|";

void Fill(COutputTable::Cell& cell, std::size_t width)
{
  // Cannot wrap below zero: Format passes the column's maximum, which includes this cell.
  const std::size_t missing = width - cell.m_sText.size();
  switch (cell.m_enFormat) {
    case COutputTable::LEFT:
      cell.m_sText.append(missing, ' ');
      break;
    case COutputTable::RIGHT:
      cell.m_sText.insert(0, missing, ' ');
      break;
    case COutputTable::CENTER:
      // Integer division rounds down: 5 missing blanks put 2 before the text.
      cell.m_sText.insert(0, missing / 2, ' ');
      break;
  }
}

}  // namespace

COutputTable::COutputTable() : m_nCol(0), m_nMaxCol(0), m_pCurRow(nullptr) { Next(); }

COutputTable& COutputTable::Col(const std::string& text, FORMAT format, bool reportText)
{
  if (!m_pCurRow) Next();
  m_pCurRow->push_back({format, text, reportText});
  m_nMaxCol = std::max(m_nMaxCol, ++m_nCol);
  return *this;
}

COutputTable& COutputTable::Col(char const* text, FORMAT format) { return Col(std::string(text), format); }

COutputTable& COutputTable::Col(int n, FORMAT format) { return Col(std::to_string(n), format); }

COutputTable& COutputTable::Col(double x, int decimals, FORMAT format)
{
  return Col(fmt::format("{:.{}f}", x, std::clamp(decimals, 0, kMaxDecimals)), format);
}

void COutputTable::Next()
{
  // A list never moves its rows when it grows, so the pointer stays valid until its row is
  // removed.
  m_pCurRow = &m_coRows.emplace_back();
  m_nCol = 0;
}

void COutputTable::Clear()
{
  m_coRows.clear();
  m_nMaxCol = 0;
  Next();
}

void COutputTable::Format()
{
  if (!m_coRows.empty() && m_coRows.back().empty()) {
    m_coRows.pop_back();
    m_pCurRow = nullptr;
  }
  for (std::size_t c = 0; c < static_cast<std::size_t>(m_nMaxCol); ++c) {
    std::size_t width = 0;
    for (Row& row : m_coRows) {
      // One cell is enough, since the passes for earlier columns already brought the row to c
      // cells; row[c] then exists in every row.
      if (row.size() <= c) row.push_back({LEFT, ""});
      width = std::max(width, row[c].m_sText.size());
    }
    if (width > kMaxWidth) return;
    for (Row& row : m_coRows) Fill(row[c], width);
  }
}

std::string COutputTable::Line(const Row& row)
{
  std::string line;
  bool glued = true;  // no blank before the first cell
  for (const Cell& cell : row) {
    // Compares the text after filling, so a "|" padded to a wider column no longer counts as a
    // separator.
    const bool separator = cell.m_sText == kSeparator;
    if (!glued && !separator) line += ' ';
    line += cell.m_sText;
    glued = separator;
  }
  return line;
}

bool COutputTable::Output(FILE* file)
{
  Format();
  bool written = true;
  for (const Row& row : m_coRows) {
    const std::string line = Line(row) + "\n";
    // A failed write is remembered, but the remaining rows are still tried.
    if (std::fwrite(line.data(), 1, line.size(), file) != line.size()) written = false;
  }
  return written;
}

void COutputTable::Output(CValArray& lines, const std::string& prefix)
{
  Format();
  for (const Row& row : m_coRows) {
    CValue line(prefix + Line(row));
    if (std::any_of(row.begin(), row.end(), [](const Cell& cell) { return cell.m_bReportText; })) line.MarkData();
    lines.push_back(line);
  }
  lines.m_bModified = true;
}

void COutputTable::Output(const std::string& target, const std::string& prefix)
{
  Format();
  // One write per line: no length limit of a formatted text cuts a cell.
  for (const Row& row : m_coRows) COutput::TWrite(target, prefix + Line(row) + "\n");
}
