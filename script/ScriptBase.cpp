#include "script/ScriptBase.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "foundation/CharacterMapper.h"
#include "foundation/ConfigFile.h"
#include "foundation/Flags.h"
#include "foundation/Letters.h"
#include "foundation/LineOriginals.h"
#include "foundation/Message.h"
#include "foundation/OpenFile.h"
#include "foundation/ReadFiles.h"
#include "foundation/RegExp.h"
#include "foundation/RunState.h"
#include "foundation/Utility.h"
#include "script/Debugger.h"
#include "script/Expression.h"

CScriptBase g_oScriptBase;
std::map<std::string, std::string> g_pseudoFiles;

namespace {
[[maybe_unused]] const bool kRunStateKept = RegisterRunState([] {
  g_oScriptBase = CScriptBase();
  g_pseudoFiles.clear();
});
}  // namespace

bool HasPath(const std::string& name) { return name.find_first_of("/\\:") != std::string::npos; }

namespace {

// Removes trailing bytes from 0x01 up to last; a NUL byte stays.
void TrimTrailing(std::string& text, unsigned char last)
{
  while (!text.empty() && static_cast<unsigned char>(text.back()) >= 0x01 &&
         static_cast<unsigned char>(text.back()) <= last) {
    text.pop_back();
  }
}

void TrimLeadingBlanks(std::string& text) { text.erase(0, text.find_first_not_of(" \t")); }

std::string TrimmedBlanks(std::string text)
{
  TrimLeadingBlanks(text);
  text.erase(text.find_last_not_of(" \t") + 1);
  return text;
}

// The line in the internal set; one that lost characters there keeps its
// original for the messages that quote it.
std::string Mapped(const CharacterMapper& conversion, const std::string& file, int line, const std::string& text)
{
  std::string mapped = conversion.Map(text);
  if (mapped.find('?') != std::string::npos && IsUtf8Text(text)) KeepLineOriginal(file, line, mapped, text);
  return mapped;
}

const char* const kExtraBrace = "Ein ueberzaehliges '}' gefunden!";

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool EndsWith(const std::string& text, const std::string& suffix)
{
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A line outside bodies without its comment and the blanks around.
void CutToStatement(std::string& line)
{
  line.resize(std::min(line.find(';'), line.size()));
  TrimTrailing(line, 0x20);
  TrimLeadingBlanks(line);
}

// Cuts a body line at its comment: a ';' outside quotes and not after a
// backslash. Inside quotes a backslash escapes too, as in the strings of
// expressions, so that 'it\'s; so' stays whole.
void CutBodyComment(std::string& text)
{
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\') {
      ++i;
    } else if (c == '\'') {
      quoted = !quoted;
    } else if (c == ';' && !quoted) {
      text.resize(i);
      return;
    }
  }
}

// The words of a "#const" line: runs of characters other than white space
// and quotes, and quoted sections. Runs as a whole, so that the search does
// not recurse once per character of a long value.
std::vector<std::string> ConstWords(const std::string& line)
{
  std::vector<std::string> words;
  CRegExp word("(?:[^ \t\n\r\f']+|'[\\s\\S]+')+", 0);
  int start = 0;
  while (word.Find(line, start)) {
    words.push_back(line.substr(word.m_anOffsets[0], word.m_anOffsets[1] - word.m_anOffsets[0]));
    start = word.m_anOffsets[1] + 1;
  }
  return words;
}

// The name under which a file counts as being imported.
std::string ImportKey(const std::string& path)
{
  std::error_code error;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
  return error ? path : canonical.string();
}

/// The file of a script's name as the import finds it; a missing
/// configuration file is left alone here, for the import to report.
std::string FoundScriptFile(const std::string& name)
{
  return FileExists(name) || !FileExists(GetConfigFileName()) ? name : PathedFileName(name);
}

