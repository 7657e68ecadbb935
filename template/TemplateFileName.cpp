#include "template/TemplateFileName.h"

#include <cstring>
#include <utility>

#include "foundation/Console.h"
#include "foundation/Flags.h"
#include "foundation/Message.h"
#include "foundation/Numbers.h"
#include "foundation/Output.h"
#include "foundation/ReadFiles.h"
#include "foundation/Utility.h"
#include "report/Report.h"
#include "template/Options.h"
#include "template/Pravlin.h"

const char* const pcJahr[12] = {"Dezember", "Januar", "Februar", "Maerz",     "April",   "Mai",
                                "Juni",     "Juli",   "August",  "September", "Oktober", "November"};
const char* const pcJahr2[9] = {"Feldsegen",   "Nebeltage",   "Sturmmond", "Herdfeuer",           "Eiswind",
                                "Schneebann", "Bl\xFCtenregen", "Mond der milden Winde", "Sonnenfeuer"};

namespace {

constexpr int kSecondCalendarStart = 184;

/// A number of one digit, or none, gets a leading "0".
std::string TwoDigits(int n) { return (n <= 9 ? "0" : "") + ToString(n); }

std::string MonthText(const CCalendar& date, int kind)
{
  if (kind == 2) return ToString(date.m_nMonthNumber);
  return kind == 1 ? TwoDigits(date.m_nMonthNumber) : "0" + ToString(date.m_nMonthNumber);
}

/// Opens the file as the channel "pravlin" and writes the template into it.
/// The file takes its place once its channel is released after the last
/// template that goes into it; a template cut short leaves it as it was.
bool WriteTo(const std::string& name, const char* failure, CPravlin& writer, const COptions& options,
             CReport& base, CReport* previous)
{
  const char* kind = TemplateKind(HasFlag(kFlagRewriteCR));
  // A file of each faction's own gets no other faction's output, whatever names lead to it.
  if (!SharesOneOutput(options) && !CReadFiles::MayWriteAlone(name, kind)) return false;
  if (!CReadFiles::MayWrite(name, kind)) return false;
  COutput::SetTarget(kTemplateTarget, new COutput(name, CFileMode::Whole, COutputGuard::TemplateLines));
  const COutput* channel = COutput::Target(kTemplateTarget);
  if (!channel->m_bOpen) {
    ErrorMessage(nullptr, FormatMsg(failure, name.c_str(), channel->Reason().c_str()));
    return false;
  }
  writer.Pravlin(base, previous, options.m_bTiming);
  COutput::Complete(name);
  return true;
}

bool WriteByExtension(CPravlin& writer, COptions& options, CReport& base, CReport* previous)
{
  std::string name = base.m_sFileName;
  if (name.size() <= 3 || !IsEqual(name.substr(name.size() - 3), ".cr")) {
    ErrorMessage(nullptr, FormatMsg("FEHLER: Der Name des CRs '%s' endet nicht auf '.cr', keine Datei fuer '-ox'!\n",
                                    name.c_str()));
    return false;
  }
  name.erase(name.size() - 2);
  if (!options.m_sExtension.empty() && options.m_sExtension[0] == '.') options.m_sExtension.erase(0, 1);
  name += options.m_sExtension;
  if (!options.m_bForce) {
    // A file the system cannot tell of may be there: it is never taken for a missing one.
    const CLookUp found = LookUp(name);
    if (!found.Exists() && !found.Missing()) {
      ErrorMessage(nullptr, FormatMsg("FEHLER: Ob die Datei '%s' schon existiert, laesst sich nicht pruefen: %s!\n",
                                      name.c_str(), std::strerror(found.m_nError)));
      return false;
    }
    if (found.Exists()) {
      ErrorMessage(nullptr, FormatMsg("FEHLER: Datei '%s' existiert bereits!\n", name.c_str()));
      return false;
    }
  }
  return WriteTo(name, "FEHLER: Datei '%s' konnte nicht fuer die Ausgabe ge\xF6" "ffnet werden%s!\n", writer, options, base,
                 previous);
}

}  // namespace

CCalendar::CCalendar(int round, int kind)
{
  if (kind == 1) {
    m_nYear = (round - 1) / 12 + 1;
    m_nMonthIndex = round % 12;
    m_nMonthNumber = m_nMonthIndex == 0 ? 12 : m_nMonthIndex;
    m_nWeek = 1;
    return;
  }
  const int a = round - kSecondCalendarStart;
  m_nYear = a / 27 + 1;
  m_nMonthIndex = (a / 3) % 9;
  m_nMonthNumber = m_nMonthIndex == 0 ? 9 : m_nMonthIndex;
  m_nWeek = a % 3 + 1;
}

const char* CCalendar::MonthName(int kind) const
{
  if (kind == 1) return pcJahr[m_nMonthIndex];
  return pcJahr2[(m_nMonthIndex + 9) % 9];
}

std::string PatternFileName(const std::string& pattern, int faction, const CReport& base)
{
  const CCalendar date(base.m_nRunde, base.m_nZeitalter);
  const std::pair<char, std::string> placeholders[] = {
      {'p', ToString(faction)},
      {'P', itoan(faction, base.m_nPBase)},
      {'r', ToString(base.m_nRunde)},
      {'j', TwoDigits(date.m_nYear)},
      {'m', MonthText(date, base.m_nZeitalter)},
      {'w', ToString(date.m_nWeek)},
  };
  // One pass from left to right: what a placeholder gives is never read
  // again, so a faction "meer" after an '@' is no month.
  std::string name;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char* value = nullptr;
    if (pattern[i] == '@' && i + 1 < pattern.size())
      for (const auto& [letter, text] : placeholders)
        if (pattern[i + 1] == letter) value = text.c_str();
    if (!value) {
      name += pattern[i];
      continue;
    }
    name += value;
    ++i;
  }
  return name;
}

bool SharesOneOutput(const COptions& options)
{
  const std::string& pattern = options.m_sPattern;
  if (pattern.empty()) return options.m_sExtension.empty();
  return pattern.find("@p") == std::string::npos && pattern.find("@P") == std::string::npos;
}

bool WriteFactionTemplate(CPravlin& writer, COptions& options, CReport& base, CReport* previous)
{
  // Under "-nv" the template goes nowhere: no file of "-o" or "-ox" is opened or refused for it.
  const bool toFile = HasFlag(kFlagRewriteCR) || !HasFlag(kFlagNoTemplate);
  if (toFile && !options.m_sPattern.empty()) {
    return WriteTo(PatternFileName(options.m_sPattern, base.m_nPartei, base),
                   "FEHLER: Datei '%s' konnte nicht fuer die Ausgabe geoeffnet werden%s!\n", writer, options, base,
                   previous);
  }
  if (toFile && !options.m_sExtension.empty()) return WriteByExtension(writer, options, base, previous);
  writer.Pravlin(base, previous, options.m_bTiming);
  ReleaseHeldText();  // the template is out whole: what follows cannot take it along
  return true;
}
