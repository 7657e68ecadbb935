// A report's statistics: income and expenses per region and in total, and
// the balance of items and silver traded with each foreign faction.
#include <cctype>
#include <cstdlib>
#include <climits>
#include <map>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/Numbers.h"
#include "report/Bauwerk.h"
#include "report/Einheit.h"
#include "report/Karte.h"
#include "report/Message.h"
#include "report/Region.h"
#include "report/Report.h"
#include "script/CurrentObjects.h"
#include "script/UserFunction.h"

namespace {

/// The last turn of the old message-type numbers.
constexpr int kLastOldTypesTurn = 226;

/// How a message type carries a transfer between two factions.
enum class Carrier { kGive, kReceive, kPayment };

struct TradeType {
  int m_nType;
  Carrier m_enCarrier;
};
constexpr TradeType kOldTypes[] = {{581, Carrier::kGive}, {9386, Carrier::kPayment}};
// The receiving faction gets a message of its own, naming the giver and the
// receiver as the give message does.
constexpr TradeType kNewTypes[] = {
    {5281483, Carrier::kGive}, {1235024123, Carrier::kReceive}, {1682429624, Carrier::kPayment}};

enum TextSection { kEreignisse = 1, kHandel = 2, kEinkommen = 3 };

constexpr const char* kIncomeHook = "CalcRegionIncome";
constexpr const char* kExpensesHook = "CalcRegionExpenses";

/// The decimal number at pos, read as strtol does; it counts only when some
/// character follows it. end is the position after the number.
bool ReadNumber(const std::string& text, std::size_t pos, int& number, std::size_t& end)
{
  if (pos > text.size()) return false;
  const char* start = text.c_str() + pos;
  char* stop = nullptr;
  const long value = std::strtol(start, &stop, 10);
  // In "100 Silber" strtol stops at the space and 100 counts; a text that ends in "100" is
  // refused.
  if (*stop == '\0') return false;
  // Kept negatable, so an expense can be turned into a balance.
  number = static_cast<int>(value < -INT_MAX ? -INT_MAX : value > INT_MAX ? INT_MAX : value);
  end = static_cast<std::size_t>(stop - text.c_str());
  return true;
}

bool ReadNumber(const std::string& text, std::size_t pos, int& number)
{
  std::size_t end = 0;
  return ReadNumber(text, pos, number, end);
}

/// The position after the first of the phrases found in the text, npos when none.
std::size_t After(const std::string& text, const char* phrase, const char* other)
{
  // phrase takes precedence even when other stands earlier in the text.
  std::size_t found = text.find(phrase);
  if (found != std::string::npos) return found + std::char_traits<char>::length(phrase);
  found = text.find(other);
  return found == std::string::npos ? found : found + std::char_traits<char>::length(other);
}

std::size_t SkipDollar(const std::string& text, std::size_t pos)
{
  return pos < text.size() && text[pos] == '$' ? pos + 1 : pos;
}

/// The silver of an income text whose amount is not a number after the
/// phrase: the digits that end one character before "Silber".
bool SilverBefore(const std::string& text, int& number)
{
  const std::size_t silver = text.find("Silber");
  // With "Silber" at index 7 in "ab 120 Silber", last is 5 and first walks back from 6 to 3, so
  // 120 is read. An index below 2 is refused because silver - 2 would wrap round.
  if (silver == std::string::npos || silver < 2) return false;
  const std::size_t last = silver - 2;
  std::size_t first = last + 1;
  while (first > 1 && std::isdigit(static_cast<unsigned char>(text[first - 1]))) --first;
  // Still one past last means that no digit was found.
  if (first > last) return false;
  return ReadNumber(text, first, number);
}

// An unknown unit gives -1, so two unknown partners compare equal and their transfer is dropped.
int FactionOfUnit(CReport& report, int number)
{
  const CEinheit* unit = report.SearchUnit(number, true);
  return unit ? unit->m_nPartei : -1;
}

CRegion* RegionOfUnit(CReport& report, int number)
{
  CEinheit* unit = report.SearchUnit(number, true);
  return unit ? unit->m_poRegion : nullptr;
}

const TradeType* TradeTypeOf(const CMessage& message, std::span<const TradeType> types)
{
  const int type = message.GetValue("type", CValue(0)).m_nValue;
  for (const TradeType& row : types)
    if (row.m_nType == type) return &row;
  return nullptr;
}

/// One transfer between two units: giver, receiver, item and amount.
using TransferKey = std::tuple<int, int, std::string, long long>;

TransferKey KeyOf(const CMessage& message)
{
  return {message.GetValue("unit", CValue(0)).m_nValue, message.GetValue("target", CValue(0)).m_nValue,
          message.GetValue("resource", CValue(0)).AsString(false), message.GetValue("amount", CValue(0)).m_nValue};
}

/// The transfers that give messages hold, by key, so that the receive message
/// of the same transfer is not counted again.
std::map<TransferKey, int> GivenTransfers(const CReport& report, std::span<const TradeType> types)
{
  std::map<TransferKey, int> given;
  for (const auto& [index, message] : report.m_coMessages) {
    const TradeType* type = TradeTypeOf(*message, types);
    // A count, not a mark: two equal gifts in one turn must cancel two receive messages.
    if (type && type->m_enCarrier == Carrier::kGive) ++given[KeyOf(*message)];
  }
  return given;
}

// Give messages and payments are booked directly, a receive message only when no give message with
// the same key is left to cover it: one give and two equal receives make two bookings.
void TradeFromMessages(CReport& report)
{
  const std::span<const TradeType> types =
      report.m_nRunde <= kLastOldTypesTurn ? std::span<const TradeType>(kOldTypes) : kNewTypes;
  // Collected in a pass of its own, so a receive message that comes before its give message is
  // recognised too.
  std::map<TransferKey, int> given = GivenTransfers(report, types);
  for (const auto& [index, message] : report.m_coMessages) {
    const TradeType* type = TradeTypeOf(*message, types);
    if (!type) continue;
    const bool payment = type->m_enCarrier == Carrier::kPayment;
    if (type->m_enCarrier == Carrier::kReceive) {
      const auto same = given.find(KeyOf(*message));
      if (same != given.end() && same->second > 0) {
        --same->second;
        continue;
      }
    }
    // A payment names the factions themselves; the other carriers name units, whose factions must
    // be looked up.
    const int from = payment ? message->GetValue("from", CValue(0)).m_nValue
                             : FactionOfUnit(report, message->GetValue("unit", CValue(0)).m_nValue);
    const int to = payment ? message->GetValue("to", CValue(0)).m_nValue
                           : FactionOfUnit(report, message->GetValue("target", CValue(0)).m_nValue);
    if (from == to) continue;
    const std::string item = message->GetValue("resource", payment ? CValue("Silber") : CValue(0)).AsString(false);
    const long long amount = message->GetValue("amount", CValue(0)).m_nValue;
    // The balance is kept per foreign faction and seen from the report's own: giving 10 to faction
    // 7 books -10 under 7, getting 10 from it books 10.
    if (from == report.m_nPartei)
      report.InsertHandel(to, -amount, item);
    else
      report.InsertHandel(from, amount, item);
  }
}

void MoneyFlowsToRegions(CReport& report)
{
  for (const CMoneyFlow& flow : report.m_coGeldfluss) {
    CRegion* region = nullptr;
    // A z of -1 marks a flow that is placed by its unit instead of by coordinates.
    if (flow.m_nZ == -1) {
      if (flow.m_nUnit <= 0) continue;
      region = RegionOfUnit(report, flow.m_nUnit);
    } else {
      region = report.m_poKarte->GetFromECords(flow.m_nX, flow.m_nY, flow.m_nZ, false);
      // The shared stand-in for unknown coordinates belongs to no map.
      if (region->m_poKarte != report.m_poKarte) region = nullptr;
    }
    if (!region) continue;
    long long amount = flow.m_nAmount;
    // The upkeep of a building found in the region replaces the flow's own amount and counts as an
    // expense; if the building is not found, the amount stands.
    if (flow.m_nBuilding > 0)
      if (const CBauwerk* building = region->GetBuilding(flow.m_nBuilding))
        amount = -static_cast<long long>(building->m_nUnterhalt);
    // Expenses are stored as positive sums: an amount of -30 adds 30 to m_nAusgaben.
    if (amount > 0)
      AddClamped(region->m_nEinnahmen, amount);
    else
      AddClamped(region->m_nAusgaben, -amount);
  }
}

// A hook's result replaces the region's figure instead of adding to it, and a call that returns
// false leaves the figure as it is. The current region is set before the calls so that the scripts
// can refer to it.
void RegionHooks(CKarte& karte)
{
  if (!ExistUserFunction(kIncomeHook) && !ExistUserFunction(kExpensesHook)) return;
  std::vector<CValue> none;
  CValue result;
  for (const auto& [key, region] : karte.m_coMap) {
    g_poCurrentRegion = region;
    if (DoUserFunction(kIncomeHook, none, &result)) region->m_nEinnahmen = result.Resolved().m_nValue;
    if (DoUserFunction(kExpensesHook, none, &result)) region->m_nAusgaben = result.Resolved().m_nValue;
  }
}

}  // namespace

