// The view-mode and HDCP files beside the program.
#include "core/manager/qxidevmgr.h"

#include "common/paths.h"
#include "core/files/viewfiles.h"

// The member m_nViewMode goes into the same file that ReadListXml fills it from, so both must use
// the path of GetListXmlPath.
bool CQXIDevMgr::WriteListXml(QString* pError)
{
    return CViewFiles::WriteListXml(GetListXmlPath(), m_nViewMode, pError);
}

bool CQXIDevMgr::ReadListXml()
{
    return CViewFiles::ReadListXml(GetListXmlPath(), m_nViewMode);
}

// PushHdcp looks m_mapHdcp up by the upper-cased host name, so a key with lower-case letters would
// never match a unit.
bool CQXIDevMgr::ReadHdcpXml()
{
    return CViewFiles::ReadHdcpXml(GetHdcpXmlPath(), m_mapHdcp);
}
