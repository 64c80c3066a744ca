/*
 * Shows the manager's groups, video walls and RX units as a tree. A rebuild fills it from the
 * manager; after that, the manager's signals add, refresh, move or remove single rows. Groups and
 * walls are found by the text in their name column, units by handle through m_devIndex. Rows hold
 * handles in place of pointers, so a row whose object is gone reads as null. slotUpdateSeq turns
 * the order of the rows into numbers from 1 and writes them to rows and objects alike. The kind of
 * the current row decides which signal tells the rest of the window about it.
 */
#include "console/window/formgrouplist.h"
#include "ui_formgrouplist.h"

#include <QHeaderView>
#include <QVector>

#include <utility>

#include "console/widgets/handleregistry.h"
#include "console/widgets/uihelpers.h"
#include "console/window/unitactions.h"
#include "console/window/unititem.h"
#include "core/layout/qxiscene.h"
#include "core/manager/qxidevmgr.h"

namespace {

// Besides its text, the name column carries the row's handle and the type column its kind, both
// under the user role.
const int kColName = 0;
const int kColType = 1;
const int kColNo = 2;
const int kColHost = 3;

// The NO. column as an unsigned number; empty or other text reads as 0.
uint ItemNo(const QTreeWidgetItem* pItem)
{
    bool ok = false;
    const uint n = pItem->text(kColNo).toUInt(&ok);
    // Rows without a readable number thus sort ahead of those numbered from 1.
    return ok ? n : 0;
}

QIcon RxIcon(const CQXIDev* pDev)
{
    return CachedIcon(pDev->IsOnline() ? QStringLiteral(":/images/R+.png") : QStringLiteral(":/images/R.png"));
}

// The part of a layout's name that names its wall: up to the first '-'.
QString WallPart(const QString& layoutName)
{
    // Wall1-Day gives Wall1, A-B-C gives A, and a name without a dash is returned whole.
    // FindLayoutWallItem compares the result with wall names, so it can only match a wall whose
    // own name has no dash.
    const int dash = layoutName.indexOf(QLatin1Char('-'));
    return dash >= 0 ? layoutName.left(dash) : layoutName;
}

} // namespace

CFormGroupList::CFormGroupList(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::CFormGroupList)
{
    // setupUi also connects slots such as on_pbUpItem_clicked by their names; renaming the slot or
    // its widget breaks that link without a compile error.
    ui->setupUi(this);
    m_pUnitActions = new CUnitActions(this, ui->twGroupManageList, &CFormGroupList::ItemDev);
    QHeaderView* pHeader = ui->twGroupManageList->header();
    pHeader->resizeSection(kColName, 120);
    pHeader->resizeSection(kColType, 60);
    pHeader->resizeSection(kColNo, 40);
    ApplyFormSettings();
    ui->pbGroupToList->setIcon(QIcon(QStringLiteral(":/images/RXGroup.png")));

    connect(ui->btnSearchDevices, &QPushButton::clicked, this, &CFormGroupList::slotSerachDeives);
    // These links are made only here, so the manager has to exist before this widget is built.
    if (g_pDevMgr) {
        connect(g_pDevMgr, &CQXIDevMgr::OnDeviceNotify, this, &CFormGroupList::slotOnDeviceNotify);
        connect(g_pDevMgr, &CQXIDevMgr::OnSearchStop, this, &CFormGroupList::slotOnSearchStop);
        connect(g_pDevMgr, &CQXIDevMgr::OnDevCmdCompleted, this, &CFormGroupList::slotOnDevCmdCompleted);
        connect(g_pDevMgr, &CQXIDevMgr::signalDevChangeForList, this, &CFormGroupList::slotDevChangeForList);
        connect(g_pDevMgr, &CQXIDevMgr::SignalCurrentDev, this, &CFormGroupList::slotCurrentDev);
    }
    connect(ui->twGroupManageList, &QTreeWidget::itemDoubleClicked, this, &CFormGroupList::slotItemDoubleClicked);
}

CFormGroupList::~CFormGroupList()
{
    // The items leave the unit index while it still exists.
    ui->twGroupManageList->clear();
    delete ui;
}

void CFormGroupList::ApplyFormSettings()
{
    // The style goes through tr, so a translation can bring its own font; changeEvent therefore
    // sets it again after a language change.
    ui->twGroupManageList->setStyleSheet(tr("font: 9pt 'Courier New';"));
}

void CFormGroupList::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        ApplyFormSettings();
    }
}

