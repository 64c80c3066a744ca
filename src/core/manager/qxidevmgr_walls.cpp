// Operations on a video wall together with every layout of that wall.

#include "core/manager/qxidevmgr.h"

#include "core/layout/qxiscene.h"
#include "core/unit/qxidev.h"

// A wall already known under the layout's owner name is returned untouched: the layout's size and
// group and the given sequence count only when a new wall is made. A null layout gives null.
CQXIScene* CQXIDevMgr::GetOrCreateVideoWall(CQXIScene* pLayout, int sequence)
{
    if (!pLayout)
        return nullptr;
    const QString owner = pLayout->GetOwnerName();
    if (CQXIScene* pWall = GetVideoWall(owner))
        return pWall;

    CQXIScene* pWall = new CQXIScene(this, owner);
    ConnectSceneSignals(pWall);
    pWall->SetRowCol(pLayout->GetRowCount(), pLayout->GetColCount());
    pWall->SetGroup(pLayout->GetGroup());
    pWall->SetSequence(sequence);
    m_listVideoWall.append(pWall);
    IndexWall(pWall);
    return pWall;
}

void CQXIDevMgr::ClearVideoWallRx(QString wallName)
{
    for (CQXIScene* pScene : GetWallAndLayouts(wallName))
        pScene->ClearAllRx();
}

void CQXIDevMgr::RemoveDevFromVideoWallCell(int row, int col, CQXIDev* pDev, QString wallName)
{
    if (!pDev)
        return;
    // The range is tested per scene, not once up front: cell (2, 2) exists in a 3x3 wall but not
    // in its 2x2 layout, which is then skipped.
    for (CQXIScene* pScene : GetWallAndLayouts(wallName)) {
        // A wall and its layouts read from a file need not share one size.
        if (row >= 0 && row < pScene->GetRowCount() && col >= 0 && col < pScene->GetColCount())
            pScene->RemoveDevFromCell(row, col, pDev);
    }
}

void CQXIDevMgr::AddDevToVideoWallCell(int row, int col, CQXIDev* pDev, QString wallName)
{
    if (!pDev)
        return;
    for (CQXIScene* pScene : GetWallAndLayouts(wallName)) {
        // Whatever ends up in reason is dropped and the loop goes on to the next scene, so a
        // caller does not learn how each one took the unit.
        QString reason;
        pScene->AddDevToCell(row, col, pDev, reason);
    }
}
