// The report's faction, alliance, group and address blocks: the own
// faction, the faction names, the alliance maps and the shared tables.
#include <string>

#include "foundation/Message.h"
#include "foundation/NameTable.h"
#include "foundation/Numbers.h"
#include "foundation/Utility.h"
#include "report/Partei.h"
#include "report/Report.h"
#include "report/ReportStream.h"


namespace {

using BlockTable = std::map<int, std::shared_ptr<CBlockBase>>;

/// The values of one PARTEI or ALLIANZ block that may become the own faction's.
struct FactionValues {
  int m_nNummer = 0;
  std::string m_sName;
  std::string m_sPasswort;
  int m_nRekrutierungskosten = 0;
  int m_nPersonen = 0;
  int m_nPunkte = 0;
  int m_nPunkteDurchschnitt = 0;
  int m_nRunde = 0;
  /// '-' for a faction, '+' for an ally or a faction that showed its password.
  char m_cPrefix = '-';
  bool m_bPartei = false;
};

int FirstNumber(const CReportStream& stream) { return stream.m_coNumbers.empty() ? 0 : stream.m_coNumbers[0]; }

/// What a line of a faction block sets.
enum class FactionLine { Status, Rekrutierungskosten, Personen, Punkte, Punktedurchschnitt, Runde, Passwort, Name, Magiegebiet };

/// A tag of the faction block, for lines of one kind.
struct FactionRow {
  LineType m_enKind;
  FactionLine m_enLine;
};

/// The row of the stream's line, null for a line that sets nothing.
const FactionRow* FactionLineOf(const CReportStream& stream)
{
  static const CNameTable<FactionRow> kRows{
      {"status", {LT_NUMBERS, FactionLine::Status}},
      {"Rekrutierungskosten", {LT_NUMBERS, FactionLine::Rekrutierungskosten}},
      {"Anzahl Personen", {LT_NUMBERS, FactionLine::Personen}},
      {"Punkte", {LT_NUMBERS, FactionLine::Punkte}},
      {"Punktedurchschnitt", {LT_NUMBERS, FactionLine::Punktedurchschnitt}},
      {"Runde", {LT_NUMBERS, FactionLine::Runde}},
      {"Passwort", {LT_STRING, FactionLine::Passwort}},
      {"Parteiname", {LT_STRING, FactionLine::Name}},
      {"Magiegebiet", {LT_STRING, FactionLine::Magiegebiet}},
  };
  const FactionRow* row = kRows.Find(EqualityKey(stream.m_sTag));
  return row && row->m_enKind == stream.m_enType ? row : nullptr;
}

/// The block of the number, made with the value "Nummer" when the table has none.
CPartei* Entry(BlockTable& table, int number, bool& created)
{
  std::shared_ptr<CBlockBase>& slot = table[number];
  created = !slot;
  if (created) {
    slot = std::make_shared<CPartei>(number);
    slot->SetValue("Nummer", CValue(number));
  }
  return static_cast<CPartei*>(slot.get());
}

CPartei* Entry(BlockTable& table, int number)
{
  bool created = false;
  return Entry(table, number, created);
}

/// A name marked '+' stays; a missing, empty or '-' name is replaced.
void SetFactionName(std::map<int, std::string>& names, int number, const std::string& name, char prefix)
{
  std::string& current = names[number];
  if (current.empty() || current[0] == '-') current = prefix + name;
}

}  // namespace

void CReport::ReadAddressBlock(CReportStream& stream)
{
  const char prefix = stream.m_sValue == "ALLIIERTE" ? '+' : '-';
  int number = -1;
  std::string name;
  CPartei* current = nullptr;
  for (stream.PrepareLine(); !stream.m_bEOF && stream.m_enType != LT_BLOCK; stream.PrepareLine()) {
    // The line belongs to the entry before it: the Partei line that opens an
    // entry is stored on the previous one.
    CPartei* storeOn = current;
    if (stream.m_enType == LT_NUMBERS && IsEqual(stream.m_sTag, "Partei")) {
      number = FirstNumber(stream);
      current = Entry(m_coParteien, number);
    } else if (stream.m_enType == LT_STRING && IsEqual(stream.m_sTag, "Parteiname")) {
      name = stream.m_sValue;
    }
    if (storeOn) storeOn->SetValue(stream);
    if (number >= 0 && !name.empty()) {
      SetFactionName(m_coParteinamen, number, name, prefix);
      number = -1;
      name.clear();
    }
  }
}