// ---- item data ----

CFormGroupList::E_ItemType CFormGroupList::ItemType(const QTreeWidgetItem* pItem)
{
    // Null counts as the root's kind, which lets ItemDev and ItemWall answer null for a missing
    // row without a check of their own.
    if (!pItem)
        return E_IT_ALL;
    return static_cast<E_ItemType>(pItem->data(kColType, Qt::UserRole).toInt());
}

qint32 CFormGroupList::ItemHandle(const QTreeWidgetItem* pItem)
{
    return pItem ? pItem->data(kColName, Qt::UserRole).toInt() : 0;
}

CQXIDev* CFormGroupList::ItemDev(const QTreeWidgetItem* pItem)
{
    // Units and walls keep their handles in the same place, so the kind must be checked before the
    // number is looked up as a unit's.
    return ItemType(pItem) == E_IT_RX ? CHandleRegistry::Instance().Unit(ItemHandle(pItem)) : nullptr;
}

CQXIScene* CFormGroupList::ItemWall(const QTreeWidgetItem* pItem)
{
    // Listed or not, as before: the manager's wall list is not its layout list (ListedLayout would refuse every
    // wall), and a wall taken out of it lives on as the manager's child; callers that need it listed ask.
    return ItemType(pItem) == E_IT_VW ? CHandleRegistry::Instance().Layout(ItemHandle(pItem)) : nullptr;
}

void CFormGroupList::SetItemData(QTreeWidgetItem* pItem, E_ItemType eType, qint32 handle)
{
    pItem->setData(kColName, Qt::UserRole, handle);
    pItem->setData(kColType, Qt::UserRole, int(eType));
}

// ---- building items ----

QTreeWidgetItem* CFormGroupList::NewGroupItem(const QString& name, int nNo) const
{
    auto* pItem = new QTreeWidgetItem;
    pItem->setText(kColName, name);
    pItem->setText(kColType, tr("Group"));
    pItem->setText(kColNo, QString::number(nNo));
    pItem->setIcon(kColName, CachedIcon(QStringLiteral(":/images/G.png")));
    // A group has no handle: the text of its name column is its only identity in the tree.
    SetItemData(pItem, E_IT_GROUP, 0);
    return pItem;
}

QTreeWidgetItem* CFormGroupList::NewWallItem(CQXIScene* wall) const
{
    auto* pItem = new QTreeWidgetItem;
    pItem->setText(kColName, wall->GetName());
    pItem->setText(kColType, tr("Video Wall"));
    pItem->setText(kColNo, QString::number(wall->GetSequence()));
    pItem->setIcon(kColName, CachedIcon(QStringLiteral(":/images/W.png")));
    SetItemData(pItem, E_IT_VW, CHandleRegistry::Instance().LayoutHandle(wall));
    return pItem;
}

QTreeWidgetItem* CFormGroupList::NewDevItem(CQXIDev* dev)
{
    const qint32 handle = CHandleRegistry::Instance().UnitHandle(dev);
    // The item is tied to m_devIndex under the unit's handle, through which FindDevItem finds it
    // without walking the tree.
    auto* pItem = new CUnitItem(&m_devIndex, quintptr(handle));
    pItem->setText(kColNo, QString::number(dev->GetSequence()));
    pItem->setText(kColName, dev->GetName());
    pItem->setText(kColHost, dev->GetDisplayHostName());
    pItem->setIcon(kColName, RxIcon(dev));
    pItem->setText(kColType, QStringLiteral("RX"));
    SetItemData(pItem, E_IT_RX, handle);
    return pItem;
}

QTreeWidgetItem* CFormGroupList::UngroupedItem()
{
    const QString name = QStringLiteral(STR_UNGROUPED);
    if (QTreeWidgetItem* pItem = FindGroupItem(name))
        return pItem;
    // Every fallback lands here: a project without the default group, or one deleted, still needs it.
    if (g_pDevMgr && g_pDevMgr->IndexOfGroup(name) < 0)
        g_pDevMgr->AddGroup(name, 0);
    // Numbered after the rows already there: with 3 groups present it becomes 4.
    QTreeWidgetItem* pItem = NewGroupItem(name, m_pRootItem ? m_pRootItem->childCount() + 1 : 1);
    if (m_pRootItem)
        m_pRootItem->addChild(pItem);
    else
        ui->twGroupManageList->addTopLevelItem(pItem);
    return pItem;
}

