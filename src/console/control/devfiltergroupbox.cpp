/*
 * Lists units as tickable rows, drawn from the whole manager or from one layout, and returns the
 * ticked ones. Init sets the filter and the preselected unit; it and each later filter change
 * rebuild the rows through FillDeviceTree. Rows store their unit in column 0, while m_mapDevItem
 * leads from a unit to its row for colouring. Units that are removed or destroyed leave through
 * DropDev, so neither the rows nor the preselection keep their pointers. A custom item, when set,
 * creates the rows and hears about ticks and the current row.
 */
#include "console/control/devfiltergroupbox.h"
#include "ui_devfiltergroupbox.h"

#include <QBrush>
#include <QEvent>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include "console/control/devguard.h"
#include "console/widgets/uihelpers.h"
#include "core/layout/qxiscene.h"
#include "core/manager/qxidevmgr.h"
#include "core/unit/qxidev.h"


QDevFilterGroupBox::QDevFilterGroupBox(QWidget* parent)
    : QGroupBox(parent)
    , ui(new Ui::QDevFilterGroupBox)
{
    ui->setupUi(this);
    connect(ui->cmbScenes, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QDevFilterGroupBox::slotShowDevOfCurScene);
    // clicked fires for the operator's clicks but not for setChecked, so Init can set the box
    // without causing a refill.
    connect(ui->chkAllDevices, &QCheckBox::clicked, this, &QDevFilterGroupBox::slotShowDevices);
    connect(ui->treeWidget, &QTreeWidget::itemChanged, this, &QDevFilterGroupBox::slotOnDevItemStateChanged);
    connect(ui->treeWidget, &QTreeWidget::currentItemChanged, this, &QDevFilterGroupBox::slotCurrentItemChanged);
}

QDevFilterGroupBox::~QDevFilterGroupBox()
{
    delete ui;
}

QTreeWidget* QDevFilterGroupBox::GetTree() const
{
    return ui->treeWidget;
}

void QDevFilterGroupBox::Init(IDevFilterCustomItem* pCustom, CQXIScene* pScene, CQXIDev* pDev)
{
    m_pCustom = pCustom;
    if (g_pDevMgr) {
        // Init runs repeatedly on a box whose dialog is kept, as with CDevCmdWaiter::ShowSingle;
        // the unique connection keeps a notification from arriving twice.
        connect(g_pDevMgr, &CQXIDevMgr::OnDeviceNotify, this, &QDevFilterGroupBox::slotOnDeviceNotify,
                Qt::UniqueConnection);
        connect(g_pDevMgr, &CQXIDevMgr::OnSceneRemoved, this, &QDevFilterGroupBox::slotOnSceneRemoved,
                Qt::UniqueConnection);
    }

    // Clearing, filling and selecting would each report an index change and rebuild the tree. The
    // combo stays silent until it is settled, and the tree is filled once at the end.
    ui->cmbScenes->blockSignals(true);
    FillSceneCombo();
    for (CQXIDev* p : qAsConst(m_lstPreselected))
        disconnect(p, &QObject::destroyed, this, &QDevFilterGroupBox::slotOnDevDestroyed);
    m_lstPreselected.clear();
    // The preselected unit may have no row under the chosen filter, so it needs a destroyed
    // connection of its own, independent of the one CreateItem makes.
    if (pDev) {
        m_lstPreselected.append(pDev);
        connect(pDev, &QObject::destroyed, this, &QDevFilterGroupBox::slotOnDevDestroyed, Qt::UniqueConnection);
    }

    ui->chkAllDevices->setChecked(pScene == nullptr);
    // A video wall is not among the filter's layouts: its own cells fill the tree.
    CQXIScene* pUnlisted = nullptr;
    if (pScene) {
        const int index = ui->cmbScenes->findData(QVariant::fromValue(pScene));
        if (index >= 0)
            ui->cmbScenes->setCurrentIndex(index);
        else {
            ui->cmbScenes->setCurrentIndex(-1);
            pUnlisted = pScene;
        }
    }
    ui->cmbScenes->setEnabled(!ui->chkAllDevices->isChecked());
    ui->cmbScenes->blockSignals(false);

    // A layout found in the combo is read back from it, while an unlisted one must be passed
    // directly. Null fills the tree with the manager's units.
    if (pUnlisted)
        FillDeviceTree(pUnlisted);
    else if (!ui->chkAllDevices->isChecked() && ui->cmbScenes->currentIndex() >= 0)
        FillDeviceTree(CurrentFilterScene());
    else
        FillDeviceTree(nullptr);
}

