/*
 * Helpers that read a block from a stream holding one current line at a time. ReadObjectLines is
 * the main loop: it offers each line that is no header to the caller's take, for which LineNumber
 * and LineText can decode the value, and passes a refused line to StoreUnknownTag. What reads a
 * list or a sub-block leaves the first line it did not use as the current one.
 */
#include "report/BlockReader.h"

#include "foundation/Flags.h"
#include "foundation/Message.h"
#include "foundation/Utility.h"
#include "report/Block.h"
#include "report/Hierarchy.h"
#include "report/ReportStream.h"
#include "report/TagTable.h"

int TagOf(const CReportStream& stream) { return FindTag(stream.m_sTag); }

// The value keeps its old content when the result is false.
bool LineNumber(const CReportStream& stream, int& value)
{
  if (stream.m_enType != LT_NUMBERS) return false;
  value = stream.m_coNumbers.empty() ? 0 : stream.m_coNumbers[0];
  return true;
}

bool LineText(const CReportStream& stream, std::string& text)
{
  if (stream.m_enType != LT_STRING) return false;
  text = stream.m_sValue;
  return true;
}

void StoreUnknownTag(CBlockBase& block, CReportStream& stream, const char* blockType)
{
  if (!HasFlag(kFlagSilentTags) && !AdditionalTag::Check(blockType, std::string(stream.m_sTag)))
    WarnAboutLine(stream, "Unbekannte Feldkennung: " + std::string(stream.m_sTag));
  block.SetValue(stream);
}

void ReadStringLines(CReportStream& stream, const std::function<void(const std::string&)>& add)
{
  for (stream.PrepareLine(); !stream.m_bEOF && stream.m_enType == LT_STRING; stream.PrepareLine())
    add(stream.m_sValue);
}

void ReadStringLines(CReportStream& stream, std::vector<std::string>& lines)
{
  ReadStringLines(stream, [&lines](const std::string& text) { lines.push_back(text); });
}

void ReadObjectLines(CBlockBase& object, CReportStream& stream, const char* blockType,
                     std::vector<std::string>& effects, const std::function<bool(int tag)>& take)
{
  stream.PrepareLine();
  while (!stream.m_bEOF) {
    if (stream.m_enType != LT_BLOCK) {
      if (!take(TagOf(stream))) StoreUnknownTag(object, stream, blockType);
      stream.PrepareLine();
    } else if (stream.m_sValue == "EFFECTS") {
      // This has already moved on to the first line after the strings, so another PrepareLine here
      // would lose that line; the same holds for LoadSubObject below.
      ReadStringLines(stream, effects);
    } else if (CHierarchy::IsChild(blockType, stream.m_sValue)) {
      object.LoadSubObject(stream);
    } else {
      return;
    }
  }
}
