#pragma once
// What a read of a CR file saw of it, to read the same bytes again.

#include <cstdint>

/// What a read saw of its file: enough to tell, reading it again, that the
/// second read reads the bytes the first one did.
struct CFileSeen {
  /// No read failed: the bytes read are the file's, up to where reading ended.
  bool m_bWhole = false;
  /// A regular file, which can be read again as it was (a pipe's bytes are
  /// gone once read); the five numbers after it are its own, as the system
  /// tells them, and differ when it was replaced or written to.
  bool m_bRegular = false;
  std::uint64_t m_nDevice = 0;
  std::uint64_t m_nInode = 0;
  std::int64_t m_nSize = 0;
  /// Last modified and last changed, in nanoseconds.
  std::int64_t m_nModified = 0;
  std::int64_t m_nChanged = 0;
  /// The bytes read so far and their sum: a file that the system does not
  /// tell changed (written again within the tick of its clock) shows it here.
  std::uint64_t m_nBytes = 0;
  std::uint64_t m_nSum = 0;
  bool operator==(const CFileSeen&) const = default;
};
