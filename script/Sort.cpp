// "#sort": sorts a script array in place, by the values' own ordering or by
// a less-than function of the script.

#include <string>
#include <vector>

#include "foundation/Message.h"
#include "script/Debugger.h"
#include "script/Interpreter.h"
#include "script/MetaCommand.h"
#include "script/UserFunction.h"

struct CMetaCommand::SortRun {
  CVariableMap& m_roLocals;
  CValArray& m_roOut;
  /// The array's token as written, and where it stands in the program.
  std::string m_sArrayName;
  int m_nArrayPos;
  /// The line of the statement, for the messages.
  int m_nLine;
  /// Empty for the values' own ordering.
  std::string m_sLessFunction;
  std::vector<CValue> m_coExtraArguments;
  /// The array's place and elements as the sort found them.
  CValue* m_poArray = nullptr;
  CValueVector* m_poElements = nullptr;
  int m_nSize = 0;
};

void CMetaCommand::Sort(CMCI& cursor, CVariableMap& locals, std::string*, CValArray& out)
{
  if (!ArgumentFollows(cursor)) return ReadNext(cursor, locals, out);
  Parse(cursor, locals, out, true, false);
  const auto refused = [&](const CValue* place) {
    if (place && place->m_enType == VT_ARR) return false;
    ErrorMessage(&out, FormatMsg("%s(%d) : #sort <array> <lessfunc> unterstuetzt nur Arrays!", m_sFile.c_str(),
                                 cursor.m_nLine));
    return true;
  };
  if (refused(cursor.m_poTarget)) return;
  SortRun run{locals, out, cursor.m_sToken, cursor.m_nPos - 1, cursor.m_nLine, {}, {}};
  if (ReadArgument(cursor, locals, out)) {
    run.m_sLessFunction = cursor.m_sText;
    while (ReadArgument(cursor, locals, out)) {
      run.m_coExtraArguments.push_back(cursor.m_oValue);
    }
  }
  ReadNext(cursor, locals, out);
  // The arguments were expressions: the array is looked up once more.
  run.m_poArray = SortPlace(run);
  if (refused(run.m_poArray)) return;
  run.m_poElements = run.m_poArray->GetArray();
  run.m_nSize = run.m_poArray->Size();
  QuicksortHelper2(run, 0, run.m_nSize - 1);
}

bool CMetaCommand::QuicksortHelper2(SortRun& run, int lo, int hi)
{
  // Into the smaller part, over the larger: the depth stays logarithmic.
  while (lo < hi) {
    const int p = Partition(run, lo, hi);
    if (p < 0) return false;
    if (p - lo < hi - p) {
      if (!QuicksortHelper2(run, lo, p)) return false;
      lo = p + 1;
    } else {
      if (!QuicksortHelper2(run, p + 1, hi)) return false;
      hi = p;
    }
  }
  return true;
}

int CMetaCommand::Partition(SortRun& run, int lo, int hi)
{
  CValueVector& elements = *run.m_poElements;
  int i = lo - 1;
  int j = hi + 1;
  // The middle element: an array in order or in reverse order then costs
  // n log n comparisons, not n squared. Below hi, so both parts shrink.
  int pivot = lo + (hi - lo) / 2;
  bool stop = false;
  // A comparison with the pivot itself is not made. The bounds keep the
  // scans in the range whatever a less-than function answers; for a
  // consistent ordering they never bind.
  // Each comparison looks at the clock, as a statement does.
  const auto below = [&] {
    if (i == pivot) return false;
    CheckRuntime();
    return run.m_sLessFunction.empty() ? elements[i] < elements[pivot] : Less(run, i, pivot, stop);
  };
  const auto above = [&] {
    if (j == pivot) return false;
    CheckRuntime();
    return run.m_sLessFunction.empty() ? elements[j] > elements[pivot] : Less(run, pivot, j, stop);
  };
  for (;;) {
    do {
      ++i;
    } while (i < hi && below());
    if (stop) return -1;
    do {
      --j;
    } while (j > lo && above());
    if (stop) return -1;
    if (i >= j) return j;
    elements[i].swap(elements[j]);
    if (pivot == i) pivot = j;
    else if (pivot == j) pivot = i;
  }
}

namespace {

// What stops a sort whose less-than function cannot be asked, or changed the array.
const char* const kLessMissing = "%s(%d) : FEHLER: Die kleiner-als-Funktion '#func %s $arrayname $i1 $i2' fuer "
                                 "#sort <array> <lessfunc> wurde nicht gefunden!";
const char* const kArrayChanged = "%s(%d) : FEHLER: Die kleiner-als-Funktion '%s' hat das Array von #sort <array> "
                                  "<lessfunc> veraendert, das Sortieren wird abgebrochen!";
const char* const kLessFailed = "%s(%d) : FEHLER: Die kleiner-als-Funktion '%s' fuer #sort <array> <lessfunc> "
                                "lieferte einen Fehler statt einer Antwort, das Sortieren wird abgebrochen!";

// The helpers below keep their temporaries off the stack that a less-than
// function, which may sort again, recurses on.

/// The less-than function's arguments: the array's name, both indices and
/// the sort's extra arguments.
std::vector<CValue> LessArguments(const std::string& array, int a, int b, const std::vector<CValue>& extra)
{
  std::vector<CValue> arguments{CValue(array), CValue(a), CValue(b)};
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  return arguments;
}

/// Reports why the sort stops; false, as the comparison's answer.
bool Stop(const char* message, const std::string& file, int line, const std::string& function, CValArray& out,
          bool& stop)
{
  ErrorMessage(&out, FormatMsg(message, file.c_str(), line, function.c_str()));
  stop = true;
  return false;
}

}  // namespace

bool CMetaCommand::Less(SortRun& run, int a, int b, bool& stop)
{
  std::vector<CValue> arguments = LessArguments(run.m_sArrayName, a, b, run.m_coExtraArguments);
  CValue result;
  const CStatementCall call;
  if (!DoUserFunction(run.m_sLessFunction, arguments, &result)) {
    return Stop(kLessMissing, m_sFile, run.m_nLine, run.m_sLessFunction, run.m_roOut, stop);
  }
  if (!ArrayUnchanged(run)) return Stop(kArrayChanged, m_sFile, run.m_nLine, run.m_sLessFunction, run.m_roOut, stop);
  const CValue& answer = result.Resolved();
  if (answer.m_enType == VT_ERR) return Stop(kLessFailed, m_sFile, run.m_nLine, run.m_sLessFunction, run.m_roOut, stop);
  return (answer.m_enType == VT_INT || answer.m_enType == VT_FLT) && answer.m_nValue != 0;
}

bool CMetaCommand::ArrayUnchanged(SortRun& run)
{
  const CValue* place = SortPlace(run);
  return place == run.m_poArray && place->m_enType == VT_ARR && place->GetArray() == run.m_poElements &&
         place->Size() == run.m_nSize;
}

CValue* CMetaCommand::SortPlace(SortRun& run)
{
  CMCI scratch(run.m_nArrayPos);
  Parse(scratch, run.m_roLocals, run.m_roOut, true, false);
  return scratch.m_poTarget;
}
