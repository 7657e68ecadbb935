// A building's reader, construction and destruction.
#include "report/Bauwerk.h"

#include <string>

#include "foundation/Numbers.h"
#include "report/BlockReader.h"
#include "report/GameData.h"
#include "report/Report.h"
#include "report/ReportStream.h"
#include "report/TagTable.h"

namespace {

/// The upkeep in silver that the chapter "Buildings" gives for the type; a
/// negative figure there is the upkeep per size point.
int ConfiguredUpkeep(const std::string& type, int size)
{
  const long long silver =
      CBlockBase::GetValue(CBuildingInfo::Lookup(type), "unterhalt.silber", CValue(0)).Resolved().m_nValue;
  // The sign selects the rule: -2 at size 50 gives 2 * 50 = 100, while 100 stays 100 at every
  // size. The product is formed in long long, so it is not cut to int before ClampedInt.
  const long long upkeep = silver < 0 ? -silver * size : silver;
  return ClampedInt(upkeep);
}

}  // namespace

// The number is taken from the stream before the body reads a line; without numbers it is 0.
CBauwerk::CBauwerk(CReportStream& stream, int turn, bool realType)
    : CBlockBase(""),
      m_bRealType(realType),
      m_nNummer(stream.m_coNumbers.empty() ? 0 : stream.m_coNumbers[0])
{
  SetValue("runde", CValue(turn));
  ReadObjectLines(*this, stream, "BURG", m_coEffects, [this, &stream](int tag) {
    switch (tag) {
      case TAG_TYP: LineText(stream, m_sTyp); return true;
      case TAG_NAME: LineText(stream, m_sName); return true;
      case TAG_BESCHR: LineText(stream, m_sBeschr); return true;
      case TAG_GROESSE: LineNumber(stream, m_nGroesse); return true;
      case TAG_BESITZER: LineNumber(stream, m_nBesitzer); return true;
      case TAG_PARTEI: LineNumber(stream, m_nPartei); return true;
      case TAG_UNTERHALT: LineNumber(stream, m_nUnterhalt); return true;
      case TAG_BELAGERER: LineNumber(stream, m_nBelagerer); return true;
      // Kept as a value of the block, not in a member as the tags above.
      case TAG_WAHRERTYP: SetValue(stream); return true;
      default: return false;
    }
  });
  // Only after the last line are type and size both known, whatever their order. An upkeep read as
  // 0 is replaced too.
  if (m_nUnterhalt == 0) m_nUnterhalt = ConfiguredUpkeep(m_sTyp, m_nGroesse);
}

CBauwerk::~CBauwerk() = default;
