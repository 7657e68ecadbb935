#pragma once
// Rows of text cells laid out as aligned columns for plain-text output.

#include <cstdio>
#include <list>
#include <string>
#include <vector>

class CValArray;

/// Cells are appended row by row; output fills every column to its widest
/// cell and writes one line per row. A cell "|" joins its neighbours without blanks.
class COutputTable {
public:
  enum FORMAT {
    LEFT = 0,    ///< blanks after the text
    RIGHT = 1,   ///< blanks before the text
    CENTER = 2,  ///< half of the missing blanks before the text, none after
  };
  struct Cell {
    FORMAT m_enFormat;
    std::string m_sText;
    /// The text is a report's: the line of its row carries the mark.
    bool m_bReportText = false;
  };
  using Row = std::vector<Cell>;

  /// Cells in the current row.
  int m_nCol;
  /// The most cells any row has reached.
  int m_nMaxCol;
  /// The row Col appends to, always the last one; null after Format dropped
  /// an empty last row, and the next cell starts a new row then.
  Row* m_pCurRow;
  std::list<Row> m_coRows;

  /// One empty row, current.
  COutputTable();
  COutputTable(const COutputTable&) = delete;
  COutputTable& operator=(const COutputTable&) = delete;

  COutputTable& Col(const std::string& text, FORMAT format, bool reportText = false);
  COutputTable& Col(char const* text, FORMAT format);
  /// The decimal text.
  COutputTable& Col(int n, FORMAT format);
  /// Fixed notation with at most 10 decimals (a negative count gives none).
  COutputTable& Col(double x, int decimals, FORMAT format);
  /// Starts a new row.
  void Next();
  /// Drops every row and column; one empty row is current again.
  void Clear();
  /// Drops an empty last row and fills the cells to their column widths;
  /// a column wider than 60 and those after it stay unfilled.
  void Format();

  /// Formats and writes each row as a line; false when a write failed.
  bool Output(FILE* file);
  /// Formats and appends each row, after the prefix, as a string element,
  /// marked as report text when one of its cells is.
  void Output(CValArray& lines, const std::string& prefix);
  /// Formats and writes each row, after the prefix, to the target's channel.
  void Output(const std::string& target, const std::string& prefix);

private:
  /// The row's cells joined by blanks, none next to a "|" cell.
  static std::string Line(const Row& row);
};
