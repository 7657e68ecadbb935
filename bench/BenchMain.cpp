// Reads and merges the CR files of the command line as a run of pravlin does
// before its first template, then stops: the reading half of the benchmark.
#include "template/Driver.h"

int main(int argc, char** argv)
{
  ReadAndMerge(argc, argv);
  EXIT(0);
}
