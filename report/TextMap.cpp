// Text maps: one character per region on the hex grid, the rows labelled
// with their y, framed above and below by rulers of the game x.
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "foundation/Numbers.h"
#include "foundation/Output.h"
#include "report/Karte.h"
#include "report/Region.h"

namespace {

/// Far above any real world (the merged shared reports draw about 4,163 x 27
/// cells); two regions far apart would otherwise make a map of gigabytes.
constexpr long long kMostCells = 10000000;

// The window is computed wide: at the ends of the int range of coordinates
// its rows, columns and rulers reach beyond it.

/// y / 2 rounded up, for either sign.
long long CeilHalf(long long y) { return (y + 1) >> 1; }

bool IsOdd(long long n) { return (n & 1) != 0; }

/// The decimal digits of a number not below 0; 0 has one.
int DigitCount(long long n) { return static_cast<int>(std::to_string(n).size()); }

/// The value of the highest digit place of n (n not below 0); 0 for 0, whose
/// ruler has no digit lines.
long long HighestPlace(long long n)
{
  long long place = n == 0 ? 0 : 1;
  for (int digits = DigitCount(n); digits > 1; --digits) place *= 10;
  return place;
}

/// The character of the cell whose region shows c; where no region stands the
/// placeholder's '/' and blanks draw the guide grid: '/' every tenth game x,
/// '-' along every tenth row.
char CellChar(char c, long long x, long long y)
{
  if (c == '\0') c = ' ';  // a terrain without a map character must not end the line
  const bool tenthRow = y % 10 == 0;
  if (c == '/') return x % 10 == 0 ? '/' : tenthRow ? '-' : ' ';
  if (c == ' ') return tenthRow ? '-' : ' ';
  return c;
}

/// The window of display coordinates and the text that every line shares.
struct CMapWindow {
  long long m_nCY;
  long long m_nTop;
  long long m_nBottom;
  long long m_nLeft;
  long long m_nRight;
  /// The prefix of every line with its blank, or nothing.
  std::string m_sStart;
  /// Width of the row labels, the sign included.
  int m_nLabel;

  /// Rows of odd y are shifted by one column when the centre row is even.
  int Shift(long long y) const { return !IsOdd(m_nCY) && IsOdd(y) ? 1 : 0; }
  /// Rows of the other parity than the centre row are indented by half a cell.
  bool Indented(long long y) const { return IsOdd(m_nCY + y); }
  std::string Label(long long y) const { return fmt::format("{:+{}d} ", y, m_nLabel); }
  std::string BlankLabel() const { return std::string(static_cast<std::size_t>(m_nLabel) + 1, ' '); }
};

/// The game x of the columns of the ruler row yR: one number more than cells
/// when the row is not indented, so that the ruler spans the indented row
/// beside it.
std::string Ruler(const CMapWindow& window, long long yR)
{
  const bool indented = window.Indented(yR);
  const long long first = window.m_nLeft + window.Shift(yR) - CeilHalf(yR);
  const long long last = window.m_nRight + window.Shift(yR) - CeilHalf(yR) + (indented ? 0 : 1);
  const std::string start = window.m_sStart + window.BlankLabel() + (indented ? " " : "");

  std::string text = start;
  for (long long n = first; n <= last; ++n) text += std::string{n < 0 ? '-' : n == 0 ? '|' : '+', ' '};
  text += '\n';
  // The widest number of the ruler decides the digit lines, the extra column's included.
  for (long long place = HighestPlace(std::max(std::llabs(first), std::llabs(last))); place > 0; place /= 10) {
    text += start;
    for (long long n = first; n <= last; ++n) {
      text += std::string{static_cast<char>('0' + std::llabs(n) / place % 10), ' '};
    }
    text += '\n';
  }
  return text;
}

/// The map's cells of row y, the regions from the map, else from the database.
std::string Cells(CKarte& karte, const CMapWindow& window, long long y)
{
  std::string cells;
  for (long long c = window.m_nLeft + window.Shift(y); c <= window.m_nRight + window.Shift(y); ++c) {
    const long long x = c - CeilHalf(y);
    // A place beyond the int range holds no region: the placeholder's grid.
    const bool inRange = x == ClampedInt(x) && y == ClampedInt(y);
    const char shown = inRange ? karte.GetFromECords(ClampedInt(x), ClampedInt(y), 0, true)->GetRegionChar() : '/';
    cells += CellChar(shown, x, y);
    cells += ' ';
  }
  return cells;
}

/// The window around the centre of a rectangle of display columns and rows.
void DumpBounds(CKarte& karte, const std::string& channel, const char* prefix, long long left, long long right,
                long long top, long long bottom)
{
  const long long cy = (top + bottom) / 2;
  const long long cx = (right + left + (cy - bottom) / 2 - (top - cy) / 2) / 2;
  karte.DumpMap(channel, ClampedInt(cx), ClampedInt(cy), ClampedInt(right - left + 5), ClampedInt(top - bottom + 1),
                prefix);
}

}  // namespace

void CKarte::DumpMap(const std::string& channel, int cx, int cy, int w, int h, const char* prefix)
{
  if (static_cast<long long>(w) * h > kMostCells) {
    COutput::TWrite(channel, fmt::format("{}Karte von {} x {} Feldern ist zu gross (mehr als {}) und wird ausgelassen.\n",
                                         prefix ? prefix : "", w, h, kMostCells));
    return;
  }
  const long long centre = cx + (cy & 1LL);
  CMapWindow window{cy, cy + (h >> 1), cy - (h >> 1), centre - (w >> 1), centre + (w >> 1),
                    prefix ? std::string(prefix) + " " : std::string(), 0};
  window.m_nLabel = DigitCount(std::max(std::llabs(window.m_nTop + 1), std::llabs(window.m_nBottom))) + 1;

  // Lines are written whole: a line of a wide map is longer than one formatted text.
  COutput::TWrite(channel, Ruler(window, window.m_nTop + 1));
  for (long long y = window.m_nTop; y >= window.m_nBottom; --y) {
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
