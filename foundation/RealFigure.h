#pragma once
// The one text of a real number.

#include <string>

/// A real as every text of a value gives it: three decimals, a half
/// rounded away from zero (2.0625 is 2.063), the point always '.'; value
/// files keep it in this form, so that it reads back as it was shown.
std::string RealFigure(double d);