QList<CQXIDev*> QDevFilterGroupBox::GetCheckedDevices()
{
    QList<CQXIDev*> devs;
    for (int i = 0; i < ui->treeWidget->topLevelItemCount(); ++i)
        CollectCheckedDevices(ui->treeWidget->topLevelItem(i), devs);
    return devs;
}

void QDevFilterGroupBox::SetDevColor(CQXIDev* pDev, QColor color)
{
    // A unit without a row gives null here, so colouring one that the filter hides does nothing.
    if (QTreeWidgetItem* pItem = m_mapDevItem.value(pDev))
        SetItemForeground(pItem, color);
}

void QDevFilterGroupBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->lblFilter->setText(tr("Filter by Layout:"));
        ui->chkAllDevices->setText(tr("All"));
        // Headers of a custom item are not touched here; FillDeviceTree asks for them at the next
        // fill.
        if (!m_pCustom)
            ui->treeWidget->setHeaderLabels(QStringList() << tr("Via TX/RX"));
    }
    QGroupBox::changeEvent(event);
}

void QDevFilterGroupBox::slotShowDevOfCurScene()
{
    FillDeviceTree(CurrentFilterScene());
}

void QDevFilterGroupBox::slotShowDevices()
{
    const bool bAll = ui->chkAllDevices->isChecked();
    ui->cmbScenes->setEnabled(!bAll);
    FillDeviceTree(bAll ? nullptr : CurrentFilterScene());
}

void QDevFilterGroupBox::slotOnDevItemStateChanged(QTreeWidgetItem* item, int column)
{
    // itemChanged also reports text and colour changes in other columns, while the ticks live in
    // column 0.
    if (!item || column != 0)
        return;
    // The ticks set below would raise itemChanged again and re-enter this slot for each child and
    // parent.
    ui->treeWidget->blockSignals(true);
    const Qt::CheckState state = item->checkState(0);
    for (int i = 0; i < item->childCount(); ++i)
        item->child(i)->setCheckState(0, state);
    // Goes from the nearest parent upwards: one ticked and one unticked child make the parent
    // partially checked, and so the parents above it.
    for (QTreeWidgetItem* pParent = item->parent(); pParent; pParent = pParent->parent()) {
        if (pParent->childCount() > 0)
            pParent->setCheckState(0, GetAggregateCheckState(pParent));
    }
    ui->treeWidget->blockSignals(false);
    if (m_pCustom)
        m_pCustom->OnDevItemCheckChanged(item);
}

void QDevFilterGroupBox::slotCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    Q_UNUSED(previous);
    if (current && m_pCustom)
        m_pCustom->OnCurrentDevItemChanged(current);
}

void QDevFilterGroupBox::slotOnDevDestroyed(QObject* pObject)
{
    DropDev(pObject);
}

void QDevFilterGroupBox::slotOnDeviceNotify(CQXIDev* pDev, E_DeviceNotify eNotify)
{
    if (eNotify == E_DN_REMOVE && pDev)
        DropDev(pDev);
}

