// A unit's construction from its EINHEIT block, and its destruction.
#include "report/Einheit.h"

#include <algorithm>
#include <map>

#include "foundation/Flags.h"
#include "foundation/Message.h"
#include "foundation/Utility.h"
#include "report/BlockReader.h"
#include "report/Hierarchy.h"
#include "report/Karte.h"
#include "report/Region.h"
#include "report/Report.h"
#include "report/ReportStream.h"
#include "report/TagTable.h"
#include "report/TempBlock.h"

namespace {

constexpr const char* kBlockType = "EINHEIT";
/// The umlaut spellings of GEGENSTAENDE and SPRUECHE, in the internal 8-bit text.
constexpr const char* kItemsUmlaut = "GEGENST\xC4NDE";
// The literal is split because a hex escape takes every hex digit after it, and the C of CHE would
// be read as one. The N after the escape in kItemsUmlaut is no hex digit, so that literal stays
// whole.
constexpr const char* kSpellsUmlaut = "SPR\xDC" "CHE";

// Binds a tag to the int member it fills, so a further plain number needs only a row in
// kNumberFields and no branch in ReadTaggedLine.
struct NumberField {
  TagId tag;
  int CEinheit::*field;
};

struct TextField {
  TagId tag;
  void (*set)(CEinheit& unit, const std::string& text);
};

/// Sets a text field, plain or of the seldom part.
template <auto Field>
void SetText(CEinheit& unit, const std::string& text)
{
  unit.*Field = text;
}

/// The state of health is shared by many units: it is kept in the pool.
void SetHp(CEinheit& unit, const std::string& text)
{
  // An empty text makes no entry for a unit that has none, but it does overwrite an entry already
  // there, so the last of several HP lines counts.
  if (!text.empty() || unit.m_sHp.Existing()) unit.m_sHp.Make() = text;
}

// ANDEREPARTEI and VERKLEIDUNG fill the same member; when a unit has both lines, the later one
// stays.
constexpr NumberField kNumberFields[] = {
    {TAG_TEMP, &CEinheit::m_nTemp},
    {TAG_ALIAS, &CEinheit::m_nAlias},
    {TAG_PARTEI, &CEinheit::m_nPartei},
    {TAG_ANDEREPARTEI, &CEinheit::m_nAnderePartei},
    {TAG_VERKLEIDUNG, &CEinheit::m_nAnderePartei},
    {TAG_ANZAHL, &CEinheit::m_nAnzahl},
    {TAG_BURG, &CEinheit::m_nBurg},
    {TAG_SCHIFF, &CEinheit::m_nSchiff},
    {TAG_SILBER, &CEinheit::m_nSilber},
    {TAG_GRUPPE, &CEinheit::m_nGruppe},
    {TAG_KAMPFSTATUS, &CEinheit::m_nKampfstatus},
    {TAG_BEWACHT, &CEinheit::m_nBewacht},
    {TAG_BELAGERT, &CEinheit::m_nBelagert},
    {TAG_PARTEITARNUNG, &CEinheit::m_nParteitarnung},
    {TAG_TARNUNG, &CEinheit::m_nTarnung},
    {TAG_AURA, &CEinheit::m_nAura},
    {TAG_AURAMAX, &CEinheit::m_nAuramax},
    {TAG_HUNGER, &CEinheit::m_nHunger},
    {TAG_VERRAETER, &CEinheit::m_nVerraeter},
};

constexpr TextField kTextFields[] = {
    {TAG_NAME, SetText<&CEinheit::m_sName>},       {TAG_BESCHR, SetText<&CEinheit::m_sBeschr>},
    {TAG_TYP, SetText<&CEinheit::m_sTyp>},         {TAG_WAHRERTYP, SetText<&CEinheit::m_sWahrerTyp>},
    {TAG_DEFAULT, SetText<&CEinheit::m_sDefault>}, {TAG_PRIVAT, SetText<&CEinheit::m_sPrivat>},
    {TAG_HP, SetHp},
};

/// Tags kept as block values without a warning.
constexpr TagId kStoredTags[] = {TAG_EJCORDERSCONFIRMED, TAG_FOLGT, TAG_HERO, TAG_TYPPREFIX, TAG_UNAIDED, TAG_WEIGHT};
/// Tags the reader passes over.
constexpr TagId kIgnoredTags[] = {TAG_KAPAZITAET, TAG_LADUNG, TAG_PARTEINAME};

// A number missing from the line reads as 0, so callers may ask for a fixed count: a talent line
// with two numbers gets 0 as its third.
int NumberAt(const CReportStream& stream, std::size_t n)
{
  return n < stream.m_coNumbers.size() ? stream.m_coNumbers[n] : 0;
}

template <typename Table>
auto FindField(const Table& table, int tag) -> decltype(&table[0])
{
  for (const auto& entry : table)
    if (entry.tag == tag) return &entry;
  return nullptr;
}

template <std::size_t N>
bool Contains(const TagId (&tags)[N], int tag)
{
  return std::find(std::begin(tags), std::end(tags), tag) != std::end(tags);
}

// The tables are asked in a fixed order: number fields, text fields, ignored tags, stored tags.
// Only a tag found in none of them goes to StoreUnknownTag.
void ReadTaggedLine(CEinheit& unit, CReportStream& stream)
{
  const int tag = TagOf(stream);
  if (const NumberField* number = FindField(kNumberFields, tag)) {
    // A known tag on a line of another type leaves the member as it was. The return below applies
    // either way, so such a line is neither stored as a block value nor treated as unknown.
    if (stream.m_enType == LT_NUMBERS) unit.*number->field = NumberAt(stream, 0);
    return;
  }
  if (const TextField* text = FindField(kTextFields, tag)) {
    if (stream.m_enType == LT_STRING) text->set(unit, stream.m_sValue);
    return;
  }
  if (Contains(kIgnoredTags, tag)) return;
  if (Contains(kStoredTags, tag))
    unit.SetValue(stream);
  else
    StoreUnknownTag(unit, stream, kBlockType);
}

/// Calls read for every line after the header while keep accepts the line.
template <typename Keep, typename Read>
void ReadLines(CReportStream& stream, Keep keep, Read read)
{
  // The first PrepareLine leaves the header behind. The loop stops on the first line that keep
  // refuses and does not consume it, so the caller goes on with that line and must not advance
  // again.
  for (stream.PrepareLine(); !stream.m_bEOF && keep(stream.m_enType); stream.PrepareLine()) read();
}

template <typename Read>
void ReadLinesOf(CReportStream& stream, LineType type, Read read)
{
  ReadLines(stream, [type](LineType line) { return line == type; }, read);
}

void ReadStrings(CReportStream& stream, std::vector<std::string>& into)
{
  ReadLinesOf(stream, LT_STRING, [&] { into.push_back(stream.m_sValue); });
}

void ReadCommands(CEinheit& unit, CReportStream& stream)
{
  CTempBlock temp;
  ReadLinesOf(stream, LT_STRING, [&] {
    const std::string& order = stream.m_sValue;
    unit.m_coCommands.Make().push_back(CValue(order));
    if (!stream.m_sLostLine.empty()) {
      std::string original;
      StringLineText(stream.m_sLostLine, original);
      unit.KeepOriginal(order, original);
    }
    // A TEMP block's comments stay in it: the server gives them the new unit.
    const bool inTemp = temp.Holds(order);
    if (HasFlag(kFlagFullComments) && IsCommentOrder(order)) {
      if (inTemp) {
        // The order was pushed above, so its index is the size minus one: the fifth order gets 4.
        // Indices are therefore added in ascending order, which the binary search in IsTempComment
        // relies on.
        unit.m_cnTempComments.push_back(unit.m_coCommands.Get().Size() - 1);
      } else {
        unit.m_coOutput.push_back(CValue(order));
      }
    }
    // One line number is added for each order read, in step with m_coCommands. The default order
    // that the constructor may add has no line number here.
    unit.m_coCommandLines.push_back(stream.m_nLine);
  });
  // True only if the block ran to the end of the file; a following line of another type ends the
  // loop with the flag false.
  unit.m_bFileEndsInOrders = stream.m_bEOF;
  // The copied comments are no change of the hooks: the template keeps the plain orders.
  if (CValArray* output = unit.m_coOutput.Existing()) output->m_bModified = false;
}

void ReadTalents(CEinheit& unit, CReportStream& stream)
{
  ReadLinesOf(stream, LT_NUMBERS, [&] {
    unit.m_coTalente.Make().push_back(
        {CPooledText(stream.m_sTag), NumberAt(stream, 0), NumberAt(stream, 1), NumberAt(stream, 2)});
  });
}

void ReadItems(CEinheit& unit, CReportStream& stream)
{
  ReadLinesOf(stream, LT_NUMBERS, [&] {
    const int count = NumberAt(stream, 0);
    // A "Silber" line of the unit itself wins over its item.
    if (unit.m_nSilber == 0 && IsEqual(stream.m_sTag, "Silber")) unit.m_nSilber = count;
    // Silver is listed as an item even when it has just filled m_nSilber: a "Silber" item of 50
    // can give both the field and an entry of 50, so adding the two would count it twice.
    unit.m_coGegenstaende.emplace_back(stream.m_sTag, count);
  });
}

// Takes every line up to the next block header, whatever its type. A line that is no string still
// adds an empty entry, so the entries match the lines one to one.
void ReadSpells(CEinheit& unit, CReportStream& stream)
{
  ReadLines(stream, [](LineType line) { return line != LT_BLOCK; },
            [&] { unit.m_coSprueche.push_back(stream.m_enType == LT_STRING ? stream.m_sValue : std::string()); });
}

using SubBlockReader = void (*)(CEinheit&, CReportStream&);

/// The sub-blocks that the unit reads itself, by header name.
const std::map<std::string, SubBlockReader>& SubBlockReaders()
{
  static const std::map<std::string, SubBlockReader> table = {
      {"COMMANDS", ReadCommands},
      {"EFFECTS", [](CEinheit& unit, CReportStream& stream) { ReadStrings(stream, unit.m_coEffects.Make()); }},
      {"TALENTE", ReadTalents},
      {"GEGENSTAENDE", ReadItems},
      {kItemsUmlaut, ReadItems},
      {"SPRUECHE", ReadSpells},
      {kSpellsUmlaut, ReadSpells},
      {"EINHEITSBOTSCHAFTEN",
       [](CEinheit& unit, CReportStream& stream) { ReadStrings(stream, unit.m_coBotschaften.Make()); }},
      {"KAMPFZAUBER",
       [](CEinheit& unit, CReportStream& stream) {
         // Like every reader in this table, the CKampfzauber constructor has to move the stream
         // past its block, because the loop in the unit's constructor does not advance after a
         // sub-block.
         unit.m_coKampfzauber.push_back(std::make_shared<CKampfzauber>(stream));
       }},
  };
  return table;
}

/// Reads the sub-block at the current header; false when the header ends the unit.
bool ReadSubBlock(CEinheit& unit, CReportStream& stream)
{
  const std::string& name = stream.m_sValue;
  if (const auto reader = SubBlockReaders().find(name); reader != SubBlockReaders().end()) {
    reader->second(unit, stream);
  } else if (CHierarchy::IsChild(kBlockType, name)) {
    unit.LoadSubObject(stream);
  } else {
    // Nothing has been consumed at this point, so the header is still the current line for whoever
    // reads on after the unit.
    return false;
  }
  return true;
}

/// Monsters (0) and units of unknown faction (-1) are never the own faction's.
bool IsOwnUnit(const CEinheit& unit)
{
  const CRegion* region = unit.m_poRegion;
  // Tested before the comparison below, since a report whose own faction number is 0 or -1 would
  // otherwise claim monsters or units of unknown faction.
  if (unit.m_nPartei == 0 || unit.m_nPartei == -1) return false;
  if (!region || !region->m_poKarte || !region->m_poKarte->m_poReport) return false;
  return unit.m_nPartei == region->m_poKarte->m_poReport->m_nPartei;
}

}  // namespace

