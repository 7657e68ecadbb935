// The world model is built once and read many times; backing the heap with
// 2 MiB pages spares the page faults and TLB misses of 4 KB pages, which on
// the machines measured cost more than the reading itself.
#include <mimalloc.h>
#include <sys/mman.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

/// Advises the anonymous mapping holding the address for huge pages.
void AdviseMappingOf(const void* address)
{
  std::FILE* maps = std::fopen("/proc/self/maps", "r");
  if (!maps) return;
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  std::uintptr_t start = 0;
  std::uintptr_t end = 0;
  char rest[512];
  while (std::fscanf(maps, "%" SCNxPTR "-%" SCNxPTR, &start, &end) == 2 && std::fgets(rest, sizeof rest, maps)) {
    if (start <= at && at < end) {
      madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
      break;
    }
  }
  std::fclose(maps);
}

// The allocator mapped its first segment while the libraries were loaded,
// before any option of the program could be set; it is advised here, the
// later ones by the allocator itself.
__attribute__((constructor(101))) void UseLargePages()
{
  mi_option_set_enabled(mi_option_large_os_pages, true);
  void* probe = mi_malloc(1);
  AdviseMappingOf(probe);
  mi_free(probe);
}

}  // namespace