// Can run twice for one unit, first on its removal and again on its destruction, as the connection
// is not cut here. The second call finds no row and no preselection and changes nothing.
void QDevFilterGroupBox::DropDev(const QObject* pGone)
{
    // Nothing of the unit is read. A unit listed twice (an RX in two cells) has a row in each.
    CQXIDev* pKey = nullptr;
    // The keys are converted to QObject for the comparison, because casting a half-destroyed
    // object down to a unit would not be valid.
    for (auto it = m_mapDevItem.cbegin(); it != m_mapDevItem.cend(); ++it) {
        if (static_cast<QObject*>(it.key()) == pGone) {
            pKey = it.key();
            break;
        }
    }
    bool bTicked = false;
    if (pKey) {
        // Taken out before the rows are deleted, so the map does not point to a dead row.
        m_mapDevItem.remove(pKey);
        QTreeWidget* pTree = ui->treeWidget;
        QTreeWidgetItem* pCurrent = pTree->currentItem();
        bool bCurrentGone = false;
        {
            // The current row may pass to another row of the same unit on its way out: the dialog hears only
            // of the row that is current in the end.
            CSignalBlocker block(pTree);
            // Runs from the bottom because a deletion shifts the rows after it. Top-level rows
            // suffice, as that is where FillDeviceTree puts the units.
            for (int i = pTree->topLevelItemCount() - 1; i >= 0; --i) {
                QTreeWidgetItem* pItem = pTree->topLevelItem(i);
                if (StoredPtr<CQXIDev>(pItem->data(0, Qt::UserRole)) == pGone) {
                    bTicked = bTicked || pItem->checkState(0) != Qt::Unchecked;
                    bCurrentGone = bCurrentGone || pItem == pCurrent;
                    delete pItem;
                }
            }
        }
        if (bCurrentGone && pTree->currentItem() && m_pCustom)
            m_pCustom->OnCurrentDevItemChanged(pTree->currentItem());
    }
    for (int i = m_lstPreselected.size() - 1; i >= 0; --i) {
        if (static_cast<QObject*>(m_lstPreselected.at(i)) == pGone)
            m_lstPreselected.removeAt(i);
    }
    // Null tells the custom item that a tick vanished together with its row, so
    // OnDevItemCheckChanged must accept null.
    if (bTicked && m_pCustom)
        m_pCustom->OnDevItemCheckChanged(nullptr);
}

void QDevFilterGroupBox::slotOnSceneRemoved(CQXIScene* pScene)
{
    const int index = ui->cmbScenes->findData(QVariant::fromValue(pScene));
    if (index < 0)
        return;
    // The rows stay as they are (each goes with its own unit); the filter shows no layout in place of the
    // one gone, until the operator picks another.
    const bool bCurrent = index == ui->cmbScenes->currentIndex();
    // Removing the current entry makes the combo move to a neighbour, and its signal would refill
    // the tree with that layout.
    CSignalBlocker block(ui->cmbScenes);
    ui->cmbScenes->removeItem(index);
    if (bCurrent)
        ui->cmbScenes->setCurrentIndex(-1);
}

// The entries hold raw layout pointers, which is why slotOnSceneRemoved has to take out the entry
// of a layout that goes.
void QDevFilterGroupBox::FillSceneCombo()
{
    ui->cmbScenes->clear();
    if (!g_pDevMgr)
        return;
    for (int i = 0; i < g_pDevMgr->GetSceneCount(); ++i) {
        CQXIScene* pScene = g_pDevMgr->GetSceneAt(i);
        ui->cmbScenes->addItem(pScene->GetName(), QVariant::fromValue(pScene));
    }
}

void QDevFilterGroupBox::ForgetDevices()
{
    for (auto it = m_mapDevItem.cbegin(); it != m_mapDevItem.cend(); ++it) {
        // A preselected unit keeps its connection, since its pointer is still held after its row
        // is gone.
        if (!m_lstPreselected.contains(it.key()))
            disconnect(it.key(), &QObject::destroyed, this, &QDevFilterGroupBox::slotOnDevDestroyed);
    }
    m_mapDevItem.clear();
}

void QDevFilterGroupBox::FillDeviceTree(CQXIScene* pScene)
{
    QTreeWidget* pTree = ui->treeWidget;
    // Clearing can change the current row, and the custom item should not be told about rows on
    // their way out.
    pTree->blockSignals(true);
    pTree->clear();
    pTree->blockSignals(false);
    ForgetDevices();

    QStringList labels;
    if (!m_pCustom || !m_pCustom->GetHeaderLabels(labels))
        labels.append(tr("Via TX/RX"));
    pTree->setHeaderLabels(labels);
    // A first column that holds only the tick box is narrow; one that also shows the unit's name is not.
    pTree->setColumnWidth(0, labels.value(0).isEmpty() ? 28 : 160);
    pTree->setColumnWidth(1, 160);
    pTree->setColumnWidth(2, 160);

    QList<CQXIDev*> candidates;
    if (pScene) {
        // Keeps a source that feeds several cells to one row, placed at its first cell. Cells with
        // A to R1 and then A, B to R2 list A, R1, B, R2.
        QList<CQXIDev*> txMet;
        for (int r = 0; r < pScene->GetRowCount(); ++r) {
            for (int c = 0; c < pScene->GetColCount(); ++c) {
                const T_Cell* pCell = pScene->GetCell(r, c);
                for (CQXIDev* pTx : pCell->tx) {
                    if (pTx && !txMet.contains(pTx)) {
                        txMet.append(pTx);
                        candidates.append(pTx);
                    }
                }
                if (pCell->rx)
                    candidates.append(pCell->rx);
            }
        }
    } else if (g_pDevMgr) {
        for (int i = 0; i < g_pDevMgr->GetDevCount(); ++i)
            candidates.append(g_pDevMgr->GetDevAt(i));
    }

    for (CQXIDev* pDev : qAsConst(candidates)) {
        // Ticks are not carried over from the old rows: after a refill only the preselected unit
        // is ticked.
        const Qt::CheckState state = m_lstPreselected.contains(pDev) ? Qt::Checked : Qt::Unchecked;
        QTreeWidgetItem* pItem = CreateItem(pDev, state);
        // A unit the custom item turns down gets no row and no map entry, so it can be neither
        // ticked nor coloured.
        if (!pItem)
            continue;
        // The row joins the tree before InitDevItem, because a tree takes item widgets only for
        // rows it already holds.
        pTree->addTopLevelItem(pItem);
        if (m_pCustom)
            m_pCustom->InitDevItem(pTree, pDev, pItem);
    }
    pTree->expandAll();
}

