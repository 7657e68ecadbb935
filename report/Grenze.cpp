// A border's construction and destruction.
#include "report/Grenze.h"

CGrenze::CGrenze(CReportStream&) : CBlockBase("CGrenze", "") {}

CGrenze::~CGrenze() = default;
