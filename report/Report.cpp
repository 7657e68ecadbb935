#include "report/Report.h"

std::string g_sConfigFile;
