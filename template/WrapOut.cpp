#include "template/WrapOut.h"

#include "foundation/Output.h"
#include "foundation/Utility.h"

void WrapOut(const std::string& contPrefix, const std::string& text, unsigned width, const std::string& firstPrefix)
{
  std::string rest = text;
  const std::string* prefix = firstPrefix.empty() ? &contPrefix : &firstPrefix;
  do {
    // A prefix as wide as the line still leaves room for one character.
    const unsigned room = width > prefix->size() ? width - static_cast<unsigned>(prefix->size()) : 1;
    const std::string piece = Wrap(rest, room);
    COutput::TPrintf("pravlin", "%s%s\n", prefix->c_str(), piece.c_str());
    prefix = &contPrefix;
  } while (!rest.empty());
}
