#pragma once
// A MESSAGE block of a CR, and the pool of all messages by turn.

#include <map>
#include <string>
#include <vector>

#include "report/Block.h"

class CMessage;
class CReport;
class CReportStream;

/// The message types of the markers that the CR reader puts among a report's
/// messages: a battle, and the end of the global messages.
inline constexpr int kBattleMarker = -1;
inline constexpr int kRegionMarker = -2;

/// Every message ever constructed but the markers, by the turn it was
/// registered under, in order of registration; owns nothing and is never
/// emptied.

class CMessage : public CBlockBase {
public:
  /// Reads the MESSAGE block at the stream's header and registers it under key.
  CMessage(CReportStream& stream, int key);
  /// An empty MESSAGE block without keys, registered under key.
  explicit CMessage(int key);
  /// The pool entry stays.
  ~CMessage() override;

  /// Appends this message to the pool's vector for the key.
  void registerMessage(int key);
  /// Takes this message out of the pool's vector for the key.
  void unregisterMessage(int key);
  /// The number of messages registered under the key.
  static int Messages(int key);
  /// The message at that place of the key's vector, null when there is none.
  static CMessage* FindMessage(int key, int index);
  /// The coordinates stored under the tag; 0 for whatever is missing.
  void GetCoords(std::string tag, int& x, int& y, int& z) const;
  /// The message as text, under the message types of the report that keeps
  /// it, whichever report's template or script asks.
  std::string Render() const;
  /// The text by the older form of message types.
  std::string Eressea1_Render() const;
  /// The text of one element of a newer-form template; pos moves past it.
  std::string E2R_Parse(std::string::const_iterator& pos, const std::string::const_iterator& end) const;

  /// Render from the message types even when the CR gives a text (option "-fr").
  static bool m_bForceRender;
  /// The report that keeps the message (CReport::AddMessage): its message
  /// types, their form and its numbers render it; null for none.
  CReport* m_poReport = nullptr;
};
