// The report's battle and message blocks, its money flows from messages, the
// marker messages, and the attaching of messages and texts to own units and regions.
#include <span>
#include <string>

#include "foundation/Numbers.h"
#include "foundation/Utility.h"
#include "report/Einheit.h"
#include "report/Hierarchy.h"
#include "report/Karte.h"
#include "report/Message.h"
#include "report/Region.h"
#include "report/Report.h"
#include "report/ReportStream.h"

namespace {

/// A message type that moves money: the value holding the amount, whether it
/// is an expense, and whether the value "from" names the paying faction.
struct MoneyType {
  int m_nType;
  const char* m_pcValue;
  bool m_bExpense;
  bool m_bParty;
};

constexpr MoneyType kMoneyUpTo226[] = {
    {364, "money", true, false},
    {2097, "amount", false, false},
    {9386, "amount", false, true},
    {24543, "cost", true, false},
};
constexpr MoneyType kMoney227[] = {
    {170076, "money", true, false},
    {443066738, "cost", true, false},
    {1682429624, "amount", false, true},
    {-1376149197, "amount", false, false},
};
constexpr MoneyType kMoneyFrom228[] = {
    {170076, "money", true, false},
    {443066738, "cost", true, false},
    {771334452, "amount", false, false},
    {1682429624, "amount", false, true},
};

std::span<const MoneyType> MoneyTypesOfTurn(int turn)
{
  if (turn <= 226) return kMoneyUpTo226;
  if (turn == 227) return kMoney227;
  return kMoneyFrom228;
}

const MoneyType* FindMoneyType(int turn, int type)
{
  for (const MoneyType& money : MoneyTypesOfTurn(turn))
    if (money.m_nType == type) return &money;
  return nullptr;
}

int IntegerOf(const CMessage& message, const std::string& name) { return message.GetValue(name, CValue(0)).m_nValue; }

std::string TextOf(const CMessage& message, const std::string& name)
{
  return message.GetValue(name, CValue("")).AsString(false);
}

void SetCoords(CMessage& message, int x, int y, int z)
{
  message.SetValue("region", CValue(x));
  message.SetValue("region:1", CValue(y));
  message.SetValue("region:2", CValue(z));
}

/// The headers the top-level reading handles itself: a battle's lines end there.
bool EndsBattle(const std::string& name)
{
  static const char* const kExact[] = {"MESSAGE",    "MELDUNGEN", "EREIGNISSE", "EINKOMMEN",
                                       "HANDEL",     "PRODUKTION", "BEWEGUNGEN", "ADRESSEN",
                                       "ALLIIERTE",  "ALLIANZ",    "PARTEI",     "GRUPPE",
                                       "REGION",     "DURCHREISEREGION", "SPEZIALREGION", "BATTLE"};
  for (const char* header : kExact)
    if (name == header) return true;
  return IsEqual(name, "VERSION") || IsEqual(name, "OPTIONEN") || CHierarchy::IsChild("VERSION", name);
}

/// The record's region: from an integer "region", or from a text with a comma.
bool HasRecordRegion(const CMessage& message)
{
  const CValue region = message.GetValue("region", CValue(""));
  if (region.Resolved().m_enType == VT_INT) return true;
  return region.AsString(false).find(',') != std::string::npos;
}

/// The report's unit of that number when it is the own faction's; a report
/// without an own faction has no own units.
CEinheit* OwnUnit(const CReport& report, int number)
{
  if (report.m_nPartei == -1) return nullptr;
  const auto unit = report.m_coEinheiten.find(number);
  return unit != report.m_coEinheiten.end() && unit->second->m_nPartei == report.m_nPartei ? unit->second : nullptr;
}

}  // namespace

void CReport::ReadBattleBlock(CReportStream& stream, CBattleState& battle)
{
  const std::vector<int>& numbers = stream.m_coNumbers;
  battle.m_nX = numbers.size() > 0 ? numbers[0] : 0;
  battle.m_nY = numbers.size() > 1 ? numbers[1] : 0;
  battle.m_nZ = numbers.size() > 2 ? numbers[2] : 0;
  battle.m_bInside = true;

  auto marker = std::make_shared<CMessage>(m_nRunde);
  SetCoords(*marker, battle.m_nX, battle.m_nY, battle.m_nZ);
  AddMarker(std::move(marker), kBattleMarker);

  // Battle details such as BATTLESPEC are passed over; every block that the
  // top level reads stays for it, so that no region is lost.
  do {
    stream.PrepareLine();
  } while (!stream.m_bEOF && !(stream.m_enType == LT_BLOCK && EndsBattle(stream.m_sValue)));
}

void CReport::AddRegionMarker() { AddMarker(std::make_shared<CMessage>(m_nRunde), kRegionMarker); }

