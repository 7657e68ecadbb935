#include "report/Hierarchy.h"

#include <algorithm>
#include <string_view>

#include "foundation/ConfigFile.h"
#include "foundation/RunState.h"
#include "foundation/Utility.h"

// Constructed before main, so the exit handler that main registers runs
// before the table is destroyed.
bool CHierarchy::m_bInitialized = false;
std::map<std::string, std::shared_ptr<CHierarchyInfo>> CHierarchy::m_coHInfos;
CSpellingTable<bool> CHierarchy::m_coChildAnswers;

namespace {
/// The table loads from the configuration at its first use.
[[maybe_unused]] const bool kRunStateKept = RegisterRunState([] {
  CHierarchy::Free();
  CHierarchy::m_bInitialized = false;
});
}  // namespace

namespace {

constexpr const char* kHierarchyChapter = "CRHierarchy";
constexpr const char* kTagsChapter = "CRTags";
constexpr unsigned int kKeyCountColumn = 4;
constexpr unsigned int kFirstKeyColumn = 5;

// Keys a count promises beyond the end of the line are not there to read;
// bounding the count keeps a mistyped number from looping for ever.
unsigned int KeyCount(const CConfigFile& file)
{
  const std::size_t fields = file.m_coFields.size();
  const long available = fields > kFirstKeyColumn ? static_cast<long>(fields - kFirstKeyColumn) : 0;
  return static_cast<unsigned int>(std::clamp(file.GetLong(kKeyCountColumn), 0L, available));
}

// The entry of the hierarchy line just fetched. Its fields are taken before
// the tags are read, because reading "CRTags" replaces the current line.
std::shared_ptr<CHierarchyInfo> EntryOfLine(CConfigFile& file)
{
  const std::string name = file.GetString(0);
  const bool flag = file.GetLong(1) != 0;
  const unsigned int keyCount = KeyCount(file);
  std::vector<std::string> keys;
  for (unsigned int i = 0; i < keyCount; ++i) keys.push_back(Flatten(file.GetString(kFirstKeyColumn + i)));
  std::set<std::string> children;
  for (unsigned int column = kFirstKeyColumn + keyCount;; ++column) {
    std::string child = Flatten(file.GetString(column));
    if (child.empty()) break;
    children.insert(std::move(child));
  }

  auto info = std::make_shared<CHierarchyInfo>(file, name);
  info->m_bFlag = flag;
  for (const std::string& key : keys) info->AddKey(key);
  info->m_coChildren = std::move(children);
  return info;
}

void EnsureLoaded()
{
  if (!CHierarchy::m_bInitialized) CHierarchy::Init(GetConfigFileName());
}

}  // namespace

CHierarchyInfo::CHierarchyInfo(CConfigFile& file, const std::string& name) : m_sName(name)
{
  for (unsigned int n = 1; file.FetchLine(kTagsChapter, n, false); ++n) {
    if (!IsEqual(file.GetString(0), name.c_str())) continue;
    for (unsigned int column = 1; file.IsString(column); ++column) m_coTags.insert(file.GetString(column));
  }
}

void CHierarchyInfo::AddKey(const std::string& key)
{
  m_coKeyPositions[key] = static_cast<int>(m_coKeys.size());
  m_coKeys.push_back(key);
}

void CHierarchy::Init(const std::string& configFile)
{
  CConfigFile file(configFile);
  for (unsigned int n = 1; file.FetchLine(kHierarchyChapter, n, false); ++n) {
    std::shared_ptr<CHierarchyInfo> info = EntryOfLine(file);
    m_coHInfos[Flatten(info->m_sName)] = std::move(info);
  }
  m_coChildAnswers.clear();
  m_bInitialized = true;
}

namespace {
/// The key of a pair of names as written: the parent's length (seven bits a
/// byte) before both, so that no two pairs have one key. The room is kept
/// from call to call.
std::string_view PairKey(const std::string& parent, const std::string& child)
{
  static std::string room;
  room.clear();
  std::size_t length = parent.size();
  for (; length >= 0x80; length >>= 7) room += static_cast<char>(0x80 | (length & 0x7F));
  room += static_cast<char>(length);
  return room.append(parent).append(child);
}
}  // namespace

// An entry that Lookup adds later has no children, so it changes no answer.
bool CHierarchy::IsChild(const std::string& parent, const std::string& child)
{
  EnsureLoaded();
  const std::string_view key = PairKey(parent, child);
  bool isChild = false;
  if (m_coChildAnswers.Find(key, isChild)) return isChild;
  const auto found = m_coHInfos.find(Flatten(parent));
  isChild = found != m_coHInfos.end() && found->second && found->second->m_coChildren.count(Flatten(child)) != 0;
  m_coChildAnswers.Add(key, isChild);
  return isChild;
}

std::shared_ptr<CHierarchyInfo> CHierarchy::Lookup(const std::string& name)
{
  EnsureLoaded();
  const std::string key = Flatten(name);
  if (const auto found = m_coHInfos.find(key); found != m_coHInfos.end()) return found->second;

  CConfigFile file(GetConfigFileName());
  auto info = std::make_shared<CHierarchyInfo>(file, name);
  m_coHInfos[key] = info->m_coTags.empty() ? nullptr : info;
  return info;
}

// Blocks that still hold an entry share it, so releasing the table never
// leaves them with a dangling one; with nothing loaded this does nothing.
void CHierarchy::Free()
{
  m_coHInfos.clear();
  m_coChildAnswers.clear();
}
