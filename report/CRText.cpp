#include "report/CRText.h"

#include <algorithm>

#include "foundation/CharacterMapper.h"
#include "foundation/Utility.h"

namespace {

/// The bytes at which the report reader ends a line; a carriage return
/// inside a line is a byte of its text.
bool EndsLine(char c) { return c == '\0' || c == '\n'; }

}  // namespace

std::string CRString(const std::string& text, bool utf8)
{
  std::string escaped = Escape(text, false);
  std::replace_if(escaped.begin(), escaped.end(), EndsLine, ' ');
  if (utf8) iso885915ToUtf8(escaped);
  return "\"" + escaped + "\"";
}

bool IsCRTag(const std::string& name)
{
  return std::none_of(name.begin(), name.end(), [](char c) {
    return c == '"' || c == ';' || static_cast<unsigned char>(c) < 32 || c == 127;
  });
}