void CReport::AddMarker(std::shared_ptr<CMessage> marker, int type)
{
  marker->SetValue("type", CValue(type));
  // A marker is no message of its turn, as it is none of the report's.
  marker->unregisterMessage(m_nRunde);
  m_cnMarkerKeys.push_back(static_cast<unsigned>(m_coMessages.size()));
  AddMessage(std::move(marker));
}

int CReport::MessageBlockCount() const { return static_cast<int>(m_coMessages.size() - m_cnMarkerKeys.size()); }

CMessage* CReport::MessageBlock(int i) const
{
  if (i < 0 || i >= MessageBlockCount()) return nullptr;
  // Keys count the markers too: block i stands after those before it.
  auto key = static_cast<unsigned>(i);
  for (const unsigned marker : m_cnMarkerKeys)
    if (marker <= key) ++key;
  return m_coMessages.at(key).get();
}

void CReport::ReadMessageBlock(CReportStream& stream, const CBattleState& battle)
{
  auto message = std::make_shared<CMessage>(stream, m_nRunde);
  if (battle.m_bInside && TextOf(*message, "region").empty())
    SetCoords(*message, battle.m_nX, battle.m_nY, battle.m_nZ);

  const MoneyType* money = FindMoneyType(m_nRunde, IntegerOf(*message, "type"));
  CMoneyFlow flow;
  flow.m_nUnit = IntegerOf(*message, "unit");
  flow.m_nBuilding = IntegerOf(*message, "building");
  message->GetCoords("region", flow.m_nX, flow.m_nY, flow.m_nZ);
  if (!HasRecordRegion(*message)) flow.m_nZ = -1;
  if (money) {
    long long amount = IntegerOf(*message, money->m_pcValue);
    if (money->m_bExpense) amount = -amount;
    // What the own faction paid is an expense.
    if (money->m_bParty && IntegerOf(*message, "from") == m_nPartei) amount = -amount;
    flow.m_nAmount = ClampedInt(amount);
  }
  AddMessage(message);

  if (flow.m_nAmount == 0) return;
  if (flow.m_nAmount > 0)
    AddClamped(m_nMsgEinnahmen, flow.m_nAmount);
  else
    AddClamped(m_nMsgAusgaben, -static_cast<long long>(flow.m_nAmount));
  m_coGeldfluss.push_back(flow);
}

void CReport::SetMarkerTypes()
{
  const bool newer = m_enMsgFormat == 2;
  m_coMessageTypes[kBattleMarker] =
      newer ? "\"In $region($region) fand ein Kampf statt.\"" : "In {region} fand ein Kampf statt.";
  m_coMessageTypes[kRegionMarker] = newer ? "\"Ende der globalen Nachrichten.\"" : "Ende der globalen Nachrichten.";
  m_coMessageSections[kBattleMarker] = "battle";
  m_coMessageSections[kRegionMarker] = "dummy";
}

void CReport::AttachMessages()
{
  for (auto& [key, message] : m_coMessages) {
    bool used = false;
    for (const char* name : {"unit", "target", "teacher", "student"}) {
      const int number = IntegerOf(*message, name);
      if (number == 0) continue;
      CEinheit* unit = OwnUnit(*this, number);
      if (!unit) continue;
      unit->m_coMessages.push_back(message);
      used = true;
    }
    if (!used) {
      for (const char* name : {"region", "start", "end"}) {
        if (TextOf(*message, name).empty()) continue;
        int x = 0, y = 0, z = 0;
        message->GetCoords(name, x, y, z);
        m_poKarte->GetFromECords(x, y, z, false)->m_coMessages.push_back(message);
        used = true;
      }
    }
    if (used) message->SetValue("_used", CValue(1));
  }
}

void CReport::AttachTextMessages()
{
  // Appends the text to the own unit of that number; false when there is none.
  auto toOwnUnit = [this](int number, const std::string& text) {
    CEinheit* unit = OwnUnit(*this, number);
    if (unit) unit->m_coBotschaften.push_back(text);
    return unit != nullptr;
  };
  for (const auto& [section, text] : m_coTextMessages) {
    unsigned pos = 0;
    bool attached = false;
    const int first = FindNextENum(text, pos, m_nEBase);
    if (first > 0) {
      attached = toOwnUnit(first, text);
      const int second = FindNextENum(text, pos, m_nEBase);
      if (second != first && second > 0) attached = toOwnUnit(second, text) || attached;
    }
    if (attached) continue;
    pos = 0;
    int x = 0, y = 0, z = 0;
    if (FindNextRegion(text, pos, x, y, z)) m_poKarte->GetFromECords(x, y, z, false)->m_coTexte.push_back(text);
  }
}
