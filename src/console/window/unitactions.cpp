/*
 * Turns the tree's selection into units and runs the menu's commands on them. Each action reads
 * the selection anew through m_itemDev, so it shares only the tree with CreateMenu and relies on
 * nothing the menu worked out. The menu's entries call the owner's slots, not the methods here.
 * Actions that ask first hold their units in QPointers across the box: the resets then keep what
 * StillListed returns, while the deletion keeps the units for which findItem still gives an item.
 */
#include "console/window/unitactions.h"

#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTreeWidget>

#include "console/control/dlgmapsettings.h"
#include "console/control/dlgvideoconfig.h"
#include "console/control/dlgvolumeconfig.h"
#include "console/widgets/uihelpers.h"
#include "core/manager/qxidevmgr.h"
#include "core/unit/qxidev.h"

namespace {

// The units of the list that the manager still lists: after a box's event loop, a unit may have been removed
// (and deleted, or only waiting to be).
QList<CQXIDev*> StillListed(const QList<QPointer<CQXIDev>>& devs)
{
    QList<CQXIDev*> live;
    if (!g_pDevMgr)
        return live;
    for (const QPointer<CQXIDev>& pDev : devs) {
        // A QPointer turns null only once the unit is destroyed; a removed unit still awaiting
        // deletion passes that test, so the manager is asked as well.
        if (pDev && g_pDevMgr->IndexOfDev(pDev) >= 0)
            live.append(pDev);
    }
    return live;
}

} // namespace

CUnitActions::CUnitActions(QWidget* pOwner, QTreeWidget* pTree, ItemDevFn itemDev)
    : QObject(pOwner)
    , m_pOwner(pOwner)
    , m_pTree(pTree)
    , m_itemDev(itemDev)
{
}

// Items that stand for no unit are skipped: a selected group item with two selected units gives a
// list of two.
QList<CQXIDev*> CUnitActions::SelectedDevs() const
{
    QList<CQXIDev*> devs;
    for (QTreeWidgetItem* pItem : m_pTree->selectedItems()) {
        if (CQXIDev* pDev = m_itemDev(pItem))
            devs.append(pDev);
    }
    return devs;
}

CQXIDev* CUnitActions::OneSelectedDev() const
{
    const QList<QTreeWidgetItem*> items = m_pTree->selectedItems();
    // Null also when the single selected item stands for no unit, so callers need just one test.
    return items.size() == 1 ? m_itemDev(items.first()) : nullptr;
}

QMenu* CUnitActions::CreateMenu() const
{
    const QList<QTreeWidgetItem*> selected = m_pTree->selectedItems();
    // Counts items, not units. With a single group item selected this is true while pFirst stays
    // null, so Config is enabled but every entry that asks has() is disabled.
    const bool bOne = selected.size() == 1;

    CQXIDev* pFirst = nullptr;
    bool bTx = false;
    bool bOsd = false;
    for (QTreeWidgetItem* pItem : selected) {
        if (bTx && bOsd)
            break;
        CQXIDev* pDev = m_itemDev(pItem);
        if (!pDev)
            continue;
        if (pDev->GetDevType() == CQXIDev::E_DT_UNKNOWN)
            return nullptr;
        if (!pFirst)
            pFirst = pDev;
        if (pDev->GetDevType() == CQXIDev::E_DT_TX)
            bTx = true;
        if (pDev->IsOsdEnable())
            bOsd = true;
    }

    CQXIDevMgr* pMgr = g_pDevMgr;
    // Puts one of the manager's capability queries to the first selected unit; false when there is
    // no manager or no unit, which disables the entry instead of passing null on.
    auto has = [pMgr, pFirst](bool (CQXIDevMgr::*query)(CQXIDev*)) {
        return pMgr && pFirst && (pMgr->*query)(pFirst);
    };

    auto* pMenu = new QMenu;
    QWidget* pOwner = m_pOwner;
    // The entries run the owner's slots: the lists differ in what configuring and deleting do.
    auto add = [pMenu, pOwner](const QString& text, const char* slot, bool bEnabled) {
        // SLOT() names are resolved at run time against pOwner: an owner without the named slot
        // still compiles, but its entry does nothing.
        pMenu->addAction(text, pOwner, slot)->setEnabled(bEnabled);
    };
    add(tr("Config"), SLOT(slotConfigDevice()), bOne);
    add(tr("Video Settings"), SLOT(slotVideoSettings()), bOne && has(&CQXIDevMgr::IsVideoConfigEnable));
    // A single TX can qualify through either query; a single unit of another type fails the first
    // half for want of bTx and depends on IsAudioDelayEnable alone.
    add(tr("Audio Settings"), SLOT(slotVolumeSettings()),
        (bTx && bOne && has(&CQXIDevMgr::IsAudioEnable)) || has(&CQXIDevMgr::IsAudioDelayEnable));
    add(tr("Update"), SLOT(slotUpdateDevices()), true);
    add(tr("Delete"), SLOT(slotDeleteDevices()), true);
    pMenu->addSeparator();
    add(tr("turn on"), SLOT(slotTurnonSettings()), bOne && has(&CQXIDevMgr::IsMuteEnable));
    add(tr("mute"), SLOT(slotMuteSettings()), bOne && has(&CQXIDevMgr::IsMuteEnable));
    pMenu->addSeparator();
    // One unit capable of OSD is enough to enable both entries, since SetOsd passes over the
    // others.
    add(tr("Turn On OSD"), SLOT(slotTurnOnOSD()), bOsd);
    add(tr("Turn Off OSD"), SLOT(slotTurnOffOSD()), bOsd);
    pMenu->addSeparator();
    add(tr("Background settings"), SLOT(slotMapSettings()), bOne && has(&CQXIDevMgr::IsMapEnable));
    pMenu->addSeparator();
    add(tr("Reset"), SLOT(slotResetDevDefault()), true);
    add(tr("Reset EDID"), SLOT(slotResetDevEdid()), bOne && bTx && has(&CQXIDevMgr::IsTxEdidResetEnable));
    add(tr("Restart"), SLOT(slotRebootDev()), true);
    return pMenu;
}

