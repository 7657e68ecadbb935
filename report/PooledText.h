#pragma once
// A text that many objects of a report share, such as a unit's race or its
// state of health: held once for the run and referred to by pointer, eight
// bytes where a string of its own takes thirty-two.

#include <cstddef>
#include <string>
#include <string_view>

class CPooledText {
public:
  CPooledText() = default;
  explicit CPooledText(std::string_view text) { *this = text; }
  /// Refers to the pool's copy of the text, which is made on its first use.
  CPooledText& operator=(std::string_view text);

  const std::string& Get() const { return *m_psText; }
  operator const std::string&() const { return *m_psText; }
  const char* c_str() const { return m_psText->c_str(); }
  bool empty() const { return m_psText->empty(); }
  std::size_t size() const { return m_psText->size(); }
  bool operator==(const std::string& other) const { return *m_psText == other; }
  bool operator==(const char* other) const { return *m_psText == other; }

private:
  static const std::string kEmpty;
  const std::string* m_psText = &kEmpty;
};
