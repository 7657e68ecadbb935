/*
 * Turns the tag names of a CR into the small ids that readers switch on, and keeps a second table
 * of extra tags per block type. InitTags must run before the lookups, because FindTag knows no tag
 * while g_coTags is empty. FindTag asks the spelling cache first and folds a name with DeUmlaut
 * only on a miss. The extra tags are separate: Init fills them from the configuration through Add,
 * and Check compares them by their Flatten forms.
 */
#include "report/TagTable.h"

#include "foundation/ConfigFile.h"
#include "foundation/Hash.h"
#include "foundation/RunState.h"
#include "foundation/Spellings.h"
#include "foundation/Utility.h"
#include "report/Report.h"

std::map<std::string, int> g_coTags;
std::map<std::string, std::set<std::string>> AdditionalTag::m_coAdditionalTags;

namespace {
[[maybe_unused]] const bool kRunStateKept = KeepRunState(AdditionalTag::m_coAdditionalTags);
}  // namespace

namespace {

struct KnownTag {
  const char* name;
  TagId id;
};

// A new tag needs a TagId and a row here; without the row FindTag returns -1 for it, and a
// reader's case for that id is not reached through FindTag.
constexpr KnownTag kKnownTags[] = {
    {"Alias", TAG_ALIAS},
    {"Anzahl", TAG_ANZAHL},
    {"Anderepartei", TAG_ANDEREPARTEI},
    {"Aura", TAG_AURA},
    {"Auramax", TAG_AURAMAX},
    {"Baeume", TAG_BAEUME},
    {"Bauern", TAG_BAUERN},
    {"belagert", TAG_BELAGERT},
    {"Beschr", TAG_BESCHR},
    {"Besitzer", TAG_BESITZER},
    {"Belagerer", TAG_BELAGERER},
    {"bewacht", TAG_BEWACHT},
    {"Burg", TAG_BURG},
    {"capacity", TAG_CAPACITY},
    {"cargo", TAG_CARGO},
    {"Default", TAG_DEFAULT},
    {"Eisen", TAG_EISEN},
    {"ejcOrdersConfirmed", TAG_EJCORDERSCONFIRMED},
    {"folgt", TAG_FOLGT},
    {"Groesse", TAG_GROESSE},
    {"Gruppe", TAG_GRUPPE},
    {"herb", TAG_HERB},
    {"hero", TAG_HERO},
    {"hp", TAG_HP},
    {"Hunger", TAG_HUNGER},
    {"Insel", TAG_INSEL},
    {"Kampfstatus", TAG_KAMPFSTATUS},
    {"Kapazitaet", TAG_KAPAZITAET},
    {"Kapitaen", TAG_KAPITAEN},
    {"Kueste", TAG_KUESTE},
    {"Ladung", TAG_LADUNG},
    {"Laen", TAG_LAEN},
    {"Lohn", TAG_LOHN},
    {"Mallorn", TAG_MALLORN},
    {"MaxLadung", TAG_MAXLADUNG},
    {"Name", TAG_NAME},
    {"Partei", TAG_PARTEI},
    {"Parteitarnung", TAG_PARTEITARNUNG},
    {"Pferde", TAG_PFERDE},
    {"Prozent", TAG_PROZENT},
    {"privat", TAG_PRIVAT},
    {"Rekruten", TAG_REKRUTEN},
    {"Richtung", TAG_RICHTUNG},
    {"Runde", TAG_RUNDE},
    {"Schaden", TAG_SCHADEN},
    {"Schiff", TAG_SCHIFF},
    {"Silber", TAG_SILBER},
    {"Schoesslinge", TAG_SCHOESSLINGE},
    {"Steine", TAG_STEINE},
    {"Strasse", TAG_STRASSE},
    {"Tarnung", TAG_TARNUNG},
    {"temp", TAG_TEMP},
    {"Terrain", TAG_TERRAIN},
    {"Typ", TAG_TYP},
    {"typprefix", TAG_TYPPREFIX},
    {"unaided", TAG_UNAIDED},
    {"Unterh", TAG_UNTERH},
    {"Unterhalt", TAG_UNTERHALT},
    {"Verkleidung", TAG_VERKLEIDUNG},
    {"Verorkt", TAG_VERORKT},
    {"Verraeter", TAG_VERRAETER},
    {"visibility", TAG_VISIBILITY},
    {"wahrerTyp", TAG_WAHRERTYP},
    {"weight", TAG_WEIGHT},
    {"TNorden", TAG_TNORDEN},
    {"TSueden", TAG_TSUEDEN},
    {"TOsten", TAG_TOSTEN},
    {"TWesten", TAG_TWESTEN},
    {"NNorden", TAG_NNORDEN},
    {"NSueden", TAG_NSUEDEN},
    {"NOsten", TAG_NOSTEN},
    {"NWesten", TAG_NWESTEN},
    {"Parteiname", TAG_PARTEINAME},
    {"maxLuxus", TAG_MAXLUXUS},
};

/// The ids of the tags as written: a CR repeats a few dozen spellings on
/// nearly every line, so each spelling is folded only once.
CSpellingTable<int> s_coSpellings;

}  // namespace

void InitTags()
{
  for (const KnownTag& tag : kKnownTags) g_coTags[DeUmlaut(tag.name)] = tag.id;
  // The cache is dropped because it may hold answers, -1 among them, from an earlier state of
  // g_coTags.
  s_coSpellings.clear();
}

int FindTag(std::string_view tag)
{
  int id = -1;
  if (s_coSpellings.Find(tag, id)) return id;
  const auto found = g_coTags.find(DeUmlaut(std::string(tag)));
  // An unknown tag is cached as -1 too, so its next lookup skips the folding as well.
  id = found == g_coTags.end() ? -1 : found->second;
  // Before the table is filled every tag is unknown; that answer is not kept.
  if (!g_coTags.empty()) s_coSpellings.Add(tag, id);
  return id;
}

void AdditionalTag::Init()
{
  CConfigFile config(g_sConfigFile);
  // Lines count from 1 until FetchLine fails. Column 0 names the block type and the columns after
  // it its tags, up to the first that is not a string.
  for (unsigned int n = 1; config.FetchLine("CRTags", n, false); ++n) {
    const std::string blockType = config.GetString(0);
    for (unsigned int i = 1; config.IsString(i); ++i) Add(blockType, config.GetString(i));
  }
}

void AdditionalTag::Add(const std::string& blockType, const std::string& tag)
{
  m_coAdditionalTags[Flatten(blockType)].insert(Flatten(tag));
}

bool AdditionalTag::Check(const std::string& blockType, const std::string& tag)
{
  // Uses find, not the index operator, so asking about an unlisted block type leaves no empty
  // entry behind.
  const auto found = m_coAdditionalTags.find(Flatten(blockType));
  return found != m_coAdditionalTags.end() && found->second.count(Flatten(tag)) > 0;
}
