// A ship's reader, construction and destruction.
#include "report/Schiff.h"

#include "report/BlockReader.h"
#include "report/ReportStream.h"
#include "report/TagTable.h"

namespace {

constexpr long long kHundredths = 100;

/// Weight units of a load in hundredths, rounded up.
int LoadUnits(long long n) { return static_cast<int>((n + kHundredths - 1) / kHundredths); }

/// Weight units of a room in hundredths, rounded down.
long long RoomUnits(long long n) { return n / kHundredths - (n % kHundredths < 0 ? 1 : 0); }

}  // namespace

// The ship's number is the first number of its header, 0 when the header has none. The lambda
// answers true for a tag it has dealt with and false for the rest.
CSchiff::CSchiff(CReportStream& stream, int turn)
    : CBlockBase(""), m_nNummer(stream.m_coNumbers.empty() ? 0 : stream.m_coNumbers[0])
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
      case TAG_LADUNG:
        // A LADUNG of 12 gives 1200 hundredths; kHundredths is a long long, so the product is not
        // an int that could overflow.
        if (LineNumber(stream, m_nLadung)) SetLadung(m_nLadung, m_nLadung * kHundredths);
        return true;
      case TAG_MAXLADUNG:
        if (LineNumber(stream, m_nMaxLadung)) SetMaxLadung(m_nMaxLadung, m_nMaxLadung * kHundredths);
        return true;
      case TAG_CARGO:
      case TAG_CAPACITY: {
        int n = 0;
        if (LineNumber(stream, n)) {
          // Cargo rounds up and capacity down: 1250 hundredths become 13 units of load but 12
          // units of room.
          if (tag == TAG_CARGO)
            SetLadung(LoadUnits(n), n);
          else
            SetMaxLadung(static_cast<int>(RoomUnits(n)), n);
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

// Sets both forms together, since Frei() turns to the hundredths once m_bHasLadung is set.
void CSchiff::SetLadung(int units, long long hundredths)
{
  m_nLadung = units;
  m_nLadungHundertstel = hundredths;
  m_bHasLadung = true;
}

void CSchiff::SetMaxLadung(int units, long long hundredths)
{
  m_nMaxLadung = units;
  m_nMaxLadungHundertstel = hundredths;
  m_bHasLadung = true;
}

// Subtracts first and rounds once: capacity 5050 less cargo 1250 leaves 3800, so 38 units, where
// the rounded fields would give 50 - 13 = 37. An overloaded ship gets a negative room, -50
// hundredths counting as -1.
long long CSchiff::Frei() const
{
  if (!m_bHasLadung) return static_cast<long long>(Kapazitaet()) - m_nLadung;
  return RoomUnits(m_nMaxLadungHundertstel - m_nLadungHundertstel);
}
