#pragma once
// Templates compared with expected files: the banner's build date and time
// differ from build to build and are masked.

#include <regex>
#include <string>

/// The template with its build-time line replaced by " ; [DATE]".
inline std::string WithoutBuildTime(const std::string& text)
{
  return std::regex_replace(text, std::regex(R"( ; \[[A-Z][a-z]{2} [ 0-9]{2} [0-9]{4} [0-9:]{8}\])"), " ; [DATE]");
}
