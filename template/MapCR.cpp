// The map CR of options "-map" and "--mapr": the head of the last template's
// CR and one REGION block for every region that the reports of the run show.
#include <string>

#include "foundation/Flags.h"
#include "foundation/Message.h"
#include "foundation/Output.h"
#include "foundation/RegExp.h"
#include "foundation/StringDB.h"
#include "foundation/Utility.h"
#include "report/CRText.h"
#include "report/Databases.h"
#include "report/InselName.h"
#include "report/Region.h"
#include "report/Report.h"
#include "report/ReportStream.h"
#include "report/World.h"
#include "template/Driver.h"
#include "template/Pravlin.h"

namespace {

/// The CR's VERSION block: the lines up to its first header not starting with
/// 'V', without empty lines and without any line that holds a password.
void WriteHead(CReportStream& in, COutput& out)
{
  for (std::string line; in.GetLine(line);) {
    TrimControlEnd(line, 31);
    if (line.empty()) continue;
    if (IsHeaderLine(line) && line[0] != 'V') return;
    if (CRegExp::Match(line, "(?i)passwort")) continue;
    out.WriteLine(line);
  }
}

void WriteRegion(COutput& out, const CRegion& region, bool utf8)
{
  std::string header = "REGION " + ToString(region.m_nX) + " " + ToString(region.m_nY);
  if (region.m_nZ != 0) header += " " + ToString(region.m_nZ);
  out.WriteLine(header);
  if (HasFlag(kFlagMapRounds)) out.WriteLine(ToString(region.m_nRunde) + ";Runde");
  if (region.m_poTerrain->m_bLand) out.WriteLine(CRString(region.m_sName, utf8) + ";Name");
  out.WriteLine(CRString(region.GetRegionTypeName(), utf8) + ";Terrain");
  if (HasIslandName(region)) out.WriteLine(CRString(InselName(region.m_nInselSID), utf8) + ";Insel");
  const std::string herb = region.GetValue("herb").AsString(false);
  if (herb.size() > 3) out.WriteLine(CRString(herb, utf8) + ";herb");
}

}  // namespace

void CPravlin::WriteMap(const std::string& file)
{
  if (!m_poReport || !m_poKarte) return;
  CReportStream in = CReportStream::OfKept(m_poReport->m_oKeptInput);
  if (in.m_bError) {
    ErrorMessage(nullptr, FormatMsg("Auf die Report-Datei kann nicht zugegriffen werden!"));
    EXIT(1);
  }
  // Written beside its target, which it replaces only once complete.
  COutput out(file, CFileMode::Whole);
  if (!out.m_bOpen) {
    ErrorMessage(nullptr,
                 FormatMsg("FEHLER: Die Karte '%s' kann nicht geschrieben werden%s!", file.c_str(), out.Reason().c_str()));
    EXIT(1);
  }
  // The head keeps the CR's bytes and the names take the CR's encoding; the
  // messages, converted before, keep theirs.
  const CUnconvertedOutput unconverted;
  WriteHead(in, out);
  const bool utf8 = m_poReport->m_bCharsetUTF8;
  for (const auto& [key, copies] : World().m_coRDB) {
    if (!copies.empty()) WriteRegion(out, **copies.begin(), utf8);
  }
  COutput::Complete(file);
}