void CReport::ReadFactionBlock(CReportStream& stream, CFactionState& state)
{
  FactionValues faction;
  faction.m_nNummer = FirstNumber(stream);
  faction.m_nRunde = m_nRunde;
  faction.m_bPartei = stream.m_sValue == "PARTEI";

  bool created = false;
  CPartei* block = Entry(m_coParteien, faction.m_nNummer, created);
  if (created) block->SetValue("Runde", CValue(m_nRunde));
  state.m_poCurrent = block;
  m_cnFactionBlocks.insert(faction.m_nNummer);
  if (faction.m_bPartei) {
    state.m_poOwn = block;
    state.m_nGroupsFaction = faction.m_nNummer;
    state.m_poGroup = nullptr;
    if (state.m_nAuthState == 1) state.m_nAuthState = 2;
  } else {
    faction.m_cPrefix = '+';
  }

  // Every faction block is told apart by its number, also one that an
  // earlier block of this report made.
  const int key = faction.m_nNummer;
  auto authorise = [&](bool warn) {
    if (!state.m_nFirstAuthKey) {
      state.m_nFirstAuthKey = key;
      state.m_nAuthState = 1;
      return;
    }
    if (*state.m_nFirstAuthKey == key) return;
    if (warn && state.m_nLastWarnedKey != key)
      WarnAboutLine(stream, "Mehr als eine authorisierte Partei! Ignoriere " + itoan(key, m_nPBase));
    ++state.m_nAuthState;
    state.m_nLastWarnedKey = key;
  };
  // A report that names its owner in the header (another client's) marks
  // that faction's block as a server report marks its own.
  if (faction.m_bPartei && state.m_nReportOwner == key) authorise(false);

  bool counted = false;
  for (stream.PrepareLine(); !stream.m_bEOF && stream.m_enType != LT_BLOCK; stream.PrepareLine()) {
    const int number = FirstNumber(stream);
    if (const FactionRow* row = FactionLineOf(stream)) {
      switch (row->m_enLine) {
        case FactionLine::Status:
          if (CPartei* allianzen = state.m_poOwn ? state.m_poOwn : state.m_poGroup)
            allianzen->m_coAllianzen[faction.m_nNummer] = number;
          break;
        case FactionLine::Rekrutierungskosten: faction.m_nRekrutierungskosten = number; break;
        case FactionLine::Personen:
          faction.m_nPersonen = number;
          counted = true;
          break;
        case FactionLine::Punkte:
          if (m_nPunkte <= 0) {
            faction.m_nPunkte = number;
            authorise(true);
          }
          break;
        case FactionLine::Punktedurchschnitt:
          faction.m_nPunkteDurchschnitt = number;
          authorise(true);
          break;
        case FactionLine::Runde:
          if (m_nRunde == 0) faction.m_nRunde = number;
          break;
        case FactionLine::Passwort:
          faction.m_sPasswort = stream.m_sValue;
          authorise(true);
          faction.m_cPrefix = '+';
          break;
        case FactionLine::Name: faction.m_sName = stream.m_sValue; break;
        case FactionLine::Magiegebiet: authorise(false); break;
      }
    }
    // After a GRUPPE header the lines of its alliances are not kept.
    if (state.m_poOwn) block->SetValue(stream);
  }

  if (faction.m_bPartei && stream.m_bEOF && !stream.m_pcDamage && !counted) m_bEndsInFactionBlock = true;
  if (state.m_nAuthState == 1 && faction.m_bPartei) {
    m_nPartei = faction.m_nNummer;
    m_sParteiname = faction.m_sName;
    m_nRekrutierungskosten = faction.m_nRekrutierungskosten;
    m_nPersonen = faction.m_nPersonen;
    m_sPasswort = m_sReportPasswort = faction.m_sPasswort;
    m_nPunkte = faction.m_nPunkte;
    m_nPunkteDurchschnitt = faction.m_nPunkteDurchschnitt;
    m_nRunde = faction.m_nRunde;
  }
  if (faction.m_nNummer >= 0 && !faction.m_sName.empty())
    SetFactionName(m_coParteinamen, faction.m_nNummer, faction.m_sName, faction.m_cPrefix);
}

void CReport::ReadGroupBlock(CReportStream& stream, CFactionState& state)
{
  const int number = FirstNumber(stream);
  CPartei* group = Entry(m_cpoGruppen, number);
  state.m_poOwn = nullptr;
  state.m_poGroup = group;
  state.m_poCurrent = group;
  std::string name = "0";
  for (stream.PrepareLine(); !stream.m_bEOF && stream.m_enType != LT_BLOCK; stream.PrepareLine()) {
    if (IsEqual(stream.m_sTag, "name"))
      name = stream.m_enType == LT_STRING ? stream.m_sValue : ToString(FirstNumber(stream));
    group->SetValue(stream);
  }
  m_coGruppen[number] = {state.m_nGroupsFaction, name};
}
