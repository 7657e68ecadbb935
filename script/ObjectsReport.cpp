// The report accessor, with the databases of a turn behind report[dr], and
// the cursors of the accessor "db" over the databases of all reports.

#include <iterator>
#include <string>

#include "foundation/Numbers.h"
#include "foundation/Utility.h"
#include "report/Databases.h"
#include "report/Einheit.h"
#include "report/Karte.h"
#include "report/Message.h"
#include "report/Region.h"
#include "report/Report.h"
#include "report/World.h"
#include "script/CurrentObjects.h"
#include "script/Objects.h"
#include "script/ObjectsShared.h"

using namespace objects;

namespace {

/// The index texts joined by commas, for the messages that show them.
std::string IndexText(const CObjectPart* part)
{
  std::string text;
  // The comma is set before an index once there is text, so 3 and 4 give "3,4" and a part without
  // index gives an empty text.
  for (const CValue& index : part->m_coIndex) text += (text.empty() ? "" : ",") + index.AsString(false);
  return text;
}

/// Entry i of blocks by number, read through _DoGruppe; what faction or group
/// a report lists is named in its "<kind>" error.
CValue NumberedBlock(const std::map<int, std::shared_ptr<CBlockBase>>& blocks, CObjectPart* attribute,
                     const char* kind)
{
  if (attribute->m_coIndex.empty() && IsSize(attribute->m_poNext)) return CValue(static_cast<int>(blocks.size()));
  // A path with neither index nor "size" also fails here, and the error then shows empty brackets.
  if (!OneIndexIn(attribute, blocks.size()))
    return Error(std::string("Index von REPORT.") + kind + "[" + IndexText(attribute) + "] korrupt");
  const std::shared_ptr<CBlockBase>& block = std::next(blocks.begin(), Index(attribute))->second;
  // An entry may hold a null block. It reads as an empty value, before _DoGruppe could be handed
  // the null.
  if (!block) return CValue();
  if (!attribute->m_poNext) return CValue(1);
  return _DoGruppe(attribute->m_poNext, block);
}

CValue Options(const CReport& report, CObjectPart* attribute)
{
  const std::vector<std::string>& options = report.m_coOptionen;
  CObjectPart* sub = attribute->m_poNext;
  if (attribute->m_coIndex.empty() && IsSize(sub)) return CValue(static_cast<int>(options.size()));
  if (attribute->m_coIndex.size() != 1) return Error("Objekt REPORT.OPTIONEN unterstuetzt nur einen Index");
  if (!OneIndexIn(attribute, options.size())) return Error("Index von REPORT.OPTIONEN[] korrupt");
  const std::string& option = options[Index(attribute)];
  if (!sub) return CValue(1);
  // The first character is the option's sign: "+Punkte" has the name "Punkte" and AKTIV 1. An
  // empty option is returned as it is, because substr(1) on an empty string throws.
  if (Is(sub, "NAME")) return CValue(option.empty() ? option : option.substr(1));
  if (Is(sub, "AKTIV")) return CValue(option.starts_with('+') ? 1 : 0);
  return Error("Unbekanntes Subattribut von REPORT.OPTIONEN[]");
}

CValue TextMessage(const CReport& report, CObjectPart* attribute)
{
  const auto& texts = report.m_coTextMessages;
  // An index out of range and a stored empty text both become "", so the lines below treat both as
  // a missing message.
  const std::string text = OneIndexIn(attribute, texts.size()) ? std::next(texts.begin(), Index(attribute))->second : "";
  CObjectPart* sub = attribute->m_poNext;
  // Follows the rules of MessageValue for a text without a block: 1 or 0 for its existence when
  // nothing follows, an error for a part after a missing message. Parts other than "rendered" give
  // 0.
  if (!sub) return CValue(text.empty() ? 0 : 1);
  if (text.empty()) return Error("Index von REPORT.MESSAGE[] korrupt");
  return Is(sub, "rendered") ? CValue(text) : CValue(0);
}

/// The CR's own MESSAGE blocks, or its text messages when it has none; the
/// markers of the import are no message of the report.
CValue ReportMessages(CReport& report, CObjectPart* attribute)
{
  // This count decides for size and access alike which of the two lists is read. They are not
  // mixed, so a position below the size belongs to the list that was counted.
  const int blocks = report.MessageBlockCount();
  if (attribute->m_coIndex.empty() && IsSize(attribute->m_poNext))
    return CValue(blocks > 0 ? blocks : static_cast<int>(report.m_coTextMessages.size()));
  if (attribute->m_coIndex.size() != 1) return Error("Objekt REPORT.MESSAGE unterstuetzt nur einen Index");
  if (blocks == 0) return TextMessage(report, attribute);
  // The index is passed on without a range check here; MessageValue answers for a message that
  // does not exist.
  return MessageValue(report.MessageBlock(Index(attribute)), attribute->m_poNext, "Index von REPORT.MESSAGE[] korrupt");
}

CValue CurrentReport(CObjectPart* attribute)
{
  if (!g_poCurrentReport) return Error("Objekt REPORT ausserhalb des gueltigen Kontextes benutzt");
  // Unlike a region or unit, a report without an attribute is an error and no question for its
  // existence.
  if (!attribute) return Error("Objekt ohne Attribut benutzt");
  CReport& report = *g_poCurrentReport;
  const std::string& name = attribute->m_sName;
  if (IsEqual(name, "REGION")) {
    const std::vector<CRegion*>& regions = report.m_poKarte->m_coRegions;
    if (attribute->m_coIndex.empty() && IsSize(attribute->m_poNext)) return CValue(static_cast<int>(regions.size()));
    if (attribute->m_coIndex.size() != 1) return Error("Objekt REPORT.REGION unterstuetzt nur einen Index");
    if (!OneIndexIn(attribute, regions.size(), true)) return Error("Index von Objekt REPORT.REGION[] korrupt");
    CRegion* region = regions[Index(attribute)];
    // The report's own copy stands for both, so the values are those of this report even where the
    // databases hold a better copy. The attribute takes the place of the region object, and its
    // m_poNext is the region's attribute.
    return _DoRegion(attribute, region, region);
  }
  // Alone, the name is the report's own faction; with an index or "size" the list.
  if (IsEqual(name, "PARTEI") && (!attribute->m_coIndex.empty() || attribute->m_poNext))
    return NumberedBlock(report.m_coParteien, attribute, "PARTEI");
  if (IsEqual(name, "GRUPPE")) return NumberedBlock(report.m_cpoGruppen, attribute, "GRUPPE");
  if (IsEqual(name, "OPTIONEN")) return Options(report, attribute);
  if (IsEqual(name, "MESSAGE")) return ReportMessages(report, attribute);
  // A bare name is a value of the report; with an index or a further part the generic lookup walks
  // on from the report's block.
  if (attribute->m_coIndex.empty() && !attribute->m_poNext) return report.GetValue(name);
  return Generic(&report, attribute);
}

/// A database of an age; an age without one reads as empty.
template <typename Database>
const typename Database::mapped_type& OfAge(const Database& databases, int age)
{
  // Static because the function returns a reference, which must outlive the call. Each database
  // type has its own empty one.
  static const typename Database::mapped_type none;
  const auto found = databases.find(age);
  return found == databases.end() ? none : found->second;
}

CValue TurnRegion(const CRegionDB& regions, CObjectPart* attribute)
{
  const std::vector<CValue>& index = attribute->m_coIndex;
  if (index.empty() && IsSize(attribute->m_poNext)) return CValue(static_cast<int>(regions.size()));
  CRegion* region = nullptr;
  if (index.size() == 1) {
    if (!OneIndexIn(attribute, regions.size())) return Error("Index in REPORT[dr].REGION[idx] korrupt");
    // The position only supplies the key; BestCopy then chooses the copy for these coordinates
    // within the age's database.
    region = BestCopy(regions, std::next(regions.begin(), Index(attribute))->first);
  } else if (index.size() == 2 || index.size() == 3) {
    // A missing third index means z = 0. Unknown coordinates leave the region null, which
    // _DoRegion turns into 0 or, with an attribute, an error.
    region = BestCopy(regions, {index[0].m_nValue, index[1].m_nValue, index.size() == 3 ? index[2].m_nValue : 0});
  } else {
    return Error("Objekt REPORT[dr].REGION[x,y[,z]] braucht zwei oder drei Indizes");
  }
  return _DoRegion(attribute, region, region);
}

CValue TurnMessages(int dr, CObjectPart* attribute)
{
  if (!g_poCurrentReport) return CValue(0);
  // The turn counts from the current report: round 100 with dr -2 gives 98. The sum is formed in
  // long long, so it cannot overflow before it is clamped to int.
  const int turn = ClampedInt(static_cast<long long>(g_poCurrentReport->m_nRunde) + dr);
  if (attribute->m_coIndex.empty() && IsSize(attribute->m_poNext)) return CValue(CMessage::Messages(turn));
  if (attribute->m_coIndex.size() != 1) return Error("Objekt REPORT.MESSAGE unterstuetzt nur einen Index");
  // A report that has text messages only gives an empty value here instead of an error.
  if (g_poCurrentReport->MessageBlockCount() == 0) return CValue();
  return MessageValue(CMessage::FindMessage(turn, Index(attribute)), attribute->m_poNext,
                      "Index von REPORT.MESSAGE[] korrupt");
}

CValue Turn(int dr, CObjectPart* attribute)
{
  // Past turns have a negative dr, and the databases are kept by positive age: -2 becomes age 2.
  // The negation is done in long long, since the negative of the smallest int does not fit into an
  // int.
  const int age = ClampedInt(-static_cast<long long>(dr));
  const CRegionDB& regions = OfAge(World().RegionsByAge(), age);
  // The path report[dr] alone tells whether the databases hold a region of that turn.
  if (!attribute) return CValue(regions.empty() ? 0 : 1);
  const std::string& name = attribute->m_sName;
  if (IsEqual(name, "REGION")) return TurnRegion(regions, attribute);
  if (IsEqual(name, "UNIT") || IsEqual(name, "EINHEIT")) {
    if (attribute->m_coIndex.size() != 1) return Error("Objekt REPORT[dr].UNIT[enr] braucht einen Index");
    const CUnitDB& units = OfAge(World().UnitsByAge(), age);
    // The number is read in the base of the current report, even though the unit is sought in
    // another turn.
    const auto found = units.find(NumberOf(attribute->m_coIndex[0], UnitBase()));
    CEinheit* unit = found == units.end() ? nullptr : found->second;
    // Both copies are the unit of that age, so its values are not replaced by those of a newer
    // copy. A unit not found goes on as null, which _DoUnit answers.
    return _DoUnit(attribute, unit, unit);
  }
  if (IsEqual(name, "MESSAGE")) return TurnMessages(dr, attribute);
  return Error("Unbekanntes Subattribut oder Subobjekt fuer REPORT[dr]");
}

/// Moves the cursor to entry i: from the first entry when it was never used
/// or i is 0, else step by step from where it stands.
template <typename Iterator, typename Database>
void MoveCursor(Iterator& cursor, int& position, Database& database, int i)
{
  // A negative position marks a cursor that was not set yet and must not be stepped. Index 0
  // restarts without walking back.
  if (position < 0 || i == 0) {
    cursor = database.begin();
    position = 0;
  }
  // At most one of the two loops runs: from 5 to 7 the cursor steps forward twice, from 5 to 3
  // back twice. This needs i within the database, and position must be the cursor's distance from
  // begin(). A script that counts upwards pays one step per entry.
  for (; position < i; ++position) ++cursor;
  for (; position > i; --position) --cursor;
}

}  // namespace

