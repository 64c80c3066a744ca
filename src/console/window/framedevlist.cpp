/*
 * Lists the manager's units as flat rows and turns clicks, edits and menu choices into calls on
 * the manager, the unit or m_pUnitActions. Rows come from a full rebuild or a notification, and
 * FillRow writes their content either way; later changes find their row through m_rowIndex. Edits
 * travel the other way: itemChanged reaches slotItemMessageChange, which renames the unit and
 * sends it the name. Both directions raise the same tree signal, so code that writes to rows
 * blocks it meanwhile. The constructor adds no rows, and SetShowTypes belongs before
 * slotRefreshDeives because the flags alone change no row.
 */
#include "console/window/framedevlist.h"
#include "ui_framedevlist.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>

#include "console/control/dlgdevedit.h"
#include "console/widgets/handleregistry.h"
#include "console/widgets/uihelpers.h"
#include "console/window/unitactions.h"
#include "console/window/unititem.h"
#include "core/manager/qxidevmgr.h"
#include "core/unit/qxidev.h"

namespace {

const QColor kGrey(100, 100, 100);

// FillRow asks this only for units that IsIpController rejects. The CB520 case therefore serves a
// unit that has that device type but not the matching host name.
QString TypeText(const CQXIDev* pDev)
{
    switch (pDev->GetDevType()) {
    case CQXIDev::E_DT_TX:
        return QStringLiteral("TX");
    case CQXIDev::E_DT_RX:
        return QStringLiteral("RX");
    case CQXIDev::E_DT_CB520:
        return QStringLiteral(STR_IP_CONTROLLER);
    default:
        return QStringLiteral("Unknown");
    }
}

// A row's icon is set at every refresh: each picture is read and decoded once, not once per row and change.
QString IconPath(const CQXIDev* pDev)
{
    const bool on = pDev->IsOnline();
    switch (pDev->GetDevType()) {
    case CQXIDev::E_DT_TX:
        return on ? QStringLiteral(":/images/T+.png") : QStringLiteral(":/images/T.png");
    case CQXIDev::E_DT_RX:
        return on ? QStringLiteral(":/images/R+.png") : QStringLiteral(":/images/R.png");
    case CQXIDev::E_DT_CB520:
        return on ? QStringLiteral(":/images/C+.png") : QStringLiteral(":/images/C.png");
    default:
        return QString();
    }
}

} // namespace

CFrameDevList::CFrameDevList(QWidget* parent, QDialog* pOwner)
    : QWidget(parent)
    , ui(new Ui::CFrameDevList)
    , m_pOwner(pOwner)
{
    // The name must be spelled as in the declaration of signalCB520Operate, class prefix included:
    // a queued connection looks its argument types up by that text.
    qRegisterMetaType<CFrameDevList::E_CB520Operate>("CFrameDevList::E_CB520Operate");
    ui->setupUi(this);
    // ItemDev goes along as a function, so the shared actions can turn rows of this tree into
    // units without knowing how a row stores its unit.
    m_pUnitActions = new CUnitActions(this, ui->twDevices, &CFrameDevList::ItemDev);
    ui->ckbRestoreScene->hide();
    ApplyFormSettings();
    ui->twDevices->header()->resizeSection(1, 40);
    ui->twDevices->header()->resizeSection(2, 120);
    ui->twDevices->header()->resizeSection(3, 30);
    ui->pbListToGroup->setIcon(QIcon(QStringLiteral(":/images/RXList.png")));

    connect(ui->btnSearchDevices, &QPushButton::clicked, this, &CFrameDevList::slotSerachDeives);
    connect(ui->btnDelete, &QPushButton::clicked, this, &CFrameDevList::slotDeleteDevices);
    // The manager is looked at once, here. A frame built while g_pDevMgr is null stays without
    // notifications, though its slots still run and return early.
    if (g_pDevMgr) {
        connect(g_pDevMgr, &CQXIDevMgr::OnDeviceNotify, this, &CFrameDevList::slotOnDeviceNotify);
        connect(g_pDevMgr, &CQXIDevMgr::OnSearchStop, this, &CFrameDevList::slotOnSearchStop);
        connect(g_pDevMgr, &CQXIDevMgr::OnDevCmdCompleted, this, &CFrameDevList::slotOnDevCmdCompleted);
        connect(g_pDevMgr, &CQXIDevMgr::signalFoundCB520, this, &CFrameDevList::slotOnFoundCB520);
    }
    connect(ui->twDevices, &QTreeWidget::itemDoubleClicked, this, &CFrameDevList::slotItemDoubleClicked);
    connect(ui->twDevices, &QTreeWidget::itemChanged, this, &CFrameDevList::slotItemMessageChange);
}

