// The CR reader and world model: the input is read as the CR file of a run
// and merged into the databases as the driver does it.

#include <cstddef>
#include <cstdint>

#include "fuzz/support/FuzzRun.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  StartFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string path = InputFile("input.cr", data, size);
  CFuzzReports reports;
  reports.Read(path);
  reports.Merge();
  return 0;
}
