// The header lines of a building or ship above the units in it.
#include <string>
#include <vector>

#include "foundation/Flags.h"
#include "foundation/Numbers.h"
#include "foundation/Output.h"
#include "report/Bauwerk.h"
#include "report/Einheit.h"
#include "report/GameData.h"
#include "report/Report.h"
#include "report/Schiff.h"
#include "script/CurrentObjects.h"
#include "template/ContainerGroups.h"
#include "template/Options.h"
#include "template/Pravlin.h"
#include "template/WrapOut.h"

namespace {

void Comment(const std::string& text) { WrapOut(" ; ", text, static_cast<unsigned>(g_nLineSize), ""); }

void Description(const std::string& text)
{
  if (HasFlag(kFlagDescriptions) && !text.empty()) Comment(text);
}

/// The effects and the lines that the scripts wrote for the building or ship.
void Closing(const std::vector<std::string>& effects, const CValArray& lines)
{
  // The flag governs the effects alone; the lines of the scripts are passed on either way.
  if (HasFlag(kFlagExtended)) {
    for (const std::string& effect : effects) Comment(effect);
  }
  WriteCommentLines(lines, " ; ");
}

// Needs g_poCurrentReport to be set, as the base for the number comes from it.
std::string Number(int number) { return itoan(number, g_poCurrentReport->m_nBBase); }

}  // namespace

// units may be null, as for a building that Leftovers shows; the count is then 0. With 7 persons
// inside, a type of 10 places and size 25 gives [7/10/25], while a type without places, or with
// exactly 25, gives [7/25].
void CPravlin::BauwerkAusgabe(CBauwerk* building, const std::vector<CEinheit*>* units)
{
  long long count = 0, persons = 0;
  if (units) {
    for (const CEinheit* unit : *units) {
      // The key of a unit on a ship includes kShipOffset, so the unit is not counted here even if
      // its m_nBurg names this building.
      if (ContainerKey(*unit) != building->m_nNummer) continue;
      ++count;
      persons += unit->m_nAnzahl;
    }
  }
  const std::string type = building->XTyp();
  const auto info = CBuildingInfo::Lookup(type);
  const int places = info->GetValue("kapazitaet", CValue(0)).m_nValue;
  // For types with a positive "einheiten" value the bracket begins with the number of units
  // instead of persons.
  const bool countsUnits = info->GetValue("einheiten", CValue(0)).m_nValue > 0;
  const int size = building->m_nGroesse;
  // Places of the type that differ from the size come first, the size after a slash.
  const bool typePlaces = places != 0 && places != size;
  const std::string suffix = typePlaces ? "/" + std::to_string(size) : std::string();
  PrintfWhole(" ; In %s '%s' (%s) [%lld/%d%s]:\n", type.c_str(), building->m_sName.c_str(),
                   Number(building->m_nNummer).c_str(), countsUnits ? count : persons, typePlaces ? places : size,
                   suffix.c_str());
  Description(building->m_sBeschr);
  if (building->m_nBelagerer != 0) COutput::TPrintf(kTemplateTarget, " ; Belagert von: %d\n", building->m_nBelagerer);
  Closing(building->m_coEffects, building->m_coOutput);
}

void CPravlin::SchiffAusgabe(CSchiff* ship)
{
  // A fleet of 3 gives ", Anzahl 3,", a single ship nothing.
  const std::string fleet = ship->m_nAnzahl == 1 ? std::string() : ", Anzahl " + std::to_string(ship->m_nAnzahl) + ",";
  const int maxWood = ship->MaxHolz();
  const char* type = ship->m_sTyp.c_str();
  const char* name = ship->m_sName.c_str();
  const std::string number = Number(ship->m_nNummer);
  // Wood is compared for the whole fleet: 3 ships of 50 each are finished at 150. One factor is
  // widened first so that the product cannot overflow int, and a ship whose MaxHolz is 0 is never
  // shown as under construction.
  if (maxWood != 0 && static_cast<long long>(ship->m_nAnzahl) * maxWood != ship->Holz()) {
    PrintfWhole(" ; An Bord von %s '%s' (%s)%s im Bau (%d/%d):\n", type, name, number.c_str(),
                     fleet.c_str(), ship->Holz(), maxWood);
  } else {
    // A maximum load stored with the ship takes precedence over the computed capacity.
    const long long capacity = ship->m_bHasLadung ? ship->m_nMaxLadung : ship->Kapazitaet();
    PrintfWhole(" ; An Bord von %s '%s' (%s)%s Kap: %lldGE/%lldGE(%d%%):\n", type, name,
                     number.c_str(), fleet.c_str(), ship->Frei(), capacity, ship->m_nSchaden);
  }
  Description(ship->m_sBeschr);
  Closing(ship->m_coEffects, ship->m_coOutput);
}