// Members are destroyed before the QWidget base deletes its child widgets, so without the clear()
// the tree's rows would outlive m_rowIndex, which they keep up to date.
CFrameDevList::~CFrameDevList()
{
    // The rows leave the row index while it still exists.
    ui->twDevices->clear();
    delete ui;
}

// The style text passes through tr(), so a translation may bring its own font. That is why
// changeEvent calls this again after a language change.
void CFrameDevList::ApplyFormSettings()
{
    ui->twDevices->setStyleSheet(tr("font: 9pt 'Courier New';"));
}

void CFrameDevList::SetShowTypes(bool bTx, bool bRx, bool bIpc)
{
    m_bShowTx = bTx;
    m_bShowRx = bRx;
    m_bShowIpc = bIpc;
    ui->pbListToGroup->setVisible(bRx);
}

QTreeWidgetItem* CFrameDevList::CurrentItem() const
{
    return ui->twDevices->currentItem();
}

CQXIDev* CFrameDevList::ItemDev(const QTreeWidgetItem* pItem)
{
    return QDevListWidget::ItemDev(pItem);
}

// The host name decides, not GetDevType(). Null gives false, so callers can pass the result of
// ItemDev without checking it first.
bool CFrameDevList::IsIpController(const CQXIDev* pDev)
{
    return pDev && CQXIDev::IsControllerHostName(pDev->GetHostName());
}

// ---- rows ----

bool CFrameDevList::IsShown(CQXIDev* pDev) const
{
    // Callers test IsIpController first and compare m_bShowIpc themselves for such units; this
    // answers for the others. An unknown device type is not listed.
    switch (pDev->GetDevType()) {
    case CQXIDev::E_DT_TX:
        return m_bShowTx;
    case CQXIDev::E_DT_RX:
        return m_bShowRx;
    case CQXIDev::E_DT_CB520:
        return m_bShowIpc;
    default:
        return false;
    }
}

void CFrameDevList::FillRow(QTreeWidgetItem* pItem, CQXIDev* pDev)
{
    // Filling a row changes its data, which the tree reports as itemChanged: only the operator's edits may
    // reach slotItemMessageChange, else a refresh after a read-back would store the stale text as alias.
    // Only what differs is set: a state change of one unit, or of every unit at a search end, then costs
    // what changed, and the list repaints once.
    CSignalBlocker block(ui->twDevices);
    if (QDevListWidget::ItemDev(pItem) != pDev)
        QDevListWidget::SetItemDev(pItem, pDev);
    const QString tip = tr("Host Name: %1\nIP Address: %2");
    const bool bIpc = IsIpController(pDev);
    // An IP controller shows its own type name, or the fixed text when that is empty; other units
    // show the text of their device type. An RX row thus reads alias, "RX", display host name, IP
    // address, while a controller repeats its name in column 2.
    const QString typeName = !bIpc ? TypeText(pDev)
        : pDev->GetTypeName().isEmpty() ? QStringLiteral(STR_IP_CONTROLLER) : pDev->GetTypeName();
    CUnitItem::SetChangedText(pItem, 0, pDev->GetName());
    CUnitItem::SetChangedText(pItem, 1, typeName);
    CUnitItem::SetChangedText(pItem, 2, bIpc ? pDev->GetName() : pDev->GetDisplayHostName());
    CUnitItem::SetChangedText(pItem, 3, pDev->GetIpAddr());
    // The lambda tells ChangeLook whether anything differed. The |= operator evaluates its right
    // side every time, so each setter runs even after an earlier one reported a change; a
    // short-circuiting || would skip the rest.
    CUnitItem::ChangeLook(pItem, [&]() {
        bool bChanged = false;
        if (bIpc) {
            for (int c = 0; c < 4; ++c)
                bChanged |= CUnitItem::SetChangedForeground(pItem, c, QBrush(Qt::red));
            bChanged |= CUnitItem::SetChangedIcon(pItem, 0, CachedIcon(pDev->IsOnline() ? QStringLiteral(":/images/C+.png")
                                                                                       : QStringLiteral(":/images/C.png")));
            bChanged |= CUnitItem::SetChangedToolTip(pItem, 0, PlainToolTip(tip.arg(pDev->GetName(), pDev->GetIpAddr())));
            return bChanged;
        }
        bChanged |= CUnitItem::SetChangedForeground(pItem, 0,
                                                    QBrush(pDev->GetDevType() == CQXIDev::E_DT_TX ? Qt::blue : Qt::black));
        for (int c = 1; c < 4; ++c)
            bChanged |= CUnitItem::SetChangedForeground(pItem, c, QBrush(kGrey));
        bChanged |= CUnitItem::SetChangedIcon(pItem, 0, CachedIcon(IconPath(pDev)));
        bChanged |= CUnitItem::SetChangedToolTip(pItem, 0, PlainToolTip(tip.arg(pDev->GetDisplayHostName(), pDev->GetIpAddr())));
        return bChanged;
    });
}

