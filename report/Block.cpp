#include "report/Block.h"

#include "foundation/RunState.h"
#include "foundation/StringDB.h"
#include "foundation/Utility.h"
#include "report/Hierarchy.h"
#include "report/ReportStream.h"
#include "script/Expression.h"
#include "script/ObjectPart.h"

StringTable g_stringTable;

std::shared_ptr<CBlockBase> CBlockBase::g_poConfigObjects;

namespace {
[[maybe_unused]] const bool kRunStateKept = KeepRunState(CBlockBase::g_poConfigObjects);
}  // namespace

namespace {

/// The absent key.
const CValue kNone;

/// What a path that ends on a block gives: def when its integer is not 0.
CValue BlockMark(const CValue& def) { return def.m_nValue != 0 ? def : CValue(1); }

CValue NoObjectError(const std::string& name)
{
  CValue error;
  error.Error(("Zugriff auf nicht existierendes Object '" + name + "'!").c_str());
  return error;
}

/// The i-th index of a path part as a block key, absent beyond the last one.
const CValue& IndexKey(const std::vector<CValue>& index, std::size_t i) { return i < index.size() ? index[i] : kNone; }

}  // namespace

namespace {

/// The name of id 0.
const std::string kNoName;

}  // namespace

// The empty name is id 0 without a hash: the table is made before main,
// where nothing may go deep before the run has checked its stack.
StringTable::StringTable() { m_coNames.push_back(&kNoName); }

int StringTable::insert(std::string_view name)
{
  if (name.empty()) return 0;
  int id = 0;
  if (m_oFront.Find(name, id)) return id;
  // Most names are there already: only a new one is copied.
  if (const auto found = m_coIds.find(name); found != m_coIds.end()) {
    id = found->second;
  } else {
    id = static_cast<int>(m_coNames.size());
    m_coNames.push_back(&m_coIds.emplace(std::string(name), id).first->first);
  }
  m_oFront.Keep(name, id);
  return id;
}

int StringTable::find(const std::string& name) const
{
  if (name.empty()) return 0;
  const auto entry = m_coIds.find(name);
  return entry == m_coIds.end() ? -1 : entry->second;
}

const std::string& StringTable::Name(int id) const { return *m_coNames.at(id); }

CSubBlocks::Blocks& CSubBlocks::operator[](int typeId)
{
  if (!m_poMap) m_poMap = std::make_unique<Map>();
  return (*m_poMap)[typeId];
}

const CSubBlocks::Map& CSubBlocks::Get() const
{
  static const Map kEmpty;
  return m_poMap ? *m_poMap : kEmpty;
}

CBlockBase::CBlockBase(const std::string& name, const CValue& k1, const CValue& k2, const CValue& k3)
    : m_nNameID(g_stringTable.insert(name)), m_oKey1(k1), m_oKey2(k2), m_oKey3(k3)
{
}

CBlockBase::CBlockBase(const char* name) : CBlockBase(g_stringTable.insert(name ? name : ""), {})
{
}

CBlockBase::CBlockBase(int nameId, const std::vector<int>& numbers)
    : m_nNameID(nameId),
      m_oKey1(numbers.size() > 0 ? CBlockKey(numbers[0]) : CBlockKey()),
      m_oKey2(numbers.size() > 1 ? CBlockKey(numbers[1]) : CBlockKey()),
      m_oKey3(numbers.size() > 2 ? CBlockKey(numbers[2]) : CBlockKey())
{
}

CBlockBase::CBlockBase(const char* label, CReportStream& stream)
    : CBlockBase(g_stringTable.insert(stream.m_sValue), stream.m_coNumbers)
{
  stream.PrepareLine();
  ReadBody(stream, label);
}

CBlockBase::~CBlockBase()
{
  // Sub-blocks that nobody else holds are taken apart here one after the
  // other, so that a deep nesting does not nest destructor calls.
  std::vector<std::shared_ptr<CBlockBase>> pending;
  MoveSubBlocks(pending);
  while (!pending.empty()) {
    std::shared_ptr<CBlockBase> block = std::move(pending.back());
    pending.pop_back();
    if (block.use_count() == 1) block->MoveSubBlocks(pending);
  }
}

void CBlockBase::MoveSubBlocks(std::vector<std::shared_ptr<CBlockBase>>& into)
{
  const std::unique_ptr<CSubBlocks::Map> blocks = m_coBlocks.Take();
  if (!blocks) return;
  for (auto& [type, ofType] : *blocks)
    for (auto& [id, block] : ofType) into.push_back(std::move(block));
}

