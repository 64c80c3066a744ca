// Video-wall unit configuration: the parameters and events that tell each wall unit its part.

#include "qxiscene.h"

#include "qxidev.h"
#include "qxidevmgr.h"

// Filled in with the engine; until then nothing is sent.

bool CQXIScene::ApplyVWToTx(T_VWRegion* pRegion, CQXIDev* pTx, int row, int flags)
{
    Q_UNUSED(pRegion);
    Q_UNUSED(pTx);
    Q_UNUSED(row);
    Q_UNUSED(flags);
    return false;
}

bool CQXIScene::ApplyVWToDev(T_VWRegion* pRegion, CQXIDev* pTx, CQXIDev* pRx, int row, int col, int flags)
{
    Q_UNUSED(pRegion);
    Q_UNUSED(pTx);
    Q_UNUSED(pRx);
    Q_UNUSED(row);
    Q_UNUSED(col);
    Q_UNUSED(flags);
    return false;
}

bool CQXIScene::ApplyVWMonInfoToDev(T_VWRegion* pRegion, CQXIDev* pTx, CQXIDev* pRx, int row, int col, int flags)
{
    Q_UNUSED(pRegion);
    Q_UNUSED(pTx);
    Q_UNUSED(pRx);
    Q_UNUSED(row);
    Q_UNUSED(col);
    Q_UNUSED(flags);
    return false;
}

bool CQXIScene::ApplyVWLayoutToDev(T_VWRegion* pRegion, CQXIDev* pTx, CQXIDev* pRx, int row, int col, int flags)
{
    Q_UNUSED(pRegion);
    Q_UNUSED(pTx);
    Q_UNUSED(pRx);
    Q_UNUSED(row);
    Q_UNUSED(col);
    Q_UNUSED(flags);
    return false;
}

void CQXIScene::SendVWAdjust(CQXIDev* pDev, int what)
{
    Q_UNUSED(pDev);
    Q_UNUSED(what);
}
