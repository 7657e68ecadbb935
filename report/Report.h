#pragma once
// One CR file read into the world model.

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Flags.h"
#include "foundation/Value.h"
#include "report/Block.h"
#include "report/FileSeen.h"

class CBauwerk;
class CEinheit;
class CKarte;
class CMessage;
class CPartei;
class CReportStream;
class CSchiff;

/// The configuration file of the game-data tables, of the chapters "Options"
/// and "Resources" and of "#config" without a file; the report sets it.
extern std::string g_sConfigFile;

/// One money movement taken from a message.
struct CMoneyFlow {
  int m_nUnit = 0;
  int m_nBuilding = 0;
  /// The region of the message; z is -1 when it names none.
  int m_nX = 0;
  int m_nY = 0;
  int m_nZ = 0;
  /// Silver: positive for income, negative for an expense.
  int m_nAmount = 0;
};

/// The trade record of one faction.
struct CParteihandel {
  /// Item name to amount traded.
  std::map<std::string, int> m_coItems;
};

class CReport : public CBlockBase {
public:
  /// State of the faction, alliance and group handlers during one import.
  struct CFactionState {
    /// The block that receives the lines of the block being read.
    CPartei* m_poCurrent = nullptr;
    /// The block of the last PARTEI header; none after a GRUPPE header.
    CPartei* m_poOwn = nullptr;
    /// The block of the last GRUPPE header; none after a PARTEI header.
    CPartei* m_poGroup = nullptr;
    /// 0 no authorised faction seen, 1 found in the block being read, 2 and
    /// more after that.
    int m_nAuthState = 0;
    /// Faction numbers; empty until a first authorised or a warned block.
    std::optional<int> m_nFirstAuthKey;
    std::optional<int> m_nLastWarnedKey;
    /// The header's "reportowner": the faction whose report it is.
    std::optional<int> m_nReportOwner;
    /// The number of the last PARTEI header: the groups after it are that faction's.
    int m_nGroupsFaction = -1;
  };

  /// State of the battle handler during one import.
  struct CBattleState {
    /// The numbers of the last BATTLE header.
    int m_nX = 0;
    int m_nY = 0;
    int m_nZ = 0;
    /// The following messages belong to that battle.
    bool m_bInside = false;
  };

  /// Reads the CR file (none when the name is empty) and joins the live
  /// reports; keepInput keeps its bytes for an output that reads them again.
  explicit CReport(const std::string& fileName, bool keepInput = false);
  /// Leaves the live reports and frees the map with all regions.
  ~CReport() override;

  /// Stores the message under the next arrival index.
  void AddMessage(std::shared_ptr<CMessage> message);
  /// Reads the CR file into the report, its bytes kept with keepInput.
  void Import(const std::string& fileName, bool keepInput);

  /// The blocks ADRESSEN and ALLIIERTE.
  void ReadAddressBlock(CReportStream& stream);
  /// The blocks PARTEI and ALLIANZ.
  void ReadFactionBlock(CReportStream& stream, CFactionState& state);
  /// The block GRUPPE.
  void ReadGroupBlock(CReportStream& stream, CFactionState& state);
  /// The block BATTLE.
  void ReadBattleBlock(CReportStream& stream, CBattleState& battle);
  /// A top-level MESSAGE block, with its money accounting.
  void ReadMessageBlock(CReportStream& stream, const CBattleState& battle);
  /// The marker message of the start of the regions.
  void AddRegionMarker();
  /// Stores a marker message of the type (a battle, the start of the
  /// regions) and notes its key.
  void AddMarker(std::shared_ptr<CMessage> marker, int type);
  /// The MESSAGE blocks that the CR holds, without the markers.
  int MessageBlockCount() const;
  /// The CR's MESSAGE block i in reading order; null when there is none.
  CMessage* MessageBlock(int i) const;
  /// The texts and sections of the marker message types -1 and -2.
  void SetMarkerTypes();
  /// Hangs the messages on the own units and the regions they name.
  void AttachMessages();
  /// Hangs the text messages on the own units and the regions they name.
  void AttachTextMessages();

  /// The unit of that number here, with allReports also in the other reports.
  CEinheit* SearchUnit(int number, bool allReports);
  /// The number of the first group of the own faction whose name matches
  /// the pattern, else -1: another report's groups are not the faction's.
  int GetGroupIdByName(const std::string& pattern) const;
  /// The report value of that name.
  CValue GetValue(const std::string& name);
  /// The faction's name with its leading '+' or '-'.
  std::string Parteiname(int faction) const;

  /// Income and expense totals, trade records and the regions' income and expenses.
  void CalculateStatistics();
  /// Adds the amount to the faction's trade record under the item.
  void InsertHandel(int faction, long long amount, const std::string& item);
  /// One text message of the sections HANDEL, EINKOMMEN and EREIGNISSE.
  void StatistikHandel(const std::string& text);
  void StatistikEinkommen(const std::string& text);
  void StatistikEreignisse(const std::string& text);

