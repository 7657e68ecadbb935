#include "names/RNENode.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <memory>

#include "foundation/Letters.h"
#include "foundation/RunState.h"
#include "foundation/StackRoom.h"

std::map<std::string, std::unique_ptr<CRNENode>> CRNENode::m_cpoRNEPool;

namespace {

// The rules come from the run's rule file.
[[maybe_unused]] const bool kRunStateKept = RegisterRunState([] { CRNENode::m_cpoRNEPool.clear(); });

const char* const kNoNameCharacter = "Weder Namenszeichen, noch '#' gefunden!";
const char* const kNoBarOrBracket = "Erwartete '|' oder ']' aber fand beides nicht!";

// The parser and the generator recurse once per bracket and per reference;
// a hostile or self-referring rule ends at these depths, not in the stack.
constexpr int kMaxBrackets = 64;
constexpr int kMaxReferences = 256;
// A name far longer than any game takes, or one that needs more draws and
// references than this, is an error of its rule: repetitions and rules that
// refer to each other twice over grow without end otherwise.
constexpr std::size_t kMaxNameLength = 10000;
constexpr int kMaxSteps = 100000;

/// Counts one level for its lifetime; beyond the limit it throws the message.
class CDepth {
public:
  CDepth(int& counter, int limit, const char* message) : m_rnCounter(counter)
  {
    if (DepthReached(m_rnCounter, limit)) throw CRNEException(message);
    ++m_rnCounter;
  }
  ~CDepth() { --m_rnCounter; }
  CDepth(const CDepth&) = delete;
  CDepth& operator=(const CDepth&) = delete;

private:
  int& m_rnCounter;
};

int g_nBrackets = 0;
int g_nReferences = 0;
// Generations under way, and the draws and references of the name they make.
int g_nGenerating = 0;
int g_nSteps = 0;

/// A node's generation for its lifetime; the outermost one counts the steps
/// of its name from 0.
class CGenerating {
public:
  CGenerating()
  {
    if (g_nGenerating++ == 0) g_nSteps = 0;
  }
  ~CGenerating() { --g_nGenerating; }
  CGenerating(const CGenerating&) = delete;
  CGenerating& operator=(const CGenerating&) = delete;
};

/// One draw or reference more for the name being made.
void Step()
{
  if (++g_nSteps > kMaxSteps) {
    throw CRNEException("Mehr als " + std::to_string(kMaxSteps) + " Ziehungen und Verweise fuer einen Namen!");
  }
}

/// Appends the part to the name being made, within its bound.
void Append(std::string& name, const std::string& part)
{
  if (name.size() + part.size() > kMaxNameLength) {
    throw CRNEException("Der Name wird laenger als " + std::to_string(kMaxNameLength) + " Zeichen!");
  }
  name += part;
}

bool IsLiteralChar(unsigned char c)
{
  return IsLatin1Letter(static_cast<char>(c)) || c >= 0xC0 || c == '#' || c == '\'';
}

/// The decimal number at pos, which moves past it; at most INT_MAX.
int ReadCount(const char*& pos, const char* end)
{
  long long count = 0;
  for (; pos < end && std::isdigit(static_cast<unsigned char>(*pos)); ++pos)
    count = std::min<long long>(count * 10 + (*pos - '0'), INT_MAX);
  return static_cast<int>(count);
}

/// The repetition after a selection's ']': N gives 0 to N draws, N:M N to M.
void ReadRepetition(CRNENode_Selection& selection, const char*& pos, const char* end)
{
  if (pos == end || !std::isdigit(static_cast<unsigned char>(*pos))) return;
  selection.m_nMinimum = 0;
  selection.m_nMaximum = ReadCount(pos, end);
  if (pos < end && *pos == ':') {
    ++pos;
    selection.m_nMinimum = selection.m_nMaximum;
    selection.m_nMaximum = ReadCount(pos, end);
  }
  if (selection.m_nMaximum < selection.m_nMinimum) throw CRNEException(kNoBarOrBracket);
}

CRNENode* ReadCombination(const char*& pos, const char* end)
{
  auto combination = std::make_unique<CRNENode_Combination>();
  ++pos;
  while (pos < end && *pos != ')') {
    CRNENode* child = CreateNewRNENode(pos, end);
    if (!child) break;
    combination->m_coChildren.push_back(child);
  }
  if (pos == end) throw CRNEException(kNoNameCharacter);
  ++pos;
  return combination.release();
}

CRNENode* ReadSelection(const char*& pos, const char* end)
{
  auto selection = std::make_unique<CRNENode_Selection>();
  ++pos;
  while (pos == end || *pos != ']') {
    CRNENode* alternative = CreateNewRNENode(pos, end);
    if (!alternative) throw CRNEException(kNoBarOrBracket);
    selection->m_coAlternatives.push_back(alternative);
    if (pos < end && *pos == '|') {
      ++pos;
    } else if (pos == end || *pos != ']') {
      throw CRNEException(kNoBarOrBracket);
    }
  }
  ++pos;
  ReadRepetition(*selection, pos, end);
  if (selection->m_coAlternatives.empty() && selection->m_nMaximum > 0) throw CRNEException(kNoNameCharacter);
  return selection.release();
}

CRNENode* ReadReference(const char*& pos, const char* end)
{
  const char* start = ++pos;
  while (pos < end && IsLatin1LetterOrDigit(*pos)) ++pos;
  return new CRNENode_Reference(std::string(start, pos));
}

CRNENode* ReadLiteral(const char*& pos, const char* end)
{
  std::string text;
  for (; pos < end && IsLiteralChar(static_cast<unsigned char>(*pos)); ++pos) text += *pos == '#' ? ' ' : *pos;
  return new CRNENode_Literal(text);
}

}  // namespace

