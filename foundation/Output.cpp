#include "foundation/Output.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "foundation/CharacterMapper.h"
#include "foundation/CodePages.h"
#include "foundation/Console.h"
#include "foundation/ControlBytes.h"
#include "foundation/Flags.h"
#include "foundation/Message.h"
#include "foundation/OpenFile.h"
#include "foundation/PrintfFormat.h"
#include "foundation/ReadFiles.h"
#include "foundation/RunState.h"
#include "foundation/TemplateLine.h"
#include "foundation/Value.h"
#include "foundation/Verdict.h"
#include "foundation/WholeFile.h"
#include "script/UserFunction.h"

std::map<std::string, COutput*> COutput::g_cpoTargets;
std::map<std::string, COutput*> COutput::g_cpoDestinations;
std::map<std::string, std::string> COutput::g_csFilter;
std::shared_ptr<CharacterMapper> g_pOutputMapper;
std::shared_ptr<CharacterMapper> g_pTemplateMapper;
bool g_bForceEOL = false;

namespace {

constexpr std::size_t kMostFormatted = 4094;
constexpr const char* kInternal = "iso-8859-1";
constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

// The encodings that options and reports choose belong to the run; a fresh
// process writes its internal text as it is.
[[maybe_unused]] const bool kMappersKept = RegisterRunState([] {
  g_pOutputMapper = std::make_shared<CharacterMapper>(kInternal, kInternal);
  g_pTemplateMapper.reset();
});

// The formatted text on its way to Write; a filter that prints while it
// runs finds Write holding its own copy.
std::string sFormatted;

// The streams whose byte-order mark was decided: each gets one at most,
// however many channels write to it.
std::set<std::FILE*> coMarkedStreams;

constexpr const char* kLostStandardOutput = "FEHLER: Die Standardausgabe konnte nicht vollstaendig geschrieben werden!\n";

// The loss of standard output was reported.
bool bStandardOutputLost = false;

// Messages that bypass the channels: after the held text, as they come.
void ToStandardError(const char* text)
{
  ReleaseHeldText();
  std::fputs(text, stderr);
}

// The channel that writes the messages: "stderr", or the one it forwards to.
const COutput* MessageWriter()
{
  const auto found = COutput::g_cpoTargets.find("stderr");
  if (found == COutput::g_cpoTargets.end()) return nullptr;
  return found->second->m_poForward ? found->second->m_poForward : found->second;
}

// Reports an output that lost text, which fails the run. When
// the messages go where the text was lost, the report is written to standard
// error too, or nobody would see it.
void ReportLoss(const std::string& text, bool messagesLost)
{
  FailRun();
  ErrorMessage(nullptr, FormatMsg("%s", text.c_str()));
  if (messagesLost) ToStandardError(text.c_str());
}

/// ": " and the reason, empty for none.
std::string ReasonText(const std::string& reason) { return reason.empty() ? "" : ": " + reason; }

/// ": " and the system's text of the errno, empty for none.
std::string ReasonText(int error) { return error == 0 ? "" : ReasonText(OpenFailure(error)); }

/// The message of a file that lost text, for the reason (empty when none is known).
std::string LostFileText(const std::string& path, const std::string& reason)
{
  return "FEHLER: Datei '" + path + "' konnte nicht vollstaendig geschrieben werden" + ReasonText(reason) + "!\n";
}

/// The names quoted and listed.
std::string QuotedNames(const std::vector<std::string>& names)
{
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "'" : ", '") + name + "'";
  return list;
}

/// The first channel opened on the file of the path, however it is named.
std::map<std::string, COutput*>::iterator FindDestination(const std::string& path)
{
  auto& destinations = COutput::g_cpoDestinations;
  const auto found = destinations.find(path);
  if (found != destinations.end()) return found;
  return std::find_if(destinations.begin(), destinations.end(),
                      [&path](const auto& entry) { return IsSameFile(path, entry.first); });
}

/// A closed pipe on a standard stream makes the write fail, which is
/// reported, rather than end the run unheard. Caught, not ignored: a command
/// that a script starts gets the default back.
void CatchBrokenPipes()
{
  struct sigaction old {};
  if (sigaction(SIGPIPE, nullptr, &old) != 0 || old.sa_handler != SIG_DFL) return;
  struct sigaction action {};
  action.sa_handler = [](int) {};
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGPIPE, &action, nullptr);
}