void CFormGroupList::UpdateDevItem(QTreeWidgetItem* item, CQXIDev* dev)
{
    if (!item || !dev)
        return;
    // Only what differs is set: a state change of every unit at a search end then costs what changed, and the
    // tree repaints once.
    CUnitItem::SetChangedText(item, kColName, dev->GetName());
    CUnitItem::SetChangedText(item, kColHost, dev->GetDisplayHostName());
    QString type;
    switch (dev->GetDevType()) {
    case CQXIDev::E_DT_TX:
        type = QStringLiteral("TX");
        break;
    case CQXIDev::E_DT_RX:
        type = QStringLiteral("RX");
        break;
    case CQXIDev::E_DT_CB520:
        type = QStringLiteral(STR_IP_CONTROLLER);
        break;
    default:
        type = QStringLiteral("Unknown");
        break;
    }
    CUnitItem::SetChangedText(item, kColType, type);
    CUnitItem::ChangeLook(item, [item, dev]() {
        const QColor grey(100, 100, 100, 255);
        bool bChanged = CUnitItem::SetChangedIcon(item, kColName, RxIcon(dev));
        // The results are joined with |= and not with ||, because each setter has to run even when
        // an earlier one has already changed something.
        bChanged |= CUnitItem::SetChangedForeground(
            item, kColName, QBrush(dev->GetDevType() == CQXIDev::E_DT_TX ? Qt::blue : Qt::black));
        bChanged |= CUnitItem::SetChangedForeground(item, kColType, QBrush(grey));
        bChanged |= CUnitItem::SetChangedForeground(item, kColNo, QBrush(grey));
        bChanged |= CUnitItem::SetChangedToolTip(
            item, kColName,
            PlainToolTip(tr("Host Name: %1\nIP Address: %2").arg(dev->GetDisplayHostName(), dev->GetIpAddr())));
        return bChanged;
    });
}

// ---- rebuild and sequences ----

void CFormGroupList::slotRefreshDeives()
{
    QTreeWidget* pTree = ui->twGroupManageList;
    // clear() deletes the items, the old root among them, so m_pRootItem is replaced at once and
    // item pointers kept elsewhere become invalid. signalTreeRebuilt at the end marks the point
    // from which new ones can be fetched.
    pTree->clear();
    m_pRootItem = new QTreeWidgetItem;
    m_pRootItem->setText(kColName, QStringLiteral(STR_ALL_GROUPS));
    SetItemData(m_pRootItem, E_IT_ALL, 0);
    pTree->addTopLevelItem(m_pRootItem);
    if (!g_pDevMgr)
        return;
    CQXIDevMgr* pMgr = g_pDevMgr;
    const QString ungrouped = QStringLiteral(STR_UNGROUPED);

    if (pMgr->GetGroupCount() == 0) {
        m_pRootItem->addChild(NewGroupItem(ungrouped, 1));
        pMgr->AddGroup(ungrouped, 0);
    }
    pMgr->SortGroups();
    // A repeated name gets one row only. Groups A, A, B give A the number 1 and B the number 3;
    // slotUpdateSeq below then closes the gap and makes B number 2.
    for (int i = 0; i < pMgr->GetGroupCount(); ++i) {
        const QString name = pMgr->GetGroupNameAt(i);
        if (!FindGroupItem(name))
            m_pRootItem->addChild(NewGroupItem(name, i + 1));
    }

    // Walls go in before units, because a unit's row is hung under its wall's row, which must
    // exist by then. Of two walls with the same name in one group, only the first gets a row,
    // since rows are told apart by name.
    for (int i = 0; i < pMgr->GetVideoWallCount(); ++i) {
        CQXIScene* pWall = pMgr->GetVideoWallAt(i);
        QTreeWidgetItem* pGroup = FindGroupItem(pWall->GetGroup());
        if (!pGroup) {
            pWall->SetGroup(ungrouped);
            pGroup = UngroupedItem();
        }
        if (!FindChildItem(pGroup, pWall->GetName()))
            pGroup->addChild(NewWallItem(pWall));
    }

    for (int i = 0; i < pMgr->GetDevCount(); ++i) {
        CQXIDev* pDev = pMgr->GetDevAt(i);
        if (pDev->GetDevType() != CQXIDev::E_DT_RX)
            continue;
        QTreeWidgetItem* pParent = nullptr;
        if (pDev->GetGroup().isEmpty()) {
            pParent = UngroupedItem();
            pDev->SetGroup(ungrouped);
            // A unit without a group is put last: behind 4 rows it becomes 5. Units that have a
            // group keep their stored number, by which slotUpdateSeq sorts them.
            pDev->SetSequence(pParent->childCount() + 1);
        } else {
            pParent = FindGroupItem(pDev->GetGroup());
            if (!pParent) {
                pDev->SetGroup(ungrouped);
                pParent = UngroupedItem();
            }
            // The wall's row is looked for only under the unit's own group. If the wall sits in
            // another group or has no row, the unit is shown directly under its group.
            if (CQXIScene* pWall = pDev->GetVideoWall()) {
                if (QTreeWidgetItem* pWallItem = FindChildItem(pParent, pWall->GetName()))
                    pParent = pWallItem;
            }
        }
        pParent->addChild(NewDevItem(pDev));
    }

    // The rows were added in the manager's order, so they are sorted before the signal goes out
    // and listeners see the final order.
    slotUpdateSeq();
    m_pRootItem->setExpanded(true);
    emit signalTreeRebuilt();
}

