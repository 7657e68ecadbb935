/*
 * Turns configuration fields into integers or reals by comparing their two readings, and moves
 * number and name pairs into block values until a field does not begin like a number.
 */
#include "report/ConfigNumbers.h"

#include <climits>
#include <cmath>

#include "report/Block.h"

CValue ConfigNumber(const CConfigFile& file, unsigned int i)
{
  const long whole = file.GetLong(i);
  const double real = file.GetReal(i);
  // Readings 3 and 3.000001 give the integer 3; readings 3 and 3.5 differ by 0.5 and give the
  // real.
  if (std::fabs(static_cast<double>(whole) - real) <= kConfigTolerance && whole >= INT_MIN && whole <= INT_MAX)
    return CValue(static_cast<int>(whole));
  return CValue(real);
}

bool IsNumeric(const std::string& text)
{
  return !text.empty() && (text[0] == '+' || text[0] == '-' || (text[0] >= '0' && text[0] <= '9'));
}

unsigned int ReadNamedNumbers(const CConfigFile& file, unsigned int p, CBlockBase& into)
{
  for (; IsNumeric(file.GetString(p)); p += 2) into.SetValue(file.GetString(p + 1), ConfigNumber(file, p));
  return p;
}
