// The rewritten CR of option "-cr": the faction's CR copied line by line, with
// the values that scripts tagged on regions, units, ships and buildings, the
// units' orders as the run left them and the configuration name "Pravlin".
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "foundation/CharacterMapper.h"
#include "foundation/Flags.h"
#include "foundation/Message.h"
#include "foundation/Output.h"
#include "foundation/RegExp.h"
#include "foundation/Utility.h"
#include "report/Bauwerk.h"
#include "report/Einheit.h"
#include "report/Karte.h"
#include "report/Region.h"
#include "report/Report.h"
#include "report/Schiff.h"
#include "template/Driver.h"
#include "template/Pravlin.h"

namespace {

/// A configuration line, or a header line that comes before any.
constexpr const char* kConfigOrHeader = "^(?:\"[^\"]*\"\\s*;\\s*(?i:konfiguration)|[A-Z]+)";
constexpr const char* kConfigLine = "^\"[^\"]*\"\\s*;\\s*(?i:konfiguration)";
constexpr const char* kPravlinConfig = "\"Pravlin\";Konfiguration";

void WriteLine(const std::string& line) { COutput::Target("pravlin")->WriteLine(line); }

bool IsHeader(const std::string& line) { return !line.empty() && std::isalpha(static_cast<unsigned char>(line[0])); }

/// The block name of a header line, in the internal text.
std::string HeaderName(const std::string& line, bool utf8)
{
  std::string name = line.substr(0, line.find_first_of(" \t;"));
  return utf8 ? Utf8toIso885915(name) : name;
}

/// A text of the internal form as the CR holds it. A control byte becomes a
/// blank: a script's text never splits a CR line or adds one.
std::string ForCR(std::string text, bool utf8)
{
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
  }
  return utf8 ? iso885915ToUtf8(text) : text;
}

int Number(const std::string& line, std::size_t start)
{
  return static_cast<int>(std::strtol(line.c_str() + start, nullptr, 10));
}

/// The region of a "REGION x y z" line in the report's map, null when the map
/// has none; the file's coordinates are moved by the report's "-mr" offsets.
CRegion* RegionOf(const std::string& line, CReport& report)
{
  long numbers[3] = {0, 0, 0};
  const char* p = line.c_str() + 7;
  for (long& number : numbers) {
    char* end = nullptr;
    number = std::strtol(p, &end, 10);
    p = *end ? end + 1 : end;
  }
  CRegion* region = report.m_poKarte->GetFromECords(Offset(static_cast<int>(numbers[0]), report.m_nMoveX),
                                                    Offset(static_cast<int>(numbers[1]), report.m_nMoveY),
                                                    static_cast<int>(numbers[2]), false);
  return region->m_poKarte == report.m_poKarte ? region : nullptr;
}

template <typename Block>
CBlockBase* Lookup(const std::map<int, Block*>& index, int number)
{
  const auto found = index.find(number);
  return found == index.end() ? nullptr : found->second;
}

void WriteTagged(const CValue& tagged, const std::string& tag, bool utf8)
{
  const CValue& value = tagged.Resolved();
  if (value.m_enType == VT_STR) {
    WriteLine("\"" + ForCR(Escape(value.m_sValue, false), utf8) + "\";" + tag);
  } else {
    WriteLine(std::to_string(value.m_nValue) + ";" + tag);
  }
}

/// The tagged values of the block that no body line named, after its body.
void AppendTags(const CBlockBase* block, const std::set<std::string>& seen, bool utf8)
{
  if (!block) return;
  std::string name;
  for (int i = 0;; ++i) {
    const CValue value = block->GetValue(i, name);
    if (name.empty() && value.m_enType == VT_NON) return;
    if (!name.empty() && name[0] == '!' && !seen.count(Flatten(name))) WriteTagged(value, ForCR(name.substr(1), utf8), utf8);
  }
}

/// A script's output line as an order: its double quotes become blanks, the
/// blanks and control bytes of a quoted part tildes.
std::string OrderOfOutput(std::string text)
{
  for (std::size_t open = text.find('"'); open != std::string::npos; open = text.find('"', open + 1)) {
    text[open] = ' ';
    const std::size_t close = text.find('"', open + 1);
    if (close == std::string::npos) break;
    for (std::size_t i = open + 1; i < close; ++i) {
      if (text[i] >= 1 && text[i] <= 32) text[i] = '~';
    }
    text[close] = ' ';
    open = close;
  }
  TrimControlEnd(text, 32);
  return Escape(text, true);
}

void WriteOrder(const std::string& order, bool utf8) { WriteLine("\"" + ForCR(order, utf8) + "\""); }

