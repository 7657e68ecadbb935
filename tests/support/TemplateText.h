#pragma once
// Templates compared as text: the banner's build date and time change with
// every build.

#include <regex>
#include <string>

/// The template with its build-time line replaced by " ; [DATE]".
inline std::string WithoutBuildTime(const std::string& text)
{
  return std::regex_replace(text, std::regex(R"( ; \[[A-Z][a-z]{2} [ 0-9]{2} [0-9]{4} [0-9:]{8}\])"), " ; [DATE]");
}