void CReport::CalculateStatistics()
{
  // The flag lets the work run once per report; a second run would add to the region and trade
  // sums again.
  if (m_bStatistics) return;
  m_bStatistics = true;
  // The totals start from the message sums, and below only the text messages add to them; money
  // flows go to the regions alone.
  m_nEinnahmen = m_nMsgEinnahmen;
  m_nAusgaben = m_nMsgAusgaben;
  TradeFromMessages(*this);
  for (const auto& [section, text] : m_coTextMessages) {
    if (section == kHandel)
      StatistikHandel(text);
    else if (section == kEinkommen)
      StatistikEinkommen(text);
    else if (section == kEreignisse)
      StatistikEreignisse(text);
  }
  MoneyFlowsToRegions(*this);
  // Comes last, since its results overwrite what the steps before have summed up per region.
  RegionHooks(*m_poKarte);
}

void CReport::InsertHandel(int faction, long long amount, const std::string& item)
{
  CParteihandel*& record = m_coHandel[faction];
  if (!record) record = new CParteihandel;
  AddClamped(record->m_coItems[item], amount);
}

void CReport::StatistikHandel(const std::string& text)
{
  if (text.empty() || text[0] == 'F') return;
  unsigned pos = 0;
  const int first = FindNextENum(text, pos, m_nEBase);
  if (first == -1) return;
  int from = -1;
  int to = -1;
  CRegion* region = nullptr;
  // An unknown giver leaves from at -1, and the trade is then kept only if the receiver is known.
  if (const CEinheit* giver = SearchUnit(first, true)) {
    from = giver->m_nPartei;
    region = giver->m_poRegion;
    const int second = FindNextENum(text, pos, m_nEBase);
    if (second != -1) to = FactionOfUnit(*this, second);
  } else {
    const int second = FindNextENum(text, pos, m_nEBase);
    const CEinheit* receiver = second == -1 ? nullptr : SearchUnit(second, true);
    if (!receiver) return;
    to = receiver->m_nPartei;
  }
  // Without a second number, to stays -1, so a purchase by a known unit passes this test.
  if (from == to) return;

  const std::size_t given = After(text, ") gibt ", ") zahlte ");
  if (given != std::string::npos) {
    int amount = 0;
    std::size_t end = 0;
    if (!ReadNumber(text, given, amount, end)) return;
    // For ") gibt 5 Holz an ", end is the space after the 5, itemStart the H, and the item becomes
    // "Holz".
    const std::size_t itemStart = end + 1;
    const std::size_t an = text.find(" an ", itemStart);
    if (an == std::string::npos) return;
    if (from == m_nPartei) {
      amount = -amount;
      from = to;
    }
    InsertHandel(from, amount, text.substr(itemStart, an - itemStart));
    return;
  }
  const std::size_t bought = After(text, ") kauft f\xFCr ", ") kauft fuer ");
  int price = 0;
  if (bought == std::string::npos || !ReadNumber(text, bought, price)) return;
  // A purchase books no foreign faction and counts as an expense, for the region only when the
  // buyer is known.
  if (region) AddClamped(region->m_nAusgaben, price);
  AddClamped(m_nAusgaben, price);
}