/// The channels of CreateStandardTargets alone, leaving flags and signals
/// as they are.
void SetStandardTargets()
{
  COutput::SetTarget("stdout", new COutput(stdout));
  COutput::SetTarget("stderr", new COutput(stderr));
  COutput::SetTarget(kTemplateTarget, new COutput(stdout, CStreamMode::Held, COutputGuard::TemplateLines));
  COutput::SetTarget("debug", new COutput(stderr));
  COutput::SetTarget("trace", new COutput(stderr));
  COutput::SetTarget("console", new COutput(IsConsole(stdout) ? stdout : stderr));
}

// The channels, their filters and encodings, the marks and the losses
// belong to the run, which starts on the standard channels alone. The old
// channels go first, still writing what they hold as they did.
[[maybe_unused]] const bool kRunStateKept =
    RegisterRunState([] {
      COutput::CloseTargets();
      // What the run's files committed replaces nothing of the next run's.
      CWholeFile::DropTargets();
      CWholeFile::TakeStayingTemporaries();
    }) &&
    KeepRunState(COutput::g_csFilter, g_pOutputMapper, g_pTemplateMapper, g_bForceEOL, coMarkedStreams,
                 bStandardOutputLost) &&
    RegisterRunState(SetStandardTargets);

bool IsRegistered(const COutput* channel)
{
  return std::any_of(COutput::g_cpoTargets.begin(), COutput::g_cpoTargets.end(),
                     [channel](const auto& entry) { return entry.second == channel; });
}

// A channel leaves its name: deleted, unless it is still registered under
// another name or others forward to it; then it lives on for them and goes
// with the last of them.
void Retire(COutput* channel)
{
  if (IsRegistered(channel)) return;
  if (channel->m_nUsers < 2) {
    delete channel;
  } else {
    --channel->m_nUsers;
  }
}

}  // namespace

COutput::COutput(std::FILE* stream, CStreamMode mode, COutputGuard guard)
    : m_bOpen(stream != nullptr),
      m_bStream(true),
      m_bHold(mode == CStreamMode::Held && stream && !IsConsole(stream)),
      m_enGuard(guard),
      m_pFile(stream)
{
  if (!g_pOutputMapper) g_pOutputMapper = std::make_shared<CharacterMapper>(kInternal, kInternal);
}

COutput::COutput(const std::string& path, bool appendPerWrite)
    : COutput(path, appendPerWrite ? CFileMode::AppendPerWrite : CFileMode::Kept)
{
}

COutput::COutput(const std::string& path, CFileMode mode, COutputGuard guard)
    : m_bAppend(mode == CFileMode::AppendPerWrite), m_bBOM(!m_bAppend), m_enGuard(guard), m_sPath(path)
{
  auto first = FindDestination(path);
  if (first != g_cpoDestinations.end()) {
    m_poForward = first->second;
    ++m_poForward->m_nUsers;
    m_poForward->m_bComplete = false;  // this channel's text is still to come
    m_bOpen = true;
    return;
  }
  if (mode == CFileMode::Whole) {
    m_poWholeFile = std::make_unique<CWholeFile>(path);
    m_pFile = m_poWholeFile->File();
    m_nError = m_poWholeFile->Error();
  } else {
    m_pFile = OpenStream(path, "w");
    if (!m_pFile) m_nError = errno;
  }
  m_bOpen = m_pFile != nullptr;
  // A file that could not be made is tried again by the next channel on it,
  // rather than that channel writing to standard error through this one.
  if (!m_bOpen) return;
  g_cpoDestinations[path] = this;
  if (m_bAppend) {
    std::fclose(m_pFile);
    m_pFile = nullptr;
  }
}

COutput::~COutput()
{
  if (m_nUsers > 1) ToStandardError("FEHLER: Freigabe eines benutzen Ausgabekanals! (interner Fehler)\n");
  if (m_nUsers > 0) Disconnect(false);
}

bool COutput::Disconnect(bool deleteWhenFree)
{
  if (m_poForward) {
    // While the channel that writes is still there.
    FlushPending();
    FlushUnfinished();
    std::exchange(m_poForward, nullptr)->Disconnect(true);
  }
  if (m_nUsers-- != 1) return false;
  ReleaseFile();
  m_bOpen = false;
  if (deleteWhenFree) delete this;
  return true;
}