void CFormGroupList::slotUpdateSeq()
{
    if (!m_pRootItem)
        return;
    QTreeWidget* pTree = ui->twGroupManageList;
    // Reordering takes items out for a moment: keep the current item and the expanded walls as they were,
    // without telling anyone about the passing changes.
    QTreeWidgetItem* pCurrent = pTree->currentItem();
    CSignalBlocker block(pTree);

    for (int gi = 0; gi < m_pRootItem->childCount(); ++gi) {
        QTreeWidgetItem* pGroup = m_pRootItem->child(gi);
        QList<QTreeWidgetItem*> children;
        for (int k = 0; k < pGroup->childCount(); ++k)
            children.append(pGroup->child(k));
        QList<QTreeWidgetItem*> ordered = children;
        // Each number read from its item once: the swaps below compare them about n * n / 2 times.
        QVector<uint> numbers(ordered.size());
        for (int k = 0; k < ordered.size(); ++k)
            numbers[k] = ItemNo(ordered.at(k));
        // Each pass brings the smallest remaining number to place i. With 3, 1, 2 the first pass
        // swaps to 1, 3, 2 and the second to 1, 2, 3. Rows with equal numbers may change places:
        // 2, 2, 1 swaps the first row with the last, which puts it behind its equal.
        for (int i = 0; i < ordered.size(); ++i) {
            for (int j = i; j < ordered.size(); ++j) {
                if (numbers.at(j) < numbers.at(i)) {
                    ordered.swapItemsAt(i, j);
                    std::swap(numbers[i], numbers[j]);
                }
            }
            QTreeWidgetItem* pItem = ordered.at(i);
            // The number becomes the position, so 2, 5, 9 turns into 1, 2, 3. A row whose unit or
            // wall is gone keeps its text.
            if (CQXIDev* pDev = ItemDev(pItem)) {
                pDev->SetSequence(i + 1);
                pItem->setText(kColNo, QString::number(pDev->GetSequence()));
            } else if (CQXIScene* pWall = ItemWall(pItem)) {
                SortWallChildren(pItem);
                pWall->SetSequence(i + 1);
                pItem->setText(kColNo, QString::number(pWall->GetSequence()));
            }
        }
        if (ordered != children) {
            QSet<QTreeWidgetItem*> expanded;
            for (QTreeWidgetItem* pItem : qAsConst(children)) {
                if (pItem->isExpanded())
                    expanded.insert(pItem);
            }
            // takeChildren hands the items over without deleting them. The ordered list holds the
            // same items in another order, so each goes back exactly once; their expanded state
            // had to be read before, as it is lost when they leave the tree.
            const QList<QTreeWidgetItem*> taken = pGroup->takeChildren();
            Q_UNUSED(taken);
            pGroup->addChildren(ordered);
            for (QTreeWidgetItem* pItem : qAsConst(ordered))
                pItem->setExpanded(expanded.contains(pItem));
        }
        // Groups are not sorted here: their place under the root is what counts, and both the
        // row's number and the manager's follow it.
        pGroup->setText(kColNo, QString::number(gi + 1));
        if (g_pDevMgr)
            g_pDevMgr->SetGroupSequence(pGroup->text(kColName), gi + 1);
    }
    // The blocker still holds here, so putting the current row back does not run the
    // currentItemChanged slot.
    if (pCurrent && pCurrent->treeWidget() == pTree && pTree->currentItem() != pCurrent)
        pTree->setCurrentItem(pCurrent);
}

