// A ship's reader, construction and destruction.
#include "report/Schiff.h"

#include "report/BlockReader.h"
#include "report/ReportStream.h"
#include "report/TagTable.h"

namespace {

/// Weight units from the hundredths of "cargo" and "capacity", rounded up.
int FromHundredths(int n) { return static_cast<int>((static_cast<long long>(n) + 99) / 100); }

}  // namespace

CSchiff::CSchiff(CReportStream& stream, int turn)
    : CBlockBase("CSchiff", ""), m_nNummer(stream.m_coNumbers.empty() ? 0 : stream.m_coNumbers[0])
{
  SetValue("runde", CValue(turn));
  ReadObjectLines(*this, stream, "SCHIFF", m_coEffects, [this, &stream](int tag) {
    switch (tag) {
      case TAG_NAME: LineText(stream, m_sName); return true;
      case TAG_BESCHR: LineText(stream, m_sBeschr); return true;
      case TAG_TYP: LineText(stream, m_sTyp); return true;
      case TAG_ANZAHL: LineNumber(stream, m_nAnzahl); return true;
      case TAG_SCHADEN: LineNumber(stream, m_nSchaden); return true;
      case TAG_PROZENT: LineNumber(stream, m_nProzent); return true;
      case TAG_KAPITAEN: LineNumber(stream, m_nKapitaen); return true;
      case TAG_PARTEI: LineNumber(stream, m_nPartei); return true;
      case TAG_KUESTE: LineNumber(stream, m_nKueste); return true;
      case TAG_LADUNG: m_bHasLadung |= LineNumber(stream, m_nLadung); return true;
      case TAG_MAXLADUNG: m_bHasLadung |= LineNumber(stream, m_nMaxLadung); return true;
      case TAG_CARGO:
      case TAG_CAPACITY: {
        int n = 0;
        if (LineNumber(stream, n)) {
          (tag == TAG_CARGO ? m_nLadung : m_nMaxLadung) = FromHundredths(n);
          m_bHasLadung = true;
        }
        SetValue(stream);
        return true;
      }
      case TAG_GROESSE:
      case TAG_WAHRERTYP: SetValue(stream); return true;
      default: return false;
    }
  });
}

CSchiff::~CSchiff() = default;