void NoteScriptFiles(const std::string& fileName, std::set<std::string>& seen)
{
  const std::string path = FoundScriptFile(fileName);
  if (!seen.insert(ImportKey(path)).second) return;
  CReadFiles::Note(path, kReadScript);
  // Only a file can be an output too; a pipe is read once, by the import.
  std::string text;
  if (!LookUp(path).m_bRegular || !ReadWhole(path, text)) return;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    CutToStatement(line);
    if (StartsWith(line, "#include")) NoteScriptFiles(TrimmedBlanks(line.substr(8)), seen);
  }
}

}  // namespace

void NoteScriptFiles(const std::string& fileName)
{
  std::set<std::string> seen;
  NoteScriptFiles(fileName, seen);
}

bool CScriptBase::Import(const std::string& fileName) { return ImportFile(PathedFileName(fileName)); }

bool CScriptBase::ImportFile(const std::string& path)
{
  const bool folder = CReadFiles::IsFolder(path);
  std::string text;
  if (folder || !ReadWhole(path, text)) {
    ErrorMessage(nullptr, FormatMsg("Auf die Skript-Datei '%s' kann nicht zugegriffen werden: %s!", path.c_str(),
                                    OpenFailure(folder ? EISDIR : errno)));
    return false;
  }
  std::istringstream in(text);
  CReadFiles::Note(path, kReadScript);
  const std::string key = ImportKey(path);
  m_csImporting.insert(key);
  const bool complete = Import(in, path);
  m_csImporting.erase(key);
  return complete;
}

bool CScriptBase::Import(const std::string& pseudoName, const std::string& text)
{
  if (!g_pseudoFiles.emplace(pseudoName, text).second) {
    ErrorMessage(nullptr, FormatMsg("Import of pseudo file with duplicate name '%s'!", pseudoName.c_str()));
    return false;
  }
  std::istringstream in(text.substr(0, text.find('\0')));
  return Import(in, pseudoName);
}

bool CScriptBase::Import(std::istream& file, const std::string& fileName)
{
  m_csValueless.clear();
  m_csUnheld.clear();
  // What editors write today is UTF-8 without a mark: the whole text tells,
  // before its first line is converted.
  std::ostringstream whole;
  whole << file.rdbuf();
  const std::string text = whole.str();
  // A script is read whole or not at all, as a report is: a NUL byte would
  // cut its line there and leave the rest of it unseen.
  if (const std::size_t nul = text.find('\0'); nul != std::string::npos) {
    const auto line = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(nul), '\n') + 1;
    ErrorMessage(nullptr, FormatMsg("%s(%d) : FEHLER: Die Zeile enthaelt ein Nullbyte, die Skriptdatei wird nicht "
                                    "geladen!",
                                    fileName.c_str(), static_cast<int>(line)));
    return false;
  }
  std::istringstream in(text);
  auto conversion = std::make_shared<CharacterMapper>(IsUtf8Text(text) ? "utf-8" : "iso-8859-1", "iso-8859-1");
  int lineCounter = 0;
  std::string line;
  for (;;) {
    GetLine(in, line, lineCounter);
    if (in.fail()) {
      // The file that included this one goes on with its own lines.
      m_nBodyEnd = 0;
      return true;
    }
    if (lineCounter == 0 && line.size() > 2 && StartsWith(line, "\xEF\xBB\xBF")) {
      line.erase(0, 3);
      conversion = std::make_shared<CharacterMapper>("utf-8", "iso-8859-1");
    }
    ++lineCounter;
    CutToStatement(line);
    if (line.empty()) continue;
    line = Mapped(*conversion, fileName, lineCounter, line);
    if (!Directive(conversion, fileName, lineCounter, in, line)) return false;
  }
}

bool CScriptBase::ClosesLater(std::istream& in, const std::string& line)
{
  CMetaCommand braces("", 0, false, false);
  int depth = 1 + braces.AddScript(line, 0);
  std::string text;
  int ignored = 0;
  for (GetLine(in, text, ignored); depth > 0 && !in.fail(); GetLine(in, text, ignored)) {
    CutBodyComment(text);
    depth += braces.AddScript(text, 0);
  }
  return depth <= 0;
}

