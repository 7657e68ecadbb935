#pragma once
// What a running call of a procedure or function holds beyond its values.

#include <cstdint>
#include <string>

/// Counts a call's frame with all values for its lifetime: calls that nest
/// deep hold their cursors, locals and call-stack entries all at once, and
/// the bound of all values must see them.
class CCallFrame {
public:
  /// What a frame holds at least besides its values: its cursor, the
  /// entries of its locals and the interpreter's own levels of the call.
  static constexpr std::int64_t kFrameBytes = std::int64_t{16} << 10;

  /// Admits the frame with the text of its call-stack entry, which holds
  /// the call's arguments; throws at the bound as a value does.
  explicit CCallFrame(const std::string& entry);
  ~CCallFrame();
  CCallFrame(const CCallFrame&) = delete;
  CCallFrame& operator=(const CCallFrame&) = delete;

private:
  std::int64_t m_nBytes;
};
