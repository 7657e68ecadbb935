// The main of a fuzz target built without libFuzzer: every file named, and
// every file of every folder named, run once through the target, in the
// order of their names. A run that takes longer than libFuzzer's time-out
// names its input and fails, so that a committed input that once hung
// still fails here.

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

/// Seconds one input may run, as make fuzz gives libFuzzer.
constexpr unsigned kInputSeconds = 25;

/// The input running, for the message of the time-out.
char g_acRunning[4096];

void TimedOut(int)
{
  static const char kText[] = "replay: the input ran out of time: ";
  [[maybe_unused]] ssize_t ignored = write(2, kText, sizeof kText - 1);
  ignored = write(2, g_acRunning, std::strlen(g_acRunning));
  ignored = write(2, "\n", 1);
  _exit(1);
}

std::vector<std::filesystem::path> Inputs(int argc, char** argv)
{
  std::vector<std::filesystem::path> inputs;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path named(argv[i]);
    if (!std::filesystem::is_directory(named)) {
      inputs.push_back(named);
      continue;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(named)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    inputs.insert(inputs.end(), files.begin(), files.end());
  }
  return inputs;
}

bool Replay(const std::filesystem::path& input)
{
  std::ifstream file(input, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "replay: cannot read %s\n", input.c_str());
    return false;
  }
  const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  std::snprintf(g_acRunning, sizeof g_acRunning, "%s", input.c_str());
  alarm(kInputSeconds);
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  alarm(0);
  return true;
}

}  // namespace

int main(int argc, char** argv)
{
  std::signal(SIGALRM, TimedOut);
  const std::vector<std::filesystem::path> inputs = Inputs(argc, argv);
  LLVMFuzzerInitialize(&argc, &argv);
  for (const auto& input : inputs) {
    if (!Replay(input)) return 1;
  }
  std::printf("replay: %zu inputs ran\n", inputs.size());
  return inputs.empty() ? 1 : 0;
}
