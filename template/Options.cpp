#include "template/Options.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <set>
#include <utility>

#include "foundation/CharacterMapper.h"
#include "foundation/ConfigFile.h"
#include "foundation/Flags.h"
#include "foundation/Message.h"
#include "foundation/OpenFile.h"
#include "foundation/Output.h"
#include "foundation/Random.h"
#include "foundation/ReadFiles.h"
#include "foundation/RunState.h"
#include "foundation/StackRoom.h"
#include "foundation/Utility.h"
#include "foundation/Verdict.h"
#include "names/RNENode.h"
#include "report/Message.h"
#include "report/Region.h"
#include "report/Report.h"
#include "script/Debugger.h"
#include "script/MetaCommand.h"
#include "script/ScriptBase.h"
#include "template/IslandTest.h"
#include "template/Usage.h"
#include "template/Version.h"

int g_nLineSize = 100;
int g_nCommandLineSize = 100;
int g_nMinPasses = 0;
bool g_bWait = false;
bool g_bError = false;
std::string g_sCmdOptions = "Aufruf:";
std::string g_sSpiel = "pravlin";

namespace {
[[maybe_unused]] const bool kRunStateKept =
    KeepRunState(g_nLineSize, g_nCommandLineSize, g_nMinPasses, g_bWait, g_bError, g_sCmdOptions, g_sSpiel);
}  // namespace

