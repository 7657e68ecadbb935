#include "template/DescriptionFilter.h"

#include "foundation/Flags.h"
#include "template/Pravlin.h"

namespace {
constexpr int kFlagStripDuplicates = 51;  // "--strip-duplicate-descr"
}

std::string FilteredDescription(const std::string& text, std::size_t longest)
{
  if (HasFlag(kFlagStripDuplicates) && text.size() > longest && g_csDupDescrFilter.insert(text).second) {
    return text.substr(0, 57) + " ...";
  }
  return text;
}