void COutput::ReleaseFile()
{
  FlushPending();
  FlushUnfinished();
  if (m_bStream) {
    if (m_bHold) ReleaseHeldText();
    return;
  }
  auto first = g_cpoDestinations.find(m_sPath);
  if (first != g_cpoDestinations.end() && first->second == this) g_cpoDestinations.erase(first);
  if (auto whole = std::move(m_poWholeFile)) {
    m_pFile = nullptr;  // the whole file closes its own stream
    if (m_bComplete && !whole->Commit()) Lose(whole->Error());
    return;
  }
  if (m_pFile && std::fclose(m_pFile) != 0) Lose(errno);
  m_pFile = nullptr;
}

void COutput::Lose(int error)
{
  if (std::exchange(m_bLost, true)) return;
  ReportLoss(LostFileText(m_sPath, error == 0 ? "" : std::strerror(error)), MessageWriter() == this);
}

std::string COutput::Reason() const { return ReasonText(m_nError); }

void COutput::FlushPending()
{
  if (!m_sPendingLine.empty()) DoWrite(std::exchange(m_sPendingLine, {}).c_str());
}

void COutput::SetTarget(const std::string& name, COutput* channel)
{
  // A name gives no guard of its own: renamed or registered twice, a
  // template channel still writes template lines.
  if (channel->m_enGuard == COutputGuard::None) channel->m_enGuard = COutputGuard::Shown;
  channel->m_sTarget = name;
  COutput* old = std::exchange(g_cpoTargets[name], channel);
  if (old && old != channel) Retire(old);
}

COutput* COutput::Target(const std::string& name)
{
  auto found = g_cpoTargets.find(name);
  if (found != g_cpoTargets.end()) return found->second;
  COutput* channel = new COutput(stderr);
  SetTarget(name, channel);  // first, so that an unknown "stderr" finds it for the message
  ErrorMessage(nullptr, FormatMsg("FEHLER: Der interne Ausgabekanal '%s' wurde nicht gefunden!", name.c_str()));
  return channel;
}

void COutput::RenameTarget(const std::string& oldName, const std::string& newName)
{
  auto found = g_cpoTargets.find(oldName);
  if (found == g_cpoTargets.end()) return;
  COutput* channel = found->second;
  g_cpoTargets.erase(found);
  SetTarget(newName, channel);
}

void COutput::SetFilter(const std::string& target, const std::string& function)
{
  if (!function.empty()) {
    g_csFilter[target] = function;
    return;
  }
  auto found = g_cpoTargets.find(target);
  if (found != g_cpoTargets.end() && !found->second->m_sPendingLine.empty()) {
    COutput* channel = found->second;
    channel->FilterWrite(std::exchange(channel->m_sPendingLine, {}).c_str());
  }
  g_csFilter.erase(target);
}

namespace {

/// The converter of internal text into the supported encoding.
std::shared_ptr<CharacterMapper> OutputMapper(const std::string& name)
{
  // Supported and no code page: UTF-8. ISO-8859-1 takes the internal bytes as they are.
  const CodePage* page = FindCodePage(name.c_str());
  const char* to = !page ? "utf8" : page == CodePageArray ? kInternal : name.c_str();
  return std::make_shared<CharacterMapper>(kInternal, to);
}

}  // namespace

void COutput::SetEncoding(const std::string& name)
{
  if (CharacterMapper::IsSupported(name)) g_pOutputMapper = OutputMapper(name);
}

void COutput::SetTemplateEncoding(const std::string& name)
{
  if (name.empty()) {
    g_pTemplateMapper.reset();
  } else if (CharacterMapper::IsSupported(name)) {
    g_pTemplateMapper = OutputMapper(name);
  }
}

void COutput::CloseTargets()
{
  std::map<std::string, COutput*> targets;
  targets.swap(g_cpoTargets);
  std::set<COutput*> seen;  // a channel may stand under two names
  std::vector<COutput*> firsts;
  for (auto& [name, channel] : targets) {
    if (!seen.insert(channel).second) continue;
    if (channel->m_poForward) {
      delete channel;
    } else {
      firsts.push_back(channel);
    }
  }
  for (COutput* channel : firsts) delete channel;
  g_cpoDestinations.clear();
}

void COutput::Complete(const std::string& path)
{
  auto first = FindDestination(path);
  if (first != g_cpoDestinations.end()) first->second->m_bComplete = true;
}

void COutput::CreateStandardTargets()
{
  CatchBrokenPipes();
  SetStandardTargets();
  if (!IsConsole(stdout) && !IsConsole(stderr)) g_coFlags.insert(kFlagNoConsole);
}

void COutput::ReportLostFile(const std::string& path, const std::string& reason)
{
  ReportLoss(LostFileText(path, reason), false);
}