void CFrameDevList::AddRow(CQXIDev* pDev)
{
    // The row is keyed by the unit's registry handle and given the index it belongs to, which is
    // how FindRow reaches it later. It is filled while still outside the tree, so it appears
    // complete.
    auto* pItem = new CUnitItem(&m_rowIndex, quintptr(CHandleRegistry::Instance().UnitHandle(pDev)));
    FillRow(pItem, pDev);
    // The blocker inside FillRow ended with that call, so the insertion needs its own.
    CSignalBlocker block(ui->twDevices);
    ui->twDevices->addTopLevelItem(pItem);
}

// Uses the index instead of walking the tree. A unit that is not listed gives null, which
// RefreshRow skips and the removal case can pass to delete.
QTreeWidgetItem* CFrameDevList::FindRow(CQXIDev* pDev) const
{
    return CUnitItem::FindUnit(m_rowIndex, pDev);
}

void CFrameDevList::RefreshRow(CQXIDev* pDev)
{
    if (QTreeWidgetItem* pItem = FindRow(pDev))
        FillRow(pItem, pDev);
}

// Rebuilds the list in two passes, so IP controllers stand above all other units and each group
// keeps the manager's order. A manager list of RX, controller, TX becomes controller, RX, TX when
// all kinds are shown. The old rows are deleted, so item pointers held from before are no longer
// valid.
void CFrameDevList::slotRefreshDeives()
{
    ui->twDevices->clear();
    if (!g_pDevMgr)
        return;
    for (int i = 0; i < g_pDevMgr->GetDevCount(); ++i) {
        CQXIDev* pDev = g_pDevMgr->GetDevAt(i);
        if (m_bShowIpc && IsIpController(pDev))
            AddRow(pDev);
    }
    for (int i = 0; i < g_pDevMgr->GetDevCount(); ++i) {
        CQXIDev* pDev = g_pDevMgr->GetDevAt(i);
        if (!IsIpController(pDev) && IsShown(pDev))
            AddRow(pDev);
    }
}

// ---- notifications ----

void CFrameDevList::slotOnDeviceNotify(CQXIDev* pDev, E_DeviceNotify eNotify)
{
    if (!pDev)
        return;
    switch (eNotify) {
    // This case adds a row at the end of the list, whatever the kind of unit; the grouping with
    // controllers on top comes from slotRefreshDeives.
    case E_DN_UPDATE:
        if ((IsIpController(pDev) && m_bShowIpc) || (!IsIpController(pDev) && IsShown(pDev)))
            AddRow(pDev);
        break;
    case E_DN_REMOVE:
        // Deleting the item also takes it out of the tree, and deleting null does nothing, so a
        // unit of a kind this frame does not list needs no test.
        delete FindRow(pDev);
        break;
    case E_DN_STATUS:
        RefreshRow(pDev);
        break;
    }
}

void CFrameDevList::slotOnDevCmdCompleted(CQXIDev* pDev, E_ControlObject emCtrlObj, E_CommResult eResult)
{
    // The row is refreshed after a failed command too, so it shows what the unit object holds now
    // rather than what was asked for.
    Q_UNUSED(eResult);
    if (emCtrlObj == E_CTRL_DEV)
        RefreshRow(pDev);
}

void CFrameDevList::slotDevChanged(CQXIDev* pCurDev)
{
    RefreshRow(pCurDev);
}

void CFrameDevList::slotOnFoundCB520(CQXIDev* pCB520)
{
    Q_UNUSED(pCB520);
    // A rebuild rather than a single new row places the controller in the group at the top.
    slotRefreshDeives();
}

void CFrameDevList::on_twDevices_currentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    Q_UNUSED(previous);
    // The current item becomes null when the list empties. m_pCurDev then keeps the last unit and
    // no signal goes out; as a QPointer it turns null by itself once that unit is deleted.
    if (!current)
        return;
    m_pCurDev = ItemDev(current);
    emit onItemChange(m_pCurDev);
}

// ---- search ----