CRNENode* CreateNewRNENode(const char*& pos, const char* end)
{
  while (pos < end && std::isspace(static_cast<unsigned char>(*pos))) ++pos;
  if (pos == end) return nullptr;
  const unsigned char first = static_cast<unsigned char>(*pos);
  if (first == '(' || first == '[') {
    const CDepth depth(g_nBrackets, kMaxBrackets, "Klammern zu tief verschachtelt!");
    return first == '(' ? ReadCombination(pos, end) : ReadSelection(pos, end);
  }
  if (first == '$') return ReadReference(pos, end);
  if (IsLatin1Letter(static_cast<char>(first)) || first == '#') return ReadLiteral(pos, end);
  throw CRNEException(kNoNameCharacter);
}

CRNENode* CRNENode::CreateFromString(const std::string& text)
{
  const char* pos = text.data();
  return CreateNewRNENode(pos, text.data() + text.size());
}

void CRNENode::AddToPool(const std::string& name, const std::string& text)
{
  CRNENode* node = CreateFromString(text);
  // A rule without a node could not be generated from by a reference.
  if (!node) throw CRNEException(kNoNameCharacter);
  m_cpoRNEPool[name].reset(node);
}

std::string CRNENode_Reference::GenAVal()
{
  const auto rule = m_cpoRNEPool.find(m_sName);
  if (rule == m_cpoRNEPool.end()) return "-";
  const CGenerating generating;
  Step();
  const CDepth depth(g_nReferences, kMaxReferences, "Verweise auf Regeln zu tief verschachtelt!");
  return rule->second->GenAVal();
}

CRNENode_Combination::~CRNENode_Combination()
{
  for (CRNENode* child : m_coChildren) delete child;
}

std::string CRNENode_Combination::GenAVal()
{
  const CGenerating generating;
  std::string value;
  for (CRNENode* child : m_coChildren) Append(value, child->GenAVal());
  return value;
}

void CRNENode::SeedDraws(unsigned seed)
{
  if (seed == 0) {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    seed = static_cast<unsigned>(ticks ^ (ticks >> 32));
  }
  std::srand(seed);
}

CRNENode_Selection::~CRNENode_Selection()
{
  for (CRNENode* alternative : m_coAlternatives) delete alternative;
}

std::string CRNENode_Selection::GenAVal()
{
  const CGenerating generating;
  Step();
  const long long span = static_cast<long long>(m_nMaximum) - m_nMinimum + 1;
  const long long draws = m_nMinimum + std::rand() % span;
  std::string value;
  for (long long i = 0; i < draws; ++i) {
    Step();
    const auto index = static_cast<std::size_t>(std::rand()) % m_coAlternatives.size();
    Append(value, m_coAlternatives[index]->GenAVal());
  }
  return value;
}
