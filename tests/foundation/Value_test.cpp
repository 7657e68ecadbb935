/*
 * Exercises CValue, the variant type behind script values, together with CReference, which stands
 * for another value, and CValArray, an array whose type is fixed. The tests build values, change
 * them through stores, assignments, swaps and references, and then check the public fields, the
 * text from AsString and the reported messages. Tests that expect messages, or expect none, set
 * g_pfErrorFunc to Record, which gathers the texts in g_messages, and compare that whole list. No
 * test clears the list or puts back g_pfErrorFunc or g_nContainerLimit itself, so several tests in
 * one process depend on this state being restored between them.
 */
#include "foundation/Value.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Message.h"
#include "foundation/RunState.h"
#include "support/ValueBuilders.h"

namespace {

const char kNonNumeric[] = "FEHLER: Nichtnumerischer Wert als Index fuer Array benutzt!\n";
const char kLimitWarning[] = "Warnung: Ueberschreiten des Behaelterlimits!\n";

std::vector<std::string> g_messages;
// The call runs as the initializer of a namespace-scope constant, before any test. It must stay
// below g_messages, because objects of one source file are initialized in the order of their
// definitions.
[[maybe_unused]] const bool kMessagesKept = KeepRunState(g_messages);
// The text is copied into a std::string, so the caller's buffer need not outlive the call.
void Record(void*, const char* text) { g_messages.push_back(text); }

// One row: x goes into the constructor, and the other three are the expected m_dValue, m_nValue
// and AsString(false).
struct RealCase {
  double x;
  double stored;
  int intPart;
  const char* text;
};

TEST(CValue, RealsAreLimitedTruncatedAndWrittenWithThreeDecimals)
{
  // The three results follow different rules. 1e60 is cut to 1e50 and gets INT_MAX, while 1e50
  // itself counts as merely outside the int range and gets INT_MIN, as 3e9 does. The integer part
  // truncates where the text rounds: 2.999995 gives 2 but "3.000". The text also rounds up
  // slightly below the half, so 0.000495 becomes "0.001", and a negative value keeps its sign even
  // when it is written as "-0.000".
  const RealCase cases[] = {
      {1e60, 1e50, INT_MAX, "1.#INF"},
      {-1e60, -1e50, INT_MIN, "-1.#INF"},
      {1e50, 1e50, INT_MIN, "1.#INF"},
      {2.7, 2.7, 2, "2.700"},
      {-2.7, -2.7, -2, "-2.700"},
      {2.999995, 2.999995, 2, "3.000"},
      {0.5, 0.5, 0, "0.500"},
      {2.0005, 2.0005, 2, "2.001"},
      {-0.0001, -0.0001, 0, "-0.000"},
      {0.000495, 0.000495, 0, "0.001"},
      {-0.000495, -0.000495, 0, "-0.001"},
      {1234567.25, 1234567.25, 1234567, "1234567.250"},
      {3e9, 3e9, INT_MIN, "3000000000.000"},
      {-2147483648.5, -2147483648.5, INT_MIN, "-2147483648.500"},
  };
  for (RealCase const& c : cases) {
    CValue v(c.x);
    EXPECT_EQ(v.m_enType, VT_FLT) << c.x;
    EXPECT_EQ(v.m_dValue, c.stored) << c.x;
    EXPECT_EQ(v.m_nValue, c.intPart) << c.x;
    EXPECT_EQ(v.AsString(false), c.text) << c.x;
  }
}

TEST(CValue, NotANumberHasTheOutOfRangeIntegerPart)
{
  CValue v(std::nan(""));
  EXPECT_EQ(v.m_nValue, INT_MIN);
  // The text is searched rather than compared, so a sign or other characters around "nan" are
  // accepted.
  EXPECT_NE(v.AsString(false).find("nan"), std::string::npos);
}

TEST(CValue, ConstructorsFillTheFieldsOfTheirKind)
{
  CValue none;
  EXPECT_EQ(none.m_enType, VT_NON);
  EXPECT_EQ(none.m_pData, nullptr);
  CValue n(-5);
  EXPECT_EQ(n.m_enType, VT_INT);
  EXPECT_EQ(n.m_nValue, -5);
  EXPECT_EQ(n.m_dValue, -5.0);
  // The explicit length keeps the zero byte inside the text; built from the bare literal, the
  // string would end after "ab" and Size would give 2.
  CValue s(std::string("ab\0c", 4));
  EXPECT_EQ(s.m_enType, VT_STR);
  EXPECT_EQ(s.Size(), 4);
  EXPECT_EQ(CValue("xyz").m_sValue, "xyz");
  CValue a(VT_ARR), d(VT_DIC);
  ASSERT_NE(a.GetArray(), nullptr);
  EXPECT_TRUE(a.GetArray()->empty());
  ASSERT_NE(d.GetDict(), nullptr);
  EXPECT_EQ(a.GetDict(), nullptr);
  // A bare VT_REF names no target, so the constructor falls back to VT_NON.
  EXPECT_EQ(CValue(VT_REF).m_enType, VT_NON);
}

TEST(CValue, SizeByKind)
{
  EXPECT_EQ(CValue(1).Size(), -1);
  EXPECT_EQ(CValue(1.5).Size(), -1);
  EXPECT_EQ(CValue().Size(), -1);
  EXPECT_EQ(Failed("x").Size(), -1);
  EXPECT_EQ(CValue("abc").Size(), 3);
  EXPECT_EQ(Array({1, 2}).Size(), 2);
  CValue target("abcd");
  EXPECT_EQ(CReference(target).Size(), 4);
}

TEST(CValue, CopyIsDeepButKeepsReferencesInside)
{
  CValue target(5);
  CValue inner = Array({7});
  CValue original = Array({inner, CReference(target)});
  CValue copy(original);
  // The write goes into the copy's own inner array, so the original still shows 7 there.
  copy.GetAt(0).SetAt(0, 8);
  EXPECT_EQ(original.AsString(true), "[[7],5]");
  EXPECT_EQ(copy.GetAt(1).m_enType, VT_REF);
  target = 6;
  // Both arrays hold a reference to the same target, so the new 6 shows up in the copy although it
  // was made while the target was 5.
  EXPECT_EQ(copy.AsString(true), "[[8],6]");
}

TEST(CValue, CopiesAsReferenceNeverReferToAReference)
{
  CValue target("t");
  // With true as second argument the constructor makes a reference instead of a copy. All four
  // ways must lead straight to target, so a reference is never more than one step away from a real
  // value.
  CValue first(target, true);
  CValue second(first);
  CValue third(first, true);
  CReference fourth(first);
  // The list holds pointers, so the objects themselves are examined and not further copies of
  // them.
  for (CValue const* r : std::vector<CValue const*>{&first, &second, &third, &fourth}) {
    EXPECT_EQ(r->m_enType, VT_REF);
    EXPECT_EQ(r->m_pData, &target);
  }
}

TEST(CValue, AssignmentWritesThroughReferencesAndCopiesFromThem)
{
  CValue target(1);
  CReference ref(target);
  ref = CValue("neu");
  EXPECT_EQ(ref.m_enType, VT_REF);
  EXPECT_EQ(target.m_sValue, "neu");

  CValue plain;
  // Reading from a reference takes a copy of the target's value, so the later change of target
  // does not reach plain.
  plain = ref;
  EXPECT_EQ(plain.m_enType, VT_STR);
  target = 2;
  EXPECT_EQ(plain.m_sValue, "neu");

  ref = target;  // the same value through a reference: nothing happens
  EXPECT_EQ(target.m_nValue, 2);
}

TEST(CValue, AssignmentFromInsideTheDestinationCopiesIntact)
{
  CValue outer = Array({Array({1, 2}), 3});
  // The source is an element of the destination. If the old array were released before the copy
  // was taken, the source would be destroyed while still needed.
  outer = outer.GetAt(0);
  EXPECT_EQ(outer.AsString(true), "[1,2]");
}

TEST(CValArray, RefusesOtherKindsButTakesArrays)
{
  CValArray lines;
  lines.push_back(CValue("a"));
  // A refused assignment leaves lines alone and returns a different object that carries the error,
  // so a caller must look at the returned value to notice the refusal.
  CValue& result = (lines = CValue("x"));
  EXPECT_NE(&result, &lines);
  EXPECT_EQ(result.m_enType, VT_ERR);
  EXPECT_EQ(result.m_sValue, "Zuweisung an inkompatible Variable!");
  EXPECT_EQ(lines.AsString(true), "[a]");

  EXPECT_EQ(&(lines = Array({1, 2})), &lines);
  EXPECT_EQ(lines.AsString(true), "[1,2]");
  EXPECT_TRUE(lines.m_bFixedType);

  CReference ref(lines);  // a reference does not carry the fixed type
  ref = CValue(3);
  EXPECT_EQ(lines.m_enType, VT_INT);
}

TEST(CValArray, PushBackAppendsACopyAndMarksModified)
{
  CValArray lines;
  EXPECT_FALSE(lines.m_bModified);
  CValue line("Zeile");
  lines.push_back(line);
  line = CValue("anders");
  EXPECT_TRUE(lines.m_bModified);
  EXPECT_EQ(lines.AsString(true), "[Zeile]");

  CValArray copy(lines);
  EXPECT_TRUE(copy.m_bFixedType);
  // The fixed type passes to a CValArray copy, but the modified mark does not: a copy starts as
  // unmodified. A copy into a plain CValue loses the fixed type too.
  EXPECT_FALSE(copy.m_bModified);
  EXPECT_FALSE(CValue(lines).m_bFixedType);
}

TEST(CValArray, NoticesAreNoScriptLines)
{
  CValArray lines;
  lines.AppendNotice("; FEHLER: x");
  EXPECT_FALSE(lines.m_bModified);
  EXPECT_FALSE(lines.HasScriptLines());
  EXPECT_EQ(lines.AsString(true), "[; FEHLER: x]");
  EXPECT_FALSE(CValArray(lines).HasScriptLines());  // a copy keeps the mark

  CValArray written(lines);
  // GetAt gives access to the element itself, and assigning to it replaces the notice mark along
  // with the text.
  written.GetAt(CValue(0)) = CValue("MACHE Holz");  // what a script puts in its place counts
  EXPECT_TRUE(written.HasScriptLines());
  lines.push_back(CValue("ARBEITE"));
  // The notice is still at index 0; one ordinary line beside it is enough.
  EXPECT_TRUE(lines.HasScriptLines());
  EXPECT_TRUE(lines.m_bModified);
}

TEST(CValArray, AnEmptyArrayHoldsNoElementsUntilItGetsOne)
{
  CValArray lines;
  // An empty array has a null m_pData, so code must go through GetArray, which still gives an
  // empty container, rather than through the field.
  EXPECT_EQ(lines.m_pData, nullptr);
  const CValArray copy(lines);
  EXPECT_EQ(copy.m_pData, nullptr);
  // Every read of an empty array answers as for an empty one.
  EXPECT_EQ(lines.Size(), 0);
  EXPECT_EQ(lines.AsString(true), "[]");
  EXPECT_EQ(lines.GetAt(CValue(0)).m_enType, VT_NON);
  EXPECT_EQ(lines.GetNth(0).m_enType, VT_NON);
  EXPECT_FALSE(lines.HasScriptLines());
  ASSERT_NE(copy.GetArray(), nullptr);
  EXPECT_TRUE(copy.GetArray()->empty());
  // Clearing must not create the container either.
  lines.Clear();
  EXPECT_EQ(lines.m_pData, nullptr);

  lines.push_back(CValue("ARBEITE"));
  EXPECT_EQ(lines.AsString(true), "[ARBEITE]");
  EXPECT_EQ(copy.Size(), 0);
  CValue other(VT_ARR);
  // The swap hands the unfilled state to one side and the elements to the other; lines must accept
  // new elements afterwards.
  other.swap(lines);
  EXPECT_EQ(other.AsString(true), "[ARBEITE]");
  EXPECT_EQ(lines.Size(), 0);
  lines.push_back(CValue("LERNE"));
  EXPECT_EQ(lines.AsString(true), "[LERNE]");
}

TEST(CValue, ErrorReplacesTargetAndReleasesContainer)
{
  CValue target = Array({1, Array({2})});
  CReference ref(target);
  ref.Error("kaputt");
  EXPECT_EQ(ref.m_enType, VT_REF);
  EXPECT_EQ(target.m_enType, VT_ERR);
  EXPECT_EQ(target.m_sValue, "kaputt");
  EXPECT_EQ(target.m_pData, nullptr);
  // The argument points into the text that the call overwrites, so the text has to survive its own
  // replacement.
  target.Error(target.m_sValue.c_str());
  EXPECT_EQ(target.m_sValue, "kaputt");
}

TEST(CValue, DictionaryKeysAreTexts)
{
  CValue d(VT_DIC);
  EXPECT_TRUE(d.SetAt(1, CValue("eins")));
  EXPECT_EQ(d.GetAt(CValue("1")).m_sValue, "eins");
  // Keys are compared as the text of the value: the integer 1 becomes "1" and the real 1.0 becomes
  // "1.000", which makes two separate entries.
  EXPECT_TRUE(d.SetAt(1.0, CValue("real")));
  EXPECT_EQ(d.GetAt(CValue("1.000")).m_sValue, "real");
  EXPECT_EQ(d.Size(), 2);
  // Storing an empty value under a key removes the entry.
  EXPECT_TRUE(d.SetAt(CValue("1"), CValue()));
  EXPECT_EQ(d.Size(), 1);
  EXPECT_EQ(d.GetAt(1).m_enType, VT_NON);
  d.Remove(1.0);
  EXPECT_EQ(d.Size(), 0);
}

TEST(CValue, DictionaryStoresCopiesOfReferenceTargets)
{
  CValue target(1);
  CValue d(VT_DIC);
  // Unlike an array, a dictionary does not keep the reference; it stores what the target holds at
  // this moment.
  d.SetAt(CValue("k"), CReference(target));
  target = 2;
  EXPECT_EQ(d.GetAt(CValue("k")).m_enType, VT_INT);
  EXPECT_EQ(d.GetAt(CValue("k")).m_nValue, 1);
}

TEST(CValue, DictionaryKeysOrderAsUnsignedBytes)
{
  CValue d(VT_DIC);
  for (const char* key : {"b", "\xe4", "ab", "a", "z"}) d.SetAt(CValue(key), 1);
  std::vector<std::string> order;
  for (int i = 0; i < d.Size(); ++i) order.push_back(d.GetNth(i).m_sValue);
  // As an unsigned byte 0xe4 is 228 and sorts after "z" (122); compared as signed char it would be
  // -28 and come first.
  EXPECT_EQ(order, (std::vector<std::string>{"a", "ab", "b", "z", "\xe4"}));
}

TEST(CValue, GetNthGivesIndexOrKeyOrNothing)
{
  CValue d(VT_DIC);
  for (const char* key : {"b", "a", "c"}) d.SetAt(CValue(key), 1);
  EXPECT_EQ(d.GetNth(1).m_enType, VT_STR);
  // For a dictionary the result is the key at that place in sorted order, here "b" of a, b, c. For
  // an array it is the index itself and not the element, so position 1 of [5,6] gives 1.
  EXPECT_EQ(d.GetNth(1).m_sValue, "b");
  EXPECT_EQ(d.GetNth(3).m_enType, VT_NON);
  EXPECT_EQ(d.GetNth(-1).m_enType, VT_NON);
  CValue a = Array({5, 6});
  EXPECT_EQ(a.GetNth(1).m_enType, VT_INT);
  EXPECT_EQ(a.GetNth(1).m_nValue, 1);
  EXPECT_EQ(a.GetNth(2).m_enType, VT_NON);
  EXPECT_EQ(CValue("abc").GetNth(0).m_enType, VT_NON);
}

// Reading by position remembers where it was: a change of the dictionary
// between two reads, or another dictionary, must never give a stale key.
TEST(CValue, GetNthFollowsTheDictionaryThroughItsChanges)
{
  CValue d(VT_DIC);
  for (const char* key : {"b", "d", "f", "h"}) d.SetAt(CValue(key), 1);
  CValue other(VT_DIC);
  for (const char* key : {"x", "y"}) other.SetAt(CValue(key), 1);
  // Each step changes the dictionary left by the step before, so the order of the rows matters.
  // The second member lists all keys expected after the change.
  const std::vector<std::pair<std::function<void()>, std::vector<std::string>>> steps = {
      {[] {}, {"b", "d", "f", "h"}},
      {[&] { d.SetAt(CValue("a"), 1); }, {"a", "b", "d", "f", "h"}},
      {[&] { d.Remove(CValue("d")); }, {"a", "b", "f", "h"}},
      {[&] { d.SetAt(CValue("b"), CValue()); }, {"a", "f", "h"}},
      {[&] { d.SetAt(CValue("g"), 2); }, {"a", "f", "g", "h"}},
      {[&] { d = other; }, {"x", "y"}},
      {[&] { d.Clear(); }, {}},
      {[&] { d.SetAt(CValue("k"), 1); }, {"k"}},
  };
  for (const auto& [change, keys] : steps) {
    change();
    // Forwards, backwards, and the other dictionary in between.
    std::vector<std::string> forwards;
    std::vector<std::string> backwards;
    for (int i = 0; i < d.Size(); ++i) {
      forwards.push_back(d.GetNth(i).m_sValue);
      // Reading the other dictionary between two reads of d makes a position remembered for one
      // unusable for the other.
      EXPECT_EQ(other.GetNth(1).m_sValue, "y");
    }
    // Each key is put in front, so the list read backwards comes out in ascending order and can be
    // compared with the same keys.
    for (int i = d.Size() - 1; i >= 0; --i) backwards.insert(backwards.begin(), d.GetNth(i).m_sValue);
    EXPECT_EQ(forwards, keys);
    EXPECT_EQ(backwards, keys);
    if (!keys.empty()) {
      // The loop above ended at position 0, so this read jumps: with five keys it asks for
      // position 2.
      EXPECT_EQ(d.GetNth(static_cast<int>(keys.size()) / 2).m_sValue, keys[keys.size() / 2]);
    }
  }
}

TEST(CValue, ArrayStoresAppendOnlyAtTheEnd)
{
  g_pfErrorFunc = Record;
  CValue a = Array({1, 2, 3});
  EXPECT_TRUE(a.SetAt(3, 4));
  EXPECT_EQ(a.Size(), 4);
  // After the append the size is 4, so index 4 would be the next free place; 5 would leave a gap
  // and is refused without a message.
  EXPECT_FALSE(a.SetAt(5, 9));
  EXPECT_FALSE(a.SetAt(-1, 9));
  EXPECT_TRUE(a.SetAt(0.9, 0));  // the stored integer part of a real
  EXPECT_EQ(a.AsString(true), "[0,2,3,4]");
  EXPECT_TRUE(g_messages.empty());
  // Reads outside the array give one shared object, not a new element.
  EXPECT_EQ(&a.GetAt(4), &a.GetAt(-1));
  EXPECT_EQ(a.GetAt(4).m_enType, VT_NON);
}

TEST(CValue, ArrayStoreThroughAReferenceElementReachesItsTarget)
{
  CValue target(1);
  CValue a(VT_ARR);
  a.SetAt(0, CReference(target));
  // The first store put a reference into the array; this one finds it there and writes to its
  // target instead of replacing it.
  a.SetAt(0, 7);
  EXPECT_EQ(target.m_nValue, 7);
}

TEST(CValue, NonNumericIndexIsReportedAndTakenAsItsInteger)
{
  g_pfErrorFunc = Record;
  CValue a = Array({"x", "y"});
  // The text "1" is not converted to a number: its integer part is 0, so the first element is
  // found.
  EXPECT_EQ(a.GetAt(CValue("1")).m_sValue, "x");
  EXPECT_TRUE(a.SetAt(CValue(), CValue("z")));
  a.Remove(CValue("q"));
  EXPECT_EQ(a.AsString(true), "[y]");
  // Each of the three calls reports once. The empty index replaced "x" by "z" at 0, and Remove
  // took that element away again, which leaves "y".
  EXPECT_EQ(g_messages, std::vector<std::string>(3, kNonNumeric));
}

TEST(CValue, ContainerAndErrorKeys)
{
  g_pfErrorFunc = Record;
  CValue a = Array({1});
  CValue d(VT_DIC);
  for (CValue* target : {&a, &d}) {
    EXPECT_FALSE(target->SetAt(CValue(VT_DIC), 1));
    EXPECT_FALSE(target->SetAt(Array({}), 1));
    CValue& found = target->GetAt(Array({}));
    EXPECT_EQ(found.m_enType, VT_ERR);
    EXPECT_EQ(found.m_sValue, "Behaelter als Index/Schluessel verwendet.");
    // A key that is itself an error passes its own text on, in place of the container message.
    EXPECT_EQ(target->GetAt(Failed("Schluessel kaputt")).m_sValue, "Schluessel kaputt");
  }
  // When both the value and the key are errors, the value's own error wins.
  EXPECT_EQ(Failed("selbst kaputt").GetAt(Failed("auch")).m_sValue, "selbst kaputt");
  EXPECT_EQ(a.Size(), 1);
  EXPECT_EQ(d.Size(), 0);
  EXPECT_TRUE(g_messages.empty());
}

TEST(CValue, StoresIntoNonContainersFail)
{
  for (CValue v : {CValue(), CValue(1), CValue("s"), Failed("e")}) {
    EXPECT_FALSE(v.SetAt(0, 1));
    EXPECT_EQ(v.GetAt(0).m_enType, v.m_enType == VT_ERR ? VT_ERR : VT_NON);
  }
}

TEST(CValue, ArrayWarnsOnceWhenAppendReachesTheLimit)
{
  g_pfErrorFunc = Record;
  g_nContainerLimit = 16;
  CValue a(VT_ARR);
  for (int i = 0; i < 17; ++i) a.SetAt(i, i);
  a.SetAt(0, 1);
  // The warning comes with one append only; neither the appends beyond the limit nor the
  // overwriting of element 0 repeat it.
  EXPECT_EQ(g_messages, std::vector<std::string>{kLimitWarning});
}

TEST(CValue, DictionaryWarnsAtEveryStoreWhileAtTheLimit)
{
  g_pfErrorFunc = Record;
  g_nContainerLimit = 16;
  CValue d(VT_DIC);
  for (int i = 0; i < 16; ++i) d.SetAt(i, i);
  d.SetAt(3, 30);
  d.SetAt(4, 40);
  // The sixteenth store brings the size to the limit and warns, and the two overwriting stores
  // warn again although the size stays the same: three in all.
  EXPECT_EQ(g_messages, std::vector<std::string>(3, kLimitWarning));
}

TEST(CValue, RemoveShiftsLaterElements)
{
  CValue a = Array({1, 2, 3});
  a.Remove(0);
  EXPECT_EQ(a.AsString(true), "[2,3]");
  // Indexes outside the two remaining elements are ignored.
  a.Remove(3);
  a.Remove(-1);
  EXPECT_EQ(a.AsString(true), "[2,3]");
}

TEST(CValue, ClearEmptiesContainersOnly)
{
  CValue a = Array({1, 2});
  CValue s("text");
  a.Clear();
  s.Clear();
  EXPECT_EQ(a.Size(), 0);
  EXPECT_EQ(s.m_sValue, "text");
}

TEST(CValue, SwapExchangesContainersOrContents)
{
  CValue a = Array({1}), d(VT_DIC);
  CValue saved = Array({2, 3});
  a.swap(saved);
  EXPECT_EQ(a.AsString(true), "[2,3]");
  EXPECT_EQ(saved.AsString(true), "[1]");
  a.swap(d);
  EXPECT_EQ(a.m_enType, VT_DIC);
  EXPECT_EQ(d.AsString(true), "[2,3]");

  CValue one(1), x("x");
  one.swap(x);
  EXPECT_EQ(one.m_enType, VT_STR);
  EXPECT_EQ(one.m_sValue, "x");
  EXPECT_EQ(x.m_nValue, 1);
}

TEST(CValue, SwapWithAReferenceExchangesWithItsTarget)
{
  CValue target("t"), other(2);
  CReference ref(target);
  other.swap(ref);
  EXPECT_EQ(other.m_sValue, "t");
  EXPECT_EQ(target.m_nValue, 2);
}

TEST(CValue, SwapThatAFixedTypeWouldRefuseChangesNothing)
{
  CValArray lines;
  lines.push_back(1);
  CValue n(5), d(VT_DIC);
  // The fixed type is tried on both sides, as the object called and as the argument; a refusal
  // must leave both values whole, not half exchanged.
  lines.swap(n);
  d.swap(lines);
  EXPECT_EQ(lines.AsString(true), "[1]");
  EXPECT_EQ(n.m_nValue, 5);
  EXPECT_EQ(d.m_enType, VT_DIC);
}

TEST(CValue, TextsOfContainers)
{
  CValue a = Array({1, "a", Array({2, 3.5}), CValue(VT_DIC)});
  // A dictionary is written as its element count even where the arrays around it are written in
  // full.
  EXPECT_EQ(a.AsString(true), "[1,a,[2,3.500],[0 Elements]]");
  EXPECT_EQ(a.AsString(false), "[4 Elements]");
  EXPECT_EQ(CValue(VT_ARR).AsString(true), "[]");
  EXPECT_EQ(CValue(VT_ARR).AsString(false), "[0 Elements]");
  EXPECT_EQ(Failed("Fehler").AsString(true), "Fehler");
  EXPECT_STREQ(a.c_str(), "[4 Elements]");
}

TEST(CValue, ArrayHoldingAReferenceToItselfIsWrittenWithItsCount)
{
  CValue a = Array({1});
  a.SetAt(1, CReference(a));
  EXPECT_EQ(a.AsString(true), "[1,[2 Elements]]");
  CValue copy(a);
  // The copy still refers to a, not to itself. So the copy is written, then a in full, and only
  // the second meeting with a is cut to its count.
  EXPECT_EQ(copy.AsString(true), "[1,[1,[2 Elements]]]");
}

TEST(CValue, ReportTextMarksItsTextsAndTheKeysOfItsDictionaries)
{
  CValue d(VT_DIC);
  d.SetAt(CValue("k"), Array({CValue("text"), CValue(3)}));
  CValue a = Array({CValue("t"), d});
  // The marking goes down through nested arrays and dictionaries and reaches texts and keys, but
  // not numbers.
  a.MarkData();
  EXPECT_TRUE(a.GetAt(0).IsData());
  const CValue& inner = a.GetAt(1).GetAt(CValue("k"));
  EXPECT_TRUE(inner.GetAt(0).IsData());
  EXPECT_FALSE(inner.GetAt(1).IsData()) << "a number is no text";
  EXPECT_TRUE(a.GetAt(1).GetNth(0).IsData()) << "the key";
  EXPECT_FALSE(CValue(VT_DIC).GetNth(0).IsData());
  CValue target("x");
  CReference(target).MarkData();
  EXPECT_FALSE(target.IsData()) << "a reference marks nothing";
}

TEST(CValue, ReportTextStaysMarkedThroughCopiesAssignmentsAndConcatenation)
{
  const CValue name = ReportText("Name");
  EXPECT_TRUE(CValue(name).IsData());
  CValue moved(ReportText("Name"));
  EXPECT_TRUE(moved.IsData());
  CValue variable("alt");
  variable = name;
  EXPECT_TRUE(variable.IsData());
  variable = CValue("neu");
  EXPECT_FALSE(variable.IsData()) << "an assignment takes the source's mark";
  CValue referenced("alt");
  CReference place(referenced);
  place = name;
  EXPECT_TRUE(referenced.IsData());
  // One marked operand is enough, on either side, even when the other is empty or a number.
  EXPECT_TRUE((CValue("") + name).IsData());
  EXPECT_TRUE((name + CValue(1)).IsData());
  EXPECT_FALSE((CValue("a") + CValue("b")).IsData());
  EXPECT_TRUE(place.IsData());
}

TEST(CValue, ReportTextAsKeyMarksTheDictionary)
{
  CValue d(VT_DIC);
  d.SetAt(CValue("eigen"), 1);
  EXPECT_FALSE(d.GetNth(0).IsData());
  d.SetAt(ReportText("fremd"), 2);
  EXPECT_TRUE(d.GetNth(0).IsData());
  // The mark for keys belongs to the dictionary as a whole, so "eigen", stored unmarked, now reads
  // as marked as well. The swap below carries the mark along with the contents.
  EXPECT_TRUE(d.GetNth(1).IsData());
  CValue other(VT_DIC);
  other.SetAt(CValue("x"), 1);
  d.swap(other);
  EXPECT_TRUE(other.GetNth(0).IsData());
  EXPECT_FALSE(d.GetNth(0).IsData());
}

}  // namespace

