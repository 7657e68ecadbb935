// Value files: script values of every kind written to a handle as a small
// tagged text, one element per value, and read back in the same order.

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "foundation/RealFigure.h"
#include "foundation/StackRoom.h"
#include "foundation/Utility.h"
#include "script/Funcs.h"
#include "script/ScriptFiles.h"

namespace {

const char* const kUnreadable = "Value konnte nicht aus XML-Strom gelesen werden!";

// Containers inside containers are read recursively; a hostile file ends
// here, far beyond what scripts keep, and not in the stack.
constexpr int kMaxValueDepth = 1000;
const char* const kTooDeep = "Value in XML-Strom zu tief verschachtelt (mehr als 1000 Ebenen)!";

// From this indentation on the lines grow no further.
constexpr int kMaxIndentation = 58;

/// The text with '&', '<' and '>' as entities; a key, which stands in
/// double quotes, also gets '"' as an entity so that it reads back whole.
std::string EscapeXML(std::string const& text, bool key)
{
  std::string escaped;
  for (const char c : text) {
    if (c == '&') {
      escaped += "&amp;";
    } else if (c == '<') {
      escaped += "&lt;";
    } else if (c == '>') {
      escaped += "&gt;";
    } else if (c == '"' && key) {
      escaped += "&quot;";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

/// The next byte of a value file, counted as passed over until the reader
/// takes it (Taken).
int NextValueByte(FileInfo& file)
{
  CValue::CheckValueBound(++file.m_nPassedBytes);
  return file.NextByte();
}

/// The byte read last means something: the run of passed bytes ends.
void Taken(FileInfo& file) { file.m_nPassedBytes = 0; }

/// The entities of EscapeXML turned back in one pass from left to right, as
/// the bytes come; the text ends at its first NUL byte. What it holds is
/// bounded as a value: reading stops there.
class CUnescaped {
public:
  /// Adds the byte read from the file; one after the text's end is passed over.
  void Add(char c, FileInfo& file)
  {
    if (m_bCut || c == '\0') {
      m_bCut = true;
      return;
    }
    Taken(file);
    if (m_sEntity.empty() && c != '&') return Keep(c);
    m_sEntity += c;
    Resolve();
  }

  /// The text; an entity begun and not ended stays as it was written.
  std::string Text()
  {
    for (const char c : std::exchange(m_sEntity, {})) Keep(c);
    return std::move(m_sPlain);
  }

private:
  static constexpr std::pair<const char*, char> kEntities[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}};

  void Keep(char c)
  {
    CValue::CheckValueBound(static_cast<std::int64_t>(m_sPlain.size()) + 1);
    m_sPlain += c;
  }

  // An entity whole is its character; the begin of one waits for more; else
  // its '&' is a character of its own, and the rest is looked at again.
  void Resolve()
  {
    while (!m_sEntity.empty()) {
      bool begun = false;
      for (const auto& [name, c] : kEntities) {
        if (m_sEntity == name) {
          m_sEntity.clear();
          return Keep(c);
        }
        begun = begun || std::string_view(name).starts_with(m_sEntity);
      }
      if (begun) return;
      Keep(m_sEntity[0]);
      const std::size_t next = m_sEntity.find('&', 1);
      const std::string rest = next == std::string::npos ? std::string() : m_sEntity.substr(next);
      for (std::size_t i = 1; i < std::min(next, m_sEntity.size()); ++i) Keep(m_sEntity[i]);
      m_sEntity = rest;
    }
  }

  std::string m_sPlain;
  std::string m_sEntity;
  bool m_bCut = false;
};

void Put(std::FILE* file, const std::string& text) { std::fwrite(text.data(), 1, text.size(), file); }

std::string Blanks(int indentation) { return std::string(static_cast<std::size_t>(std::min(indentation, kMaxIndentation)), ' '); }

void WriteValueXML(std::FILE* file, CValue const& reference, int indentation)
{
  const CValue& value = reference.Resolved();
  const std::string blanks = Blanks(indentation);
  switch (value.m_enType) {
    case VT_NON: return Put(file, blanks + "<non/>\n");
    case VT_ERR: return Put(file, blanks + "<err>" + EscapeXML(value.m_sValue, false) + "</err>\n");
    case VT_INT: return Put(file, blanks + "<int>" + std::to_string(value.m_nValue) + "</int>\n");
    case VT_FLT: return Put(file, blanks + "<flt>" + RealFigure(value.m_dValue) + "</flt>\n");
    case VT_STR: return Put(file, blanks + "<str>" + EscapeXML(value.m_sValue, false) + "</str>\n");
    case VT_ARR:
      Put(file, blanks + "<arr>\n");
      for (const CValue& element : *value.GetArray()) WriteValueXML(file, element, indentation + 1);
      return Put(file, blanks + "</arr>\n");
    case VT_DIC:
      Put(file, blanks + "<dic>\n");
      for (const auto& [key, entry] : *value.GetDict()) {
        Put(file, blanks + " <pair id=\"" + EscapeXML(key, true) + "\">\n");
        WriteValueXML(file, entry, static_cast<int>(blanks.size()) + 2);
        Put(file, blanks + " </pair>\n");
      }
      return Put(file, blanks + "</dic>\n");
    case VT_REF: return;  // resolved above: a reference never refers to a reference
  }
}

struct CTag {
  /// False when the file ended before a '<'.
  bool m_bFound = false;
  /// Text other than blanks stood before the '<', or the tag had no '>':
  /// no value file holds such.
  bool m_bStray = false;
  std::string m_sName;
};

// No tag of a value file has a longer name: a longer one is read, as no tag
// of them, without being held whole.
constexpr std::size_t kLongestTagName = 8;

/// The next tag, and with attribute its first quoted attribute value.
CTag ReadXMLTag(FileInfo& file, std::string* attribute)
{
  CTag tag;
  int c = 0;
  while ((c = NextValueByte(file)) != EOF && c != '<') {
    if (!std::isspace(c)) tag.m_bStray = true;
  }
  if (c == EOF) return tag;
  Taken(file);
  tag.m_bFound = true;
  while ((c = NextValueByte(file)) != EOF && (std::isalpha(c) || c == '/')) {
    if (tag.m_sName.size() <= kLongestTagName) tag.m_sName += static_cast<char>(c);
  }
  if (attribute && c != EOF && std::isspace(c)) {
    while (c != EOF && c != '"' && c != '>') c = NextValueByte(file);
    if (c == '"') {
      CUnescaped text;
      while ((c = NextValueByte(file)) != EOF && c != '"' && c != '>') text.Add(static_cast<char>(c), file);
      *attribute = text.Text();
    }
  }
  while (c != EOF && c != '>') c = NextValueByte(file);
  if (c == EOF) tag.m_bStray = true;
  return tag;
}

/// The text up to the next '<', which stays in the stream for the tag reader.
std::string ReadXMLValue(FileInfo& file)
{
  CUnescaped text;
  int c = 0;
  while ((c = NextValueByte(file)) != EOF && c != '<') text.Add(static_cast<char>(c), file);
  if (c == '<') std::ungetc(c, file.m_pFile);
  return text.Text();
}

enum class CRead { Value, Closing, Broken, TooDeep };

/// Reads one value at the nesting depth; closes is the closing tag that may
/// stand there instead (null at the top).
CRead ReadValueXML(FileInfo& file, CValue& value, int depth, const char* closes);

CRead ReadArray(FileInfo& file, CValue& value, int depth)
{
  value = CValue(VT_ARR);
  for (;;) {
    CValue element;
    const CRead read = ReadValueXML(file, element, depth + 1, "/arr");
    if (read == CRead::Closing) return CRead::Value;
    if (read != CRead::Value) return read;
    value.SetAt(CValue(value.Size()), element);
  }
}

CRead ReadDictionary(FileInfo& file, CValue& value, int depth)
{
  value = CValue(VT_DIC);
  for (;;) {
    std::string key;
    const CTag tag = ReadXMLTag(file, &key);
    if (!tag.m_bFound || tag.m_bStray) return CRead::Broken;
    if (tag.m_sName == "/dic") return CRead::Value;
    if (tag.m_sName != "pair") return CRead::Broken;
    CValue entry;
    const CRead read = ReadValueXML(file, entry, depth + 1, "/pair");
    if (read == CRead::Closing) continue;  // an empty pair: its closing tag is read
    if (read != CRead::Value) return read;
    value.SetAt(CValue(key), entry);
    const CTag closing = ReadXMLTag(file, nullptr);
    if (!closing.m_bFound || closing.m_bStray || closing.m_sName != "/pair") return CRead::Broken;
  }
}

/// A scalar's text, and whether its own closing tag follows it.
bool ReadScalar(FileInfo& file, const std::string& name, std::string& text)
{
  text = ReadXMLValue(file);
  const CTag closing = ReadXMLTag(file, nullptr);
  return closing.m_bFound && !closing.m_bStray && closing.m_sName == "/" + name;
}

/// Whether nothing but blanks stands from there on.
bool BlanksOnly(std::string_view rest)
{
  return std::all_of(rest.begin(), rest.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

/// The whole text as a number, blanks around it allowed; false for any other text.
bool WholeNumber(const std::string& text, long& number)
{
  char* end = nullptr;
  number = std::strtol(text.c_str(), &end, 10);
  return end != text.c_str() && BlanksOnly(end);
}

bool WholeReal(const std::string& text, double& number)
{
  char* end = nullptr;
  number = std::strtod(text.c_str(), &end);
  return end != text.c_str() && !std::isnan(number) && BlanksOnly(end);
}

int Clamped(long number) { return static_cast<int>(std::clamp<long>(number, INT_MIN, INT_MAX)); }

/// A scalar element by its name: its value made from its text, false when
/// the text is none of its kind.
using ScalarReader = bool (*)(const std::string& text, CValue& value);

const std::pair<const char*, ScalarReader> kScalars[] = {
    {"err", [](const std::string& text, CValue& value) { value.Error(text.c_str()); return true; }},
    {"flt", [](const std::string& text, CValue& value) {
       double number = 0;
       if (!WholeReal(text, number)) return false;
       value = CValue(number);
       return true;
     }},
    {"int", [](const std::string& text, CValue& value) {
       long number = 0;
       if (!WholeNumber(text, number)) return false;
       value = CValue(Clamped(number));
       return true;
     }},
    {"str", [](const std::string& text, CValue& value) { value = CValue(text); return true; }},
};

/// Inside a container the end of the file is a broken value; at the top it
/// leaves the value as it is. Every name is one the writer writes, whole.
CRead ReadValueXML(FileInfo& file, CValue& value, int depth, const char* closes)
{
  const CTag tag = ReadXMLTag(file, nullptr);
  if (tag.m_bStray) return CRead::Broken;
  if (!tag.m_bFound) return depth > 0 ? CRead::Broken : CRead::Value;
  const std::string& name = tag.m_sName;
  if (name.starts_with('/')) {
    value = CValue();
    return closes && name == closes ? CRead::Closing : CRead::Broken;
  }
  if (name == "arr" || name == "dic") {
    if (DepthReached(depth, kMaxValueDepth)) return CRead::TooDeep;
    return name == "arr" ? ReadArray(file, value, depth) : ReadDictionary(file, value, depth);
  }
  if (name == "non/") {
    value = CValue();
    return CRead::Value;
  }
  for (const auto& [scalar, read] : kScalars) {
    if (name != scalar) continue;
    std::string text;
    return ReadScalar(file, name, text) && read(text, value) ? CRead::Value : CRead::Broken;
  }
  return CRead::Broken;
}

}  // namespace

CValue FWriteValue(CExpression*, std::vector<CValue>& arguments)
{
  FileInfo* info = BeginFileOperation(arguments[0]);
  if (!info) return FuncError("Unbekanntes Datei-Handle!");
  if (!info->IsOpen()) return CValue("");
  errno = 0;
  WriteValueXML(info->m_pFile, arguments[1], 0);
  if (std::ferror(info->m_pFile)) info->Fail(std::strerror(errno));
  return CValue(info->m_nStatus != 0 ? 0 : 1);
}

CValue FReadValue(CExpression*, std::vector<CValue>& arguments)
{
  FileInfo* info = BeginFileOperation(arguments[0]);
  if (!info) return FuncError("Unbekanntes Datei-Handle!");
  if (!info->IsOpen()) return CValue("");
  CValue value;
  errno = 0;
  info->m_nPassedBytes = 0;
  const CRead read = ReadValueXML(*info, value, 0, nullptr);
  if (read != CRead::Value) info->Fail(read == CRead::TooDeep ? kTooDeep : kUnreadable);
  if (std::ferror(info->m_pFile)) info->Fail(std::strerror(errno));
  return info->m_nStatus != 0 ? FuncError(info->m_sStatusText.c_str()) : value;
}
