#pragma once
// The lines that frame a template for the server: each unit's "EINHEIT"
// line, under which alone it takes orders, and each region's "REGION" line.
// A header hook may write them itself; where it fails or leaves one out,
// pravlin writes its own first: a script may add to the frame, never
// remove it.

#include <functional>
#include <set>
#include <string>

class CValArray;

/// Whether the server reads the line as the "EINHEIT" line of the unit
/// numbered number in base: after blanks a word of at least three letters
/// that begins "EINHEIT" in any case, blanks, and that number (its digits in
/// any case), ended by a blank, ';' or the line's end.
bool IsUnitFrame(const std::string& line, int number, int base);

/// Whether the line is the "REGION" line of the region at x, y, z: a word
/// that begins "REGION" as above, then x and y, and z unless it is 0, each
/// after blanks or a comma.
bool IsRegionFrame(const std::string& line, int x, int y, int z);

/// What a header hook asks of its lines: which line is the frame (none
/// where the game's own header is no order), how pravlin's own header
/// is named in the message, and what it heads ("Einheit").
struct CFrame {
  std::function<bool(const std::string&)> m_fIs;
  std::string m_sShown;
  const char* m_pcOf;
};

/// The header hooks of a run, and the causes of a frame of pravlin's own
/// that the run has named.
class CFrameHooks {
public:
  /// Runs the hook into lines; whether pravlin writes its own frame line
  /// before them: the hook failed (an error was reported while it ran), or
  /// a frame is asked for and none of the lines is it. Each cause of each
  /// hook is named once per run, as a notice in the lines.
  bool NeedsOwnFrame(const char* hook, CValArray& lines, const CFrame& frame);

private:
  std::set<std::string> m_csNamed;
};