void CFrameDevList::slotSerachDeives()
{
    if (!g_pDevMgr)
        return;
    // slotDeleteDevices puts deleted IP controllers on the ignored list. A search started here
    // empties that list first, so earlier deletions do not carry over into it.
    g_pDevMgr->ClearIgnoredDevs();
    g_pDevMgr->SearchDevices(ui->ckbRestoreScene->isChecked());
}

void CFrameDevList::slotOnSearchStop(int nDevFound, bool bRestoreSceneAfterSearch)
{
    Q_UNUSED(bRestoreSceneAfterSearch);
    // Both frames hear the end of a search: one box is enough.
    if (!m_bShowRx)
        return;
    MsgInformation(this, QString(), tr("The search is complete. %1 devices found.").arg(nDevFound));
}

// ---- in-place alias ----

void CFrameDevList::slotItemDoubleClicked(QTreeWidgetItem* item, int column)
{
    CQXIDev* pDev = ItemDev(item);
    if (!pDev)
        return;
    // Changing an item's flags makes the tree emit itemChanged as well, which
    // slotItemMessageChange would take for an edit of the alias.
    CSignalBlocker block(ui->twDevices);
    if (column == 0) {
        if (pDev->IsOnline() && !IsIpController(pDev))
            item->setFlags(item->flags() | Qt::ItemIsEditable);
    } else if (column == 1 || column == 2) {
        // The editable flag belongs to the whole row, not to one cell. Left over from a double
        // click on column 0, it would let the type or host name be edited.
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    }
}

// Stores an edited alias. If a unit named "Lobby" is changed to "Hall", the new name is set, sent
// to the unit and announced; typing "Lobby" again does nothing. An emptied cell falls back to the
// display host name, which is sent and announced in the same way.
void CFrameDevList::slotItemMessageChange(QTreeWidgetItem* item, int column)
{
    if (column != 0)
        return;
    CQXIDev* pDev = ItemDev(item);
    if (!pDev)
        return;
    const QString text = item->text(0);
    if (!text.isEmpty() && text != pDev->GetName()) {
        pDev->SetName(text);
        pDev->ApplyNameToDev();
        emit signalListToGroupDevName(pDev);
    }
    if (text.isEmpty()) {
        const QString host = pDev->GetDisplayHostName();
        pDev->SetName(host);
        pDev->ApplyNameToDev();
        {
            // Writing the host name into the cell would otherwise raise itemChanged and enter this
            // slot a second time.
            CSignalBlocker block(ui->twDevices);
            item->setText(0, host);
        }
        emit signalListToGroupDevName(pDev);
    }
}