namespace {

using Values = std::vector<std::string>;

/// An option with values: how many, the message for each count that is
/// missing, and what it does; false when it ended the run.
struct ValuedOption {
  std::size_t m_nValues;
  std::vector<const char*> m_cpcMissing;
  std::function<bool(COptions&, const Values&)> m_fnEffect;
};

/// A switch: the flags it adds; with m_bExtended flag 38 is added after
/// them, with m_bPlain flag 38 is taken away.
struct Switch {
  std::vector<int> m_cnFlags;
  bool m_bExtended = false;
  bool m_bPlain = false;
};

bool Fail(char* text)
{
  ErrorMessage(nullptr, text);
  return false;
}

constexpr long kMostInt = std::numeric_limits<int>::max();
constexpr long kLeastInt = std::numeric_limits<int>::min();

/// The configuration file of the base name in the configuration directory.
std::string ConfigPath(const COptions& options, const std::string& spiel)
{
  // Without a directory the configuration is looked for where the run starts.
  const char* home = std::getenv("HOME");
  std::string directory = !options.m_sCfgPath.empty() ? options.m_sCfgPath : home && *home ? home : ".";
  if (directory.back() != '/') directory += '/';
  return directory + "." + spiel + "rc";
}

void AppendWords(std::vector<std::string>& words, const std::string& line) { split(words, line, " \t", "", 0); }

const std::map<std::string, Switch>& Switches()
{
  static const std::map<std::string, Switch> table = {
      {"-sb", {{kFlagSortBuildings}}},
      {"-st", {{kFlagSortTalents}}},
      {"-t", {{kFlagTalents}, true}},
      {"-td", {{kFlagTalents, kFlagTalentDiff}, true}},
      {"-g", {{kFlagItems}, true}},
      {"-k", {{kFlagInformation}, true}},
      {"-kl", {{kFlagInformation, kFlagPrices}, true}},
      {"-klp", {{kFlagInformation, kFlagPrices, kFlagOffered}, true}},
      {"-n", {{kFlagMessages}}},
      {"-pm", {{kFlagPrivateScripts}}},
      {"-l", {{kFlagCapacities}}},
      {"-kk", {{kFlagFullMap}}},
      {"-si", {{kFlagIslandOrder}}},
      {"-hb", {{kFlagBalance}}},
      {"-pb", {{kFlagPrivate}}},
      {"-cr", {{kFlagRewriteCR}}},
      {"-sp", {{kFlagSortPrivate}}},
      {"-u", {{kFlagForeign}}},
      {"-uv", {{kFlagDetails}}},
      {"-m", {{kFlagMaterialPool}}},
      {"-un", {{kFlagNewOnly}}},
      {"-uq", {{kFlagQuiet}}},
      {"-up", {{kFlagOverview}}},
      {"-us", {{kFlagSortedIn}}},
      {"-b", {{kFlagDescriptions}, true}},
      {"-ws", {{kFlagSilentTags}}},
      {"-d", {{kFlagDebug}}},
      {"-pi", {{kFlagProgress}}},
      {"-rc", {{kFlagKeepOrders}}},
      {"-et", {{kFlagDebugOnError}}},
      {"-sk", {{kFlagCommanderFirst}}},
      {"-more", {{kFlagMore}}},
      {"-wall", {{kFlagNoWarnings}}},
      {"-nv", {{kFlagNoTemplate}}},
      {"--pedantic", {{kFlagPedantic}}},
      {"-ts", {{kFlagQuantisedTalentPoints}}},
      {"--version2", {{kFlagVersion2}}},
      {"--fullregs", {{kFlagFullRegions}}},
      {"-wfirst", {{kFlagFirstOnly}}},
      {"--fullcom", {{kFlagFullComments}}},
      {"--kkall", {{kFlagWorldMap}}},
      {"--strip-duplicate-descr", {{kFlagStripDuplicates}}},
      {"--restricted", {{kFlagRestricted}}},
      {"--no-battle-messages", {{kFlagNoBattleMessages}}},
      {"-nrzv", {{}, false, true}},
      {"-fd", {{kFlagForceDeclare}}},
  };
  return table;
}

/// A channel on the message file of the kind with append per write,
/// registered under the target; false, with the message, when the run reads
/// the file, another output takes it or it cannot be opened.
bool OpenFileChannel(const std::string& target, const std::string& file, const char* kind)
{
  if (!CReadFiles::MayWrite(file, kind)) return false;
  auto* channel = new COutput(file, true);
  if (!channel->m_bOpen) {
    const std::string reason = channel->Reason();
    delete channel;
    return Fail(FormatMsg("FEHLER: Datei '%s' konnte nicht fuer die Ausgabe geoeffnet werden%s!\n", file.c_str(),
                          reason.c_str()));
  }
  CReadFiles::NoteOutput(file, kind);
  COutput::SetTarget(target, channel);
  return true;
}

/// A limit of a numeric option with the message when a value passes it.
struct CBound {
  long m_nValue;
  const char* m_pcMessage;
};

/// The number at the start of the word, read wide so that nothing beyond an
/// int wraps into range, stored when it lies within the bounds.
bool ReadSetting(int& setting, const std::string& word, int base, CBound lowest, CBound highest)
{
  const long number = std::strtol(word.c_str(), nullptr, base);  // saturates, never wraps
  if (number < lowest.m_nValue) return Fail(FormatMsg("%s", lowest.m_pcMessage));
  if (number > highest.m_nValue) return Fail(FormatMsg("%s", highest.m_pcMessage));
  setting = static_cast<int>(number);
  return true;
}

/// The setting of an option without limits of its own: the range of an int.
bool WholeInt(int& setting, const std::string& word, int base, const char* option)
{
  const std::string message =
      std::string("FEHLER: Wert fuer die Option '") + option + "' ausserhalb von -2147483648 bis 2147483647!\n";
  return ReadSetting(setting, word, base, {kLeastInt, message.c_str()}, {kMostInt, message.c_str()});
}

bool LineSize(int& setting, const std::string& word)
{
  return ReadSetting(setting, word, 10, {40, "FEHLER: Zeilenlaenge darf nicht kleiner als 40 sein!\n"},
                     {kMostInt, "FEHLER: Zeilenlaenge darf nicht groesser als 2147483647 sein!\n"});
}

/// Stores the value in the setting.
std::function<bool(COptions&, const Values&)> Store(std::string COptions::*setting)
{
  return [setting](COptions& options, const Values& values) {
    options.*setting = values[0];
    return true;
  };
}

/// "-xn": the rules are read at once, so that a "-to" named before already
/// holds the trace; the name stays known to the output checks.
bool ReadNameRules(COptions& options, const Values& values)
{
  options.m_sNameRules = values[0];
  if (options.m_bTiming) TraceMessage(FormatMsg("lese '%s'...", values[0].c_str()));
  const std::clock_t start = std::clock();
  const bool read = CRNENode::ReadRules(values[0]);
  if (options.m_bTiming) {
    TraceMessage(FormatMsg(" (%1.2f sek.)\n", static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC));
  }
  // A missing file, or one not read whole, costs names, and the run replaces
  // no file; a folder is no rule file at all.
  if (!read) FailRun();
  return read || !CReadFiles::IsFolder(values[0]);
}

/// Whether the word stands among the options, before they are carried out.
bool AmongOptions(const COptions& options, const char* word)
{
  const auto end = options.m_csWords.begin() + static_cast<long>(options.m_nFirstCR);
  return std::find(options.m_csWords.begin(), end, word) != end;
}

bool RewritesCR(const COptions& options) { return AmongOptions(options, "-cr"); }

/// Whether "-o" or "-ox" get a file: "-nv" drops the template, unless the
/// rewritten CR of "-cr" takes its place.
bool WritesTemplateFile(const COptions& options) { return RewritesCR(options) || !AmongOptions(options, "-nv"); }

/// "-map" and "--mapr": the file of the map CR, which nothing else of the
/// run may take. A run writes one map CR: a second name would leave the
/// first file old without a word.
bool StoreMapFile(COptions& options, const char* option, const std::string& file)
{
  if (!options.m_sMapFile.empty()) {
    return Fail(FormatMsg("FEHLER: Der Karten-CR ist schon '%s', ein Lauf schreibt nur einen: '%s %s' wird nicht "
                          "geschrieben!\n",
                          options.m_sMapFile.c_str(), option, file.c_str()));
  }
  options.m_sMapFile = file;
  return CReadFiles::MayWrite(file, kWrittenMap);
}

/// A faction number as "-p" takes it: blanks and a sign before it, then
/// digits and letters of the bases a report may count in, and nothing else.
bool IsFactionNumber(const std::string& word)
{
  std::size_t i = word.find_first_not_of(" \t\n\v\f\r");
  if (i != std::string::npos && (word[i] == '+' || word[i] == '-')) ++i;
  if (i == std::string::npos || i == word.size()) return false;
  for (; i < word.size(); ++i) {
    const char c = word[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  }
  return true;
}

const std::map<std::string, ValuedOption>& ValuedOptions()
{
  static const std::map<std::string, ValuedOption> table = {
      {"-w",
       {1, {"FEHLER: Keine Zeilenlaenge fuer die Option '-w'!\n"},
        [](COptions&, const Values& v) { return LineSize(g_nLineSize, v[0]); }}},
      {"-wc",
       {1, {"FEHLER: Keine Zeilenlaenge fuer die Option '-wc'!\n"},
        [](COptions& o, const Values& v) { return o.m_bCommandSizeGiven = LineSize(g_nCommandLineSize, v[0]); }}},
      {"-cl",
       {1, {"FEHLER: Keine Groessenangabe fuer die Option '-cl'!\n"},
        [](COptions&, const Values& v) {
          return ReadSetting(g_nContainerLimit, v[0], 10, {16, "FEHLER: Behaelterlimit darf nicht kleiner als 16 sein!\n"},
                             {kMostInt, "FEHLER: Behaelterlimit darf nicht groesser als 2147483647 sein!\n"});
        }}},
      {"-mi",
       {1, {"FEHLER: Anzahl der Durchlaeufe fehlt fuer die Option '-mi'!\n"},
        [](COptions&, const Values& v) {
          const char* wrong = "FEHLER: Falscher Wert fuer die Anzahl der Durchlaeufe (0-10)!\n";
          return ReadSetting(g_nMinPasses, v[0], 10, {0, wrong}, {10, wrong});
        }}},
      {"--limit-runtime",
       {1, {"FEHLER: Keine Zeit fuer die Option '--limit-runtime'!\n"},
        [](COptions&, const Values& v) { return WholeInt(g_nLimitRuntime, v[0], 0, "--limit-runtime"); }}},
      {"--rseed",
       {1, {"FEHLER: Kein Initialisierungswert fuer die Option '--rseed'!\n"},
        [](COptions& options, const Values& v) {
          int seed = 0;
          if (!WholeInt(seed, v[0], 0, "--rseed")) return false;
          Random(seed);
          options.m_nRandomSeed = seed;
          return true;
        }}},
      {"-p",
       {1, {"FEHLER: Keine Parteinummer fuer die Option '-p'!\n"},
        [](COptions& o, const Values& v) {
          // "1bii;rm" would choose 1bii: what the player typed is not what the run does.
          if (!IsFactionNumber(v[0])) {
            return Fail(FormatMsg("FEHLER: '%s' ist keine Parteinummer fuer die Option '-p'!\n", v[0].c_str()));
          }
          o.m_sFaction = v[0];
          return true;
        }}},
      {"-gr", {1, {"FEHLER: Kein Gruppenname fuer die Option '-gr'!\n"}, Store(&COptions::m_sGroup)}},
      {"-pw",
       {1, {"FEHLER: Kein Passwort fuer die Option '-pw'!\n"},
        [](COptions&, const Values& v) {
          CReport::m_sDefaultPassword = v[0];
          return true;
        }}},
      {"-o",
       {1, {"FEHLER: Kein Dateiname fuer die Ausgabe mit Option '-o'!\n"},
        [](COptions& o, const Values& v) {
          o.m_sPattern = v[0];
          // A name without placeholders is known now: refused before anything is written.
          return v[0].find('@') != std::string::npos || !WritesTemplateFile(o) ||
                 CReadFiles::MayWrite(v[0], TemplateKind(RewritesCR(o)));
        }}},
      {"-ox",
       {1, {"FEHLER: Keine Dateierweiterung fuer die Ausgabe mit Option '-ox'!\n"}, Store(&COptions::m_sExtension)}},
      {"-map",
       {1, {"FEHLER: Kein Dateiname fuer die Option '-map'!\n"},
        [](COptions& o, const Values& v) { return StoreMapFile(o, "-map", v[0]); }}},
      {"--mapr",
       {1, {"FEHLER: Kein Dateiname fuer die Option '--mapr'!\n"},
        [](COptions& o, const Values& v) {
          g_coFlags.insert(kFlagMapRounds);
          return StoreMapFile(o, "--mapr", v[0]);
        }}},
      {"-i",
       {1, {"FEHLER: Kein Dateiname fuer Import!\n"},
        [](COptions& o, const Values& v) {
          o.m_csScripts.push_back(v[0]);
          return true;
        }}},
      {"-xn", {1, {"FEHLER: Kein Dateiname fuer den Namensregeln!\n"}, ReadNameRules}},
      {"-e", {1, {"FEHLER: Kein Dateiname fuer die Fehlerausgabe mit Option '-e'!\n"}, [](COptions&, const Values&) {
              return true;
            }}},
      {"-do",
       {1, {"FEHLER: Kein Dateiname fuer die Debugausgabe mit Option '-do'!\n"},
        [](COptions&, const Values& v) { return OpenFileChannel("debug", v[0], kWrittenDebug); }}},
      {"-to",
       {1, {"FEHLER: Kein Dateiname fuer die Traceausgabe mit Option '-to'!\n"},
        [](COptions&, const Values& v) { return OpenFileChannel("trace", v[0], kWrittenTrace); }}},
      {"--output-encoding",
       {1, {"FEHLER: Kein Encoding fuer die Option '--output-encoding'!\n"},
        [](COptions& o, const Values& v) {
          if (!CharacterMapper::IsSupported(v[0])) {
            return Fail(FormatMsg("FEHLER: Encoding '%s' wird nicht unterstuetzt!\n", v[0].c_str()));
          }
          COutput::SetEncoding(v[0]);
          o.m_bEncodingGiven = true;
          return true;
        }}},
      {"-cfg",
       {1, {"FEHLER: Kein Spielname fuer die Option '-cfg'!\n"},
        [](COptions& o, const Values& v) {
          g_sSpiel = v[0];
          BuildConfigPath(o);
          return true;
        }}},
      {"-mr",
       {2,
        {"FEHLER: Keine Koordinatenoffsets fuer die Option '-mr'!\n",
         "FEHLER: Nur ein Koordinatenoffset fuer die Option '-mr'!\n"},
        [](COptions&, const Values& v) { return ReadMoveOffsets(v[0], v[1]); }}},
      {"-insel",
       {1, {"FEHLER: Kein Dateiname fuer den Inseltest!\n"},
        [](COptions& o, const Values& v) {
          RunIslandTest(o, v[0]);
          return false;  // the test is the whole run
        }}},
  };
  return table;
}

/// The options with no value that are not plain flag switches.
const std::map<std::string, std::function<void(COptions&)>>& Actions()
{
  static const std::map<std::string, std::function<void(COptions&)>> table = {
      {"-f", [](COptions& o) { o.m_bForce = true; }},
      {"-fd", [](COptions&) { CMetaCommand::m_bForceDeclare = true; }},
      {"-fr", [](COptions&) { CMessage::m_bForceRender = true; }},
      {"-wait", [](COptions&) { g_bWait = true; }},
      {"-q", [](COptions&) {}},
      {"-v", [](COptions&) {}},
  };
  return table;
}

bool IsOption(const std::string& word) { return Switches().count(word) || ValuedOptions().count(word) || Actions().count(word); }

/// A word in the place of an option: a known one, or one that looks like an
/// option, which ends the run by its name.
bool StandsAsOption(const std::string& word) { return IsOption(word) || (!word.empty() && word[0] == '-'); }

/// How many values the option at index i has, as it may take them.
std::size_t ValuesOf(const COptions& options, std::size_t i)
{
  const auto valued = ValuedOptions().find(options.m_csWords[i]);
  return valued == ValuedOptions().end() ? 0 : options.ValuesAfter(i, valued->second.m_nValues);
}

/// Calls visit with the index of each option word before the CR words and
/// the number of its values; returns where the CR words begin. Every pass
/// over the options walks them here, so all read one word as the same thing.
std::size_t WalkOptions(const COptions& options, const std::function<void(std::size_t, std::size_t)>& visit)
{
  const auto& words = options.m_csWords;
  std::size_t i = 0;
  while (i < words.size() && StandsAsOption(words[i])) {
    const std::size_t values = ValuesOf(options, i);
    visit(i, values);
    i += 1 + values;
  }
  return i;
}

/// Where the CR words begin: after the options and their values.
std::size_t FindFirstCR(const COptions& options)
{
  return WalkOptions(options, [](std::size_t, std::size_t) {});
}

/// False, with the message, when a word among the options is none: the run
/// would not do what was asked. Said before any option is carried out.
bool OnlyKnownOptions(const COptions& options)
{
  const std::string* unknown = nullptr;
  WalkOptions(options, [&](std::size_t i, std::size_t) {
    if (!unknown && !IsOption(options.m_csWords[i])) unknown = &options.m_csWords[i];
  });
  return !unknown || Fail(FormatMsg("FEHLER: Unbekannte Option '%s'!\n", unknown->c_str()));
}

/// Calls visit with the index of each known option after the first CR word
/// and the number of its values: options that stand there by mistake, which
/// the run refuses, or "-mr" with its values, which stands between CRs by
/// design.
void WalkOptionsAfterCRs(const COptions& options, const std::function<void(std::size_t, std::size_t)>& visit)
{
  const auto& words = options.m_csWords;
  for (std::size_t i = options.m_nFirstCR; i < words.size(); ++i) {
    if (!IsOption(words[i])) continue;
    const std::size_t values = ValuesOf(options, i);
    visit(i, values);
    i += values;
  }
}

/// Every option word wherever it stands, before the CR words and after them.
void WalkEveryOption(const COptions& options, const std::function<void(std::size_t, std::size_t)>& visit)
{
  WalkOptions(options, visit);
  WalkOptionsAfterCRs(options, visit);
}

/// False, with the message, when an option stands after the first CR word:
/// it would be read as a CR, and the run would not do what it asks.
bool OptionsBeforeCRs(const COptions& options)
{
  const auto& words = options.m_csWords;
  const std::string* misplaced = nullptr;
  WalkOptionsAfterCRs(options, [&](std::size_t i, std::size_t) {
    if (!misplaced && words[i] != "-mr") misplaced = &words[i];
  });
  return !misplaced || Fail(FormatMsg("FEHLER: Die Option '%s' steht nach der CR-Datei '%s'! Optionen stehen vor "
                                      "den CR-Dateien; eine Datei dieses Namens ist './%s'.\n",
                                      misplaced->c_str(), words[options.m_nFirstCR].c_str(), misplaced->c_str()));
}

/// The value of the last of the options named; null when none of them stands among the options.
const std::string* LastValue(const COptions& options, std::initializer_list<const char*> names)
{
  const std::string* last = nullptr;
  WalkOptions(options, [&](std::size_t i, std::size_t values) {
    for (const char* name : names) {
      if (values > 0 && options.m_csWords[i] == name) last = &options.m_csWords[i + 1];
    }
  });
  return last;
}

/// The files the run reads, noted before any output file is opened: the CR
/// words (without "-mr" and its values) and the CR of "-insel", the scripts
/// with their includes, the name rules and every configuration file.
void NoteReadFiles(const COptions& options)
{
  NoteConfigurationFiles();
  const auto& words = options.m_csWords;
  WalkOptions(options, [&](std::size_t i, std::size_t values) {
    if (values == 0) return;
    if (words[i] == "-i") NoteScriptFiles(words[i + 1]);
    if (words[i] == "-insel") CReadFiles::Note(words[i + 1], kReadCR);
    if (words[i] == "-xn") CReadFiles::Note(words[i + 1], kReadNameRules);
    if (words[i] == "-cfg") CReadFiles::Note(ConfigPath(options, words[i + 1]), kReadConfiguration);
  });
  for (std::size_t i = options.m_nFirstCR; i < words.size(); ++i) {
    if (words[i] == "-mr") {
      i += 2;
      continue;
    }
    CReadFiles::Note(words[i], kReadCR);
  }
  // The outputs named by the last of their options, before any output is
  // opened: the map CR, and the template file of a pattern without placeholders.
  if (const std::string* map = LastValue(options, {"-map", "--mapr"})) CReadFiles::NoteOutput(*map, kWrittenMap);
  const std::string* pattern = LastValue(options, {"-o"});
  if (pattern && pattern->find('@') == std::string::npos && WritesTemplateFile(options)) {
    CReadFiles::NoteOutput(*pattern, TemplateKind(RewritesCR(options)));
  }
}

/// "-o", "-ox", "-q" and "-v", wherever they stand (a value that reads so,
/// a password "-q" say, is none of them).
void FirstEarlyPass(COptions& options)
{
  WalkEveryOption(options, [&options](std::size_t i, std::size_t) {
    const std::string& word = options.m_csWords[i];
    if (word == "-o" || word == "-ox") COutput::SetTarget("stderr", new COutput(stdout));
    if (word == "-q") {
      options.m_bTiming = false;
      TraceRandomSeed(false);
    }
    if (word == "-v") options.m_bBanner = false;
  });
}

/// "-e" and its file, wherever they stand: an "-e" after the CRs opens the
/// log that the message about its place goes to.
bool SecondEarlyPass(COptions& options)
{
  const auto& words = options.m_csWords;
  bool opened = true;
  WalkEveryOption(options, [&](std::size_t i, std::size_t values) {
    if (!opened || words[i] != "-e") return;
    if (values == 0 || words[i + 1].empty()) {
      opened = Fail(FormatMsg("%s", MissingValuesMessage("-e", 0)));
    } else if (!OpenFileChannel("stderr", words[i + 1], kWrittenErrors)) {
      opened = false;
    } else {
      g_bError = true;
    }
  });
  return opened;
}

/// Every word after "Aufruf:", the password of "-pw" hidden.
void RecordCommandLine(const std::vector<std::string>& words)
{
  bool bPassword = false;
  for (const std::string& word : words) {
    g_sCmdOptions += " " + (bPassword ? std::string("***") : word);
    bPassword = !bPassword && word == "-pw";
  }
}

void ApplySwitch(const Switch& option)
{
  g_coFlags.insert(option.m_cnFlags.begin(), option.m_cnFlags.end());
  if (option.m_bExtended) g_coFlags.insert(kFlagExtended);
  if (option.m_bPlain) g_coFlags.erase(kFlagExtended);
}

/// The options whose value names a file or an extension: an empty one names none.
bool NamesAFile(const std::string& option)
{
  static const std::set<std::string> names = {"-o", "-ox", "-map", "--mapr", "-i", "-xn", "-do", "-to", "-insel"};
  return names.count(option) > 0;
}

/// Carries out the option at index i and moves i past its values.
bool CarryOut(COptions& options, std::size_t& i)
{
  const auto& words = options.m_csWords;
  const std::string& word = words[i];
  if (auto sw = Switches().find(word); sw != Switches().end()) ApplySwitch(sw->second);
  if (auto action = Actions().find(word); action != Actions().end()) action->second(options);
  if (auto valued = ValuedOptions().find(word); valued != ValuedOptions().end()) {
    const ValuedOption& option = valued->second;
    const std::size_t available = options.ValuesAfter(i, option.m_nValues);
    if (available < option.m_nValues) return Fail(FormatMsg("%s", option.m_cpcMissing[available]));
    if (NamesAFile(word) && words[i + 1].empty()) return Fail(FormatMsg("%s", option.m_cpcMissing[0]));
    const Values values(words.begin() + static_cast<long>(i) + 1,
                        words.begin() + static_cast<long>(i + 1 + option.m_nValues));
    i += option.m_nValues;
    if (!option.m_fnEffect(options, values)) return false;
  }
  return true;
}

/// Takes out every word from first on that names an option file (a word
/// not the value of "-o"), which only the command line may: it would be
/// read as a CR. The message of the first, for the place where the words
/// stand; null when there is none. The words left still name "-e".
char* TakeOutOptionFileWords(std::vector<std::string>& words, std::size_t first, const std::string& place)
{
  char* message = nullptr;
  for (std::size_t i = first; i < words.size();) {
    if (words[i][0] != '@' || (i > 0 && words[i - 1] == "-o")) {
      ++i;
      continue;
    }
    if (!message) {
      message = FormatMsg("FEHLER: '%s' in %s: Steuerdateien stehen nur in der Befehlszeile, Optionen vor den "
                          "CR-Dateien!\n",
                          words[i].c_str(), place.c_str());
    }
    words.erase(words.begin() + static_cast<long>(i));
  }
  return message;
}

/// The words of the option file, appended; false, with the message, when a
/// word names an option file in turn.
bool AppendOptionFile(std::vector<std::string>& words, const std::string& name, std::istream& file,
                      std::vector<char*>& messages)
{
  bool whole = true;
  for (std::string line; std::getline(file, line);) {
    TrimControlEnd(line, 31);
    const std::size_t first = words.size();
    AppendWords(words, line);
    char* message = TakeOutOptionFileWords(words, first, "der Steuerdatei '" + name + "'");
    if (message && whole) {
      messages.push_back(message);
    } else {
      delete[] message;
    }
    whole = whole && !message;
  }
  return whole;
}

/// The words of the environment and the arguments, option files spliced in,
/// each message kept in the options for when the message channels are made.
/// Every word is gathered, whatever fails on the way: a "-e" after the
/// failure still gets the message. A failure that ends the run sets
/// m_bGatherFailed; a missing or unreadable option file only fails the run.
void GatherWords(COptions& options, int argc, const char* const* argv)
{
  std::vector<char*>& messages = options.m_cpcGatherMessages;
  const auto stop = [&options, &messages](char* message) {
    messages.push_back(message);
    options.m_bGatherFailed = true;
  };
  if (const char* environment = std::getenv("VIREZIVOZEZIRO")) AppendWords(options.m_csWords, environment);
  if (char* message = TakeOutOptionFileWords(options.m_csWords, 0, "VIREZIVOZEZIRO")) stop(message);
  options.m_coOwnWords.emplace_back(0, options.m_csWords.size());
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--cfgpath") {
      if (i + 1 == argc || !*argv[i + 1]) {
        stop(FormatMsg("FEHLER: Kein Verzeichnis fuer die Option '--cfgpath'!\n"));
        ++i;
        continue;
      }
      options.m_sCfgPath = argv[++i];
      continue;
    }
    if (argument.empty() || argument[0] != '@' || std::string(argv[i - 1]) == "-o") {
      options.m_csWords.push_back(argument);
      continue;
    }
    const std::string name = argument.substr(1);
    const bool folder = CReadFiles::IsFolder(name);
    std::string text;
    const bool read = !folder && ReadWhole(name, text);
    const int error = folder ? EISDIR : errno;
    // Looked up, there or not: no output of the run may take its name.
    CReadFiles::Note(name, kReadOptionFile);
    if (!read && (folder || text.empty())) {
      char* message = FormatMsg("FEHLER: Steuerdatei-Datei '%s' konnte nicht ge\xF6" "ffnet werden: %s!\n",
                                name.c_str(), OpenFailure(error));
      // A missing file costs only its words, and the run replaces no file; a
      // folder is no option file at all.
      if (folder) {
        stop(message);
      } else {
        messages.push_back(message);
        FailRun();
      }
      continue;
    }
    std::istringstream file(text);
    const std::size_t first = options.m_csWords.size();
    if (!AppendOptionFile(options.m_csWords, name, file, messages)) options.m_bGatherFailed = true;
    options.m_coOwnWords.emplace_back(first, options.m_csWords.size());
    if (!read) {
      messages.push_back(FormatMsg("FEHLER: Steuerdatei-Datei '%s' konnte nicht ganz gelesen werden: %s!\n",
                                   name.c_str(), OpenFailure(error)));
      FailRun();
    }
  }
}

