// The script configuration objects: chapters of a configuration file read as
// objects under one root, in three layouts.

#include "foundation/ConfigFile.h"
#include "foundation/Utility.h"
#include "report/Block.h"
#include "report/ConfigNumbers.h"
#include "report/Report.h"

namespace {

/// A table cell: a quoted field as text, any other (a missing one too) as a number.
CValue ConfigCell(const CConfigFile& file, unsigned int i)
{
  return file.IsString(i) ? CValue(file.GetString(i)) : ConfigNumber(file, i);
}

/// The object of that name under the root, created when the chapter has
/// none yet; its value "Name" is the name as written.
std::shared_ptr<CBlockBase> ConfigObject(const std::string& chapter, const std::string& name)
{
  CBlockBase& root = *CBlockBase::g_poConfigObjects;
  const CValue key(DeUmlaut(name));
  const CValue none;
  bool found = false;
  std::shared_ptr<CBlockBase> object = root.GetBlock(chapter, found, key, none, none);
  if (!object) {
    object = std::make_shared<CBlockBase>(chapter, key, none, none);
    root.AddBlock(object);
  }
  object->SetValue("Name", CValue(name));
  return object;
}

void ReadHorizontal(CConfigFile& file, const std::string& chapter, const std::vector<std::string>& titles)
{
  for (unsigned int n = 1; file.FetchLine(chapter, n, true); ++n) {
    std::shared_ptr<CBlockBase> object = ConfigObject(chapter, file.GetString(0));
    for (unsigned int i = 0; i < titles.size(); ++i) object->SetValue(titles[i], ConfigCell(file, i + 1));
  }
}

void ReadVertical(CConfigFile& file, const std::string& chapter)
{
  if (!file.FetchLine(chapter, 1, true)) return;
  // Field 0 of the first line heads the column of value names.
  std::vector<std::shared_ptr<CBlockBase>> columns;
  if (!file.GetString(0).empty())
    for (unsigned int k = 1; !file.GetString(k).empty(); ++k)
      columns.push_back(ConfigObject(chapter, file.GetString(k)));
  for (unsigned int n = 2; file.FetchLine(chapter, n, true); ++n) {
    const std::string name = file.GetString(0);
    for (unsigned int k = 1; k <= columns.size(); ++k) columns[k - 1]->SetValue(name, ConfigCell(file, k));
  }
}

void ReadNested(CConfigFile& file, const std::string& chapter)
{
  const CValue none;
  for (unsigned int n = 1; file.FetchLine(chapter, n, true); ++n) {
    std::shared_ptr<CBlockBase> object = ConfigObject(chapter, file.GetString(0));
    unsigned int p = ReadNamedNumbers(file, 1, *object);
    // Each word opens a sub-object, or continues the one of that word.
    for (std::string word = file.GetString(p); !word.empty(); word = file.GetString(p)) {
      bool found = false;
      std::shared_ptr<CBlockBase> sub = object->GetBlock(word, found, none, none, none);
      if (!sub) {
        sub = std::make_shared<CBlockBase>(word, none, none, none);
        object->AddBlock(sub);
      }
      p = ReadNamedNumbers(file, p + 1, *sub);
    }
  }
}

}  // namespace

void CBlockBase::ReadConfigObjects(const std::string& file, const std::string& chapter, CFGOBJMODE mode,
                                   const std::vector<std::string>& titles)
{
  const std::string path = PathedFileName(file.empty() ? g_sConfigFile : file);
  if (!g_poConfigObjects) g_poConfigObjects = std::make_shared<CBlockBase>("ObjBase");
  if (mode != CFGOBJ_TABH && mode != CFGOBJ_TABV && mode != CFGOBJ_NESTED) return;
  CConfigFile config(path);
  switch (mode) {
    case CFGOBJ_TABH: ReadHorizontal(config, chapter, titles); break;
    case CFGOBJ_TABV: ReadVertical(config, chapter); break;
    case CFGOBJ_NESTED: ReadNested(config, chapter); break;
  }
}