namespace {

/// Names every temporary file that stays beside its target: nothing else
/// would tell the player where it came from.
void ReportStayingTemporaries()
{
  for (const auto& [temporary, error] : CWholeFile::TakeStayingTemporaries()) {
    ReportLoss("FEHLER: Die temporaere Datei '" + temporary + "' konnte nicht entfernt werden" + ReasonText(error) +
                   "!\n",
               false);
  }
}

/// ReplaceWholeFiles, but for the temporary files that stay.
bool ReplaceOrKeep()
{
  if (RunFailed()) {
    const std::vector<std::string> outputs = CWholeFile::DropTargets();
    if (!outputs.empty()) {
      ErrorMessage(nullptr, FormatMsg("FEHLER: Der Lauf ist fehlgeschlagen, keine Datei wurde ersetzt. Nicht ersetzt "
                                      "wurden: %s.\n",
                                      QuotedNames(outputs).c_str()));
    }
    return false;
  }
  const CWholeFile::CReplacement outcome = CWholeFile::ReplaceTargets();
  if (outcome.m_sFailed.empty()) return true;
  const std::string replaced = QuotedNames(outcome.m_csReplaced);
  const std::string kept = QuotedNames(outcome.m_csKept);
  ReportLoss("FEHLER: Datei '" + outcome.m_sFailed + "' konnte nicht ersetzt werden und behaelt ihren alten Inhalt!" +
                 (replaced.empty() ? " Keine Datei wurde ersetzt." : " Ersetzt wurden: " + replaced + ".") +
                 (kept.empty() ? "" : " Nicht ersetzt wurden: " + kept + ".") + "\n",
             false);
  return false;
}

}  // namespace

bool COutput::ReplaceWholeFiles()
{
  const bool replaced = ReplaceOrKeep();
  ReportStayingTemporaries();
  return replaced;
}

void COutput::ReleaseTemplateChannel()
{
  // The real channel put aside for "-nv" comes back first, so that it is released too.
  RenameTarget(kTemplateBackupTarget, kTemplateTarget);
  SetTarget(kTemplateTarget, new COutput(stdout, CStreamMode::Held, COutputGuard::TemplateLines));
}

void COutput::DropFilters() { g_csFilter.clear(); }

bool COutput::StandardOutputWritten()
{
  if (StreamWritten(stdout)) return true;
  if (!std::exchange(bStandardOutputLost, true)) {
    const COutput* messages = MessageWriter();
    ReportLoss(kLostStandardOutput, messages && messages->m_bStream && messages->m_pFile == stdout);
  }
  return false;
}

bool COutput::MessageStreamWritten()
{
  const COutput* messages = MessageWriter();
  if (!messages || !messages->m_bStream || messages->m_pFile != stderr || StreamWritten(stderr)) return true;
  FailRun();  // nowhere to say it: the messages' own stream lost them
  return false;
}

void COutput::CloseStandardStreams()
{
  const bool output = StreamWritten(stdout) && CloseStandardOutput();
  if (!output && !std::exchange(bStandardOutputLost, true)) ToStandardError(kLostStandardOutput);
}

void COutput::Write(const char* text)
{
  if (!g_csFilter.count(m_sTarget)) {
    FlushPending();
    DoWrite(text);
    return;
  }
  const std::string copy(text);  // the filter may format into the buffer text lies in
  std::size_t start = 0;
  for (std::size_t end; (end = copy.find_first_of("\r\n", start)) != std::string::npos; start = end + 1) {
    const std::string line = std::exchange(m_sPendingLine, {}) + copy.substr(start, end + 1 - start);
    FilterWrite(line.c_str());
  }
  m_sPendingLine += copy.substr(start);
  if (!g_csFilter.count(m_sTarget)) FlushPending();  // the filter was switched off on the way
}

void COutput::Write(const std::string& text)
{
  if (text.find('\0') == std::string::npos) return Write(text.c_str());
  // A NUL byte ends the text of its line, never the line: the line end after it stays.
  std::string kept;
  bool cut = false;
  for (const char c : text) {
    if (c == '\0') {
      cut = true;
    } else if (c == '\n' || c == '\r') {
      cut = false;
      kept += c;
    } else if (!cut) {
      kept += c;
    }
  }
  Write(kept.c_str());
}

void COutput::WriteLine(const std::string& line)
{
  // Texts travel as C strings: the pieces between NUL bytes go one by one.
  for (std::size_t start = 0;;) {
    const std::size_t nul = line.find('\0', start);
    Write(line.substr(start, nul - start));
    if (nul == std::string::npos) break;
    start = nul + 1;
  }
  Write("\n");
}