void CFormGroupList::SortWallChildren(QTreeWidgetItem* wallItem)
{
    if (!wallItem)
        return;
    // The order of the rows stays as it is and only the units' numbers follow it. A row of another
    // kind still counts as a place: a unit behind one such row gets 2.
    for (int k = 0; k < wallItem->childCount(); ++k) {
        QTreeWidgetItem* pItem = wallItem->child(k);
        if (CQXIDev* pDev = ItemDev(pItem)) {
            pDev->SetSequence(k + 1);
            pItem->setText(kColNo, QString::number(pDev->GetSequence()));
        }
    }
}

void CFormGroupList::StoreItemSeq(QTreeWidgetItem* item, int n)
{
    // A group row matches neither branch, so moving one changes only its text here; the manager
    // learns the new number at the next slotUpdateSeq.
    if (CQXIDev* pDev = ItemDev(item))
        pDev->SetSequence(n);
    else if (CQXIScene* pWall = ItemWall(item))
        pWall->SetSequence(n);
}

// ---- finders ----

void CFormGroupList::SelectFirstItem()
{
    if (QTreeWidgetItem* pItem = ui->twGroupManageList->topLevelItem(0))
        ui->twGroupManageList->setCurrentItem(pItem);
}

QTreeWidgetItem* CFormGroupList::CurrentItem() const
{
    return ui->twGroupManageList->currentItem();
}

QTreeWidgetItem* CFormGroupList::FindGroupItem(QString name) const
{
    return FindChildItem(m_pRootItem, name);
}

QTreeWidgetItem* CFormGroupList::FindChildItem(QTreeWidgetItem* parent, QString name)
{
    const int i = IndexOfChildText(parent, name);
    return i >= 0 ? parent->child(i) : nullptr;
}

int CFormGroupList::IndexOfChildText(QTreeWidgetItem* parent, QString text)
{
    // A missing parent gives -1, so the finders built on this return null while the tree has no
    // root.
    if (!parent)
        return -1;
    for (int i = 0; i < parent->childCount(); ++i) {
        if (parent->child(i)->text(kColName) == text)
            return i;
    }
    return -1;
}

QTreeWidgetItem* CFormGroupList::FindDevItem(CQXIDev* dev) const
{
    if (!dev || !m_pRootItem)
        return nullptr;
    // An item taken out of the tree (and not placed again) is not the unit's item in the tree.
    QTreeWidgetItem* pItem = CUnitItem::FindUnit(m_devIndex, dev);
    return pItem && pItem->treeWidget() == ui->twGroupManageList ? pItem : nullptr;
}

QTreeWidgetItem* CFormGroupList::FindLayoutWallItem(CQXIScene* layout) const
{
    if (!layout)
        return nullptr;
    // For a layout Wall1-Day of group Hall this finds the row Hall and then Wall1 below it; if
    // either is missing the result is null.
    QTreeWidgetItem* pGroup = FindGroupItem(layout->GetGroup());
    if (!pGroup)
        return nullptr;
    return FindChildItem(pGroup, WallPart(layout->GetName()));
}

QTreeWidgetItem* CFormGroupList::FindLayoutItem(CQXIScene* layout) const
{
    QTreeWidgetItem* pWall = FindLayoutWallItem(layout);
    return pWall ? FindChildItem(pWall, layout->GetName()) : nullptr;
}

// ---- placement ----

void CFormGroupList::AddGroupItem(QString name)
{
    if (!m_pRootItem)
        return;
    // The name is not looked up first, so the caller must pass one that has no row yet:
    // FindGroupItem stops at the first match and would not reach a second row.
    QTreeWidgetItem* pItem = NewGroupItem(name, m_pRootItem->childCount() + 1);
    m_pRootItem->addChild(pItem);
    m_pRootItem->setExpanded(true);
    m_pRootItem->setSelected(false);
    pItem->setSelected(true);
    // This runs on_twGroupManageList_currentItemChanged, which announces the new group through
    // onItemClickGroup.
    ui->twGroupManageList->setCurrentItem(pItem);
}