void CReport::StatistikEinkommen(const std::string& text)
{
  std::size_t pos = After(text, ") verdient ", ") treibt ");
  if (pos == std::string::npos) return;
  unsigned unitPos = 0;
  CRegion* region = RegionOfUnit(*this, FindNextENum(text, unitPos, m_nEBase));
  pos = SkipDollar(text, pos);
  int amount = 0;
  // In ") verdient $120 " the amount is read right after the phrase; where other words come first,
  // the digits before "Silber" are taken.
  const bool counts = pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))
                          ? ReadNumber(text, pos, amount)
                          : SilverBefore(text, amount);
  if (!counts) return;
  // The total grows even when the unit's region is not known.
  AddClamped(m_nEinnahmen, amount);
  if (region) AddClamped(region->m_nEinnahmen, amount);
}

void CReport::StatistikEreignisse(const std::string& text)
{
  const std::size_t found = text.find(") bezahlt ");
  if (found == std::string::npos) return;
  unsigned unitPos = 0;
  CRegion* region = RegionOfUnit(*this, FindNextENum(text, unitPos, m_nEBase));
  int amount = 0;
  // The amount must follow the phrase directly, as in ") bezahlt $50 ", where the dollar sign is
  // skipped; there is no search for "Silber" as with incomes.
  if (!ReadNumber(text, SkipDollar(text, found + std::char_traits<char>::length(") bezahlt ")), amount)) return;
  AddClamped(m_nAusgaben, amount);
  if (region) AddClamped(region->m_nAusgaben, amount);
}