void COutput::Printf(const char* format, ...)
{
  va_list args;
  va_start(args, format);
  VPrintf(kMostFormatted, format, args);
  va_end(args);
}

void COutput::TPrintf(const std::string& target, const char* format, ...)
{
  va_list args;
  va_start(args, format);
  Target(target)->VPrintf(kMostFormatted, format, args);
  va_end(args);
}

void COutput::VPrintf(std::size_t most, const char* format, va_list args)
{
  sFormatted.clear();
  AppendPrintf(sFormatted, most, format, args);
  Write(sFormatted.c_str());
}

void COutput::TWrite(const std::string& target, const std::string& text) { Target(target)->Write(text); }

void COutput::FilterWrite(const char* line)
{
  auto filter = g_csFilter.find(m_sTarget);
  if (filter == g_csFilter.end()) return DoWrite(line);
  const std::string function = filter->second;
  // The line shows report text: the filter must not run it.
  std::vector<CValue> arguments{CValue(std::string(line))};
  arguments[0].MarkData();
  CValue result;
  const bool called = DoUserFunction(function, arguments, &result);
  const CValue& value = result.Resolved();
  // Only a text is a line: an error, no value or a number in its place
  // would empty the template or glue its lines together, the frame that
  // the server reads with them.
  if (called && value.m_enType == VT_STR) return DoWrite(value.m_sValue.c_str());
  // Off before the message, which may go to this very channel.
  SetFilter(m_sTarget, "");
  const std::string cause = !called || value.m_enType == VT_ERR ? value.AsString(false)
                            : value.m_enType == VT_NON      ? std::string("Kein Rueckgabewert fuer eine Zeile.")
                                                            : "Kein Text als Rueckgabewert: '" + value.AsString(false) + "'.";
  if (called || value.m_enType == VT_ERR) {
    ErrorMessage(nullptr, FormatMsg("FEHLER: Fehler in Ausgabefilter '%s', Filter wird abgeschaltet: %s",
                                    function.c_str(), cause.c_str()));
  }
  DoWrite(line);
}

void COutput::WriteOriginal(const std::string& text, const std::string& original)
{
  if (g_csFilter.count(m_sTarget) || text.find('\0') != std::string::npos ||
      original.find('\0') != std::string::npos) {
    return Write(text);
  }
  FlushPending();
  DoWrite(text.c_str(), &original);
}

void COutput::WriteContinuation(const std::string& line, const std::string* original)
{
  WriteWithOrigin(line, original, {.m_bContinued = true});
}

void COutput::WriteReportText(const std::string& line, const std::string* original)
{
  WriteWithOrigin(line, original, {.m_bReportText = true});
}

void COutput::WriteWithOrigin(const std::string& line, const std::string* original, CLineOrigin origin)
{
  m_oLineOrigin = origin;
  if (original) {
    WriteOriginal(line, *original);
  } else {
    Write(line);
  }
  m_oLineOrigin = {};
}

void COutput::WriteCopiedLine(std::string line)
{
  FlushPending();
  FlushUnfinished();
  std::erase(line, '\0');
  line += '\n';
  Pass(line.c_str());
}

bool COutput::OnTerminal() const
{
  if (m_poForward) return m_poForward->OnTerminal();
  return m_pFile && IsConsole(m_pFile);
}

void COutput::WriteWithoutMemory(const char* text)
{
  const COutput* messages = MessageWriter();
  int descriptor = -1;
  bool opened = false;
  if (messages && messages->m_pFile) {
    std::fflush(messages->m_pFile);
    descriptor = fileno(messages->m_pFile);
  } else if (messages && messages->m_bAppend) {
    // A message file opened for every text ("-e"): opened once more by open(2), which allocates nothing.
    descriptor = OpenToWrite(messages->m_sPath, O_APPEND);
    opened = descriptor >= 0;
  }
  if (descriptor < 0) {
    std::fflush(stderr);
    descriptor = STDERR_FILENO;
  }
  for (std::size_t written = 0, size = std::strlen(text); written < size;) {
    const ssize_t done = ::write(descriptor, text + written, size - written);
    if (done <= 0) break;
    written += static_cast<std::size_t>(done);
  }
  if (opened) ::close(descriptor);
}

void COutput::CarriageReturn() { Pass("\r"); }

