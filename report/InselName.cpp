#include "report/InselName.h"

#include "report/Block.h"

namespace {

/// The spellings of the run; a name never moves, so an id stays valid.
StringTable& Spellings()
{
  static StringTable spellings;
  return spellings;
}

}  // namespace

int InselNameId(const std::string& name) { return Spellings().insert(name); }

const std::string& InselName(int id) { return Spellings().Name(id); }
