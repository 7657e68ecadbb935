#include <new>

#include "foundation/Message.h"
#include "foundation/Value.h"
#include "script/Expression.h"
#include "template/Driver.h"

namespace {

// What grew is mostly held by the script variables: without them the
// message and the end of the run find memory again. The files being written
// were dropped on the way here, their targets stay as they were.
void EndWithoutMemory(const char* message)
{
  CExpression::ClearAllVars();
  ErrorMessage(nullptr, FormatMsg("%s", message));
  EXIT(1);
}

}  // namespace

int main(int argc, char** argv)
{
  try {
    RunPravlin(argc, argv);
  } catch (const CValueBoundException& bound) {
    EndWithoutMemory(bound.Message());
  } catch (const std::bad_alloc&) {
    EndWithoutMemory("FEHLER: Abbruch durch Speichermangel!\n");
  }
}
