#pragma once
// A report changed while the run works, between reading it and writing the
// outputs made from it: the first hook of the run changes it by a command.

#include <ostream>
#include <string>

/// How the report is changed: its file replaced by another, as a finished
/// download or a second run's mv does, or rewritten in place (cp writes into
/// the file that is there).
struct InputChange {
  const char* m_pcName;
  const char* m_pcCommand;
};

inline void PrintTo(const InputChange& change, std::ostream* os) { *os << change.m_pcName; }

inline constexpr InputChange kInputChanges[] = {
    {"Replaced", "mv ersetzt.cr alt.cr"},
    {"RewrittenInPlace", "cp ersetzt.cr alt.cr"},
};

/// The script whose first hook runs the change's command in the run's folder.
inline std::string ChangingScript(const InputChange& change)
{
  return std::string("#proc OnInit\n{\n  $r=system('") + change.m_pcCommand + "')\n}\n";
}