void CUnitActions::VideoSettings()
{
    if (CQXIDev* pDev = OneSelectedDev()) {
        CDlgVideoConfig dlg(pDev, m_pOwner);
        dlg.exec();
    }
}

void CUnitActions::VolumeSettings()
{
    if (CQXIDev* pDev = OneSelectedDev()) {
        CDlgVolumeConfig dlg(pDev, m_pOwner);
        dlg.exec();
    }
}

void CUnitActions::MapSettings()
{
    if (CQXIDev* pDev = OneSelectedDev()) {
        CDlgMapSettings dlg(pDev, m_pOwner);
        dlg.exec();
    }
}

void CUnitActions::SetMute(bool bMute)
{
    if (CQXIDev* pDev = OneSelectedDev())
        pDev->SetMute(bMute);
}

void CUnitActions::UpdateDevices()
{
    // SelectedDevs builds its list once before the loop, so a selection that changes during the
    // updates does not alter which units are visited.
    for (CQXIDev* pDev : SelectedDevs())
        pDev->UpdateFromDev(true);
}

void CUnitActions::SetOsd(bool bOn)
{
    for (CQXIDev* pDev : SelectedDevs()) {
        // In a mixed selection of three units, two of them with OSD, just those two get the
        // command.
        if (pDev->IsOsdEnable())
            pDev->SetOsd(bOn);
    }
}

void CUnitActions::ResetDefault(bool bRememberHosts)
{
    // Plain pointers could dangle after the question's event loop; QPointers turn null when their
    // unit is destroyed.
    QList<QPointer<CQXIDev>> devs;
    for (CQXIDev* pDev : SelectedDevs())
        devs.append(pDev);
    if (devs.isEmpty())
        return;
    if (MsgQuestion(m_pOwner, QString(), tr("Are you sure you want to restore default settings?"),
                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    for (CQXIDev* pDev : StillListed(devs)) {
        pDev->ResetDefault();
        if (bRememberHosts && g_pDevMgr)
            g_pDevMgr->AddResetNameHost(pDev->GetHostName());
    }
}

void CUnitActions::ResetEdid()
{
    QList<QPointer<CQXIDev>> txs;
    for (CQXIDev* pDev : SelectedDevs()) {
        // Other units are dropped before the question, so a selection without a TX asks nothing.
        if (pDev->GetDevType() == CQXIDev::E_DT_TX)
            txs.append(pDev);
    }
    if (txs.isEmpty())
        return;
    if (MsgQuestion(m_pOwner, QString(), tr("Are you sure you want to restore default EDID for TX devices?"),
                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    for (CQXIDev* pDev : StillListed(txs))
        pDev->ResetEdid();
}

void CUnitActions::Reboot()
{
    for (CQXIDev* pDev : SelectedDevs())
        pDev->Reboot();
}

QList<QTreeWidgetItem*> CUnitActions::ConfirmDeleteSelected(const QString& strQuestion, const FindItemFn& findItem)
{
    // Only items that stand for a unit count: a group or wall item alone asks nothing.
    QList<QPointer<CQXIDev>> devs;
    for (CQXIDev* pDev : SelectedDevs())
        devs.append(pDev);
    if (devs.isEmpty() || !g_pDevMgr)
        return {};
    if (MsgQuestion(m_pOwner, QString(), strQuestion, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return {};
    QList<QTreeWidgetItem*> items;
    // A unit destroyed while the box was open reaches findItem as null, so findItem must accept
    // null and return no item for it.
    for (const QPointer<CQXIDev>& pDev : qAsConst(devs)) {
        if (QTreeWidgetItem* pItem = findItem(pDev))
            items.prepend(pItem);
    }
    return items;
}