CValue DoReport(CObjectPart* object)
{
  if (object->m_coIndex.size() > 1) return Error("Objekt REPORT unterstuetzt nur einen Index");
  if (object->m_coIndex.empty()) return CurrentReport(object->m_poNext);
  // Index 0 also goes to the databases by age, so report[0] is not the same path as report without
  // an index.
  return Turn(object->m_coIndex[0].m_nValue, object->m_poNext);
}

CValue DoDB(CObjectPart* object)
{
  CObjectPart* attribute = object->m_poNext;
  if (!attribute) return Error("Objekt ohne Attribut benutzt");
  const bool regions = IsEqual(attribute->m_sName, "REGION");
  const bool units = IsEqual(attribute->m_sName, "UNIT") || IsEqual(attribute->m_sName, "EINHEIT");
  // After this test an attribute that is not a region is a unit, which the two-way choices below
  // rely on.
  if (!regions && !units) return Error("Unbekanntes Attribut des Objekts 'db'");
  const std::size_t count = regions ? World().m_coRDB.size() : World().m_coEDB.size();
  if (attribute->m_coIndex.empty() && IsSize(attribute->m_poNext)) return CValue(static_cast<int>(count));
  if (attribute->m_coIndex.size() != 1)
    return Error(regions ? "Objekt 'db.region' unterstuetzt nur einen Index" : "Objekt 'db.unit' unterstuetzt nur einen Index");
  // This check keeps MoveCursor within the database, as it does not test for the end itself.
  if (!OneIndexIn(attribute, count, true))
    return Error(regions ? "Index von Objekt 'db.region[]' korrupt" : "Index von Objekt 'db.unit[]' korrupt");
  if (regions) {
    // Cursor and position live in the world and stay there between calls; regions and units have a
    // pair each, so loops over both do not disturb one another.
    MoveCursor(World().m_iRDB, World().m_nRDBIndex, World().m_coRDB, Index(attribute));
    // The entry under the cursor supplies the coordinates, and the region read is the best copy
    // there. For units below, the entry itself is read.
    CRegion* best = BestCopy(World().m_coRDB, World().m_iRDB->first);
    return _DoRegion(attribute, best, best);
  }
  MoveCursor(World().m_iEDB, World().m_nEDBIndex, World().m_coEDB, Index(attribute));
  return _DoUnit(attribute, World().m_iEDB->second, World().m_iEDB->second);
}
