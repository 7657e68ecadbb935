#include <new>

#include "foundation/Message.h"
#include "script/Expression.h"
#include "template/Driver.h"

int main(int argc, char** argv)
{
  try {
    RunPravlin(argc, argv);
  } catch (const std::bad_alloc&) {
    // What grew is mostly held by the script variables: without them the
    // message and the end of the run find memory again. The files being
    // written were dropped on the way here, their targets stay as they were.
    CExpression::ClearAllVars();
    ErrorMessage(nullptr, FormatMsg("FEHLER: Abbruch durch Speichermangel!\n"));
    EXIT(1);
  }
}