bool CScriptBase::Stray(const std::string& fileName, int bodyEnd, std::istream& in, const std::string& line)
{
  // A '}' of its own is the surplus one, at its own line.
  if (bodyEnd == 0 || line[0] == '}' || !ClosesLater(in, line)) return false;
  ErrorMessage(nullptr, FormatMsg("%s(%d) : FEHLER: %s", fileName.c_str(), bodyEnd, kExtraBrace));
  return true;
}

bool CScriptBase::Directive(std::shared_ptr<CharacterMapper>& conversion, const std::string& fileName,
                            int& lineCounter, std::istream& in, std::string& line)
{
  const char* file = fileName.c_str();
  // A definition closed by the line before: a line that stands outside it by mistake shows an extra '}'.
  const int bodyEnd = std::exchange(m_nBodyEnd, 0);
  if (StartsWith(line, "#encoding")) {
    const std::string name = TrimmedBlanks(line.substr(9));
    if (CharacterMapper::IsSupported(name)) {
      conversion = std::make_shared<CharacterMapper>(name.c_str(), "iso-8859-1");
    } else {
      ErrorMessage(nullptr, FormatMsg("%s(%d) : FEHLER: Encoding '%s' wird nicht unterstuetzt!", file, lineCounter,
                                      name.c_str()));
    }
  } else if (StartsWith(line, "#proc") || StartsWith(line, "#func")) {
    return AddProc(conversion.get(), fileName, lineCounter, in, line, StartsWith(line, "#func"));
  } else if (StartsWith(line, "#const")) {
    Constant(fileName, lineCounter, line);
  } else if (StartsWith(line, "#var")) {
    Declare(fileName, lineCounter, line.substr(4), CValue());
  } else if (StartsWith(line, "#array")) {
    Declare(fileName, lineCounter, line.substr(6), CValue(VT_ARR));
  } else if (StartsWith(line, "#dict")) {
    Declare(fileName, lineCounter, line.substr(5), CValue(VT_DIC));
  } else if (StartsWith(line, "#include")) {
    const std::string name = TrimmedBlanks(line.substr(8));
    if (HasFlag(kFlagRestricted) && HasPath(name)) {
      ErrorMessage(nullptr, FormatMsg("%s(%d) : FEHLER: #include darf im Restricted-Modus nur ohne Pfad benutzt "
                                      "werden!",
                                      file, lineCounter));
      return false;
    }
    const std::string path = PathedFileName(name);
    if (m_csImporting.count(ImportKey(path))) {
      ErrorMessage(nullptr, FormatMsg("%s(%d) : FEHLER: Die Skript-Datei '%s' wird bereits eingelesen und kann "
                                      "nicht noch einmal eingebunden werden!",
                                      file, lineCounter, path.c_str()));
      return false;
    }
    return ImportFile(path);
  } else if (Stray(fileName, bodyEnd, in, line)) {
    return false;
  } else if (line[0] == '#') {
    const std::string word = line.substr(0, line.find_first_of(" \t"));
    ErrorMessage(nullptr, FormatMsg("%s(%d) : FEHLER: Unbekannter oder ausserhalb von Funktionen oder Prozeduren "
                                    "unerlaubter Befehl '%s'!",
                                    file, lineCounter, word.c_str()));
    return false;
  } else {
    ErrorMessage(nullptr, FormatMsg("%s(%d) : FEHLER: Unerwartete Zeichen: %s", file, lineCounter, line.c_str()));
    return false;
  }
  return true;
}

