#pragma once
// Script files: their top-level directives, and the table of the procedures
// and functions they define.

#include <istream>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "script/MetaCommand.h"

class CharacterMapper;

class CScriptBase {
public:
  /// Imports the script file, found through the configured paths.
  bool Import(const std::string& fileName);
  /// Imports the lines of the stream as the file of that name; false when a
  /// line stops the import.
  bool Import(std::istream& in, const std::string& fileName);
  /// Imports a script text kept in the program under a pseudo file name.
  bool Import(const std::string& pseudoName, const std::string& text);

  /// Reads the definition whose header has just been read at lineCounter,
  /// which moves on over the lines it consumed; false when the definition
  /// cannot be loaded (reported).
  bool AddProc(const CharacterMapper* conversion, const std::string& fileName, int& lineCounter, std::istream& in,
               std::string& header, bool isFunc);
  /// Reads one logical line: lines ending in a backslash are joined with
  /// the next; the counter grows by the joined lines.
  static void GetLine(std::istream& in, std::string& line, int& lineCounter);

  /// The definition of that name, or null.
  CMetaCommand* FindProc(const std::string& name) const;
  /// For a name that no definition bears, the end of its message: one that
  /// bears it but for case, as " Gemeint ist wohl '#proc Name'?"; else empty.
  std::string CaseHint(const std::string& name) const;

  /// The definitions by name; the table owns them.
  std::map<std::string, std::unique_ptr<CMetaCommand>> m_cpoProcs;
  /// The "$" names that the check of the loaded scripts found no statement
  /// gives a value: a read of one that exists nowhere fails its statement.
  /// An import makes the verdict stale and empties it.
  std::set<std::string> m_csValueless;
  /// The names of path levels that the check found nothing of their table
  /// can hold, as CheckAttributes gives them: a read of one fails its
  /// statement. Emptied with m_csValueless.
  std::set<std::string> m_csUnheld;

private:
  /// Imports the file of that resolved path.
  bool ImportFile(const std::string& path);
  /// One directive line outside definitions; false when it stops the import.
  bool Directive(std::shared_ptr<CharacterMapper>& conversion, const std::string& fileName, int& lineCounter,
                 std::istream& in, std::string& line);
  /// "#const": evaluates the value and stores the constant.
  void Constant(const std::string& fileName, int line, const std::string& text);
  /// "#var", "#array", "#dict": declares each name as a global with the empty value.
  void Declare(const std::string& fileName, int line, const std::string& names, const CValue& empty);
  /// Stores the finished definition, replacing one of the same name.
  void Store(std::unique_ptr<CMetaCommand> program, int line);

  /// Whether the line and the rest of the input, read as the body of a
  /// definition, close it: the line then stands outside it by mistake.
  static bool ClosesLater(std::istream& in, const std::string& line);
  /// Reports the extra '}' at the end of the body (bodyEnd, 0 when the
  /// line before ended none) for a line that the rest shows to belong
  /// inside; false when it does not.
  static bool Stray(const std::string& fileName, int bodyEnd, std::istream& in, const std::string& line);

  /// The script files being imported, so that an "#include" cannot loop.
  std::set<std::string> m_csImporting;
  /// The line where the definition read last ended; 0 after any other directive.
  int m_nBodyEnd = 0;
};

/// Whether a file name names a directory or drive ('/', '\\' or ':'): such
/// names are refused to scripts under "--restricted".
bool HasPath(const std::string& name);
/// Notes the script file and every file that it and they "#include" as files
/// the run reads, so that no output takes one: before any output is opened,
/// without a message. The configuration's search folders are asked only
/// when the configuration file is there.
void NoteScriptFiles(const std::string& fileName);

/// The one procedure table of the run.
extern CScriptBase g_oScriptBase;
/// The script texts imported under pseudo file names, by name.
extern std::map<std::string, std::string> g_pseudoFiles;
