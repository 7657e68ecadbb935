#pragma once
// Templates compared with expected files: the banner's build date and time
// differ from build to build and are masked, as are the timings of the
// progress lines from run to run.

#include <regex>
#include <string>

/// The template with its build-time line replaced by " ; [DATE]".
inline std::string WithoutBuildTime(const std::string& text)
{
  return std::regex_replace(text, std::regex(R"( ; \[[A-Z][a-z]{2} [ 0-9]{2} [0-9]{4} [0-9:]{8}\])"), " ; [DATE]");
}

/// The progress lines with every timing replaced by "S sek".
inline std::string WithoutTimings(const std::string& text)
{
  return std::regex_replace(text, std::regex(R"(\d+\.\d\d sek)"), "S sek");
}
