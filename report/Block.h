#pragma once
// CR blocks: a type name, up to three keys, tagged values and sub-blocks.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Hash.h"
#include "foundation/Spellings.h"
#include "foundation/Value.h"
#include "report/BlockKey.h"
#include "report/BlockValues.h"

class CObjectPart;
class CReportStream;

/// Block type names to small ids in order of first use, the empty name first.
/// Names are compared exactly.
class StringTable {
public:
  StringTable();
  StringTable(const StringTable&) = delete;
  StringTable& operator=(const StringTable&) = delete;

  /// The id of the name; a new name gets the number of names so far.
  int insert(std::string_view name);
  /// The id that insert gave the name, -1 when it gave none; adds nothing.
  int find(const std::string& name) const;
  /// The name of an id that insert gave out; it stays valid for the whole run.
  const std::string& Name(int id) const;

private:
  CTextMap<int> m_coIds;
  /// The names asked for again and again, by their bytes: an id, once
  /// given, never changes.
  CSpellingFront<int> m_oFront;
  /// The names by id, pointing into m_coIds, whose entries never move.
  std::vector<const std::string*> m_coNames;
};

extern StringTable g_stringTable;

class CBlockBase;

/// The sub-blocks of a block: type id to block ID to sub-block, an ordered
/// map that is made with the first sub-block, since most blocks have none.
class CSubBlocks {
public:
  using Blocks = std::map<std::string, std::shared_ptr<CBlockBase>>;
  using Map = std::map<int, Blocks>;

  bool empty() const { return !m_poMap || m_poMap->empty(); }
  Map::const_iterator begin() const { return Get().begin(); }
  Map::const_iterator end() const { return Get().end(); }
  Map::const_iterator find(int typeId) const { return Get().find(typeId); }
  /// The sub-blocks of the type, an empty map when there are none yet.
  Blocks& operator[](int typeId);
  /// Hands the whole map over and holds nothing any more.
  std::unique_ptr<Map> Take() { return std::move(m_poMap); }

private:
  const Map& Get() const;

  std::unique_ptr<Map> m_poMap;
};

class CBlockBase {
public:
  /// Layouts of the script configuration objects.
  enum CFGOBJMODE { CFGOBJ_TABH = 0, CFGOBJ_TABV = 1, CFGOBJ_NESTED = 2 };

  CBlockBase(const std::string& name, const CValue& k1, const CValue& k2, const CValue& k3);
  /// A block without keys; a null name is the empty name.
  explicit CBlockBase(const char* name);
  /// Reads the block whose header is the stream's current line, with its
  /// values and the sub-blocks that the hierarchy admits under the label,
  /// the block's kind there. The first header that it does not admit stays
  /// the current line.
  CBlockBase(const char* label, CReportStream& stream);
  virtual ~CBlockBase();
  CBlockBase(const CBlockBase&) = delete;
  CBlockBase& operator=(const CBlockBase&) = delete;

  /// Stores the value under the tag name; names equal after Flatten are one name.
  void SetValue(const std::string& name, const CValue& value);
  void SetValue(const std::string& name, CValue&& value);
  /// Stores the stream's current line under its tag, the further numbers of a
  /// number line under tag:1, tag:2 ...; an untagged line stores nothing.
  void SetValue(CReportStream& stream);

  /// The mark of a keyless sub-block of that type (def when its integer is
  /// not 0, else 1), else the value of that name, else def; on the root of the
  /// configuration objects a name that is neither gives an error value.
  CValue GetValue(const std::string& name, const CValue& def) const;
  /// The n-th value in the order of the tag ids, with its tag name; a value
  /// of kind nothing and an empty name beyond the last one.
  CValue GetValue(int n, std::string& name) const;

  /// The value that an object path names, starting at the block; the block
  /// may be null. The walk never throws.
  static CValue GetValue(CBlockBase* block, CObjectPart* path, const CValue& def);
  static CValue GetValue(std::shared_ptr<CBlockBase> block, CObjectPart* path, const CValue& def);
  CValue GetValue(CObjectPart* path, const CValue& def) const;
  /// The value that a path text names; a text that is no path names a value
  /// of the block. A syntax error in the text throws CExpressionException.
  static CValue GetValue(CBlockBase* block, const std::string& text, const CValue& def);
  static CValue GetValue(std::shared_ptr<CBlockBase> block, const std::string& text, const CValue& def);

  /// "type id/key 1/key 2/key 3", each key's text folded, absent keys empty.
  static std::string CalcID(int typeId, const CValue& k1, const CValue& k2, const CValue& k3);
  /// Files the block under its type and ID, replacing the block filed there.
  void AddBlock(std::shared_ptr<CBlockBase> block);
  /// The sub-block of that type and keys; found tells whether any sub-block of
  /// the type exists. A single keyless block of the type answers any first key.
  std::shared_ptr<CBlockBase> GetBlock(const std::string& name, bool& found, const CValue& k1, const CValue& k2,
                                       const CValue& k3) const;
  /// Reads the block of the stream's current header and adds it as a sub-block.
  void LoadSubObject(CReportStream& stream);

  /// Files the lines of a chapter as objects under the configuration root.
  static void ReadConfigObjects(const std::string& file, const std::string& chapter, CFGOBJMODE mode,
                                const std::vector<std::string>& titles);

  int m_nNameID;
  CBlockKey m_oKey1;
  CBlockKey m_oKey2;
  CBlockKey m_oKey3;
  /// Tag id (CStringDB) to value, in the order of the ids.
  CBlockValues m_coValues;
  /// Type id to block ID to sub-block.
  CSubBlocks m_coBlocks;

  /// The root of the script configuration objects; null until the first
  /// ReadConfigObjects.
  static std::shared_ptr<CBlockBase> g_poConfigObjects;

private:
  /// The block of a header, nothing read yet.
  CBlockBase(int nameId, const std::vector<int>& numbers);

  bool HasKeys() const;
  /// The block's own ID, as CalcID gives it for its type and keys.
  std::string OwnID() const;
  const CBlockValue* FindValue(const std::string& name) const;
  /// The sub-block of that type id and keys, as GetBlock.
  std::shared_ptr<CBlockBase> FindBlock(int typeId, bool& found, const CValue& k1, const CValue& k2,
                                        const CValue& k3) const;
  /// The number of sub-blocks of the type, or the entries of a single keyless one.
  int CountSubBlocks(int typeId) const;
  /// Creates the sub-block of the stream's current header and adds it.
  CBlockBase* OpenSubBlock(CReportStream& stream);
  /// Reads the lines after the header up to a header that the hierarchy does
  /// not admit under the label; nested sub-blocks, labelled by their type
  /// name, are read in the same loop.
  void ReadBody(CReportStream& stream, const char* label);
  /// Stores a number or string line under the name.
  void StoreLine(CReportStream& stream, std::string_view name);
  /// Moves the sub-blocks into the list.
  void MoveSubBlocks(std::vector<std::shared_ptr<CBlockBase>>& into);
  static CValue Walk(const CBlockBase* block, const CObjectPart* path, const CValue& def);
};

/// A combat spell of a unit: a block read whole by the generic reader.
class CKampfzauber : public CBlockBase {
public:
  explicit CKampfzauber(CReportStream& stream);
  ~CKampfzauber() override;
};
