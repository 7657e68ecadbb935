#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

#include "foundation/Message.h"
#include "foundation/OutOfMemory.h"
#include "foundation/Output.h"
#include "foundation/StackRoom.h"
#include "foundation/Value.h"
#include "foundation/WholeFile.h"
#include "script/Expression.h"
#include "template/Driver.h"

namespace {

// Past a bound of the values or of the stack memory is still there, and the
// stack unwound: the message and the end of the run go their usual way.
void EndAtBound(const char* message)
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
  // Before anything could go deep: so small a stack is the run's end, now,
  // with nothing to remove.
  if (!StackLargeEnough()) {
    std::fputs(CStackBoundException().Message(), stderr);
    return 1;
  }
  g_pfDefaultTerminate = std::set_terminate(Terminate);
  try {
    RunPravlin(argc, argv);
  } catch (const CValueBoundException& bound) {
    EndAtBound(bound.Message());
  } catch (const CStackBoundException& bound) {
    EndAtBound(bound.Message());
  } catch (const std::bad_alloc&) {
    EndWithoutMemory();
  }
}
