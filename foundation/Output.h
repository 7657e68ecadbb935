#pragma once
// Named output channels: every text the system prints goes through one.

#include <cstdarg>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/OriginalText.h"
#include "foundation/TemplateLine.h"

class CharacterMapper;
class CWholeFile;

/// How a channel on a path writes its file.
enum class CFileMode {
  /// Truncated when opened and kept open.
  Kept,
  /// Truncated when opened, reopened in append mode for every text.
  AppendPerWrite,
  /// Written whole (CWholeFile): released after Complete, the file waits to
  /// take its target's place (ReplaceWholeFiles); dropped without Complete.
  Whole,
};

/// How a channel on a stream writes.
enum class CStreamMode {
  /// Every text at once.
  Direct,
  /// Held back by the console writer (HeldText) and written in large pieces
  /// when the stream is no console: the template on standard output. Held
  /// text goes out before anything else is written to a standard stream,
  /// where a template ends and when the channel is released.
  Held,
};

/// What a channel changes in the texts it gets, before it converts them:
/// the one gate of every text that leaves pravlin through a named channel.
enum class COutputGuard {
  /// Nothing: a channel of no name (a file such as the map CR).
  None,
  /// Control bytes shown (ShowControlBytes): messages, trace, debugger.
  Shown,
  /// Every line a template line (CTemplateLineGate): a channel made for
  /// templates, whatever name it is registered under.
  TemplateLines,
};

/// The name of the templates' channel.
inline constexpr const char* kTemplateTarget = "pravlin";
/// The name the templates' channel is put aside under while "-cr" or "-nv"
/// sends the template lines nowhere.
inline constexpr const char* kTemplateBackupTarget = "pravlin_backup";

/// A channel on a standard stream, on a file it keeps open, on a file it
/// reopens for every text (append per write), or forwarding to the first
/// channel opened on the same file, however that file is named. Channels are found by target name; a
/// target may carry a script function as line filter.
class COutput {
public:
  /// A channel on the stream, written through the console writer; a
  /// template channel (guard TemplateLines) keeps that guard under any name.
  explicit COutput(std::FILE* stream, CStreamMode mode = CStreamMode::Direct,
                   COutputGuard guard = COutputGuard::None);
  /// A channel on the file: opened when it is the first on that path,
  /// forwarding to that first channel otherwise. The guard as above.
  COutput(const std::string& path, CFileMode mode, COutputGuard guard = COutputGuard::None);
  COutput(const std::string& path, bool appendPerWrite);
  /// Writes what is still pending, unfiltered, and releases the channel.
  ~COutput();
  COutput(const COutput&) = delete;
  COutput& operator=(const COutput&) = delete;

  /// Registers the channel under the name; the one registered there before is
  /// deleted unless other channels forward to it. A channel made without a
  /// guard shows control bytes from now on; a template channel stays one.
  static void SetTarget(const std::string& name, COutput* channel);
  /// The registered channel; an unknown name gets a channel on standard
  /// error, with an error message.
  static COutput* Target(const std::string& name);
  static void RenameTarget(const std::string& oldName, const std::string& newName);
  /// Sets the target's line filter; an empty function name removes it, and
  /// the line still pending goes through the filter first.
  static void SetFilter(const std::string& target, const std::string& function);
  /// Converts the output of every channel to the encoding from now on;
  /// an unsupported name changes nothing.
  static void SetEncoding(const std::string& name);
  /// Converts the output of the template channels (guard TemplateLines) to
  /// the encoding from now on, whatever SetEncoding chose for the others:
  /// each faction's template is written as its report is. An empty name
  /// gives them SetEncoding's again; an unsupported one changes nothing.
  static void SetTemplateEncoding(const std::string& name);
  /// Releases every registered channel: at program exit.
  static void CloseTargets();
  /// The text written so far to the file of the path is whole: the file may
  /// take its target's place. A channel that joins it later undoes this
  /// until Complete is called again.
  static void Complete(const std::string& path);
  /// Registers "stdout", "stderr", "pravlin", "debug", "trace" and "console"
  /// on the standard streams; flag 35 when neither stream is a console. A
  /// closed pipe makes a write fail from now on, as a full disk does, instead
  /// of ending the run.
  static void CreateStandardTargets();
  /// A file of the run that did not get all of its text, for the reason (the
  /// system's text): reported, and the run has failed.
  static void ReportLostFile(const std::string& path, const std::string& reason);
  /// The gate of every file the run replaces. When the run has failed
  /// (RunFailed), none does, and the message names every one the run meant
  /// to replace. Else every whole file released complete takes its target's
  /// place, in one step that no signal interrupts; the first that cannot is
  /// reported with the names of those that were replaced and of those after
  /// it, which keep their old text too, and the run has failed. False when
  /// one could not or the run has failed.
  static bool ReplaceWholeFiles();
  /// Releases the template channel, and the one put aside for "-cr" or
  /// "-nv": the last template file is complete or dropped, and "pravlin" is
  /// standard output again.
  static void ReleaseTemplateChannel();
  /// Removes every line filter without running it again: a run past its
  /// limit runs no script any more, a filter neither.
  static void DropFilters();
  /// Whether every text written to standard output so far reached it; the
  /// first time it did not, that is reported and the run has failed.
  static bool StandardOutputWritten();
  /// Whether standard error got every text where it carries the messages
  /// (without "-e" and "-o"); the run has failed when it did not. Where it
  /// carries only progress lines, its loss decides nothing.
  static bool MessageStreamWritten();
  /// At the very end, with the channels released and the run settled:
  /// standard output is closed, and a loss of it not reported yet is
  /// reported on standard error itself; it changes no status.
  static void CloseStandardStreams();

