#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <new>

#include "foundation/Message.h"
#include "foundation/Output.h"
#include "foundation/Value.h"
#include "foundation/WholeFile.h"
#include "script/Expression.h"
#include "template/Driver.h"

namespace {

constexpr char kOutOfMemory[] = "FEHLER: Abbruch durch Speichermangel!\n\n";

// Past a bound of the values memory is still there: the message and the end
// of the run go their usual way.
void EndAtValueBound(const char* message)
{
  CExpression::ClearAllVars();
  ErrorMessage(nullptr, FormatMsg("%s", message));
  EXIT(1);
}

// Memory ran out: whatever is still to be written could fail again, so the
// end allocates nothing. The files beside their targets go, no target is
// replaced, the message goes straight to where the messages go.
[[noreturn]] void EndWithoutMemory()
{
  CWholeFile::RemoveTemporaries();
  COutput::WriteWithoutMemory(kOutOfMemory);
  _exit(1);
}

std::terminate_handler g_pfDefaultTerminate = nullptr;

// A shortage where nothing may throw (a destructor, a function that
// promised not to) ends the run as one in main does.
[[noreturn]] void Terminate()
{
  if (std::current_exception()) {
    try {
      throw;
    } catch (const std::bad_alloc&) {
      EndWithoutMemory();
    } catch (...) {
    }
  }
  g_pfDefaultTerminate();
  std::abort();
}

}  // namespace

int main(int argc, char** argv)
{
  g_pfDefaultTerminate = std::set_terminate(Terminate);
  try {
    RunPravlin(argc, argv);
  } catch (const CValueBoundException& bound) {
    EndAtValueBound(bound.Message());
  } catch (const std::bad_alloc&) {
    EndWithoutMemory();
  }
}
