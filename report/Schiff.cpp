// A ship's construction and destruction.
#include "report/Schiff.h"

CSchiff::CSchiff(CReportStream&, int) : CBlockBase("CSchiff", "") {}

CSchiff::~CSchiff() = default;