/// The orders that the template kept, then the scripts' lines; one empty
/// order for a unit left without any.
void WriteOrders(CEinheit& unit, bool utf8)
{
  const bool fullComments = HasFlag(kFlagFullComments);
  if (!fullComments) {
    for (int i = 0; i < unit.m_coCommands.Size(); ++i) {
      const std::string order = unit.m_coCommands.GetAt(CValue(i)).AsString(true);
      if (!order.empty()) WriteOrder(Escape(order, true), utf8);
    }
  }
  const CValArray& output = unit.m_coOutput;
  for (int i = 0; i < output.Size(); ++i) WriteOrder(OrderOfOutput(output.GetAt(CValue(i)).AsString(true)), utf8);
  if (output.Size() == 0 && (unit.m_coCommands.Size() == 0 || fullComments)) WriteLine("\"\"");
}

/// Skips the CR's order lines; the line after them, empty at the end of the file.
std::string SkipOrders(std::fstream& in)
{
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] != '"') return line;
  }
  return std::string();
}

/// The configuration line becomes "Pravlin"'s; a CR without one gets it
/// before its first long header line.
void WriteConfigOrLine(const std::string& line, bool& configured)
{
  if (configured || line.size() <= 15 || !CRegExp::Match(line, kConfigOrHeader)) {
    WriteLine(line);
    return;
  }
  configured = true;
  WriteLine(kPravlinConfig);
  if (!CRegExp::Match(line, kConfigLine)) WriteLine(line);
}

/// The unit's body is over: an own unit whose CR gave it no order block gets
/// one, or its orders would be lost.
void EndUnit(CEinheit& unit, const CReport& report, bool utf8)
{
  if (unit.m_nPartei != report.m_nPartei) return;
  WriteLine("COMMANDS");
  WriteOrders(unit, utf8);
}

}  // namespace

std::string CPravlin::MutateCRBlock(std::fstream& in, CBlockBase* block, bool utf8)
{
  std::string name;
  const bool tagged = block && (block->GetValue(0, name), !name.empty());
  // Flatten of "!" and the tag: names equal after Flatten name one value.
  std::set<std::string> seen;
  std::string line;
  while (std::getline(in, line)) {
    if (IsHeader(line)) {
      AppendTags(block, seen, utf8);
      return line;
    }
    TrimControlEnd(line, 31);
    const std::size_t semicolon = line.rfind(';');
    if (tagged && semicolon != std::string::npos) {
      const std::string tag = line.substr(semicolon + 1);
      std::string key = "!" + tag;
      if (utf8) Utf8toIso885915(key);
      seen.insert(Flatten(key));
      const CValue value = block->GetValue(key, CValue());
      if (value.m_enType != VT_NON) {
        WriteTagged(value, tag, utf8);
        continue;
      }
    }
    WriteLine(line);
  }
  AppendTags(block, seen, utf8);
  return std::string();
}

void CPravlin::RewriteCR(CReport& report)
{
  std::fstream in(report.m_sFileName, std::ios::in | std::ios::binary);
  COutput::RenameTarget("pravlin_backup", "pravlin");
  if (!in) {
    ErrorMessage(nullptr, FormatMsg("Auf die Report-Datei kann nicht zugegriffen werden!"));
    EXIT(1);
  }
  // The copied lines keep the CR's encoding, whatever the templates are written in.
  const CUnconvertedOutput unconverted;
  const bool utf8 = report.m_bCharsetUTF8;
  bool configured = false;
  CEinheit* unit = nullptr;
  std::string line;
  bool handedBack = false;
  while (handedBack || std::getline(in, line)) {
    handedBack = false;
    TrimControlEnd(line, 31);
    const bool atEnd = line.empty() && in.fail();
    if (unit && (IsHeader(line) ? !IsUnitSubBlock(HeaderName(line, utf8)) : atEnd)) {
      EndUnit(*unit, report, utf8);
      unit = nullptr;
    }
    WriteConfigOrLine(line, configured);
    CBlockBase* block = nullptr;
    if (line.starts_with("REGION ")) {
      block = RegionOf(line, report);
    } else if (line.starts_with("EINHEIT ")) {
      block = unit = report.SearchUnit(Number(line, 8), false);
    } else if (line.starts_with("SCHIFF ")) {
      block = Lookup(report.m_coSchiffe, Number(line, 7));
    } else if (line.starts_with("BURG ")) {
      block = Lookup(report.m_coBauwerke, Number(line, 5));
    } else if (unit && line.starts_with("COMMANDS")) {
      line = SkipOrders(in);
      WriteOrders(*unit, utf8);
      unit = nullptr;
      handedBack = true;
      continue;
    } else {
      continue;
    }
    line = MutateCRBlock(in, block, utf8);
    handedBack = true;
  }
  if (unit) EndUnit(*unit, report, utf8);
}