void CFormGroupList::AddWallItem(CQXIScene* wall)
{
    if (!wall)
        return;
    QTreeWidgetItem* pGroup = FindGroupItem(wall->GetGroup());
    if (!pGroup) {
        if (g_pDevMgr) {
            // A wall whose group has no row is not shown and leaves the manager's wall list, but
            // it is not deleted here.
            g_pDevMgr->RemoveVideoWall(wall);
            wall->setParent(g_pDevMgr); // ours now: alive while the program runs, gone with the manager
        }
        return;
    }
    if (!FindChildItem(pGroup, wall->GetName())) {
        // The number is set before the row is made, because NewWallItem copies it into the NO.
        // column.
        wall->SetSequence(pGroup->childCount() + 1);
        QTreeWidgetItem* pItem = NewWallItem(wall);
        pGroup->addChild(pItem);
        pGroup->setExpanded(true);
        pGroup->setSelected(false);
        pItem->setSelected(true);
        ui->twGroupManageList->setCurrentItem(pItem);
    }
    slotUpdateSeq();
}

void CFormGroupList::AddDevItem(CQXIDev* dev)
{
    if (!dev)
        return;
    // A unit the manager has released gets no row: the row's handle would name nothing.
    if (dev->IsReleased())
        return;
    const qint32 handle = CHandleRegistry::Instance().UnitHandle(dev);
    auto* pItem = new CUnitItem(&m_devIndex, quintptr(handle));
    // Kind and handle must be stored before PlaceDevItem, which gets the unit back from the row
    // through ItemDev and would otherwise do nothing.
    SetItemData(pItem, E_IT_RX, handle);
    UpdateDevItem(pItem, dev);
    PlaceDevItem(pItem);
}

void CFormGroupList::PlaceDevItem(QTreeWidgetItem* item)
{
    CQXIDev* pDev = ItemDev(item);
    if (!pDev || !m_pRootItem)
        return;
    const QString ungrouped = QStringLiteral(STR_UNGROUPED);
    if (pDev->GetGroup().isEmpty())
        pDev->SetGroup(ungrouped);
    QTreeWidgetItem* pGroup = FindGroupItem(pDev->GetGroup());
    // A unit that names an unknown group goes to the first one: with the rows Hall and Lab, a unit
    // of group Old lands in Hall. The default group is used when the unit names it already or when
    // there are no groups at all. The unit's own group is then changed to match its row.
    if (!pGroup) {
        if (pDev->GetGroup() != ungrouped && m_pRootItem->childCount() > 0)
            pGroup = m_pRootItem->child(0);
        else
            pGroup = UngroupedItem();
        pDev->SetGroup(pGroup->text(kColName));
    }
    QTreeWidgetItem* pParent = pGroup;
    if (CQXIScene* pWall = pDev->GetVideoWall()) {
        // A wall without an item under this group: the unit stays visible under its group, as a rebuild
        // would show it.
        if (QTreeWidgetItem* pWallItem = FindChildItem(pGroup, pWall->GetName()))
            pParent = pWallItem;
    }
    // The unit becomes the last under its parent. The row must be outside the tree by now, or it
    // would be counted itself and addChild would not take it.
    pDev->SetSequence(pParent->childCount() + 1);
    item->setText(kColNo, QString::number(pDev->GetSequence()));
    pParent->addChild(item);
}

void CFormGroupList::RemoveGroupItem(QString name)
{
    const QString ungrouped = QStringLiteral(STR_UNGROUPED);
    // The default group takes in the rows of the others, so it cannot be removed itself.
    if (name == ungrouped)
        return;
    QTreeWidgetItem* pGroup = FindGroupItem(name);
    if (!pGroup)
        return;
    QTreeWidgetItem* pTarget = UngroupedItem();
    // Child 0 is taken until none is left, because each take moves the rest up by one place.
    while (pGroup->childCount() > 0) {
        QTreeWidgetItem* pChild = pGroup->takeChild(0);
        const int seq = pTarget->childCount() + 1;
        if (CQXIScene* pWall = ItemWall(pChild)) {
            pWall->SetSequence(seq);
            pChild->setText(kColNo, QString::number(seq));
            pTarget->addChild(pChild);
            pWall->SetGroup(ungrouped);
            // The units move along with the wall's row, but each stores its own group name, by
            // which a rebuild looks for its place, so that name has to change as well.
            for (int k = 0; k < pChild->childCount(); ++k) {
                if (CQXIDev* pDev = ItemDev(pChild->child(k)))
                    pDev->SetGroup(ungrouped);
            }
        } else {
            if (CQXIDev* pDev = ItemDev(pChild)) {
                pDev->SetSequence(seq);
                pDev->SetGroup(ungrouped);
            }
            pChild->setText(kColNo, QString::number(seq));
            pTarget->addChild(pChild);
        }
    }
    // Deleting an item deletes its children too, so this must wait until the loop has emptied the
    // group. Only the tree changes here; the manager's list of groups is left to the caller.
    delete m_pRootItem->takeChild(m_pRootItem->indexOfChild(pGroup));
    slotUpdateSeq();
}

