#pragma once
// Unit, faction, building and ship numbers as the game writes them, the
// numbers found in the free text of messages, and figures computed from them.

#include <string>

/// The figure in the int range, the nearer end of it when it lies beyond.
/// Sums and differences of a report's numbers are taken in long long, which
/// no count of a report can make wrap; they are printed whole and pass
/// through here where an int keeps them.
int ClampedInt(long long n);
/// Adds n to the int that keeps a sum, by the same rule.
inline void AddClamped(int& sum, long long n) { sum = ClampedInt(sum + n); }

/// The number in the base, digits 0-9 a-z with 21 as 'L'; a base outside
/// 2 to 36 writes the decimal text.
std::string itoan(int n, int base);

/// strtol of the text in the base, limited to the int range (long may be wider).
int NumberInBase(const char* text, int base);

/// The number that starts the text (after blanks, with a sign), read in the
/// unit number base of the report it belongs to (10 for a base outside 2 to
/// 36, as itoan writes it); 0 without digits.
int EinheitenNummer(const std::string& text, int base);

/// The number of the next bracket group from pos that holds no comma, read
/// as EinheitenNummer in the base, pos moved to its ')'; -1 and pos
/// unchanged when there is none.
int FindNextENum(const std::string& text, unsigned& pos, int base);

/// The decimal coordinates of the next bracket group from pos that holds a
/// comma (z 0 without a second comma), pos moved to its ')'; false and
/// nothing changed when there is none.
bool FindNextRegion(const std::string& text, unsigned& pos, int& x, int& y, int& z);
