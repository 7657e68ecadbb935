// A border's reader, construction and destruction.
#include "report/Grenze.h"

#include "report/BlockReader.h"
#include "report/ReportStream.h"
#include "report/TagTable.h"

CGrenze::CGrenze(CReportStream& stream) : CBlockBase("")
{
  // The lambda answers true for a tag whose line it has stored in a field; false leaves the line
  // to ReadObjectLines, which is also handed the list of effects.
  ReadObjectLines(*this, stream, "GRENZE", m_coEffects, [this, &stream](int tag) {
    switch (tag) {
      case TAG_TYP: LineText(stream, m_sTyp); return true;
      case TAG_RICHTUNG: LineNumber(stream, m_nRichtung); return true;
      case TAG_PROZENT: LineNumber(stream, m_nProzent); return true;
      default: return false;
    }
  });
}

CGrenze::~CGrenze() = default;