QTreeWidgetItem* QDevFilterGroupBox::CreateItem(CQXIDev* pDev, Qt::CheckState state)
{
    QTreeWidgetItem* pItem = nullptr;
    if (m_pCustom) {
        pItem = m_pCustom->CreateDevItem(pDev);
        if (!pItem)
            return nullptr;
    } else {
        pItem = new QTreeWidgetItem;
        pItem->setText(0, pDev->GetName());
        pItem->setData(0, Qt::UserRole, QVariant::fromValue(pDev));
    }
    const QColor color = pDev->GetDevType() == CQXIDev::E_DT_TX ? QColor(0, 0, 255) : QColor(0, 0, 0);
    pItem->setForeground(0, QBrush(color));
    // Set while the row is still outside the tree, so the initial tick does not reach
    // slotOnDevItemStateChanged.
    pItem->setCheckState(0, state);
    // A unit may be listed twice (an RX in two cells): its last row is the one coloured.
    if (!m_mapDevItem.contains(pDev))
        connect(pDev, &QObject::destroyed, this, &QDevFilterGroupBox::slotOnDevDestroyed, Qt::UniqueConnection);
    m_mapDevItem.insert(pDev, pItem);
    return pItem;
}

void QDevFilterGroupBox::CollectCheckedDevices(QTreeWidgetItem* pItem, QList<CQXIDev*>& devs)
{
    if (pItem->checkState(0) == Qt::Unchecked)
        return;
    // Only a leaf stands for a unit. A partially checked parent passes the test above, so its
    // ticked children are still collected.
    if (pItem->childCount() == 0) {
        if (CQXIDev* pDev = pItem->data(0, Qt::UserRole).value<CQXIDev*>())
            devs.append(pDev);
        return;
    }
    for (int i = 0; i < pItem->childCount(); ++i)
        CollectCheckedDevices(pItem->child(i), devs);
}

Qt::CheckState QDevFilterGroupBox::GetAggregateCheckState(QTreeWidgetItem* pItem)
{
    if (pItem->childCount() == 0)
        return pItem->checkState(0);
    // Recurses down to the leaves instead of trusting the states stored in the parents. Ticked,
    // ticked gives ticked; ticked, unticked gives partially checked and ends the loop, as no
    // further child can change that.
    Qt::CheckState common = GetAggregateCheckState(pItem->child(0));
    for (int i = 1; i < pItem->childCount() && common != Qt::PartiallyChecked; ++i) {
        if (GetAggregateCheckState(pItem->child(i)) != common)
            common = Qt::PartiallyChecked;
    }
    return common;
}

void QDevFilterGroupBox::SetItemForeground(QTreeWidgetItem* pItem, QColor color)
{
    // Colours the whole row, so a result colour also replaces the blue that CreateItem gave a TX
    // in column 0, until the next fill.
    for (int i = 0; i < pItem->columnCount(); ++i)
        pItem->setForeground(i, QBrush(color));
}

// Null means that no layout is chosen, which FillDeviceTree takes as a request for the manager's
// units.
CQXIScene* QDevFilterGroupBox::CurrentFilterScene() const
{
    if (ui->cmbScenes->currentIndex() < 0)
        return nullptr;
    return ui->cmbScenes->currentData().value<CQXIScene*>();
}
