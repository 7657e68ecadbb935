// Text maps: one character per region on the hex grid, the rows labelled
// with their y, framed above and below by rulers of the game x.
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "foundation/Output.h"
#include "report/Karte.h"
#include "report/Region.h"

namespace {

/// Far above any real world (the merged shared reports draw about 4,163 x 27
/// cells); two regions far apart would otherwise make a map of gigabytes.
constexpr long long kMostCells = 10000000;

/// y / 2 rounded up, for either sign.
int CeilHalf(int y) { return (y + 1) >> 1; }

bool IsOdd(int n) { return (n & 1) != 0; }

/// The decimal digits of a number not below 0; 0 has one.
int DigitCount(long n) { return static_cast<int>(std::to_string(n).size()); }

/// The value of the highest digit place of n (n not below 0); 0 for 0, whose
/// ruler has no digit lines.
long HighestPlace(long n)
{
  long place = n == 0 ? 0 : 1;
  for (int digits = DigitCount(n); digits > 1; --digits) place *= 10;
  return place;
}

/// The character a region shows in its cell; where no region stands the
/// placeholder's '/' and blanks draw the guide grid: '/' every tenth game x,
/// '-' along every tenth row.
char CellChar(const CRegion& region, int x, int y)
{
  char c = region.GetRegionChar();
  if (c == '\0') c = ' ';  // a terrain without a map character must not end the line
  const bool tenthRow = y % 10 == 0;
  if (c == '/') return x % 10 == 0 ? '/' : tenthRow ? '-' : ' ';
  if (c == ' ') return tenthRow ? '-' : ' ';
  return c;
}

/// The window of display coordinates and the text that every line shares.
struct CMapWindow {
  int m_nCY;
  int m_nTop;
  int m_nBottom;
  int m_nLeft;
  int m_nRight;
  /// The prefix of every line with its blank, or nothing.
  std::string m_sStart;
  /// Width of the row labels, the sign included.
  int m_nLabel;

  /// Rows of odd y are shifted by one column when the centre row is even.
  int Shift(int y) const { return !IsOdd(m_nCY) && IsOdd(y) ? 1 : 0; }
  /// Rows of the other parity than the centre row are indented by half a cell.
  bool Indented(int y) const { return IsOdd(m_nCY + y); }
  std::string Label(int y) const { return fmt::format("{:+{}d} ", y, m_nLabel); }
  std::string BlankLabel() const { return std::string(static_cast<std::size_t>(m_nLabel) + 1, ' '); }
};

/// The game x of the columns of the ruler row yR: one number more than cells
/// when the row is not indented, so that the ruler spans the indented row
/// beside it.
std::string Ruler(const CMapWindow& window, int yR)
{
  const bool indented = window.Indented(yR);
  const long first = static_cast<long>(window.m_nLeft) + window.Shift(yR) - CeilHalf(yR);
  const long last = static_cast<long>(window.m_nRight) + window.Shift(yR) - CeilHalf(yR) + (indented ? 0 : 1);
  const std::string start = window.m_sStart + window.BlankLabel() + (indented ? " " : "");

  std::string text = start;
  for (long n = first; n <= last; ++n) text += std::string{n < 0 ? '-' : n == 0 ? '|' : '+', ' '};
  text += '\n';
  // The widest number of the ruler decides the digit lines, the extra column's included.
  for (long place = HighestPlace(std::max(std::labs(first), std::labs(last))); place > 0; place /= 10) {
    text += start;
    for (long n = first; n <= last; ++n) text += std::string{static_cast<char>('0' + std::labs(n) / place % 10), ' '};
    text += '\n';
  }
  return text;
}

/// The map's cells of row y, the regions from the map, else from the database.
std::string Cells(CKarte& karte, const CMapWindow& window, int y)
{
  std::string cells;
  for (int c = window.m_nLeft + window.Shift(y); c <= window.m_nRight + window.Shift(y); ++c) {
    const int x = c - CeilHalf(y);
    cells += CellChar(*karte.GetFromECords(x, y, 0, true), x, y);
    cells += ' ';
  }
  return cells;
}

/// The window around the centre of a rectangle of display columns and rows.
void DumpBounds(CKarte& karte, const std::string& channel, const char* prefix, int left, int right, int top,
                int bottom)
{
  const int cy = (top + bottom) / 2;
  const int cx = (right + left + (cy - bottom) / 2 - (top - cy) / 2) / 2;
  karte.DumpMap(channel, cx, cy, right - left + 5, top - bottom + 1, prefix);
}

}  // namespace

void CKarte::DumpMap(const std::string& channel, int cx, int cy, int w, int h, const char* prefix)
{
  if (static_cast<long long>(w) * h > kMostCells) {
    COutput::TWrite(channel, fmt::format("{}Karte von {} x {} Feldern ist zu gross (mehr als {}) und wird ausgelassen.\n",
                                         prefix ? prefix : "", w, h, kMostCells));
    return;
  }
  const int centre = cx + (cy & 1);
  CMapWindow window{cy, cy + (h >> 1), cy - (h >> 1), centre - (w >> 1), centre + (w >> 1),
                    prefix ? std::string(prefix) + " " : std::string(), 0};
  window.m_nLabel =
      DigitCount(std::max(std::labs(static_cast<long>(window.m_nTop) + 1), std::labs(window.m_nBottom))) + 1;

  // Lines are written whole: a line of a wide map is longer than one formatted text.
  COutput::TWrite(channel, Ruler(window, window.m_nTop + 1));
  for (int y = window.m_nTop; y >= window.m_nBottom; --y) {
    const std::string cells = Cells(*this, window, y);
    COutput::TWrite(channel, window.m_sStart + window.Label(y) + (window.Indented(y) ? " " + cells : cells + " ") +
                                 window.Label(y) + "\n");
  }
  COutput::TWrite(channel, Ruler(window, window.m_nBottom - 1));
}

void CKarte::DumpFullMap(const std::string& channel, const char* prefix)
{
  // A map without regions has no window to show.
  if (m_bBounds) DumpBounds(*this, channel, prefix, m_nLeft, m_nRight, m_nTop, m_nBottom);
}

void CKarte::DumpWorldMap(const std::string& channel, const char* prefix)
{
  if (m_bWMap) DumpBounds(*this, channel, prefix, m_nWLeft, m_nWRight, m_nWTop, m_nWBottom);
}
