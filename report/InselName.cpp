#include "report/InselName.h"

#include <memory>

#include "foundation/RunState.h"
#include "report/Block.h"

namespace {

/// The spellings of the run; a name never moves, so an id stays valid.
std::unique_ptr<StringTable>& Spellings()
{
  static auto spellings = std::make_unique<StringTable>();
  return spellings;
}

// The ids are held by the run's regions only: a fresh run numbers anew.
[[maybe_unused]] const bool kRunStateKept = RegisterRunState([] { Spellings() = std::make_unique<StringTable>(); });

}  // namespace

int InselNameId(const std::string& name) { return Spellings()->insert(name); }

const std::string& InselName(int id) { return Spellings()->Name(id); }
