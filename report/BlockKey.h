#pragma once
// A key of a block: absent, an integer or a text, in five bytes.

#include <string>

#include "foundation/Value.h"

/// Blocks are many and most keys are the numbers of a header, so a key is not
/// a whole value: an integer is kept as it is, a text by its id in a table of
/// key texts that lives for the whole run. The number is held as bytes, so a
/// key needs no alignment and the three keys of a block take fifteen bytes.
class CBlockKey {
public:
  /// The absent key.
  CBlockKey() = default;
  explicit CBlockKey(int n);
  /// Kind nothing gives the absent key, an integer that integer, any other
  /// kind its text (AsString), so a text key stays a text.
  explicit CBlockKey(const CValue& value);

  bool IsAbsent() const { return m_enKind == KIND_ABSENT; }
  /// The key as a value: kind nothing, an integer or a string.
  CValue Value() const;
  /// Appends the key's text of a block ID: nothing when absent, an integer in
  /// decimal, a text folded by Flatten.
  void AppendIDText(std::string& id) const;
  /// The same for a key given as a value.
  static void AppendIDText(std::string& id, const CValue& key);

private:
  enum Kind : unsigned char { KIND_ABSENT, KIND_INT, KIND_TEXT };
  CBlockKey(Kind kind, int n);
  /// The integer, or the text's id among the key texts.
  int Number() const;

  Kind m_enKind = KIND_ABSENT;
  unsigned char m_acNumber[sizeof(int)] = {};
};
