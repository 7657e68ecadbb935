#pragma once
#include <string>

/// Prints the text to the channel "pravlin", wrapped to width with the first
/// prefix (contPrefix when it is empty) before the first line and contPrefix
/// before every further one; at least one line.
void WrapOut(const std::string& contPrefix, const std::string& text, unsigned width, const std::string& firstPrefix);
