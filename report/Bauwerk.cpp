// A building's construction and destruction.
#include "report/Bauwerk.h"

CBauwerk::CBauwerk(CReportStream&, int) : CBlockBase("CBauwerk", "") {}

CBauwerk::~CBauwerk() = default;