// Highest level first. The comparison is strict, as the sort requires, so talents of equal level
// count as equivalent and keep their order from the report.
bool CTalentSorter::operator()(const CTalent& a, const CTalent& b) const { return a.m_nStufe > b.m_nStufe; }

CEinheit::CEinheit(CReportStream& stream, CRegion* region) : CBlockBase(""), m_poRegion(region)
{
  // The unit's number stands in the header line, so it has to be taken before PrepareLine moves
  // on.
  m_nNummer = NumberAt(stream, 0);
  stream.PrepareLine();
  while (!stream.m_bEOF) {
    if (stream.m_enType != LT_BLOCK) {
      ReadTaggedLine(*this, stream);
      stream.PrepareLine();
    } else if (!ReadSubBlock(*this, stream)) {
      break;
    }
  }
  // Waits until the whole unit is read, because only then is it known that no orders came. A
  // single order read from COMMANDS is enough to keep the default out.
  if (m_coCommands.Get().Size() == 0 && !m_sDefault.empty()) m_coCommands.Make().push_back(CValue(m_sDefault));
  // IsOwnUnit is false without a region, so the pointer is not null here. The flag is only ever
  // set, so one own unit marks the region whatever units follow.
  if (IsOwnUnit(*this)) m_poRegion->m_bOwnUnits = true;
  if (std::vector<CTalent>* talents = m_coTalente.Existing())
    std::stable_sort(talents->begin(), talents->end(), CTalentSorter());
}