void CBlockBase::SetValue(const std::string& name, const CValue& value) { SetValue(name, CValue(value)); }

void CBlockBase::SetValue(const std::string& name, CValue&& value)
{
  m_coValues.Set(CStringDB::Str2SID(name), std::move(value));
}

void CBlockBase::SetValue(CReportStream& stream)
{
  if (!stream.m_sTag.empty()) StoreLine(stream, stream.m_sTag);
}

void CBlockBase::StoreLine(CReportStream& stream, std::string_view name)
{
  if (stream.m_enType == LT_STRING) {
    m_coValues.SetText(CStringDB::Str2SID(name), stream.m_sValue);
    return;
  }
  if (stream.m_enType != LT_NUMBERS) return;
  const std::vector<int>& numbers = stream.m_coNumbers;
  m_coValues.SetInt(CStringDB::Str2SID(name), numbers.empty() ? 0 : numbers[0]);
  // The further numbers of an untagged line are dropped: keeping them would
  // shift the positions of the lines after it.
  if (stream.m_sTag.empty()) return;
  for (std::size_t n = 1; n < numbers.size(); ++n)
    m_coValues.SetInt(CStringDB::Str2SID(std::string(name) + ':' + std::to_string(n)), numbers[n]);
}

CValue CBlockBase::GetValue(const std::string& name, const CValue& def) const
{
  bool found = false;
  if (GetBlock(name, found, kNone, kNone, kNone)) return BlockMark(def);
  if (const CBlockValue* value = FindValue(name)) return value->Value();
  if (this == g_poConfigObjects.get() && !found) return NoObjectError(name);
  return def;
}

CValue CBlockBase::GetValue(int n, std::string& name) const
{
  if (n < 0 || static_cast<std::size_t>(n) >= m_coValues.size()) {
    name.clear();
    return CValue();
  }
  const CBlockValue& entry = m_coValues.Ordered()[n];
  name = CStringDB::SID2Str(entry.Tag());
  return entry.Value();
}

const CBlockValue* CBlockBase::FindValue(const std::string& name) const
{
  return m_coValues.Find(CStringDB::Str2SID(name));
}

bool CBlockBase::HasKeys() const { return !m_oKey1.IsAbsent() || !m_oKey2.IsAbsent() || !m_oKey3.IsAbsent(); }

std::string CBlockBase::CalcID(int typeId, const CValue& k1, const CValue& k2, const CValue& k3)
{
  std::string id = std::to_string(typeId);
  for (const CValue* key : {&k1, &k2, &k3}) {
    id += '/';
    CBlockKey::AppendIDText(id, *key);
  }
  return id;
}

std::string CBlockBase::OwnID() const
{
  std::string id = std::to_string(m_nNameID);
  for (const CBlockKey* key : {&m_oKey1, &m_oKey2, &m_oKey3}) {
    id += '/';
    key->AppendIDText(id);
  }
  return id;
}

void CBlockBase::AddBlock(std::shared_ptr<CBlockBase> block)
{
  const int typeId = block->m_nNameID;
  std::string id = block->OwnID();
  m_coBlocks[typeId].insert_or_assign(std::move(id), std::move(block));
}

std::shared_ptr<CBlockBase> CBlockBase::GetBlock(const std::string& name, bool& found, const CValue& k1,
                                                 const CValue& k2, const CValue& k3) const
{
  return FindBlock(g_stringTable.insert(name), found, k1, k2, k3);
}

std::shared_ptr<CBlockBase> CBlockBase::FindBlock(int typeId, bool& found, const CValue& k1, const CValue& k2,
                                                  const CValue& k3) const
{
  auto type = m_coBlocks.find(typeId);
  found = type != m_coBlocks.end();
  if (!found) return nullptr;
  const auto& blocks = type->second;
  // A single keyless block, such as a list block, answers any first key.
  if (blocks.size() == 1 && !blocks.begin()->second->HasKeys() && k1.Resolved().m_enType != VT_NON)
    return blocks.begin()->second;
  auto block = blocks.find(CalcID(typeId, k1, k2, k3));
  return block == blocks.end() ? nullptr : block->second;
}

void CBlockBase::LoadSubObject(CReportStream& stream)
{
  CBlockBase* block = OpenSubBlock(stream);
  stream.PrepareLine();
  block->ReadBody(stream, g_stringTable.Name(block->m_nNameID).c_str());
}