namespace {

// What all values hold comes back to where it was once the values are
// gone, whatever happened to them; a copy that would pass the bound of one
// value leaves nothing behind.
TEST(CValue, WhatValuesHoldIsCountedAndGivenBack)
{
  // Other values may already be counted, so the test measures differences from this start and not
  // from zero.
  const std::int64_t start = CValue::m_nAllHeld;
  {
    CValue dict(VT_DIC);
    dict.SetAt(CValue("key"), CValue("text"));
    dict.SetAt(CValue("key"), CValue("other"));
    dict.SetAt(CValue("gone"), CValue(1));
    dict.SetAt(CValue("gone"), CValue());
    CValue array(VT_ARR);
    array.SetAt(CValue(0), dict);
    array.SetAt(CValue(1), CValue(std::string(1000, 'x')));
    array.SetAt(CValue(0), CValue("plain"));
    // The array counts two slots, 1000 bytes of text and 5 for "plain"; the dictionary counts one
    // slot, 3 for "key" and 5 for "other". The replaced "text", the removed "gone" and the
    // dictionary copy overwritten in element 0 must have been given back already.
    EXPECT_EQ(CValue::m_nAllHeld - start, 2 * CValue::kSlotBytes + 1000 + 5 + (CValue::kSlotBytes + 3) + 5);
    CValue copy(array);
    copy.Remove(CValue(1));
    copy.Error("kaputt");
    array.SetAt(CValue(2), dict);
    array.swap(dict);
    dict.Clear();
    CValue moved(std::move(array));
  }
  EXPECT_EQ(CValue::m_nAllHeld, start);
  CValue half(VT_ARR);
  half.SetAt(CValue(0), CValue(std::string(static_cast<std::size_t>(CValue::kValueBound / 2), 'x')));
  CValue whole(VT_ARR);
  whole.SetAt(CValue(0), half);
  // The two halves and their slots together exceed the bound. Building this store by store is
  // accepted, but copying it as one value throws.
  whole.SetAt(CValue(1), half);
  const std::int64_t held = CValue::m_nAllHeld;
  EXPECT_THROW(CValue copy(whole), CValueBoundException);
  // The parts copied before the exception must be given back, or the count would stay too high for
  // good.
  EXPECT_EQ(CValue::m_nAllHeld, held);
  EXPECT_THROW(CValue(std::string(static_cast<std::size_t>(CValue::kValueBound + 1), 'x')), CValueBoundException);
  EXPECT_EQ(CValue::m_nAllHeld, held);
}

}  // namespace