// ---- ordering ----

void CFormGroupList::UpdateUpDownButtons(QTreeWidgetItem* item)
{
    bool bUp = false;
    bool bDown = false;
    QTreeWidgetItem* pParent = item ? item->parent() : nullptr;
    if (pParent) {
        const int i = pParent->indexOfChild(item);
        const int n = pParent->childCount();
        // Directly under a group, walls and units share one order, so a row on either side is
        // enough. Under another parent there must be a row of the same kind somewhere in that
        // direction: for a unit followed by a layout and another unit, down is enabled. The root
        // and a null item have no parent, so both buttons go off.
        if (ItemType(pParent) == E_IT_GROUP) {
            bUp = i > 0;
            bDown = i < n - 1;
        } else {
            const E_ItemType kind = ItemType(item);
            for (int k = i - 1; k >= 0 && !bUp; --k)
                bUp = ItemType(pParent->child(k)) == kind;
            for (int k = i + 1; k < n && !bDown; ++k)
                bDown = ItemType(pParent->child(k)) == kind;
        }
    }
    ui->pbUpItem->setEnabled(bUp);
    ui->pbDownItem->setEnabled(bDown);
}

void CFormGroupList::on_pbUpItem_clicked()
{
    QTreeWidgetItem* c = ui->twGroupManageList->currentItem();
    QTreeWidgetItem* p = c ? c->parent() : nullptr;
    if (!p)
        return;
    const int i = p->indexOfChild(c);
    if (i <= 0)
        return;
    QTreeWidgetItem* s = p->child(i - 1);
    // Taking a row out of the tree collapses it, so its state is read before and set again after.
    const bool bExpanded = c->isExpanded();
    {
        // Taking the current item makes a neighbour current for a moment; the page must not follow it.
        CSignalBlocker block(ui->twGroupManageList);
        p->takeChild(i);
        p->insertChild(i - 1, c);
        c->setExpanded(bExpanded);
        ui->twGroupManageList->setCurrentItem(c);
    }
    // The two rows exchange neighbouring numbers: moving row 3 up gives the row above it 3 and the
    // moved one 2. This relies on the numbers running without gaps, as slotUpdateSeq leaves them.
    const int n = int(ItemNo(c));
    s->setText(kColNo, QString::number(n));
    c->setText(kColNo, QString::number(n - 1));
    StoreItemSeq(s, n);
    StoreItemSeq(c, n - 1);
    // The blocked signals kept the currentItemChanged slot from running, so the buttons are
    // brought up to date here.
    UpdateUpDownButtons(c);
}

void CFormGroupList::on_pbDownItem_clicked()
{
    QTreeWidgetItem* c = ui->twGroupManageList->currentItem();
    QTreeWidgetItem* p = c ? c->parent() : nullptr;
    if (!p)
        return;
    const int i = p->indexOfChild(c);
    if (i < 0 || i + 1 >= p->childCount())
        return;
    // The row below is lifted over the current one, so the current row never leaves the tree. That
    // is why the expanded state kept here is the neighbour's and not the current row's.
    QTreeWidgetItem* s = p->child(i + 1);
    const bool bExpanded = s->isExpanded();
    {
        CSignalBlocker block(ui->twGroupManageList);
        p->takeChild(i + 1);
        p->insertChild(i, s);
        s->setExpanded(bExpanded);
        ui->twGroupManageList->setCurrentItem(c);
    }
    // The mirror of moving up: with the current row at 2, the neighbour gets 2 and the current row
    // 3.
    const int n = int(ItemNo(c));
    s->setText(kColNo, QString::number(n));
    c->setText(kColNo, QString::number(n + 1));
    StoreItemSeq(s, n);
    StoreItemSeq(c, n + 1);
    UpdateUpDownButtons(c);
}

void CFormGroupList::on_pbExpand_clicked()
{
    ui->twGroupManageList->expandAll();
}

void CFormGroupList::on_pbFold_clicked()
{
    ui->twGroupManageList->collapseAll();
}

void CFormGroupList::on_pbGroupToList_clicked()
{
    emit signalGroupToList();
}

