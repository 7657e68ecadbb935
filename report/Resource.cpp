// A resource block's construction and destruction.
#include "report/Resource.h"

CResource::CResource(CReportStream& stream) : CBlockBase("CResource", stream) {}

CResource::~CResource() = default;
