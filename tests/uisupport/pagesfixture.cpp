/*
 * Publishes an apply rig as the program-wide manager and adds units, walls and layouts to it in
 * short calls. The destructor clears g_pDevMgr instead of restoring an earlier value, so a rig
 * should not be nested in another published fixture. DropUnit and ItemCenterGlobal act on the
 * widgets under test.
 */
#include "uisupport/pagesfixture.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QTreeWidget>

#include "console/widgets/devicecard.h"
#include "core/layout/qxiscene.h"

PagesRig::PagesRig()
{
    Mgr().SetOnlineCheckIntervals(3600000, 3600000);
    Mgr().AddGroup(QStringLiteral("ungrouped"), 0);
    g_pDevMgr = &Mgr();
}

PagesRig::~PagesRig()
{
    g_pDevMgr = nullptr;
}

CQXIDev* PagesRig::Tx(const QString& alias, int octet)
{
    CQXIDev* pDev = Unit(alias, QStringLiteral("NTX"), octet);
    List(pDev);
    return pDev;
}

CQXIDev* PagesRig::Rx(const QString& alias, int octet, const QString& group, CQXIScene* pWall)
{
    CQXIDev* pDev = Unit(alias, QStringLiteral("NRX"), octet);
    // Group and wall are set first, so the unit is complete when it is listed.
    pDev->SetGroup(group);
    pDev->SetVideoWall(pWall);
    List(pDev);
    return pDev;
}

CQXIScene* PagesRig::Wall(const QString& name, const QString& group, int rows, int cols)
{
    // The manager makes a wall from a layout of it; the helper layout goes again at once.
    CQXIScene* pSeed = Mgr().AddScene(name + QStringLiteral("-seed"));
    pSeed->SetRowCol(rows, cols);
    pSeed->SetGroup(group);
    // Numbers follow the count: with two walls present, the new one gets 3.
    CQXIScene* pWall = Mgr().GetOrCreateVideoWall(pSeed, Mgr().GetVideoWallCount() + 1);
    Mgr().DeleteScene(pSeed);
    return pWall;
}

CQXIScene* PagesRig::Layout(CQXIScene* pWall, const QString& name, int sequence, bool bDefault)
{
    // Layout "A" of wall "W1" is named "W1-A".
    CQXIScene* pLayout = Mgr().AddScene(pWall->GetName() + QLatin1Char('-') + name);
    pLayout->SetRowCol(pWall->GetRowCount(), pWall->GetColCount());
    pLayout->SetGroup(pWall->GetGroup());
    pLayout->SetSequence(sequence);
    pLayout->SetDefault(bDefault);
    return pLayout;
}

bool DropUnit(QWidget* pTarget, CQXIDev* pDev, const char* format, bool* pEntered)
{
    QMimeData mime;
    mime.setData(QString::fromLatin1(format), BuildUnitPayload(pDev));
    const QPoint pos(5, 5);
    QDragEnterEvent enter(pos, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pTarget, &enter);
    if (pEntered)
        *pEntered = enter.isAccepted();
    // Sent even if the enter was refused. Qt creates drop events ignored, so true means that a
    // handler accepted this one.
    QDropEvent drop(pos, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pTarget, &drop);
    return drop.isAccepted();
}

QPoint ItemCenterGlobal(QTreeWidgetItem* pItem)
{
    QTreeWidget* pTree = pItem->treeWidget();
    // visualItemRect() is in viewport coordinates; mapping from the tree itself would be off by
    // its header and frame.
    return pTree->viewport()->mapToGlobal(pTree->visualItemRect(pItem).center());
}