CBlockBase* CBlockBase::OpenSubBlock(CReportStream& stream)
{
  const int nameId = g_stringTable.insert(stream.m_sValue);
  std::shared_ptr<CBlockBase> block(new CBlockBase(nameId, stream.m_coNumbers));
  CBlockBase* opened = block.get();
  AddBlock(std::move(block));
  return opened;
}

void CBlockBase::ReadBody(CReportStream& stream, const char* label)
{
  // The blocks being read with their labels, innermost last: a loop instead
  // of a recursion, so that a hierarchy in which a type nests in itself
  // cannot exhaust the stack. A sub-block's label is its type name, which
  // the table keeps for the whole run.
  std::vector<std::pair<CBlockBase*, const char*>> open{{this, label ? label : ""}};
  while (!stream.m_bEOF) {
    CBlockBase& block = *open.back().first;
    switch (stream.m_enType) {
      case LT_BLOCK: {
        if (!CHierarchy::IsChild(open.back().second, stream.m_sValue)) {
          // The block is complete; the header stays current for the enclosing one.
          open.pop_back();
          if (open.empty()) return;
          continue;
        }
        CBlockBase* sub = block.OpenSubBlock(stream);
        open.emplace_back(sub, g_stringTable.Name(sub->m_nNameID).c_str());
        break;
      }
      case LT_NUMBERS:
      case LT_STRING:
        if (stream.m_sTag.empty())
          block.StoreLine(stream, "@" + std::to_string(block.m_coValues.size()));
        else
          block.StoreLine(stream, stream.m_sTag);
        break;
      default:
        break;
    }
    stream.PrepareLine();
  }
}

CValue CBlockBase::GetValue(CBlockBase* block, CObjectPart* path, const CValue& def) { return Walk(block, path, def); }

CValue CBlockBase::GetValue(std::shared_ptr<CBlockBase> block, CObjectPart* path, const CValue& def)
{
  return Walk(block.get(), path, def);
}

CValue CBlockBase::GetValue(CObjectPart* path, const CValue& def) const { return Walk(this, path, def); }

CValue CBlockBase::GetValue(CBlockBase* block, const std::string& text, const CValue& def)
{
  std::shared_ptr<CObjectPart> path = CExpression::ParseObjectAccess(text, 0, nullptr);
  if (path) return Walk(block, path.get(), def);
  if (!block) return def;
  const CBlockValue* value = block->FindValue(text);
  return value ? value->Value() : def;
}

CValue CBlockBase::GetValue(std::shared_ptr<CBlockBase> block, const std::string& text, const CValue& def)
{
  return GetValue(block.get(), text, def);
}

CValue CBlockBase::Walk(const CBlockBase* block, const CObjectPart* path, const CValue& def)
{
  if (!path) return def;
  if (!block) return g_poConfigObjects ? def : NoObjectError(path->m_sName);
  bool found = false;
  const CBlockBase* current = block;
  for (const CObjectPart* part = path;;) {
    const CObjectPart* next = part->m_poNext;
    const int typeId = g_stringTable.insert(part->m_sName);
    if (next && IsEqual(next->m_sName, "size")) return CValue(current->CountSubBlocks(typeId));
    const std::vector<CValue>& index = part->m_coIndex;
    std::shared_ptr<CBlockBase> sub =
        current->FindBlock(typeId, found, IndexKey(index, 0), IndexKey(index, 1), IndexKey(index, 2));
    if (!sub) {
      std::string name = part->m_sName;
      // A number of a number line after its first one.
      if (!index.empty() && index[0].m_nValue != 0) name += ':' + std::to_string(index[0].m_nValue);
      if (const CBlockValue* value = current->FindValue(name)) return value->Value();
      if (part == path && block == g_poConfigObjects.get() && !found) return NoObjectError(part->m_sName);
      return def;
    }
    // The n-th entry of a list block.
    if (index.size() == 1 && !sub->HasKeys() && !next) return sub->GetValue("@" + index[0].AsString(false), CValue(0));
    if (!next) return BlockMark(def);
    current = sub.get();
    part = next;
  }
}

int CBlockBase::CountSubBlocks(int typeId) const
{
  auto type = m_coBlocks.find(typeId);
  if (type == m_coBlocks.end()) return 0;
  const auto& blocks = type->second;
  // A single keyless block is a list: its entries are counted.
  if (blocks.size() == 1 && !blocks.begin()->second->HasKeys())
    return static_cast<int>(blocks.begin()->second->m_coValues.size());
  return static_cast<int>(blocks.size());
}

CKampfzauber::CKampfzauber(CReportStream& stream) : CBlockBase("KAMPFZAUBER", stream) {}

CKampfzauber::~CKampfzauber() = default;
