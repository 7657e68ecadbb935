// Reading a CR file into its report: the top level line by line, the header
// values and feature flags, options and text sections, and the settings of
// the configuration chapter "Options" after the end of the file.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/ConfigFile.h"
#include "foundation/Flags.h"
#include "foundation/Message.h"
#include "foundation/NameTable.h"
#include "foundation/Numbers.h"
#include "foundation/OpenFile.h"
#include "foundation/RegExp.h"
#include "foundation/Utility.h"
#include "report/Einheit.h"
#include "report/Hierarchy.h"
#include "report/Karte.h"
#include "report/Report.h"
#include "report/ReportStream.h"
#include "report/TagTable.h"

namespace {

int FirstNumber(const CReportStream& stream) { return stream.m_coNumbers.empty() ? 0 : stream.m_coNumbers[0]; }

/// A game name picks a configuration file beside the current one; it must not
/// lead anywhere else.
bool IsSafeGameName(const std::string& name)
{
  return name.find_first_of("/\\:") == std::string::npos && name.find("..") == std::string::npos;
}

std::string Lower(std::string text)
{
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

/// Reads a base setting "<name> = n" when s is one; true when it was.
bool ReadBaseSetting(const std::string& s, const char* name, int& base)
{
  const std::string pattern = std::string(name) + "\\s*=\\s*";
  if (!CRegExp::Match(s, pattern)) return false;
  std::string rest = s;
  CRegExp::Replace(rest, pattern, "");
  const long value = std::strtol(rest.c_str(), nullptr, 10);
  if (value >= 2 && value <= 36) base = static_cast<int>(value);
  return true;
}

/// One run of the import over the file's top level.
class CImportRun {
public:
  CImportRun(CReport& report, CReportStream& stream) : m_report(report), m_stream(stream) {}

  void Run()
  {
    while (!m_stream.m_bEOF) Dispatch();
  }

private:
  void Dispatch()
  {
    switch (m_stream.m_enType) {
      case LT_BLOCK:
        Header();
        return;
      case LT_STRING:
        StringLine();
        break;
      case LT_NUMBERS:
        NumberLine();
        break;
      default:
        break;
    }
    m_stream.PrepareLine();
  }

  void Header()
  {
    const std::string name = m_stream.m_sValue;
    if (++m_nHeaders == 2) AdditionalTag::Init();
    if (!IsEqual(name, "MESSAGE")) m_battle.m_bInside = false;

    if (IsEqual(name, "VERSION")) {
      Version(FirstNumber(m_stream));
      m_stream.PrepareLine();
    } else if (IsEqual(name, "OPTIONEN")) {
      Options();
    } else if (name == "EREIGNISSE") {
      TextSection(1);
    } else if (name == "HANDEL") {
      TextSection(2);
    } else if (name == "EINKOMMEN") {
      TextSection(3);
    } else if (name == "MELDUNGEN" || name == "PRODUKTION" || name == "BEWEGUNGEN") {
      TextSection(0);
    } else if (name == "MESSAGE") {
      m_report.ReadMessageBlock(m_stream, m_battle);
    } else if (name == "ADRESSEN" || name == "ALLIIERTE") {
      m_report.ReadAddressBlock(m_stream);
    } else if (name == "ALLIANZ" || name == "PARTEI") {
      m_report.ReadFactionBlock(m_stream, m_factions);
    } else if (name == "GRUPPE") {
      m_report.ReadGroupBlock(m_stream, m_factions);
    } else if (name == "REGION" || name == "DURCHREISEREGION" || name == "SPEZIALREGION") {
      Regions();
    } else if (name == "BATTLE") {
      m_report.ReadBattleBlock(m_stream, m_battle);
    } else if (name == "ZAUBER" || name == "TRAENKE" || name == "BATTLESPEC") {
      SkipBlock();
    } else if (CHierarchy::IsChild("VERSION", name)) {
      m_report.LoadSubObject(m_stream);
    } else {
      // The lines of a dropped block become report values.
      m_stream.PrepareLine();
    }
  }

  void Version(int version)
  {
    m_report.m_nVersion = version;
    // Judged as if the report were read alone: another report's version
    // never changes how this one is read.
    const bool old = version > 1;
    if (version <= 19 && old) {
      m_report.m_sSpiel = "Empiria";
      m_report.m_bGameSet = true;
    }
    if (version > 28) m_report.m_coFlags.insert(kFlagHexCoordinates);
    if (version > 31) {
      m_report.m_coFlags.insert(kFlagBase36Units);
      m_report.m_nEBase = 36;
    }
    if (version > 48) SetBase36All();
    if (version > 56) m_report.m_coFlags.insert(kFlagNewCombatStatus);
    if (version > 58) m_report.m_coFlags.insert(kFlagNewerRegions);
    // Of the report being read: its buildings keep what it says.
    m_report.m_bRealBuildingType = version > 49 || !old;
  }

  void SetBase36All()
  {
    m_report.m_coFlags.insert(kFlagBase36All);
    m_report.m_nEBase = m_report.m_nPBase = m_report.m_nBBase = 36;
  }

  using LineHandler = void (CImportRun::*)();

  void HeaderLine(const CNameTable<LineHandler>& tags)
  {
    if (const LineHandler* handler = tags.Find(EqualityKey(m_stream.m_sTag))) {
      (this->**handler)();
    } else {
      m_report.SetValue(m_stream);
    }
  }

  /// A header line the import reads itself; any other becomes a report value.
  void StringLine()
  {
    static const CNameTable<LineHandler> kTags{
        {"charset", &CImportRun::Charset},
        {"Spiel", &CImportRun::Game},
        {"Konfiguration", &CImportRun::Konfiguration},
        {"Koordinaten", &CImportRun::Koordinaten},
    };
    HeaderLine(kTags);
  }

  void NumberLine()
  {
    static const CNameTable<LineHandler> kTags{
        {"noskillpoints", &CImportRun::NoSkillPoints}, {"Basis", &CImportRun::Basis},
        {"Runde", &CImportRun::Runde},                 {"Zeitalter", &CImportRun::Zeitalter},
        {"reportowner", &CImportRun::ReportOwner},
    };
    HeaderLine(kTags);
  }

  void Charset()
  {
    const std::string& value = m_stream.m_sValue;
    if (IsEqual(value, "utf-8") || IsEqual(value, "utf8")) m_stream.m_bUTF8 = m_report.m_bCharsetUTF8 = true;
  }

  void Konfiguration() { m_report.m_sKonfiguration = m_stream.m_sValue; }

  void Koordinaten()
  {
    if (!IsEqual(m_stream.m_sValue, "Hex")) m_report.m_coFlags.erase(kFlagHexCoordinates);
  }

  void NoSkillPoints()
  {
    if (FirstNumber(m_stream) != 0 && !HasFlag(kFlagQuantisedTalentPoints)) m_report.m_coFlags.insert(kFlagNoTalentPoints);
    m_report.SetValue(m_stream);
  }

  void Basis()
  {
    const int number = FirstNumber(m_stream);
    m_report.m_nEBase = number;
    if (number != 36) m_report.m_coFlags.erase(kFlagBase36Units);
  }

  /// The report's turn is the last turn line it gives.
  void Runde()
  {
    const int number = FirstNumber(m_stream);
    m_report.m_nRunde = number;
    if (number > 207 && IsEqual(m_report.m_sSpiel, "eressea")) SetBase36All();
  }

  void Zeitalter() { m_report.m_nZeitalter = FirstNumber(m_stream); }

  void ReportOwner()
  {
    m_factions.m_nReportOwner = FirstNumber(m_stream);
    m_report.SetValue(m_stream);
  }

  void Game()
  {
    const std::string& game = m_stream.m_sValue;
    m_report.m_sSpiel = game;
    m_report.m_bGameSet = true;
    if (!IsEqual(game, "eressea")) {
      m_report.m_coFlags.erase(kFlagBase36All);
      m_report.m_nPBase = m_report.m_nBBase = 10;
    }
    if (!IsSafeGameName(game)) {
      WarnAboutLine(m_stream, "Ungueltiger Spielname fuer eine Konfigurationsdatei: " + game +
                                  "! Behalte die aktuelle Konfiguration");
      return;
    }
    g_sConfigFile = DirectoryOf(g_sConfigFile) + "." + Lower(Flatten(game)) + "rc";
    SetConfigFileName(g_sConfigFile);
    AdditionalTag::Init();
  }

  void Options()
  {
    m_stream.PrepareLine();
    while (!m_stream.m_bEOF && m_stream.m_enType != LT_BLOCK) {
      const bool active = m_stream.m_enType == LT_NUMBERS && !m_stream.m_sTag.empty() && FirstNumber(m_stream) != 0;
      m_report.m_coOptionen.push_back((active ? "+" : "-") + std::string(m_stream.m_sTag));
      m_stream.PrepareLine();
    }
  }

  /// A line not ended by '.' or '!' is joined with the next one, once.
  void TextSection(int section)
  {
    m_stream.PrepareLine();
    while (!m_stream.m_bEOF && m_stream.m_enType == LT_STRING) {
      std::string text = m_stream.m_sValue;
      m_stream.PrepareLine();
      const bool open = !text.empty() && text.back() != '.' && text.back() != '!';
      if (open && !m_stream.m_bEOF && m_stream.m_enType == LT_STRING) {
        text += ' ';
        text += m_stream.m_sValue;
        m_stream.PrepareLine();
      }
      m_report.m_coTextMessages.emplace_back(section, std::move(text));
    }
  }

  void Regions()
  {
    if (m_bRegionMarkerPending) {
      m_report.AddRegionMarker();
      m_bRegionMarkerPending = false;
    }
    m_report.m_poKarte->Import(m_stream, m_report.m_nRunde);
  }

  void SkipBlock()
  {
    do m_stream.PrepareLine();
    while (!m_stream.m_bEOF && m_stream.m_enType != LT_BLOCK);
  }

  CReport& m_report;
  CReportStream& m_stream;
  int m_nHeaders = 0;
  bool m_bRegionMarkerPending = true;
  CReport::CBattleState m_battle;
  CReport::CFactionState m_factions;
};

/// The password of an option line that matches the pattern; empty when it does not.
std::string OptionsPassword(const std::string& line, const std::string& pattern)
{
  if (!CRegExp::Match(line, pattern)) return std::string();
  std::string rest = line;
  CRegExp::Replace(rest, pattern, "");
  if (rest.size() > 1 && rest.front() == '"') rest = rest.substr(1, rest.size() - 2);
  return rest;
}

/// The settings of the chapter "Options": number bases and, when the CR
/// gives none, the passwords: that of the faction's number, and the one
/// without a number, which only the player's faction takes.
void ReadOptionsChapter(CReport& report)
{
  CConfigFile config(g_sConfigFile);
  report.m_sPasswortDatei = UserFileName(g_sConfigFile);
  report.m_bPasswortDateiGelesen = !config.m_sUserFileName.empty();
  for (unsigned int n = 1; config.FetchLine("Options", n, false); ++n) {
    const std::string s = config.GetString(0);
    if (ReadBaseSetting(s, "EBase", report.m_nEBase) || ReadBaseSetting(s, "PBase", report.m_nPBase) ||
        ReadBaseSetting(s, "BBase", report.m_nBBase))
      continue;
    if (!report.m_sReportPasswort.empty()) continue;
    const std::string own = OptionsPassword(s, "Passwor[dt]" + itoan(report.m_nPartei, report.m_nPBase) + "\\s*=\\s*");
    if (report.m_sPasswort.empty()) report.m_sPasswort = own;
    if (report.m_sPlayersPasswort.empty()) report.m_sPlayersPasswort = OptionsPassword(s, "Passwor[dt]\\s*=\\s*");
  }
}

/// Why the stream gave no whole report: the file's name and the reason.
std::string ReadFailure(const std::string& fileName, const CReportStream& stream)
{
  const std::string name = "'" + fileName + "'";
  if (!stream.m_bError) return name + " ist leer";
  const std::string reason = std::string(": ") + OpenFailure(stream.m_nErrno);
  switch (stream.m_nErrno) {
    case ENOENT:
      return name + " gibt es nicht" + reason;
    case EISDIR:
      return name + " ist ein Verzeichnis" + reason;
    case EACCES:
      return name + " darf nicht gelesen werden" + reason;
    default:
      return name + " ist nicht lesbar" + reason;
  }
}

/// A report cut at a line end among its regions, or missing a piece between
/// them, reads without a fault: its own units then hold fewer persons than
/// its faction counts. The loss as the fault names it, with the line where
/// the file ended among its regions (0: after them), empty when the persons
/// are there.
std::string MissingPersons(const CReport& report, int line)
{
  if (report.m_nPersonen <= 0) return "";
  int persons = 0;
  for (const auto& [number, unit] : report.m_coEinheiten) {
    if (unit->m_nPartei == report.m_nPartei) AddClamped(persons, unit->m_nAnzahl);
  }
  // A repeated block is warned about when it is read; its persons are not lost to a cut.
  AddClamped(persons, report.m_poKarte->m_nRepeatedPersons);
  if (persons >= report.m_nPersonen) return "";
  const std::string until = line > 0 ? " bis Zeile " + std::to_string(line) : "";
  return "die eigenen Einheiten haben" + until + " nur " + std::to_string(persons) + " der " +
         std::to_string(report.m_nPersonen) + " Personen der Partei";
}

/// A report cut at a line end among the orders of its last unit keeps the
/// unit's persons; its weight still counts the items that were cut off. The
/// loss as the fault names it, empty when the file does not end so.
std::string LostItems(const CReport& report)
{
  for (const auto& [number, unit] : report.m_coEinheiten) {
    if (!unit->m_bFileEndsInOrders || unit->m_nPartei != report.m_nPartei) continue;
    // The report gives the weight in hundredths.
    const double weight = unit->CBlockBase::GetValue("weight", CValue(0)).m_nValue / 100.0;
    if (weight <= unit->Gewicht() + 0.005) return "";
    return "die Datei endet in den Befehlen der Einheit " + itoan(number, report.m_nEBase) +
           ", deren Gewicht Gegenstaende zaehlt, die fehlen";
  }
  return "";
}

/// How the file shows that it was cut short or lost a piece, empty when it does not.
std::string Cut(const CReport& report, const CReportStream& stream)
{
  const std::string line = std::to_string(stream.m_nLine);
  if (stream.m_bCutOff) return "abgeschnitten (die letzte Zeile " + line + " hat kein Zeilenende)";
  if (stream.m_bOpenString) return "abgeschnitten (die letzte Zeile " + line + " endet in einer Zeichenkette)";
  if (const std::string items = LostItems(report); !items.empty()) return "abgeschnitten (" + items + ")";
  // A file that ends after its regions lost a piece between them.
  const std::string persons = MissingPersons(report, report.m_bPastRegions ? 0 : stream.m_nLine);
  if (persons.empty()) return "";
  return (report.m_bPastRegions ? "unvollstaendig (" : "abgeschnitten (") + persons + ")";
}

/// The line of the file that holds bytes no CR line can hold, as the fault
/// names it; empty when none does.
std::string Damage(const CReportStream& stream)
{
  if (!stream.m_pcDamage) return "";
  return "beschaedigt: die Zeile " + std::to_string(stream.m_nDamagedLine) + " " + stream.m_pcDamage;
}

/// The first line begins as a gzip file does.
bool IsCompressed(const CReportStream& stream) { return stream.m_sLine.starts_with("\x1F\x8B"); }

/// What the first line shows of a file that is no CR, empty for a CR.
std::string NoCR(const CReportStream& stream)
{
  if (IsCompressed(stream)) return "gzip-komprimiert, keine CR-Datei (erst entpacken)";
  if (stream.m_enType == LT_BLOCK && IsEqual(stream.m_sValue, "VERSION")) return "";
  return "keine CR-Datei (sie beginnt nicht mit VERSION)";
}

}  // namespace

void CReport::Import(const std::string& fileName, bool keepInput)
{
  CReportStream stream(fileName);
  if (keepInput) stream.Keep(m_oKeptInput);
  stream.PrepareLine();
  const std::string name = "'" + fileName + "'";
  if (stream.m_bEOF) {
    m_sReadFailure = ReadFailure(fileName, stream);
    if (stream.m_pcDamage) m_sFault = name + " ist " + Damage(stream);
    return;
  }
  if (const std::string noCR = NoCR(stream); !noCR.empty()) m_sFault = name + " ist " + noCR;
  if (IsCompressed(stream)) return;  // its bytes are no text

  CImportRun(*this, stream).Run();
  if (const std::string damage = Damage(stream); m_sFault.empty() && !damage.empty()) m_sFault = name + " ist " + damage;
  if (const std::string cut = Cut(*this, stream); m_sFault.empty() && !cut.empty()) {
    m_sFault = name + " ist " + cut + ", dem Zugpravlin koennen Einheiten fehlen";
    m_bCut = true;
  }

  m_poKarte->CapTurns(m_nRunde);
  SetMarkerTypes();
  AttachMessages();
  AttachTextMessages();
  ReadOptionsChapter(*this);
  m_sConfigFile = g_sConfigFile;
  m_oSeen = stream.Seen();
  // Lines lost to a failed read make the report incomplete.
  m_bReadOK = !stream.m_bError;
  if (!m_bReadOK) m_sReadFailure = ReadFailure(fileName, stream);
}
