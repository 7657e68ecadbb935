#pragma once
// The "$" names that a script reads but that no statement can give a value:
// a typo such as "$mindset" for "$mindest". Judged by name, over every
// program of the run, before the first pass.

#include <vector>

class CMetaCommand;

/// Over the definitions of the procedure table and the meta lines: warns
/// of each read of such a name with its file and line, and keeps the names
/// in CExpression::m_csValueless, so that reading one fails its statement.
/// The program's own definitions ("<internal...>") give names but are not
/// warned of.
void CheckValuelessNames(const std::vector<const CMetaCommand*>& metaLines);