void CFrameDevList::on_pbApplyAliasToDev_clicked()
{
    if (MsgQuestion(this, QString(), tr("Are you sure you want to save alias to devices?"),
                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    if (g_pDevMgr)
        g_pDevMgr->ApplyAliasToAllDevices();
}

void CFrameDevList::on_pbListToGroup_clicked()
{
    emit signalListToGroup();
}

// ---- delete ----

void CFrameDevList::slotDeleteDevices()
{
    const QList<QTreeWidgetItem*> items = m_pUnitActions->ConfirmDeleteSelected(
        tr("Are you sure you want to delete the selected devices?"),
        [this](CQXIDev* pDev) { return FindRow(pDev); });
    if (items.isEmpty())
        return;
    // The removals are this frame's own doing: its rows go here, not through the notification.
    disconnect(g_pDevMgr, &CQXIDevMgr::OnDeviceNotify, this, &CFrameDevList::slotOnDeviceNotify);
    for (QTreeWidgetItem* pItem : items) {
        CQXIDev* pDev = ItemDev(pItem);
        if (!pDev)
            continue;
        // Must come before RemoveDevice, after which pDev may no longer be used. Only IP
        // controllers are put on the ignored list.
        if (IsIpController(pDev))
            g_pDevMgr->AddIgnoredDev(pDev);
        // The row goes only when the manager reports the removal as done; a unit it kept stays
        // listed.
        if (g_pDevMgr->RemoveDevice(pDev))
            delete pItem;
    }
    // Pairs with the disconnect above. An early return added between the two would leave the frame
    // without further device notifications.
    connect(g_pDevMgr, &CQXIDevMgr::OnDeviceNotify, this, &CFrameDevList::slotOnDeviceNotify);
}

// ---- context menu ----

QMenu* CFrameDevList::CreateContextMenu(const QPoint& globalPos)
{
    QTreeWidget* pTree = ui->twDevices;
    // itemAt() expects viewport coordinates, hence the mapping from the global position. A click
    // below the last row opens no menu.
    if (!pTree->itemAt(pTree->viewport()->mapFromGlobal(globalPos)))
        return nullptr;
    const QList<QTreeWidgetItem*> selected = pTree->selectedItems();
    const bool bOne = selected.size() == 1;

    // Upload and Download are offered for exactly one selected controller. A larger selection gets
    // the general menu even if it contains controllers. Testing bOne first also keeps first() from
    // being called on an empty list.
    if (bOne && IsIpController(ItemDev(selected.first()))) {
        auto* pMenu = new QMenu;
        pMenu->addAction(tr("Upload"), this, &CFrameDevList::slotCB520Upload);
        pMenu->addAction(tr("Download"), this, &CFrameDevList::slotCB520Download);
        pMenu->addAction(tr("Delete"), this, &CFrameDevList::slotDeleteDevices);
        return pMenu;
    }

    return m_pUnitActions->CreateMenu();
}

void CFrameDevList::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* pMenu = CreateContextMenu(event->globalPos());
    if (!pMenu)
        return;
    // The entries act on the selection as it is when one is chosen: a menu whose units leave while it is open
    // closes instead of acting on the rows that took their place.
    QList<const void*> held;
    for (CQXIDev* pDev : m_pUnitActions->SelectedDevs())
        held.append(pDev);
    CloseMenuOnRemoval(pMenu, held);
    pMenu->exec(event->globalPos());
    // exec() returns once the menu closed: a slot it ran may have opened a dialog first.
    pMenu->deleteLater();
}

// ---- unit actions ----

void CFrameDevList::slotConfigDevice()
{
    // exec() runs its own event loop, in which the manager may delete the unit. The QPointer then
    // reads as null, where a plain pointer would dangle.
    const QPointer<CQXIDev> pDev(ItemDev(ui->twDevices->currentItem()));
    if (!pDev)
        return;
    CDlgDevEdit dlg(pDev, this);
    connect(&dlg, &CDlgDevEdit::onDevChanged, this, &CFrameDevList::slotDevChanged);
    dlg.exec();
    // Told only for a unit that is still listed: it may have been removed while the dialog was open.
    if (FindRow(pDev))
        emit signalListToGroupDevName(pDev);
}

void CFrameDevList::slotVideoSettings()
{
    m_pUnitActions->VideoSettings();
}

void CFrameDevList::slotVolumeSettings()
{
    m_pUnitActions->VolumeSettings();
}

void CFrameDevList::slotMapSettings()
{
    m_pUnitActions->MapSettings();
}

void CFrameDevList::slotUpdateDevices()
{
    m_pUnitActions->UpdateDevices();
}

// Mute and turn-on are one action with opposite arguments, as are the two OSD slots below;
// slotTurnonSettings is the counterpart here.
void CFrameDevList::slotMuteSettings()
{
    m_pUnitActions->SetMute(true);
}

void CFrameDevList::slotTurnonSettings()
{
    m_pUnitActions->SetMute(false);
}

void CFrameDevList::slotTurnOnOSD()
{
    m_pUnitActions->SetOsd(true);
}

void CFrameDevList::slotTurnOffOSD()
{
    m_pUnitActions->SetOsd(false);
}

void CFrameDevList::slotResetDevDefault()
{
    // A unit reset from the list takes its host name as alias when it is back online.
    m_pUnitActions->ResetDefault(true);
}

void CFrameDevList::slotResetDevEdid()
{
    m_pUnitActions->ResetEdid();
}

void CFrameDevList::slotRebootDev()
{
    m_pUnitActions->Reboot();
}

// The frame transfers nothing itself: it reports the chosen direction, and whoever is connected to
// signalCB520Operate does the work.
void CFrameDevList::slotCB520Upload()
{
    emit signalCB520Operate(E_CO_UPLOAD);
}

void CFrameDevList::slotCB520Download()
{
    emit signalCB520Operate(E_CO_DOWNLOAD);
}

// Disables the frame with all its child widgets. Calls are not counted: one slotSetEnabled undoes
// any number of these.
void CFrameDevList::slotSetDisabled()
{
    setEnabled(false);
}

void CFrameDevList::slotSetEnabled()
{
    setEnabled(true);
}

// m_pOwner is null unless the frame was built with a dialog to close; accept and reject then do
// nothing.
void CFrameDevList::slotSelectAccept()
{
    if (m_pOwner)
        m_pOwner->accept();
}

void CFrameDevList::slotSelectReject()
{
    if (m_pOwner)
        m_pOwner->reject();
}

void CFrameDevList::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi() resets the texts set in the form, so the translated style sheet is
        // applied after it.
        ui->retranslateUi(this);
        ApplyFormSettings();
    }
}
