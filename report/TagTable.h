#pragma once
// The tags the CR readers know, as small ids to dispatch on, and the extra
// tags that the configuration allows per block type.

#include <map>
#include <set>
#include <string>
#include <string_view>

/// The ids of g_coTags; the readers switch on them, so the numbers never change.
enum TagId : int {
  TAG_ALIAS = 0,
  TAG_ANZAHL = 1,
  TAG_ANDEREPARTEI = 2,
  TAG_AURA = 3,
  TAG_AURAMAX = 4,
  TAG_BAEUME = 5,
  TAG_BAUERN = 6,
  TAG_BELAGERT = 7,
  TAG_BESCHR = 8,
  TAG_BESITZER = 9,
  TAG_BELAGERER = 10,
  TAG_BEWACHT = 11,
  TAG_BURG = 12,
  TAG_CAPACITY = 13,
  TAG_CARGO = 14,
  TAG_DEFAULT = 15,
  TAG_EISEN = 16,
  TAG_EJCORDERSCONFIRMED = 17,
  TAG_FOLGT = 18,
  TAG_GROESSE = 19,
  TAG_GRUPPE = 20,
  TAG_HERB = 21,
  TAG_HERO = 22,
  TAG_HP = 23,
  TAG_HUNGER = 24,
  TAG_INSEL = 25,
  TAG_KAMPFSTATUS = 26,
  TAG_KAPAZITAET = 27,
  TAG_KAPITAEN = 28,
  TAG_KUESTE = 29,
  TAG_LADUNG = 30,
  TAG_LAEN = 31,
  TAG_LOHN = 32,
  TAG_MALLORN = 33,
  TAG_MAXLADUNG = 34,
  TAG_NAME = 35,
  TAG_PARTEI = 36,
  TAG_PARTEITARNUNG = 37,
  TAG_PFERDE = 38,
  TAG_PROZENT = 39,
  TAG_PRIVAT = 40,
  TAG_REKRUTEN = 41,
  TAG_RICHTUNG = 42,
  TAG_RUNDE = 43,
  TAG_SCHADEN = 44,
  TAG_SCHIFF = 45,
  TAG_SILBER = 46,
  TAG_SCHOESSLINGE = 47,
  TAG_STEINE = 48,
  TAG_STRASSE = 49,
  TAG_TARNUNG = 50,
  TAG_TEMP = 51,
  TAG_TERRAIN = 52,
  TAG_TYP = 53,
  TAG_TYPPREFIX = 54,
  TAG_UNAIDED = 55,
  TAG_UNTERH = 56,
  TAG_UNTERHALT = 57,
  TAG_VERKLEIDUNG = 58,
  TAG_VERORKT = 59,
  TAG_VERRAETER = 60,
  TAG_VISIBILITY = 61,
  TAG_WAHRERTYP = 62,
  TAG_WEIGHT = 63,
  TAG_TNORDEN = 64,
  TAG_TSUEDEN = 65,
  TAG_TOSTEN = 66,
  TAG_TWESTEN = 67,
  TAG_NNORDEN = 68,
  TAG_NSUEDEN = 69,
  TAG_NOSTEN = 70,
  TAG_NWESTEN = 71,
  TAG_PARTEINAME = 72,
  TAG_MAXLUXUS = 73,
};

/// DeUmlaut of a known tag to its id; empty until InitTags.
extern std::map<std::string, int> g_coTags;

/// Fills g_coTags with every known tag.
void InitTags();
/// The id of a tag as a CR writes it, -1 for a tag that g_coTags does not know.
int FindTag(std::string_view tag);

/// The tags that the chapter "CRTags" allows per block type, so that the
/// readers store them without a warning. Entries only accumulate.
class AdditionalTag {
public:
  AdditionalTag() = delete;

  /// Flatten of the block type to the Flatten forms of its extra tags.
  static std::map<std::string, std::set<std::string>> m_coAdditionalTags;

  /// Adds the chapter "CRTags" of g_sConfigFile; a missing chapter adds nothing, silently.
  static void Init();
  static void Add(const std::string& blockType, const std::string& tag);
  static bool Check(const std::string& blockType, const std::string& tag);
};
