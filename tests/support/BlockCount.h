#pragma once
// Reads a whole report through the generic block reader and counts what it
// made, so tests can compare that with the headers of the file.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "report/Block.h"
#include "report/ReportStream.h"

/// Adds the number of blocks of each type in the tree to counts.
inline void CountBlocks(const CBlockBase& block, std::map<std::string, int>& counts)
{
  ++counts[g_stringTable.Name(block.m_nNameID)];
  for (const auto& [type, blocks] : block.m_coBlocks)
    for (const auto& [id, sub] : blocks) CountBlocks(*sub, counts);
}

inline int Total(const std::map<std::string, int>& counts)
{
  int total = 0;
  for (const auto& [type, n] : counts) total += n;
  return total;
}

/// Reads the whole file block by block; every header that ends the blocks
/// above it starts a new top-level block. Returns the blocks of each type.
inline std::map<std::string, int> ReadAllBlocks(const std::string& file)
{
  CReportStream stream(file);
  std::vector<std::shared_ptr<CBlockBase>> top;
  stream.PrepareLine();
  while (!stream.m_bEOF) {
    if (stream.m_enType != LT_BLOCK) {
      stream.PrepareLine();
      continue;
    }
    const char* label = g_stringTable.Name(g_stringTable.insert(stream.m_sValue)).c_str();
    top.push_back(std::make_shared<CBlockBase>(label, stream));
  }
  std::map<std::string, int> counts;
  for (const auto& block : top) CountBlocks(*block, counts);
  return counts;
}

inline int CountHeaders(const std::string& file)
{
  CReportStream stream(file);
  int headers = 0;
  for (stream.PrepareLine(); !stream.m_bEOF; stream.PrepareLine()) headers += stream.m_enType == LT_BLOCK;
  return headers;
}
