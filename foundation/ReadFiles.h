#pragma once
// The files the run reads, known however they are named (links, other
// paths), so that no output of the run is written over one of them; and the
// map CR, which the run writes last and which no other output may take.

#include <sys/types.h>

#include <map>
#include <string>
#include <utility>

// What a file is to the run, as the refusal to write it names it.
constexpr const char* kReadCR = "einer der CRs";
constexpr const char* kReadScript = "eine Skriptdatei";
constexpr const char* kReadOptionFile = "eine Steuerdatei";
constexpr const char* kReadNameRules = "die Namensregeldatei";
constexpr const char* kReadConfiguration = "eine Konfigurationsdatei";
constexpr const char* kWrittenMap = "der Karten-CR";

class CReadFiles {
public:
  /// Notes that the run reads the file, when it exists; kind is what the file
  /// is to the run, as the refusal names it ("einer der CRs").
  static void Note(const std::string& path, const char* kind);
  /// Notes the file that the run writes as kind, whether it exists yet or not.
  static void NoteOutput(const std::string& path, const char* kind);
  /// Whether the run may write the file as an output of the kind (none: any
  /// other output): false, with the message, when it reads it or another
  /// output takes it; a file that does not exist yet is read by none.
  static bool MayWrite(const std::string& path, const char* kind = nullptr);
  /// Whether the name is a folder, which is never read as a file.
  static bool IsFolder(const std::string& path);

  /// What each file is to the run, by device and inode; the first note counts.
  static std::map<std::pair<dev_t, ino_t>, const char*> g_cpcKinds;
  /// The outputs noted, by the path with its links followed.
  static std::map<std::string, const char*> g_cpcOutputs;
};
