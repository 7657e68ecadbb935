#pragma once
// What a line of a template may hold, whatever road its text took: no control
// byte (they steer the terminal that shows it), no blank at its end, and no
// backslash at its end either, blanks after it or not, since the server's
// order reader joins the next line, maybe an order, to such a line.

#include <cstddef>
#include <string>
#include <vector>

#include "foundation/OriginalText.h"

/// The pieces that make the template line text[from, to), given without its
/// line end: its control bytes shown (ShowControlBytes), the blanks and tabs
/// at its end dropped, and a backslash then at its end followed by '|';
/// pravlin's own continuation of an order (continued) keeps its backslash.
std::vector<CTextPiece> TemplateLinePieces(const std::string& text, std::size_t from, std::size_t to, bool continued);