CEinheit::~CEinheit()
{
  m_oOwnView.Free();
  m_oSeldom.Free();
}

void CEinheit::KeepOriginal(const std::string& text, const std::string& original)
{
  const auto [kept, added] = m_coOriginals.Make().emplace(text, original);
  // Two different originals for one text make it ambiguous, so the entry is emptied but kept. If
  // "a" came from "x" and then from "y", it is empty, and a further "x" differs from the empty
  // text and leaves it so. Erasing the entry would let that third call store "x" again.
  if (!added && kept->second != original) kept->second.clear();
}

bool CEinheit::IsTempComment(int order) const
{
  const std::vector<int>& comments = m_cnTempComments;
  return std::binary_search(comments.begin(), comments.end(), order);
}

const std::string* CEinheit::OriginalOf(const std::string& text) const
{
  const std::map<std::string, std::string>& originals = m_coOriginals;
  if (originals.empty()) return nullptr;
  const auto found = originals.find(text);
  // An emptied entry counts as no original. The result points into the unit's map and is no copy,
  // so a later KeepOriginal with a different original would empty the text behind it.
  return found == originals.end() || found->second.empty() ? nullptr : &found->second;
}

bool IsUnitSubBlock(const std::string& name)
{
  // Has to accept the same names as ReadSubBlock, which asks the same two sources; a name accepted
  // by only one of them would make the two disagree on where a unit ends.
  return SubBlockReaders().count(name) != 0 || CHierarchy::IsChild(kBlockType, name);
}