  /// The import reached the end of the file.
  bool m_bReadOK = false;
  /// Why it did not: the file's name and the reason; empty when it did.
  std::string m_sReadFailure;
  /// What makes the file no sound CR, with its name: no CR at all (no
  /// VERSION at its start, gzip-compressed) or a CR cut short; empty for a
  /// sound one. The importer says nothing of it: the reader of the run does.
  std::string m_sFault;
  /// The fault is a cut: the file is a CR, and what it holds was read.
  bool m_bCut = false;
  /// The CR named its game.
  bool m_bGameSet = false;
  /// The CR's lines were UTF-8.
  bool m_bCharsetUTF8 = false;
  /// Owned.
  CKarte* m_poKarte;
  std::string m_sFileName;
  /// The file's bytes as the run read them, kept only where an output reads
  /// them again (the rewritten CR, the map CR's head): it finds them here
  /// even when the file was replaced or rewritten since.
  std::optional<std::string> m_oKeptInput;
  /// What the run's read saw of the file: two reports of one faction and
  /// turn are compared by reading their bytes again, which it tells are
  /// still those read.
  CFileSeen m_oSeen;
  int m_nVersion = 36;
  std::string m_sSpiel = "Eressea";
  std::string m_sKonfiguration = "Standard";
  /// The game's configuration file the report was read under: that of the
  /// game it names, else the one in force.
  std::string m_sConfigFile;
  /// Password and name of the own faction.
  std::string m_sPasswort;
  /// The password the CR itself gives its own faction; empty where it gives
  /// none, and m_sPasswort holds that of the faction's number in the chapter
  /// "Options", or for the player's faction that of "-pw" or m_sPlayersPasswort.
  std::string m_sReportPasswort;
  /// The password the chapter "Options" gives without a faction number,
  /// where the CR gives none: the player's faction's alone.
  std::string m_sPlayersPasswort;
  /// The overlay file whose chapter "Options" was looked in for the passwords.
  std::string m_sPasswortDatei;
  /// Whether that overlay was read: one that exists and was refused holds no password either.
  bool m_bPasswortDateiGelesen = false;
  std::string m_sParteiname;
  /// The features its own header gives the report (hex coordinates, unit
  /// numbers in base 36, newer combat status and regions, no talent points):
  /// they hold for its own objects, not for another report's.
  CFlagSet m_coFlags;
  /// Number bases of unit, faction, and building and ship numbers.
  int m_nEBase = 10;
  int m_nPBase = 10;
  int m_nBBase = 10;
  int m_nRunde = 0;
  int m_nZeitalter = 1;
  /// The offsets of "-mr" in force when the CR was read: its regions lie
  /// that far from the coordinates the file gives.
  int m_nMoveX = 0;
  int m_nMoveY = 0;
  /// The own (authorised) faction.
  int m_nPartei = -1;
  int m_nRekrutierungskosten = 0;
  int m_nPersonen = 0;
  int m_nPunkte = -1;
  int m_nPunkteDurchschnitt = -1;
  /// Income and expense totals of the statistics.
  int m_nEinnahmen = 0;
  int m_nAusgaben = 0;
  /// Positive and (as a positive number) negative money amounts of the messages.
  int m_nMsgEinnahmen = 0;
  int m_nMsgAusgaben = 0;
  /// The statistics were computed; they are never added twice.
  bool m_bStatistics = false;
  /// A block that follows all regions (message types, translations) was
  /// read: the file was not cut among its regions.
  bool m_bPastRegions = false;
  /// The file ended inside its own faction's block, before "Anzahl Personen":
  /// it was cut there, or it is no more than a faction's head.
  bool m_bEndsInFactionBlock = false;
  /// Format of the message-type texts: 0 none, 1 MESSAGETYPES, 2 MESSAGETYPE.
  int m_enMsgFormat = 0;
  /// Lines of the text sections: 0 MELDUNGEN, PRODUKTION, BEWEGUNGEN;
  /// 1 EREIGNISSE; 2 HANDEL; 3 EINKOMMEN.
  std::list<std::pair<int, std::string>> m_coTextMessages;
  /// Every unit by number; not owning.
  std::map<int, CEinheit*> m_coEinheiten;
  /// Trade records per faction; owned.
  std::map<int, CParteihandel*> m_coHandel;
  /// Faction names, each with '+' (own or allied) or '-' in front.
  std::map<int, std::string> m_coParteinamen;
  /// The faction blocks (CPartei) by number.
  std::map<int, std::shared_ptr<CBlockBase>> m_coParteien;
  std::list<CMoneyFlow> m_coGeldfluss;
  /// Every message under its arrival index.
  std::map<unsigned, std::shared_ptr<CMessage>> m_coMessages;
  /// The keys of the marker messages among them, ascending.
  std::vector<unsigned> m_cnMarkerKeys;
  /// Buildings and ships by number; not owning.
  std::map<int, CBauwerk*> m_coBauwerke;
  std::map<int, CSchiff*> m_coSchiffe;
  /// The OPTIONEN block: '+' or '-' and the option's tag.
  std::vector<std::string> m_coOptionen;
  /// Message type number to template text, and to section name.
  std::map<int, std::string> m_coMessageTypes;
  std::map<int, std::string> m_coMessageSections;

  /// The groups this report holds, by number: the faction of the PARTEI
  /// block they follow, and the name they have here ("0" for none).
  std::map<int, std::pair<int, std::string>> m_coGruppen;
  /// The group blocks of this report by group number: another report's
  /// group of the same number is that report's faction's.
  std::map<int, std::shared_ptr<CBlockBase>> m_cpoGruppen;
  /// The numbers of the PARTEI and ALLIANZ blocks among m_coParteien: an
  /// address entry alone is no faction block.
  std::set<int> m_cnFactionBlocks;
  /// False for a CR of an old version: the castles it reads are named by size.
  bool m_bRealBuildingType = true;
  /// The password of the option "-pw": the player's faction's alone.
  static std::string m_sDefaultPassword;
};

/// A faction name as Parteiname gives it, without its '+' or '-' mark; a name
/// stored empty (an unnamed own faction, an unnamed one of the overview) has
/// no mark to drop.
std::string WithoutMark(const std::string& name);

/// Whether the report's own header gives it the feature; false without a report.
bool ReportHas(const CReport* report, int feature);
