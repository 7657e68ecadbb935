// The allocator's own operator new ends the process where memory runs out;
// these take its place and throw std::bad_alloc, as the language has it, so
// that the run ends with its message and its files intact.
#include <mimalloc.h>

#include <cstddef>
#include <new>

void* operator new(std::size_t size)
{
  void* memory = mi_malloc(size);
  if (!memory) throw std::bad_alloc();
  return memory;
}

void* operator new[](std::size_t size) { return operator new(size); }
