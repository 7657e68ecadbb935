// A faction block's construction and destruction.
#include "report/Partei.h"

#include "foundation/Value.h"

CPartei::CPartei(int number) : CBlockBase("PARTEI", CValue(number), CValue(), CValue()) {}

CPartei::~CPartei() = default;
