// The rewritten CR of option "-cr": the faction's CR copied line by line, with
// the values that scripts tagged on regions, units, ships and buildings, the
// units' orders as their template blocks hold them and the configuration
// name "Pravlin".
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/CharacterMapper.h"
#include "foundation/Message.h"
#include "foundation/Output.h"
#include "foundation/RegExp.h"
#include "foundation/Utility.h"
#include "report/Bauwerk.h"
#include "report/CRText.h"
#include "report/Einheit.h"
#include "report/Karte.h"
#include "report/Region.h"
#include "report/Report.h"
#include "report/ReportStream.h"
#include "report/Schiff.h"
#include "template/Driver.h"
#include "template/OrderLines.h"
#include "template/Pravlin.h"

namespace {

/// A configuration line, or a header line that comes before any.
constexpr const char* kConfigOrHeader = "^(?:\"[^\"]*\"\\s*;\\s*(?i:konfiguration)|[A-Z]+)";
constexpr const char* kConfigLine = "^\"[^\"]*\"\\s*;\\s*(?i:konfiguration)";
constexpr const char* kPravlinConfig = "\"Pravlin\";Konfiguration";

/// A line of the CR: its bytes pass as they are, no template line.
void WriteLine(const std::string& line) { COutput::Target(kTemplateTarget)->WriteCopiedLine(line); }

/// The block name of a header line, in the internal text.
std::string HeaderName(const std::string& line, bool utf8)
{
  std::string name = line.substr(0, line.find_first_of(" \t;"));
  return utf8 ? Utf8toIso885915(name) : name;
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
    WriteLine(CRString(value.m_sValue, utf8) + ";" + tag);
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
    if (!name.empty() && name[0] == '!' && !seen.count(Flatten(name))) {
      WriteTagged(value, iso2utf8(name.substr(1), utf8), utf8);
    }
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
  return text;
}

/// Whether the CR line of an order holds the text, as the reader reads it.
bool HoldsText(const std::string& line, const std::string& text, bool utf8)
{
  std::string read;
  if (!utf8) {
    StringLineText(line, read);
  } else {
    std::string decoded = line;
    StringLineText(Utf8toIso885915(decoded), read);
  }
  return read == text;
}

/// The unit's orders: the lines that its block in the template holds. What
/// the CR's order lines (lines) still hold is copied as the CR wrote it;
/// every other text is written so that it reads back as it is. A CR order
/// that a script's lines replaced, and so blanked, is left out.
std::vector<std::string> CROrderLines(CEinheit& unit, const std::vector<std::string>& lines, bool utf8)
{
  std::vector<std::string> written;
  ForEachOrderLine(unit, [&](const COrderLine& line) {
    const auto order = static_cast<std::size_t>(line.m_nOrder);
    if (line.m_nOrder >= 0 && order < lines.size() && HoldsText(lines[order], line.m_sText, utf8)) {
      std::string copy = lines[order];
      TrimControlEnd(copy, 31);
      written.push_back(copy);
      return;
    }
    if (!line.m_bOutput && line.m_sText.empty()) return;
    // A UTF-8 CR gets the characters that the text lost back from its original.
    const std::string* original = utf8 ? unit.OriginalOf(line.m_sText) : nullptr;
    const std::string& source = original ? *original : line.m_sText;
    const std::string text = line.m_bOutput ? OrderOfOutput(source) : source;
    written.push_back(CRString(text, utf8 && !original));
  });
  return written;
}

void WriteOrders(CEinheit& unit, const std::vector<std::string>& lines, bool utf8)
{
  for (const std::string& line : CROrderLines(unit, lines, utf8)) WriteLine(line);
}

/// The CR's order lines as they stand, up to the first line that is none;
/// that line is left in next, empty at the end of the file.
std::vector<std::string> ReadOrders(CReportStream& in, std::string& next)
{
  std::vector<std::string> lines;
  while (in.GetLine(next)) {
    if (next.empty() || next[0] != '"') return lines;
    lines.push_back(next);
  }
  next.clear();
  return lines;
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
/// one when it has orders, or they would be lost.
void EndUnit(CEinheit& unit, const CReport& report, bool utf8)
{
  if (unit.m_nPartei != report.m_nPartei) return;
  const std::vector<std::string> orders = CROrderLines(unit, {}, utf8);
  if (orders.empty()) return;
  WriteLine("COMMANDS");
  for (const std::string& line : orders) WriteLine(line);
}

}  // namespace

std::string CPravlin::MutateCRBlock(CReportStream& in, CBlockBase* block, bool utf8)
{
  std::string name;
  const bool tagged = block && (block->GetValue(0, name), !name.empty());
  // Flatten of "!" and the tag: names equal after Flatten name one value.
  std::set<std::string> seen;
  std::string line;
  while (in.GetLine(line)) {
    if (IsHeaderLine(line)) {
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
  CReportStream in = CReportStream::OfKept(report.m_oKeptInput);
  COutput::RenameTarget(kTemplateBackupTarget, kTemplateTarget);
  if (in.m_bError) {
    ErrorMessage(nullptr, FormatMsg("Auf die Report-Datei kann nicht zugegriffen werden!"));
    EXIT(1);
  }
  // The copy keeps every byte of the report, its control bytes too: on a
  // terminal they would retitle or clear it.
  if (COutput::Target(kTemplateTarget)->OnTerminal()) {
    ErrorMessage(nullptr, FormatMsg("FEHLER: Der CR wird nicht auf ein Terminal geschrieben, seine Steuerzeichen "
                                    "wuerden es steuern! Mit '-o Datei' oder in eine Pipe schreiben."));
    EXIT(1);
  }
  // The copied lines keep the CR's encoding, whatever the templates are written in.
  const CUnconvertedOutput unconverted;
  const bool utf8 = report.m_bCharsetUTF8;
  bool configured = false;
  CEinheit* unit = nullptr;
  // The current unit's orders are written, at its first order block.
  bool ordered = false;
  std::string line;
  bool handedBack = false;
  while (handedBack || in.GetLine(line)) {
    // Only the end of the file hands back an empty line.
    const bool atEnd = handedBack && line.empty();
    handedBack = false;
    TrimControlEnd(line, 31);
    if (unit && (IsHeaderLine(line) ? !IsUnitSubBlock(HeaderName(line, utf8)) : atEnd)) {
      if (!ordered) EndUnit(*unit, report, utf8);
      unit = nullptr;
    }
    WriteConfigOrLine(line, configured);
    CBlockBase* block = nullptr;
    if (line.starts_with("REGION ")) {
      block = RegionOf(line, report);
    } else if (line.starts_with("EINHEIT ")) {
      block = unit = report.SearchUnit(Number(line, 8), false);
      ordered = false;
    } else if (line.starts_with("SCHIFF ")) {
      block = Lookup(report.m_coSchiffe, Number(line, 7));
    } else if (line.starts_with("BURG ")) {
      block = Lookup(report.m_coBauwerke, Number(line, 5));
    } else if (unit && line.starts_with("COMMANDS")) {
      // A second order block of the unit loses its lines: the first got all orders.
      const std::vector<std::string> orders = ReadOrders(in, line);
      if (!ordered) WriteOrders(*unit, orders, utf8);
      ordered = true;
      handedBack = true;
      continue;
    } else {
      continue;
    }
    line = MutateCRBlock(in, block, utf8);
    handedBack = true;
  }
  if (unit && !ordered) EndUnit(*unit, report, utf8);
}
