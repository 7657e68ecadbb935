#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>
#include <utility>

#include "foundation/Message.h"
#include "foundation/OutOfMemory.h"
#include "foundation/Output.h"
#include "foundation/StackRoom.h"
#include "foundation/Value.h"
#include "foundation/WholeFile.h"
#include "names/RNENode.h"
#include "script/Expression.h"
#include "script/ScriptExceptions.h"
#include "template/Driver.h"

namespace {

constexpr char kInternalFault[] = "FEHLER: Interner Fehler, der Lauf bricht ab!\n";

// Memory ran out: whatever is still to be written could fail again, so the
// end allocates nothing. The files beside their targets go, no target is
// replaced, the message goes straight to where the messages go.
[[noreturn]] void EndWithoutMemory()
{
  CWholeFile::RemoveTemporaries();
  COutput::WriteWithoutMemory(kOutOfMemory);
  _exit(1);
}

[[noreturn]] void EndWith(const std::string& message)
{
  ErrorMessage(nullptr, FormatMsg("%s", message.c_str()));
  EXIT(1);
}

// Past a bound of the values or of the stack memory is still there, and the
// stack unwound: the message and the end of the run go their usual way.
[[noreturn]] void EndAtBound(const char* message)
{
  CExpression::ClearAllVars();
  EndWith(message);
}

// Every exception that leaves the run, wherever it came from (the loading of
// the scripts, a report's messages, a template, the end), ends it as a
// failed run: its message, status 1, no file replaced. Called in a handler.
[[noreturn]] void EndAtException()
{
  // The end runs no script: a filter would meet the same bound again.
  COutput::DropFilters();
  try {
    throw;
  } catch (const std::bad_alloc&) {
    EndWithoutMemory();
  } catch (const CValueBoundException& bound) {
    EndAtBound(bound.Message());
  } catch (const CStackBoundException& bound) {
    EndAtBound(bound.Message());
  } catch (const CTimeoutException& timeout) {
    ReportTimeout(timeout);
    EXIT(1);
  } catch (const CPassBoundException&) {
    EXIT(1);  // said where the bound was passed
  } catch (const CExpressionException& error) {
    EndWith(std::string("FEHLER: ") + error.Text() + " Der Lauf bricht ab!\n");
  } catch (const CRNEException& error) {
    EndWith("FEHLER: " + error.m_sMessage + " Der Lauf bricht ab!\n");
  } catch (...) {
    EndWith(kInternalFault);
  }
}

std::terminate_handler g_pfDefaultTerminate = nullptr;

// An exception where nothing may throw (a destructor, a function that
// promised not to) ends the run as one in main does; one that comes while
// that end is on its way ends the run at once, with every file kept.
[[noreturn]] void Terminate()
{
  static bool bEnding = false;
  if (std::current_exception()) {
    if (std::exchange(bEnding, true)) {
      CWholeFile::RemoveTemporaries();
      COutput::WriteWithoutMemory(kInternalFault);
      _exit(1);
    }
    try {
      throw;
    } catch (...) {
      EndAtException();
    }
  }
  g_pfDefaultTerminate();
  std::abort();
}

struct CArguments {
  int m_nCount;
  char** m_ppcValues;
};

void* EndOnSmallStackThere(void* arguments)
{
  const auto* given = static_cast<const CArguments*>(arguments);
  try {
    EndOnSmallStack(given->m_nCount, given->m_ppcValues);
  } catch (...) {
    EndAtException();
  }
}

/// Ends the run started on too small a stack, on a thread with a stack of
/// its own, which the limit of the process's first stack does not bound.
[[noreturn]] void EndOnRoomyStack(int argc, char** argv)
{
  constexpr std::size_t kRoom = 8 * 1024 * 1024;
  CArguments arguments{argc, argv};
  pthread_attr_t attributes;
  pthread_t thread;
  const bool started = pthread_attr_init(&attributes) == 0 && pthread_attr_setstacksize(&attributes, kRoom) == 0 &&
                       pthread_create(&thread, &attributes, EndOnSmallStackThere, &arguments) == 0;
  // The thread ends the process; without it, standard error is all there is.
  if (started) pthread_join(thread, nullptr);
  std::fputs(CStackBoundException().Message(), stderr);
  _exit(1);
}

}  // namespace

int main(int argc, char** argv)
{
  g_pfDefaultTerminate = std::set_terminate(Terminate);
  // So small a stack that the run cannot be done: the message goes where the
  // run's messages go (the file of "-e"), which only the option words tell,
  // and reading them needs more room than there is.
  if (!StackLargeEnough()) EndOnRoomyStack(argc, argv);
  try {
    RunPravlin(argc, argv);
  } catch (...) {
    EndAtException();
  }
}