  /// Writes the text, through the target's filter line by line when it has one.
  void Write(const char* text);
  /// The same; a NUL byte drops the rest of its line but not the line end.
  void Write(const std::string& text);
  /// Writes the line of any length and a line end; a NUL byte in it ends
  /// neither the text nor the line.
  void WriteLine(const std::string& line);
  /// Writes the text, an internal text read from the UTF-8 original, with
  /// the characters that it lost taken from there where the output's
  /// encoding holds them; through a filter, which works on the text, and
  /// with a NUL byte as Write does.
  void WriteOriginal(const std::string& text, const std::string& original);
  /// Writes a line of an order that pravlin continues on the next line: its
  /// backslash at the end passes the guard. With an original as WriteOriginal.
  void WriteContinuation(const std::string& line, const std::string* original);
  /// Writes a line whose meta-command form may be report text: a '#' there
  /// is stopped by the guard. With an original as WriteOriginal.
  void WriteReportText(const std::string& line, const std::string* original);
  /// Writes the line with what the guard learns of it in origin, with an
  /// original as WriteOriginal.
  void WriteWithOrigin(const std::string& line, const std::string* original, CLineOrigin origin);
  /// Writes the line and a line end past filter and guard: a line of a file
  /// that pravlin copies (the CR of "-cr"), whose bytes stay as they are.
  void WriteCopiedLine(std::string line);
  /// Whether the texts reach a terminal: a stream or a file that is one.
  bool OnTerminal() const;
  /// Writes the text where the messages go, straight to the descriptor and
  /// allocating nothing: the report that memory ran out.
  static void WriteWithoutMemory(const char* text);
  /// A carriage return, past the guard: a progress line is written over the
  /// line the console shows.
  void CarriageReturn();
  /// Formats at most 4,094 characters, then Write.
  void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  static void TPrintf(const std::string& target, const char* format, ...) __attribute__((format(printf, 2, 3)));
  /// Formats at most `most` characters, then Write.
  void VPrintf(std::size_t most, const char* format, va_list args);
  static void TWrite(const std::string& target, const std::string& text);
  /// Runs the filter on one finished line; a failing filter is switched off.
  void FilterWrite(const char* line);
  /// Guards, converts and writes without filter; the lost characters of the
  /// text from its original when one is given (WriteOriginal).
  void DoWrite(const char* text, const std::string* original = nullptr);
  /// ": " and the system's reason why the file could not be opened; empty
  /// when it was, or when a message already said why.
  std::string Reason() const;
  /// Drops one user; true when the channel became free (and, with
  /// deleteWhenFree, deleted itself).
  bool Disconnect(bool deleteWhenFree);