void COutput::DoWrite(const char* text, const std::string* original)
{
  switch (m_enGuard) {
    case COutputGuard::None: return Pass(text, original);
    case COutputGuard::Shown: {
      const std::string source(text);
      std::vector<CTextPiece> pieces;
      AppendShownPieces(source, 0, source.size(), pieces, CLineFeeds::LineEnds);
      return PassPieces(source, pieces, original);
    }
    case COutputGuard::TemplateLines: return PassTemplateLines(text, original);
  }
}

void COutput::PassPieces(const std::string& text, const std::vector<CTextPiece>& pieces, const std::string* original)
{
  if (pieces.size() == 1 && pieces[0].m_nFrom == 0 && pieces[0].m_nTo == text.size()) return Pass(text.c_str(), original);
  const std::string guarded = Joined(text, pieces);
  if (!original) return Pass(guarded.c_str());
  const COriginalText spelling(*original, text.size());
  if (!spelling.Spells()) return Pass(guarded.c_str());
  const std::string guardedOriginal = spelling.Joined(pieces);
  Pass(guarded.c_str(), &guardedOriginal);
}

void COutput::PassTemplateLines(const char* text, const std::string* original)
{
  // An original spells the new text alone.
  if (!m_sUnfinished.empty()) original = nullptr;
  std::string lines = std::exchange(m_sUnfinished, {});
  lines += text;
  std::vector<CTextPiece> pieces;
  const auto add = [&pieces](const CTextPiece& piece) {
    // A slice that goes on where the last one ends joins it.
    if (!pieces.empty() && piece.m_nFrom != std::string::npos && pieces.back().m_nTo == piece.m_nFrom &&
        pieces.back().m_nFrom != std::string::npos) {
      pieces.back().m_nTo = piece.m_nTo;
    } else {
      pieces.push_back(piece);
    }
  };
  std::size_t start = 0;
  for (std::size_t end; (end = lines.find('\n', start)) != std::string::npos; start = end + 1) {
    for (const CTextPiece& piece : m_oGate.Pieces(lines, start, end, std::exchange(m_oLineOrigin, {}))) {
      add(piece);
    }
    add({end, end + 1, {}});
  }
  m_sUnfinished = lines.substr(start);
  if (!pieces.empty()) PassPieces(lines, pieces, original);
}

void COutput::FlushUnfinished()
{
  if (m_sUnfinished.empty()) return;
  const std::string line = std::exchange(m_sUnfinished, {});
  PassPieces(line, m_oGate.Pieces(line, 0, line.size(), {}), nullptr);
}

void COutput::Pass(const char* text, const std::string* original)
{
  if (m_poForward) return m_poForward->Pass(text, original);
  std::string converted;
  const CharacterMapper* mapper =
      m_enGuard == COutputGuard::TemplateLines && g_pTemplateMapper ? g_pTemplateMapper.get() : g_pOutputMapper.get();
  if (mapper && mapper->m_bActive) {
    converted = original ? mapper->MapOriginal(text, *original) : mapper->Map(text);
    if (mapper->m_bLatinToUTF8 && !converted.empty() && TakeBOM()) converted.insert(0, kByteOrderMark);
    text = converted.c_str();
  }
  if (m_bStream) {
    std::FILE* stream = m_pFile ? m_pFile : stderr;
    if (g_bForceEOL && std::strchr(text, '\n')) {
      Put(stream, "\n");
      g_bForceEOL = false;
    }
    Put(stream, text);
    return;
  }
  ReleaseHeldText();  // the file may be a standard stream under another name
  std::FILE* file = m_bAppend ? OpenStream(m_sPath, "a") : m_pFile;
  if (!file) {
    std::fputs(text, stderr);
    return;
  }
  bool written = std::fputs(text, file) >= 0;
  int error = written ? 0 : errno;
  if (m_bAppend && std::fclose(file) != 0 && std::exchange(written, false)) error = errno;
  // A whole file finds out whether it got everything when it is put in place.
  if (!written && !m_poWholeFile) Lose(error);
}

void COutput::Put(std::FILE* stream, const char* text)
{
  if (!m_bHold) return WriteToConsole(stream, text);
  HeldText(stream) += text;
  HeldTextAdded();
}

bool COutput::TakeBOM()
{
  // A mark only begins a file: the template's where standard output is a file
  // still empty when the template starts; never a message, a terminal or a pipe.
  if (m_bStream) return m_bHold && coMarkedStreams.insert(m_pFile).second && IsEmptyFile(m_pFile);
  return std::exchange(m_bBOM, false);
}
