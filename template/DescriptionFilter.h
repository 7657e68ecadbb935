#pragma once
#include <cstddef>
#include <string>

/// A unit description as the template shows it: under "--strip-duplicate-descr"
/// one longer than `longest` characters that the region's filter does not hold
/// yet is added to it and cut to 57 characters and " ..."; otherwise it is whole.
std::string FilteredDescription(const std::string& text, std::size_t longest);