  /// Has its stream, its file or a channel to forward to.
  bool m_bOpen = false;
  /// Writes to a stream through the console writer.
  bool m_bStream = false;
  /// A stream channel whose texts the console writer holds (CStreamMode::Held
  /// on a stream that is no console).
  bool m_bHold = false;
  /// Reopens its file in append mode for every text.
  bool m_bAppend = false;
  /// A file channel, not append per write, still owes the UTF-8 byte-order mark;
  /// on streams only the held template owes one, to a stream that is an empty file.
  bool m_bBOM = true;
  /// 1 for the channel itself plus 1 for every channel that forwards to it.
  int m_nUsers = 1;
  /// A whole file's text is complete (Complete).
  bool m_bComplete = false;
  /// A text did not reach the file; reported once.
  bool m_bLost = false;
  /// Why the file could not be opened (an errno), 0 when it was.
  int m_nError = 0;
  /// The unfinished last line of a filtered channel.
  std::string m_sPendingLine;
  COutputGuard m_enGuard = COutputGuard::None;
  /// The unfinished last line of a channel that guards template lines.
  std::string m_sUnfinished;
  /// What the guard knows of the line that it completes next.
  CLineOrigin m_oLineOrigin;
  /// The guard of a channel that guards template lines.
  CTemplateLineGate m_oGate;
  std::string m_sPath;
  /// The name it was last registered under; its filter is found by it.
  std::string m_sTarget;
  /// The stream, or the open file; null between writes of an append-per-write
  /// channel and when the file could not be created.
  std::FILE* m_pFile = nullptr;
  /// The first channel opened on the same path, which does the writing.
  COutput* m_poForward = nullptr;
  /// The file of a channel that writes it whole.
  std::unique_ptr<CWholeFile> m_poWholeFile;

  /// The registered channels, owned.
  static std::map<std::string, COutput*> g_cpoTargets;
  /// The first channel opened on each path.
  static std::map<std::string, COutput*> g_cpoDestinations;
  /// The filter function of each target.
  static std::map<std::string, std::string> g_csFilter;

private:
  /// Writes what is pending; a file channel that does its own writing then
  /// closes its file and forgets the path. A whole file takes its target's
  /// place when complete, with an error when that fails.
  void ReleaseFile();
  /// Writes the pending line unfiltered.
  void FlushPending();
  /// A text did not reach the channel's file, for the reason (an errno, 0
  /// for none known): reported once.
  void Lose(int error);
  /// Whether the byte-order mark is due before this text, and takes it.
  bool TakeBOM();
  /// Writes the text to the stream, held or at once.
  void Put(std::FILE* stream, const char* text);
  /// Converts and writes the guarded text, or hands it to the channel it forwards to.
  void Pass(const char* text, const std::string* original = nullptr);
  /// Passes what the pieces make of the text, and of its original.
  void PassPieces(const std::string& text, const std::vector<CTextPiece>& pieces, const std::string* original);
  /// Passes the lines that the text completes, each as a template line.
  void PassTemplateLines(const char* text, const std::string* original);
  /// Passes the unfinished line of a channel that guards template lines.
  void FlushUnfinished();
};

/// The converter of all channels' output.
extern std::shared_ptr<CharacterMapper> g_pOutputMapper;
/// The converter of the template channels' output where it is not
/// g_pOutputMapper (SetTemplateEncoding); null when it is.
extern std::shared_ptr<CharacterMapper> g_pTemplateMapper;
/// The next text with a line feed on a stream channel starts on a fresh line.
extern bool g_bForceEOL;

/// While it lives, every channel writes its texts unconverted: for a file
/// that keeps the encoding of the CR it copies.
class CUnconvertedOutput {
public:
  CUnconvertedOutput()
      : m_pSaved(std::exchange(g_pOutputMapper, nullptr)), m_pSavedTemplate(std::exchange(g_pTemplateMapper, nullptr))
  {
  }
  ~CUnconvertedOutput()
  {
    g_pOutputMapper = std::move(m_pSaved);
    g_pTemplateMapper = std::move(m_pSavedTemplate);
  }
  CUnconvertedOutput(const CUnconvertedOutput&) = delete;
  CUnconvertedOutput& operator=(const CUnconvertedOutput&) = delete;

private:
  std::shared_ptr<CharacterMapper> m_pSaved;
  std::shared_ptr<CharacterMapper> m_pSavedTemplate;
};
