/*
 * Lets the user give one RX its TX, by a drop or from the right-button menu. Both ways end in
 * SetTx, which updates the label, the RX's source and the tile's one-cell layout; slotRemoveTX
 * takes the TX out of all three. With auto-apply the cell's link is updated at once, otherwise the
 * change waits for Apply. IsLive guards these steps, because the menu runs its own event loop,
 * during which the RX or the tile may be given up.
 */
#include "console/window/formdevice.h"
#include "ui_formdevice.h"

#include <QAction>
#include <QDropEvent>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>

#include "console/widgets/handleregistry.h"
#include "console/widgets/uihelpers.h"
#include "core/layout/qxiscene.h"
#include "core/manager/qxidevmgr.h"
#include "core/unit/qxidev.h"

CFormDevice::CFormDevice(CQXIDev* pRx, QWidget* parent)
    : CTxDropTile(parent)
    , ui(new Ui::CFormDevice)
    , m_pRx(pRx)
    , m_pScene(nullptr)
{
    ui->setupUi(this);
    ui->label_Name->setText(QStringLiteral("RX:") + pRx->GetName());
    CQXIDev* pSource = pRx->GetSourceTx();
    ui->label_TX->setText(QStringLiteral("TX:") + (pSource ? pSource->GetName() : QStringLiteral("N/A")));
    setToolTip(PlainToolTip(pRx->GetName()));

    // The RX's present source shows on the label only: the cell gets a TX from the next drop.
    m_pScene = new CQXIScene(g_pDevMgr, pRx->GetName());
    m_pScene->SetRowCol(1, 1);
    QString err;
    m_pScene->AddDevToCell(0, 0, pRx, err);
}

CFormDevice::~CFormDevice()
{
    delete m_pScene;
    delete ui;
}

void CFormDevice::slotIsAutoAppy(bool isAuto)
{
    m_bAutoApply = isAuto;
}

void CFormDevice::slotOneKey(QDropEvent* event)
{
    // A drop received elsewhere takes the same path as one on the tile itself.
    dropEvent(event);
}

bool CFormDevice::IsLive() const
{
    // A null pointer means the RX was deleted, and an index below 0 that the manager no longer
    // lists it. Without a manager the list check is passed over.
    return m_pRx && !m_bLetGo && !m_pRx->IsReleased() && (!g_pDevMgr || g_pDevMgr->IndexOfDev(m_pRx) >= 0);
}

void CFormDevice::Apply()
{
    if (IsLive())
        m_pScene->Apply(1);
}

void CFormDevice::SetTx(CQXIDev* pTx)
{
    if (!IsLive())
        return;
    ui->label_TX->setText(QStringLiteral("TX:") + pTx->GetName());
    m_pRx->SetSourceTx(pTx);
    QString err;
    m_pScene->AddDevToCell(0, 0, pTx, err);
    if (m_bAutoApply)
        m_pScene->UpdateCellLink(0, 0);
}

void CFormDevice::TxDropped(QDropEvent* event)
{
    CQXIDev* pTx = DroppedTx(event);
    if (!pTx) {
        event->ignore();
        return;
    }
    SetTx(pTx);
    event->acceptProposedAction();
}

QMenu* CFormDevice::CreateContextMenu()
{
    auto* pMenu = new QMenu;
    QMenu* pChange = pMenu->addMenu(tr("Change TX"));
    if (g_pDevMgr) {
        for (int i = 0; i < g_pDevMgr->GetDevCount(); ++i) {
            CQXIDev* pDev = g_pDevMgr->GetDevAt(i);
            if (pDev->GetDevType() != CQXIDev::E_DT_TX)
                continue;
            QAction* pAction = pChange->addAction(pDev->GetName(), this, &CFormDevice::slotChangeTX);
            // A handle, not the pointer: a unit removed while the menu is open reads as null.
            pAction->setData(CHandleRegistry::Instance().UnitHandle(pDev));
        }
    }
    QAction* pRemove = pMenu->addAction(tr("Remove TX"), this, &CFormDevice::slotRemoveTX);
    // This asks the RX, not the tile's cell, so a source set before the tile was built can be
    // removed too.
    pRemove->setEnabled(m_pRx && m_pRx->GetSourceTx() != nullptr);
    return pMenu;
}

bool CFormDevice::event(QEvent* event)
{
    // A removal while the menu is open rebuilds the page, whose deleteLater may come due inside the menu's
    // own loop: the tile then goes once its handler has returned, never from inside it.
    if (event->type() == QEvent::DeferredDelete && m_bInMenu) {
        // Returning true without the base class cancels this deletion. The flag makes IsLive
        // refuse whatever is still chosen in the menu, and mouseReleaseEvent asks for the deletion
        // again once the menu has closed.
        m_bLetGo = true;
        return true;
    }
    return CTxDropTile::event(event);
}

void CFormDevice::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::RightButton)
        return;
    QMenu* pMenu = CreateContextMenu();
    m_bInMenu = true;
    pMenu->exec(event->globalPos());
    m_bInMenu = false;
    pMenu->deleteLater();
    if (m_bLetGo)
        deleteLater();
}

void CFormDevice::slotChangeTX()
{
    auto* pAction = qobject_cast<QAction*>(sender());
    CQXIDev* pTx = pAction ? CHandleRegistry::Instance().Unit(pAction->data().toInt()) : nullptr;
    if (!pTx || pTx->GetDevType() != CQXIDev::E_DT_TX)
        return;
    SetTx(pTx);
}

void CFormDevice::slotRemoveTX()
{
    if (!IsLive())
        return;
    // The cell comes before the RX's source is cleared, because that source names the TX to take
    // out.
    if (CQXIDev* pTx = m_pRx->GetSourceTx())
        m_pScene->RemoveDevFromCell(0, 0, pTx);
    m_pRx->SetSourceTx(nullptr);
    ui->label_TX->setText(QStringLiteral("TX:N/A"));
    if (m_bAutoApply)
        m_pScene->UpdateCellLink(0, 0);
}

void CFormDevice::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit signalDoubleClick(m_pRx);
    QWidget::mouseDoubleClickEvent(event);
}