/// The encoding of "--output-encoding" among the options, set before
/// anything is said; a name not supported is left to the option itself.
void SetEarlyEncoding(const COptions& options)
{
  const auto& words = options.m_csWords;
  WalkOptions(options, [&](std::size_t i, std::size_t values) {
    if (values > 0 && words[i] == "--output-encoding" && CharacterMapper::IsSupported(words[i + 1])) {
      COutput::SetEncoding(words[i + 1]);
    }
  });
}

}  // namespace

std::size_t COptions::ValuesAfter(std::size_t i, std::size_t count) const
{
  std::size_t end = m_csWords.size();
  for (const auto& [first, last] : m_coOwnWords) {
    if (i >= first && i < last) end = last;
  }
  return std::min(count, end - std::min(end, i + 1));
}

std::vector<CValuedOptionName> ValuedOptionNames()
{
  std::vector<CValuedOptionName> names;
  for (const auto& [name, option] : ValuedOptions()) names.push_back({name, option.m_nValues});
  return names;
}

const char* MissingValuesMessage(const std::string& option, std::size_t given)
{
  return ValuedOptions().at(option).m_cpcMissing.at(given);
}

bool ReadMoveOffsets(const std::string& x, const std::string& y)
{
  return WholeInt(CRegion::m_nMoveX, x, 10, "-mr") && WholeInt(CRegion::m_nMoveY, y, 10, "-mr");
}

