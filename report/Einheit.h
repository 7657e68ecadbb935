#pragma once
// A unit of a report, with its talents.

#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/LazyPart.h"
#include "foundation/Value.h"
#include "report/Block.h"
#include "report/PooledText.h"

class CMessage;
class CRegion;
class CReport;
class CReportStream;

/// One line of a TALENTE block.
struct CTalent {
  CPooledText m_sName;
  int m_nPunkte = 0;
  int m_nStufe = 0;
  int m_nDritte = 0;
};

/// Talent days: the points per person; a unit without persons shows its points.
inline int DaysPerPerson(int points, int persons) { return persons > 0 ? points / persons : points; }

/// Whether a block of that header name belongs to the unit it follows.
bool IsUnitSubBlock(const std::string& name);

/// Talent order for a stable sort: higher level first.
class CTalentSorter {
public:
  virtual ~CTalentSorter() = default;
  bool operator()(const CTalent& a, const CTalent& b) const;
};

class CEinheit : public CBlockBase {
public:
  /// Reads the unit at the stream's EINHEIT header; the region will own it.
  CEinheit(CReportStream& stream, CRegion* region);
  ~CEinheit() override;

  /// The unit value of that name; sub names a part of a talent.
  CValue GetValue(const std::string& name, const std::string& sub) const;
  /// Whether GetValue answers the name from the unit's own fields.
  static bool IsFieldName(const std::string& name);
  /// Information quality of this copy, relative to the world's reference turn.
  int GetQuality() const;
  /// The race prefix ("typprefix") of the unit, else of its group, else of its faction.
  std::string TypPrefix() const;
  /// The true race, else the race as shown.
  const std::string& TrueTyp() const;
  /// The race (the true race when trueRace) with the race prefix.
  std::string PrefixedTyp(bool trueRace) const;
  /// The unit's GRUPPE block, empty when none.
  std::shared_ptr<CBlockBase> GetGruppe() const;
  /// The name of the unit's group, "" when none.
  std::string Gruppe() const;
  /// Some order is a meta-command comment.
  bool HasMetas() const;
  /// Adds every item's count under its name, folded by DeUmlaut when fold.
  void AddMaterialpool(std::map<std::string, int>& pool, bool fold);
  double Gewicht() const;
  /// Riding capacity, free and surplus horses, then the same for walking.
  void CalcKapazitaeten(double& rideCapacity, double& rideFree, int& rideSurplus, double& walkCapacity,
                        double& walkFree, int& walkSurplus) const;
  /// Keeps original, the UTF-8 that an order's text was read from, where
  /// the text lost characters of it; a text kept before with another
  /// original has none from then on.
  void KeepOriginal(const std::string& text, const std::string& original);
  /// The UTF-8 original of an order's text, null when none is kept.
  const std::string* OriginalOf(const std::string& text) const;
  /// Whether the order is a '/' line that "--fullcom" leaves in its TEMP block.
  bool IsTempComment(int order) const;
  /// Prints the weight and capacity line to the channel.
  void Kapazitaeten(const std::string& channel) const;
  /// The report of the unit's region's map, null when there is none.
  CReport* GetReport() const;

  /// Not owned.
  CRegion* m_poRegion;
  /// Place in its building or ship: 1 + the persons of the units before it there.
  int m_nPosition = 0;
  int m_nNummer = 0;
  int m_nTemp = 0;
  int m_nAlias = 0;
  /// -1 unknown.
  int m_nPartei = -1;
  /// The faction shown to others.
  int m_nAnderePartei = 0;
  int m_nAnzahl = 1;
  /// Building and ship it is in; 0 none.
  int m_nBurg = 0;
  int m_nSchiff = 0;
  int m_nSilber = 0;
  int m_nGruppe = 0;
  int m_nKampfstatus = 0;
  int m_nBewacht = 0;
  int m_nBelagert = 0;
  int m_nParteitarnung = 0;
  int m_nTarnung = -1;
  int m_nAura = -1;
  int m_nAuramax = -1;
  int m_nHunger = 0;
  int m_nVerraeter = 0;
  std::string m_sName;
  /// The race as shown; the true race is m_sWahrerTyp.
  CPooledText m_sTyp;
  /// Items: name as written and count, in CR order.
  std::vector<std::pair<CPooledText, int>> m_coGegenstaende;

  /// The fields that few units fill (2 % of the units of a full report,
  /// unless the scripts write output lines for them); made on the first
  /// write to one of them.
  struct CSeldom {
    std::string m_sBeschr;
    std::string m_sWahrerTyp;
    std::string m_sDefault;
    std::string m_sPrivat;
    bool m_bFileEndsInOrders = false;
    CValArray m_coOutput;
    std::vector<std::string> m_coBotschaften;
    std::vector<std::string> m_coSprueche;
    std::vector<std::string> m_coEffects;
    std::vector<std::shared_ptr<CBlockBase>> m_coKampfzauber;
    /// Text to original (KeepOriginal); empty where two differ.
    std::map<std::string, std::string> m_coOriginals;
    /// Under "--fullcom": the orders of the '/' lines in TEMP blocks, in
    /// order; they stay in their block, not copied to the output lines.
    std::vector<int> m_cnTempComments;
  };
  /// What only the units of the report's own faction carry (a tenth of the
  /// units of a report that allies share: the others are seen from
  /// outside), made on the first write to one of them.
  struct COwnView {
    std::vector<int> m_coCommandLines;
    CValArray m_coCommands;
    std::vector<CTalent> m_coTalente;
    CPooledText m_sHp;
    std::list<std::shared_ptr<CMessage>> m_coMessages;
  };
  union {
    CLazyPart<COwnView> m_oOwnView{};
    /// CR line number of each COMMANDS line.
    CLazyMember<&COwnView::m_coCommandLines> m_coCommandLines;
    /// The orders.
    CLazyMember<&COwnView::m_coCommands> m_coCommands;
    /// Sorted by level, highest first.
    CLazyMember<&COwnView::m_coTalente> m_coTalente;
    /// The state of health.
    CLazyMember<&COwnView::m_sHp> m_sHp;
    /// Nearly every own unit of a real report has some, hardly a foreign one.
    CLazyMember<&COwnView::m_coMessages> m_coMessages;
  };
  union {
    CLazyPart<CSeldom> m_oSeldom{};
    CLazyMember<&CSeldom::m_sBeschr> m_sBeschr;
    CLazyMember<&CSeldom::m_sWahrerTyp> m_sWahrerTyp;
    CLazyMember<&CSeldom::m_sDefault> m_sDefault;
    CLazyMember<&CSeldom::m_sPrivat> m_sPrivat;
    /// The file ended among the unit's orders: what follows them (talents,
    /// items) may have been cut off.
    CLazyMember<&CSeldom::m_bFileEndsInOrders> m_bFileEndsInOrders;
    /// Output lines of the hooks "OnUnit" and "EndUnit".
    CLazyMember<&CSeldom::m_coOutput> m_coOutput;
    CLazyMember<&CSeldom::m_coBotschaften> m_coBotschaften;
    CLazyMember<&CSeldom::m_coSprueche> m_coSprueche;
    CLazyMember<&CSeldom::m_coEffects> m_coEffects;
    /// The KAMPFZAUBER blocks.
    CLazyMember<&CSeldom::m_coKampfzauber> m_coKampfzauber;
    CLazyMember<&CSeldom::m_coOriginals> m_coOriginals;
    CLazyMember<&CSeldom::m_cnTempComments> m_cnTempComments;
  };
};