void CFormGroupList::slotSerachDeives()
{
    if (!g_pDevMgr)
        return;
    g_pDevMgr->ClearIgnoredDevs();
    g_pDevMgr->SearchDevices(true);
}

// ---- manager-driven slots ----

void CFormGroupList::slotOnDeviceNotify(CQXIDev* pDev, E_DeviceNotify eNotify)
{
    // TX units and controllers have no rows in this tree, so their notices stop here.
    if (!pDev || pDev->GetDevType() == CQXIDev::E_DT_TX || pDev->GetDevType() == CQXIDev::E_DT_CB520)
        return;
    switch (eNotify) {
    case E_DN_UPDATE:
        AddDevItem(pDev);
        break;
    case E_DN_REMOVE:
        // removeChild only detaches the row, which then belongs to nobody, so it is deleted here.
        // The rows that remain keep their numbers until the next slotUpdateSeq.
        if (QTreeWidgetItem* pItem = FindDevItem(pDev)) {
            if (pItem->parent())
                pItem->parent()->removeChild(pItem);
            delete pItem;
        }
        break;
    case E_DN_STATUS:
        // A unit without a row needs no check, as UpdateDevItem returns at once for a null item.
        UpdateDevItem(FindDevItem(pDev), pDev);
        break;
    }
}

void CFormGroupList::slotOnDevCmdCompleted(CQXIDev* pDev, E_ControlObject emCtrlObj, E_CommResult eResult)
{
    Q_UNUSED(eResult);
    // The row is refreshed after a failed command too, since it shows the unit's state and not the
    // command's result.
    if (emCtrlObj == E_CTRL_DEV)
        UpdateDevItem(FindDevItem(pDev), pDev);
}

void CFormGroupList::slotDevChanged(CQXIDev* pCurDev)
{
    UpdateDevItem(FindDevItem(pCurDev), pCurDev);
}

void CFormGroupList::slotDevChangedName(CQXIDev* pCurDev)
{
    QTreeWidgetItem* pItem = FindDevItem(pCurDev);
    if (!pItem)
        return;
    UpdateDevItem(pItem, pCurDev);
    // Only a unit directly under a group is announced, with the group's row as argument; for a
    // unit below a wall the parent is of another kind and no signal goes out.
    if (ItemType(pItem->parent()) == E_IT_GROUP)
        emit signalGroupItemforAliasModity(pItem->parent());
}

void CFormGroupList::slotDevChangeForList(CQXIDev* pDev)
{
    QTreeWidgetItem* pItem = FindDevItem(pDev);
    if (!pItem)
        return;
    // The row is taken out before it is placed again, because addChild refuses an item that is
    // still in a tree. PlaceDevItem then counts the remaining rows: a unit moved within a group of
    // 4 finds 3 and becomes number 4.
    if (pItem->parent())
        pItem->parent()->removeChild(pItem);
    PlaceDevItem(pItem);
    slotUpdateSeq();
}

void CFormGroupList::slotCurrentDev(CQXIDev* pDev)
{
    if (QTreeWidgetItem* pItem = FindDevItem(pDev)) {
        pItem->setSelected(true);
        ui->twGroupManageList->setCurrentItem(pItem);
    }
}

void CFormGroupList::slotSetCurrentItem(QTreeWidgetItem* pCurrentItem)
{
    ui->twGroupManageList->setCurrentItem(pCurrentItem);
}

void CFormGroupList::slotOnSearchStop(int nDevFound, bool bRestoreSceneAfterSearch)
{
    Q_UNUSED(nDevFound);
    Q_UNUSED(bRestoreSceneAfterSearch);
}

void CFormGroupList::on_twGroupManageList_currentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    Q_UNUSED(previous);
    // There is no current row when the tree has lost its last one; the buttons and the listeners
    // then stay as they were.
    if (!current)
        return;
    UpdateUpDownButtons(current);
    switch (ItemType(current)) {
    case E_IT_ALL:
        emit onItemClickAll(current);
        break;
    case E_IT_RX:
        // The unit is null when it has gone since the row was made, so receivers of onItemChange
        // must accept null.
        m_pCurDev = ItemDev(current);
        emit onItemChange(m_pCurDev);
        break;
    case E_IT_GROUP:
        emit onItemClickGroup(current);
        break;
    case E_IT_VW:
        emit onItemClickVW(current);
        break;
    // A layout row updates the buttons but tells nobody.
    case E_IT_LAYOUT:
        break;
    }
}