void GatherOptionWords(COptions& options, int argc, const char* const* argv)
{
  GatherWords(options, argc, argv);
  // Every message goes out in the encoding the words may name.
  SetEarlyEncoding(options);
}

void BuildConfigPath(const COptions& options)
{
  g_sConfigPathName = ConfigPath(options, g_sSpiel);
  CReadFiles::Note(g_sConfigPathName, kReadConfiguration);
}

COptionsEnd ReadOptions(COptions& options)
{
  // The message channels come first, so that every message of the option
  // words, those of their gathering too, goes where the run's messages go.
  options.m_nFirstCR = FindFirstCR(options);
  NoteReadFiles(options);
  FirstEarlyPass(options);
  const bool channels = SecondEarlyPass(options);
  if (channels && options.m_bTiming && options.m_bBanner) {
    ErrorMessage(nullptr, FormatMsg("\n%s [Build %d],\n%s\n", kProductVersion, kBuildNumber, kProductLine));
  }
  for (char* message : std::exchange(options.m_cpcGatherMessages, {})) ErrorMessage(nullptr, message);
  if (!channels || options.m_bGatherFailed || !OptionsBeforeCRs(options) || !OnlyKnownOptions(options)) {
    return COptionsEnd::Failed;
  }
  // Said once the messages have their channels, before anything could go deep.
  if (options.m_bStackTooSmall) {
    ErrorMessage(nullptr, FormatMsg("%s", CStackBoundException().Message()));
    return COptionsEnd::Failed;
  }
  RecordCommandLine(options.m_csWords);
  g_coFlags.insert(kFlagExtended);
  const auto& words = options.m_csWords;
  std::size_t i = 0;
  for (; i < options.m_nFirstCR; ++i) {
    if (words[i] == "-v") {
      TraceMessage(FormatMsg("\n%s,\n%s\n", kProductVersion, kProductLine));
      return COptionsEnd::Version;
    }
    if (!CarryOut(options, i)) return COptionsEnd::Failed;
  }
  if (!options.m_bCommandSizeGiven) g_nCommandLineSize = g_nLineSize;
  if (i == words.size()) {
    PrintUsage();
    return COptionsEnd::Usage;
  }
  return COptionsEnd::Run;
}

