#pragma once
// Unit, faction, building and ship numbers as the game writes them, and the
// numbers found in the free text of messages.

#include <string>

/// The number in the base, digits 0-9 a-z with 21 as 'L'; a base outside
/// 2 to 36 writes the decimal text.
std::string itoan(int n, int base);

/// strtol of the text in the base, limited to the int range (long may be wider).
int NumberInBase(const char* text, int base);

/// The number that starts the text (after blanks, with a sign), read in base
/// 36 while feature 13 is set, else in base 10; 0 without digits.
int EinheitenNummer(const std::string& text);

/// The number of the next bracket group from pos that holds no comma, pos
/// moved to its ')'; -1 and pos unchanged when there is none.
int FindNextENum(const std::string& text, unsigned& pos);

/// The decimal coordinates of the next bracket group from pos that holds a
/// comma (z 0 without a second comma), pos moved to its ')'; false and
/// nothing changed when there is none.
bool FindNextRegion(const std::string& text, unsigned& pos, int& x, int& y, int& z);
