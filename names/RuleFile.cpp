// Reading the rule file of the name generator into the table of rules.

#include <cerrno>
#include <cstring>
#include <sstream>

#include "foundation/CharacterMapper.h"
#include "foundation/Message.h"
#include "foundation/OpenFile.h"
#include "foundation/ReadFiles.h"
#include "names/RNENode.h"

namespace {

/// The line without the bytes below 0x20 at its end and without blanks,
/// control bytes and bytes from 0x80 up at its start.
std::string Trimmed(std::string line)
{
  while (!line.empty() && static_cast<unsigned char>(line.back()) < 0x20) line.pop_back();
  std::size_t start = 0;
  while (start < line.size() &&
         (static_cast<unsigned char>(line[start]) <= 0x20 || static_cast<unsigned char>(line[start]) >= 0x80)) {
    ++start;
  }
  return line.substr(start);
}

/// False when the line ends the reading of the file; a line that gives no
/// rule clears whole.
bool ReadRuleLine(const std::string& fileName, int number, const std::string& line, bool& whole)
{
  if (line.empty() || line[0] == ';') return true;
  if (line[0] != '$') {
    ErrorMessage(nullptr, FormatMsg("%s(%d) : FEHLER: Erwarte '$' zu Beginn eines Regelnamens!\n", fileName.c_str(),
                                    number));
    whole = false;
    return false;
  }
  const std::size_t equals = line.find('=');
  if (equals == std::string::npos) {
    ErrorMessage(nullptr, FormatMsg("%s(%d) : FEHLER: Erwarte '=' in Namensregel!\n", fileName.c_str(), number));
    whole = false;
    return false;
  }
  std::string name = line.substr(1, equals - 1);
  while (!name.empty() && static_cast<unsigned char>(name.back()) <= 0x20) name.pop_back();
  try {
    CRNENode::AddToPool(name, line.substr(equals + 1));
  } catch (const CRNEException& error) {
    ErrorMessage(nullptr, FormatMsg("%s(%d) : FEHLER: Fehlerhafter Namensausdruck (%s)!\n", fileName.c_str(), number,
                                    error.m_sMessage.c_str()));
    whole = false;
  }
  return true;
}

}  // namespace

bool CRNENode::ReadRules(const std::string& fileName)
{
  const bool folder = CReadFiles::IsFolder(fileName);
  std::string text;
  if (folder || !ReadWhole(fileName, text)) {
    ErrorMessage(nullptr, FormatMsg("FEHLER: Konnte Regeldatei '%s' fuer Namensgenerator nicht oeffnen: %s!\n",
                                    fileName.c_str(), OpenFailure(folder ? EISDIR : errno)));
    return false;
  }
  // A file without a mark in UTF-8, as editors write it today, is told by its whole text.
  const bool utf8 = IsUtf8Text(text);
  std::istringstream lines(text);
  int number = 0;
  // A rule the file holds and the run could not take costs names: the run fails.
  bool whole = true;
  for (std::string line; std::getline(lines, line);) {
    line = Trimmed(line);
    if (utf8) Utf8toIso885915(line);
    if (!ReadRuleLine(fileName, ++number, line, whole)) break;
  }
  return whole;
}