void CScriptBase::Constant(const std::string& fileName, int line, const std::string& text)
{
  const std::vector<std::string> words = ConstWords(text);
  if (words.size() != 3) {
    ErrorMessage(nullptr, FormatMsg("%s(%d) : FEHLER: Falsche Anzahl von Argumenten fuer '#const <name> <value>'!",
                                    fileName.c_str(), line));
    return;
  }
  if (!IsIdentifier(words[1], false)) {
    ErrorMessage(nullptr, FormatMsg("%s(%d) : FEHLER: Ungueltiger Bezeichner '%s' fuer '#const <name> <value>'!",
                                    fileName.c_str(), line, words[1].c_str()));
    return;
  }
  // A value that fails to evaluate is stored as its error value.
  CExpression expression(words[2], fileName.c_str(), line);
  CValue value;
  int assigned = 0;
  expression.Evaluate(CExpression::m_coVars, words[2].c_str(), &value, &assigned, false, true);
  CExpression::SetConstant(words[1].c_str(), &value);
}

void CScriptBase::Declare(const std::string& fileName, int line, const std::string& names, const CValue& empty)
{
  std::vector<std::string> words;
  split(words, names, " \t", "", 0);
  if (words.empty()) words.emplace_back();
  for (const std::string& word : words) {
    if (!IsIdentifier(word, true)) {
      ErrorMessage(nullptr, FormatMsg("%s(%d) : FEHLER: '%s' ist kein gueltiger Bezeichner!", fileName.c_str(), line,
                                      word.c_str()));
    } else if (CExpression::GetGlobalRef(word.c_str())) {
      ErrorMessage(nullptr, FormatMsg("%s(%d) : FEHLER: Im globalen Kontext existiert bereits ein Bezeichner '%s'!",
                                      fileName.c_str(), line, word.c_str()));
    } else {
      CExpression::SetGlobal(word.c_str(), &empty, false);
    }
  }
}

bool CScriptBase::AddProc(const CharacterMapper* conversion, const std::string& fileName, int& lineCounter,
                          std::istream& in, std::string& header, bool isFunc)
{
  const int line = lineCounter;
  const char* file = fileName.c_str();
  TrimTrailing(header, 0x20);
  header.resize(std::min(header.find('\''), header.size()));
  bool variadic = false;
  bool refVarArgs = false;
  if (EndsWith(header, "&...")) {
    if (isFunc) {
      // Taken as a plain "...".
      ErrorMessage(nullptr, FormatMsg("%s(%d) : FEHLER: Funktionen koennen nicht mit Referenzparametern arbeiten!",
                                      file, line));
      header.erase(header.size() - 4, 1);
    } else {
      header.resize(header.size() - 4);
      variadic = refVarArgs = true;
    }
  }
  if (EndsWith(header, "...")) {
    if (!StartsWith(header, "#proc")) {
      ErrorMessage(nullptr, FormatMsg("%s(%d) : FEHLER: Es wurde '...' ohne #proc verwendet!", file, line));
    }
    header.resize(header.size() - 3);
    variadic = true;
  }
  // Braces on the header line do not open the body.
  auto program = std::make_unique<CMetaCommand>(header, line, isFunc, refVarArgs);
  program->m_sFile = fileName;

  int consumed = 0;
  int depth = 0;
  bool opened = false;
  int openedAt = 0;
  std::string text;
  for (;;) {
    GetLine(in, text, consumed);
    if (in.fail()) break;
    ++consumed;
    CutBodyComment(text);
    TrimTrailing(text, 0x1F);
    if (text.empty()) continue;
    TrimLeadingBlanks(text);
    text = Mapped(*conversion, fileName, line + consumed, text);
    if (!text.empty() && text[0] != ';') depth += program->AddScript(text, line + consumed);
    if (depth < 0) {
      // The definition is lost: the file cannot be loaded.
      ErrorMessage(nullptr, FormatMsg("%s(%d) : FEHLER: %s", file, line + consumed, kExtraBrace));
      return false;
    }
    if (!opened && depth > 0) openedAt = line + consumed;
    opened = opened || depth > 0;
    if (depth == 0) {
      // Only a body that a '{' opened ends with a '}'.
      if (opened) m_nBodyEnd = line + consumed;
      break;
    }
  }
  if (depth > 0) {
    // The file ends inside the body, as a file cut short does: it cannot be
    // loaded. Said as the interpreter says an open block.
    const std::string since = openedAt == line + consumed ? "" : " Offen seit Zeile " + std::to_string(openedAt) + ".";
    ErrorMessage(nullptr, FormatMsg("%s(%d) : FEHLER: '}' am Ende eines Komandoblocks erwartet!%s", file,
                                    line + consumed, since.c_str()));
    return false;
  }

  std::vector<std::string>& tokens = program->m_coTokens;
  std::size_t brace = tokens.size() < 3 ? 2 : tokens.size();
  for (std::size_t i = 2; i < tokens.size(); ++i) {
    if (tokens[i] == "{") {
      brace = i;
      break;
    }
  }
  for (std::size_t i = 2; isFunc && i < brace; ++i) {
    if (tokens[i][0] == '&') {
      ErrorMessage(nullptr, FormatMsg("%s(%d) : FEHLER: Funktionen koennen nicht mit Referenzparametern arbeiten!",
                                      file, line));
    }
  }
  const int count = static_cast<int>(brace) - 1;
  tokens[0] = std::to_string(variadic ? -count : count);
  // A header cut off by the end of the file defines nothing.
  if (tokens.size() > 2) Store(std::move(program), line);
  lineCounter = line + consumed;
  return true;
}

