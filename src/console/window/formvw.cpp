/*
 * Puts a TX dropped on the tile into the wall's default layout, which is looked up afresh for each
 * use. Drops on the tile and drops relayed through slotOneKey both enter by dropEvent, and
 * TxDropped then edits the layout in memory. With auto-apply on, the links of the changed cells
 * are updated at once; otherwise the edits wait until Apply() applies the whole layout.
 */
#include "console/window/formvw.h"
#include "ui_formvw.h"

#include <QDropEvent>
#include <QMouseEvent>
#include <QTreeWidgetItem>

#include "core/layout/qxiscene.h"
#include "core/manager/qxidevmgr.h"
#include "core/unit/qxidev.h"

CFormVW::CFormVW(QTreeWidgetItem* pVWItem, QWidget* parent)
    : CTxDropTile(parent)
    , ui(new Ui::CFormVW)
    , m_pVWItem(pVWItem)
{
    ui->setupUi(this);
    ui->label_Name->setText(pVWItem->text(0));
    ui->label_TX->setText(QStringLiteral("TX:N/A"));
}

CFormVW::~CFormVW()
{
    delete ui;
}

CQXIScene* CFormVW::DefaultLayout() const
{
    if (!g_pDevMgr)
        return nullptr;
    const QString wall = m_pVWItem->text(0);
    for (int i = 0; i < g_pDevMgr->GetSceneCount(); ++i) {
        CQXIScene* pScene = g_pDevMgr->GetSceneAt(i);
        if (pScene->GetOwnerName() == wall && pScene->IsDefault())
            return pScene;
    }
    return nullptr;
}

void CFormVW::slotIsAutoAppy(bool isAuto)
{
    m_bAutoApply = isAuto;
}

void CFormVW::slotOneKey(QDropEvent* event)
{
    dropEvent(event);
}

void CFormVW::Apply()
{
    if (CQXIScene* pLayout = DefaultLayout())
        pLayout->Apply(1);
}

void CFormVW::TxDropped(QDropEvent* event)
{
    CQXIDev* pTx = DroppedTx(event);
    if (!pTx)
        return;
    // Set before the layout is looked up, so the label names the TX even when the wall has no
    // default layout.
    ui->label_TX->setText(QStringLiteral("TX:") + pTx->GetName());
    CQXIScene* pLayout = DefaultLayout();
    if (!pLayout)
        return;

    QList<T_CellPos> changed;
    QList<T_VWRegion*> regions;
    QList<int> regionRows;
    for (int r = 0; r < pLayout->GetRowCount(); ++r) {
        for (int c = 0; c < pLayout->GetColCount(); ++c) {
            T_Cell* pCell = pLayout->GetCell(r, c);
            if (!pCell)
                continue;
            // A region spans several cells, so it is collected once, with the row where the scan
            // first met it. In a layout of 2 rows by 3 columns whose region covers columns 0 and
            // 1, cells (0,2) and (1,2) are tried here and the region follows below with row 0.
            if (pCell->region) {
                if (!regions.contains(pCell->region)) {
                    regions.append(pCell->region);
                    regionRows.append(r);
                }
                continue;
            }
            QString err;
            if (pLayout->AddDevToCell(r, c, pTx, err))
                changed.append(T_CellPos{r, c});
        }
    }
    if (regions.size() == 1 && !pLayout->GetVWRegionOfDev(pTx)) {
        T_VWRegion* pRegion = regions.first();
        QString err;
        if (pLayout->SetVWRegionTx(pRegion, regionRows.first(), pTx, err))
            changed.append(T_CellPos{pRegion->row, pRegion->col});
    }
    if (m_bAutoApply && !changed.isEmpty())
        pLayout->UpdateCellLinks(changed);
    // The drop is not marked accepted: the wall keeps what its layout took.
}

void CFormVW::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit signalDoubleClick(m_pVWItem);
    QWidget::mouseDoubleClickEvent(event);
}
