// The allocator's own operator new ends the process where memory runs out;
// these take its place and throw std::bad_alloc, as the language has it, so
// that the run ends with its message and its files intact.
#include <mimalloc.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <new>

#include "foundation/OutOfMemory.h"

void* operator new(std::size_t size)
{
  void* memory = mi_malloc(size);
  if (!memory) throw std::bad_alloc();
  return memory;
}

void* operator new[](std::size_t size) { return operator new(size); }

namespace {

// Under a small limit of the address space (ulimit -v) the allocator cannot
// reserve even its first segment, and no exception could be thrown, which
// needs memory too: the run ends here, before anything was begun, after the
// large pages were asked for.
__attribute__((constructor(102))) void EndWithoutFirstMemory()
{
  void* probe = mi_malloc(1);
  if (probe) return mi_free(probe);
  if (write(STDERR_FILENO, kOutOfMemory, std::strlen(kOutOfMemory)) < 0) {
    // Nothing is left to tell it with.
  }
  _exit(1);
}

}  // namespace