CMetaCommand* CScriptBase::FindProc(const std::string& name) const
{
  const auto found = m_cpoProcs.find(name);
  return found == m_cpoProcs.end() ? nullptr : found->second.get();
}

std::string CScriptBase::CaseHint(const std::string& name) const
{
  const auto same = [&name](const auto& entry) {
    return entry.first.size() == name.size() &&
           std::equal(name.begin(), name.end(), entry.first.begin(),
                      [](char a, char b) { return Latin1ToLower(a) == Latin1ToLower(b); });
  };
  const auto found = std::find_if(m_cpoProcs.begin(), m_cpoProcs.end(), same);
  if (found == m_cpoProcs.end()) return {};
  return std::string(" Gemeint ist wohl '") + (found->second->m_bFunction ? "#func " : "#proc ") + found->first +
         "'?";
}

void CScriptBase::Store(std::unique_ptr<CMetaCommand> program, int line)
{
  std::unique_ptr<CMetaCommand>& slot = m_cpoProcs[program->m_coTokens[1]];
  if (slot && !StartsWith(slot->m_sFile, "<internal")) {
    const char* kind = slot->m_bFunction ? "Funktion" : "Prozedur";
    const char* name = program->m_coTokens[1].c_str();
    if (slot->m_sFile == program->m_sFile) {
      ErrorMessage(nullptr, FormatMsg("%s(%d) : Warnung: Mehrfache Definition der %s %s in Datei '%s', die letzte "
                                      "wird verwendet!",
                                      program->m_sFile.c_str(), line, kind, name, program->m_sFile.c_str()));
    } else {
      ErrorMessage(nullptr, FormatMsg("%s(%d) : Warnung: Mehrfache Definition der %s %s in Datei '%s' und '%s', die "
                                      "letzte wird verwendet!",
                                      program->m_sFile.c_str(), line, kind, name, slot->m_sFile.c_str(),
                                      program->m_sFile.c_str()));
    }
  }
  slot = std::move(program);
}

void CScriptBase::GetLine(std::istream& in, std::string& line, int& lineCounter)
{
  // A long script may take its time to load: the limit holds here too.
  CheckRuntimeWithin();
  line.clear();
  std::string piece;
  if (!std::getline(in, piece)) return;
  TrimTrailing(piece, 0x20);
  while (!piece.empty() && piece.back() == '\\') {
    piece.pop_back();
    line += piece;
    ++lineCounter;
    // At the end of the input the joined line is lost: the stream has failed.
    if (!std::getline(in, piece)) return;
    TrimTrailing(piece, 0x20);
    TrimLeadingBlanks(piece);
  }
  line += piece;
}
