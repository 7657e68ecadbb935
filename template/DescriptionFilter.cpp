/*
 * Cuts long unit descriptions when a flag is set; short texts never enter the shared set
 * g_csDupDescrFilter.
 */
#include "template/DescriptionFilter.h"

#include "foundation/Flags.h"
#include "template/Pravlin.h"

std::string FilteredDescription(const std::string& text, std::size_t longest)
{
  if (HasFlag(kFlagStripDuplicates) && text.size() > longest && g_csDupDescrFilter.insert(text).second) {
    return text.substr(0, 57) + " ...";
  }
  return text;
}
