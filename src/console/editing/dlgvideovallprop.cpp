/*
 * Edits a video wall region of a layout: its sizes and name, and the shift, scale and delay values
 * of the units in its cells. It runs either on the region selected in a tree of all layouts or on
 * one region handed in, in which case m_pVideoWall is set. CurrentScene and CurrentVideoWall hide
 * that difference, and the other methods ask them anew at each use. Selecting a region fills the
 * form, and choosing a unit loads its stored setup. OK and Save write the form back, while the
 * apply buttons store one value and have the layout apply it.
 */
#include "console/editing/dlgvideovallprop.h"
#include "ui_dlgvideovallprop.h"

#include <QRegExpValidator>

#include "console/widgets/handleregistry.h"
#include "console/widgets/uihelpers.h"
#include "core/layout/qxiscene.h"
#include "core/manager/qxidevmgr.h"
#include "core/unit/qxidev.h"

namespace {

// The adjustment field that each apply button sends, numbered as the layout's one-unit apply takes them.
enum { E_WHAT_HSHIFT = 0, E_WHAT_VSHIFT = 1, E_WHAT_HSCALE = 2, E_WHAT_VSCALE = 3, E_WHAT_DELAY = 4 };

} // namespace

// Opens on the regions of all layouts. The tree is hidden but still carries the selection from
// which the current region is read, so pRegion decides what is edited.
CDlgVideoVallProp::CDlgVideoVallProp(T_VWRegion* pRegion, QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::CDlgVideoVallProp)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->groupBox->hide();
    ui->twVidwoWall->hide();
    ui->chkShowOSD->hide();
    ui->edtName->setValidator(new QRegExpValidator(GetNameRegExp(), this));

    if (g_pDevMgr) {
        for (int i = 0; i < g_pDevMgr->GetSceneCount(); ++i) {
            CQXIScene* pScene = g_pDevMgr->GetSceneAt(i);
            auto* pTop = new QTreeWidgetItem(ui->twVidwoWall, QStringList(pScene->GetName()));
            pTop->setData(0, Qt::UserRole, CHandleRegistry::Instance().LayoutHandle(pScene));
            // A layout row only groups its regions; making it unselectable leaves the region rows
            // to be selected.
            pTop->setFlags(pTop->flags() & ~Qt::ItemIsSelectable);
            for (T_VWRegion* pR : pScene->GetVWRegionList()) {
                auto* pChild = new QTreeWidgetItem(pTop, QStringList(tr("Video Wall [%1]").arg(pR->name)));
                // The handle has to be stored before the row becomes current, because the
                // selection handler connected by setupUi resolves it at once.
                pChild->setData(0, Qt::UserRole, CHandleRegistry::Instance().RegionData(pScene, pR));
                if (pRegion && pR == pRegion)
                    ui->twVidwoWall->setCurrentItem(pChild);
            }
        }
    }
    ConnectProgress();
    ui->twVidwoWall->expandAll();
    ui->tabWidget->setCurrentWidget(ui->tabBasic);
    // When the given region was found, the selection change has already filled the form. This call
    // covers the other case and, with no region current, disables the tabs.
    if (!pRegion || !CurrentVideoWall())
        FillFromVideoWall(CurrentVideoWall());
}

// Opens on one region that need not belong to the layout yet. The tree stays empty, the second tab
// is disabled and the save and apply buttons for the basic settings are hidden, so OK does the
// writing.
CDlgVideoVallProp::CDlgVideoVallProp(CQXIScene* pScene, T_VWRegion* pRegion)
    : QDialog(nullptr)
    , ui(new Ui::CDlgVideoVallProp)
    , m_pScene(pScene)
    , m_pVideoWall(pRegion)
{
    ui->setupUi(this);
    ui->btnApplyBasic->hide();
    ui->twVidwoWall->hide();
    ui->btnSave->hide();
    ui->chkShowOSD->hide();
    ui->tabWidget->setCurrentWidget(ui->tabBasic);
    ui->tabWidget->setTabEnabled(1, false);
    ui->groupBox->hide();
    ui->edtName->setValidator(new QRegExpValidator(GetNameRegExp(), this));
    ConnectProgress();
    FillFromVideoWall(m_pVideoWall);
}

CDlgVideoVallProp::~CDlgVideoVallProp()
{
    delete ui;
}

// Runs modally and returns true after OK, when the values have been written straight into pRegion.
// Cancel returns false and leaves the region as it was.
bool CDlgVideoVallProp::ExecForNewRegion(CQXIScene* pScene, T_VWRegion* pRegion)
{
    CDlgVideoVallProp dlg(pScene, pRegion);
    return dlg.exec() == QDialog::Accepted;
}

// Called by both constructors. Without a manager the dialog simply stays enabled.
void CDlgVideoVallProp::ConnectProgress()
{
    if (g_pDevMgr)
        connect(g_pDevMgr, &CQXIDevMgr::OnProgressNotify, this, &CDlgVideoVallProp::slotOnProgressNotify);
}

// The tree's layouts and regions and the list's units are handles, resolved at each use: while the dialog is
// open the project may lose the layout, its wall or a unit (an import, a search, the online check).
T_VWRegion* CDlgVideoVallProp::CurrentVideoWall() const
{
    // A region handed in counts only as long as its layout exists; m_pScene turning null is the
    // sign that the pointer must no longer be used.
    if (m_pVideoWall)
        return m_pScene ? m_pVideoWall : nullptr;
    QTreeWidgetItem* pItem = ui->twVidwoWall->currentItem();
    // A row without a parent is a layout, which means no region is chosen.
    if (!pItem || !pItem->parent())
        return nullptr;
    return CHandleRegistry::Instance().Region(pItem->data(0, Qt::UserRole), CurrentScene());
}

CQXIScene* CDlgVideoVallProp::CurrentScene() const
{
    if (m_pVideoWall)
        return m_pScene.data();
    QTreeWidgetItem* pItem = ui->twVidwoWall->currentItem();
    if (!pItem)
        return nullptr;
    // A region row steps up to its layout, so either kind of row yields the layout.
    if (pItem->parent())
        pItem = pItem->parent();
    return CHandleRegistry::Instance().ListedLayout(pItem->data(0, Qt::UserRole).toInt());
}

CQXIDev* CDlgVideoVallProp::CurrentDev() const
{
    return ListedDev(ui->cbDevList->currentIndex());
}

// Resolves an entry of the unit list and confirms that the unit still sits in the current region,
// as a cell's RX or among its TX units. An index of -1 becomes handle 0; callers treat a null
// result as no unit chosen.
CQXIDev* CDlgVideoVallProp::ListedDev(int index) const
{
    CQXIScene* pScene = CurrentScene();
    T_VWRegion* pRegion = CurrentVideoWall();
    const qint32 handle = index >= 0 ? ui->cbDevList->itemData(index).toInt() : 0;
    CQXIDev* pDev = CHandleRegistry::Instance().Unit(handle);
    if (!pDev || !pScene || !pRegion)
        return nullptr;
    // A unit that leaves the project is taken out of every cell first.
    for (int r = pRegion->row; r < pRegion->row + pRegion->rowCount; ++r) {
        for (int c = pRegion->col; c < pRegion->col + pRegion->colCount; ++c) {
            const T_Cell* pCell = pScene->GetCell(r, c);
            if (pCell && (pCell->rx == pDev || pCell->tx.contains(pDev)))
                return pDev;
        }
    }
    return nullptr;
}

void CDlgVideoVallProp::SetAdjustGroupsEnabled(bool bEnabled)
{
    ui->gbHShift->setEnabled(bEnabled);
    ui->gbVShift->setEnabled(bEnabled);
    ui->gbHScale->setEnabled(bEnabled);
    ui->gbVScale->setEnabled(bEnabled);
    ui->gbTearingDelay->setEnabled(bEnabled);
}

// Loads a region into the form and rebuilds the unit list. A null region, or one without its
// layout, disables the form instead and leaves the old values in it.
void CDlgVideoVallProp::FillFromVideoWall(T_VWRegion* pRegion)
{
    CQXIScene* pScene = CurrentScene();
    if (!pRegion || !pScene) {
        ui->tabWidget->setEnabled(false);
        SetAdjustGroupsEnabled(false);
        return;
    }
    ui->tabWidget->setEnabled(true);
    ui->sbOW->setValue(pRegion->ow);
    ui->sbOH->setValue(pRegion->oh);
    ui->sbVW->setValue(pRegion->vw);
    ui->sbVH->setValue(pRegion->vh);
    ui->chkShowOSD->setChecked(pRegion->showOsd);
    ui->edtName->setText(pRegion->name);

    // The host mode is not offered, but the hidden buttons keep the loaded one so that a save keeps it.
    if (pRegion->mode == 1)
        ui->rbMutliHost->setChecked(true);
    else
        ui->rbSingleHost->setChecked(true);
    ui->rbSingleHost->hide();
    ui->rbMutliHost->hide();

    const bool bAdvance = pScene->IsVWRegionAdvanceEnable(pRegion);
    // The index is -1 once the tab has been taken out. Removing a tab does not delete its page, so
    // the same page can be added again for the next region.
    const int advancedIndex = ui->tabWidget->indexOf(ui->tabAdvanced);
    if (bAdvance && advancedIndex < 0)
        ui->tabWidget->addTab(ui->tabAdvanced, tr("Advanced Settings"));
    else if (!bAdvance && advancedIndex >= 0)
        ui->tabWidget->removeTab(advancedIndex);

    // The first entry added would become current and load its unit's setup in the middle of the
    // refill. The former blocking state is restored at the end instead of simply being switched
    // off.
    const bool bWasBlocked = ui->cbDevList->blockSignals(true);
    ui->cbDevList->clear();
    QList<CQXIDev*> listed;
    auto add = [&](CQXIDev* pDev, bool bTx) {
        // A unit can appear in several cells of the region but is listed once, at its first place.
        if (!pDev || listed.contains(pDev))
            return;
        if (!g_pDevMgr || !g_pDevMgr->IsVwAdvanceEnable(pDev))
            return;
        listed.append(pDev);
        ui->cbDevList->addItem((bTx ? tr("[TX] %1") : tr("[RX] %1")).arg(pDev->GetName()),
                               CHandleRegistry::Instance().UnitHandle(pDev));
    };
    for (int r = 0; r < pRegion->rowCount; ++r) {
        for (int c = 0; c < pRegion->colCount; ++c) {
            const int row = pRegion->row + r;
            const int col = pRegion->col + c;
            // Skips the part of a region that lies beyond the grid: in a layout of 4 columns, a
            // region at column 3 with 2 columns uses column 3 and skips 4.
            if (row < 0 || col < 0 || row >= pScene->GetRowCount() || col >= pScene->GetColCount())
                continue;
            T_Cell* pCell = pScene->GetCell(row, col);
            for (CQXIDev* pTx : qAsConst(pCell->tx))
                add(pTx, true);
            add(pCell->rx, false);
        }
    }
    ui->tabAdvanced->setEnabled(ui->cbDevList->count() > 0);
    ui->cbDevList->setCurrentIndex(-1);
    // Needed by hand: with signals blocked, clearing the choice does not run the handler that
    // would otherwise do this.
    SetAdjustGroupsEnabled(false);
    ui->cbDevList->blockSignals(bWasBlocked);
}

// Checks the name before it writes anything, so false means the region is unchanged. The name must
// be filled in and must not be in use in the same layout.
bool CDlgVideoVallProp::SaveBasicSettings(T_VWRegion* pRegion)
{
    CQXIScene* pScene = CurrentScene();
    if (!pRegion || !pScene)
        return false;
    const QString name = ui->edtName->text();
    if (name.isEmpty()) {
        MsgCritical(this, QString(), tr("Enter a video wall name."));
        ui->edtName->setFocus();
        return false;
    }
    if (pScene->FindVWRegionByName(name, pRegion)) {
        MsgCritical(this, QString(), tr("Name '%1' exists. Use another name.").arg(name));
        ui->edtName->setFocus();
        ui->edtName->selectAll();
        return false;
    }
    const int mode = ui->rbMutliHost->isChecked() ? 1 : 0;
    // A region the layout already holds changes its mode through the layout. A new one is not in
    // the layout yet, so its field is set directly.
    if (pScene->ContainsVWRegion(pRegion))
        pScene->SetVWRegionMode(pRegion, mode);
    else
        pRegion->mode = mode;
    pRegion->ow = ui->sbOW->value();
    pRegion->oh = ui->sbOH->value();
    pRegion->vw = ui->sbVW->value();
    pRegion->vh = ui->sbVH->value();
    pRegion->showOsd = ui->chkShowOSD->isChecked();
    pRegion->name = name;

    QTreeWidgetItem* pItem = ui->twVidwoWall->currentItem();
    // The row is renamed only if it really stands for this region. With a region handed in, the
    // tree is empty and there is no row.
    if (pItem && pItem->parent()
        && CHandleRegistry::Instance().Region(pItem->data(0, Qt::UserRole), pScene) == pRegion)
        pItem->setText(0, tr("Video Wall [%1]").arg(name));
    return true;
}

T_DevSetup CDlgVideoVallProp::SetupFromForm(CQXIDev* pDev) const
{
    T_DevSetup setup;
    // Starts from the stored setup, so values without a field in the form survive.
    if (CQXIScene* pScene = CurrentScene())
        setup = pScene->GetDevSetup(pDev);
    // The spin box holds the amount and the radio button the sign: 5 with left chosen is stored as
    // -5, with right as 5. Vertically, up is the negative direction.
    setup.hshift = ui->rbHShiftleft->isChecked() ? -ui->sbHShift->value() : ui->sbHShift->value();
    setup.vshift = ui->rbVShiftUp->isChecked() ? -ui->sbVShift->value() : ui->sbVShift->value();
    setup.hscale = ui->sbHScale->value();
    setup.vscale = ui->sbVScale->value();
    setup.delay_kick = ui->sbTearingDelay->value();
    return setup;
}

void CDlgVideoVallProp::StoreSetupFromForm()
{
    CQXIDev* pDev = CurrentDev();
    CQXIScene* pScene = CurrentScene();
    // With no unit chosen nothing is stored, so OK also works for a change to the basic settings
    // alone.
    if (pDev && pScene)
        pScene->SetDevSetup(pDev, SetupFromForm(pDev));
}

void CDlgVideoVallProp::accept()
{
    T_VWRegion* pRegion = CurrentVideoWall();
    if (!pRegion) {
        // A wall that went while the dialog was open leaves nothing to save: the dialog just closes.
        QTreeWidgetItem* pItem = ui->twVidwoWall->currentItem();
        // A set m_pVideoWall or a current region row means there was a region that no longer
        // resolves. With a layout row or no row current, OK does nothing and the dialog stays
        // open.
        if (m_pVideoWall || (pItem && pItem->parent()))
            reject();
        return;
    }
    // A refused name keeps the dialog open and also holds back the unit's setup.
    if (!SaveBasicSettings(pRegion))
        return;
    StoreSetupFromForm();
    QDialog::accept();
}

// Disables the whole dialog, its closing buttons included, until the manager reports the end or
// 100: a report of 40 locks it, 100 frees it.
void CDlgVideoVallProp::slotOnProgressNotify(E_ProgressNotify eNotify, int nProgress)
{
    // While any transmission of the manager runs, nothing here starts another one.
    if (eNotify == E_PN_FINISHED || nProgress == 100)
        setEnabled(true);
    else
        setEnabled(false);
}

// Also runs from the constructor, when the given region is made current there.
void CDlgVideoVallProp::on_twVidwoWall_itemSelectionChanged()
{
    FillFromVideoWall(CurrentVideoWall());
}

void CDlgVideoVallProp::on_btnApplyBasic_clicked()
{
    T_VWRegion* pRegion = CurrentVideoWall();
    CQXIScene* pScene = CurrentScene();
    if (!pRegion || !pScene)
        return;
    // The link update starts from the region's top left cell and runs only after the settings were
    // accepted, since a refusal has changed nothing.
    if (SaveBasicSettings(pRegion))
        pScene->UpdateCellLink(pRegion->row, pRegion->col);
}

// Stores the form without closing the dialog; unlike the apply buttons, it does not call the
// layout's apply for the unit.
void CDlgVideoVallProp::on_btnSave_clicked()
{
    T_VWRegion* pRegion = CurrentVideoWall();
    if (!pRegion)
        return;
    SaveBasicSettings(pRegion);
    StoreSetupFromForm();
}

void CDlgVideoVallProp::on_btnClose_clicked()
{
    reject();
}

// Loads the stored setup of the chosen unit, which replaces values typed for the previous one that
// were not stored. Index -1 resolves to no unit and turns the groups off.
void CDlgVideoVallProp::on_cbDevList_currentIndexChanged(int index)
{
    CQXIDev* pDev = ListedDev(index);
    CQXIScene* pScene = CurrentScene();
    if (!pDev || !pScene) {
        SetAdjustGroupsEnabled(false);
        return;
    }
    const T_DevSetup setup = pScene->GetDevSetup(pDev);
    // Undoes the sign rule of SetupFromForm: a stored -12 shows as 12 with left chosen, and 0
    // counts as right.
    ui->sbHShift->setValue(qAbs(setup.hshift));
    (setup.hshift < 0 ? ui->rbHShiftleft : ui->rbHShiftRight)->setChecked(true);
    ui->sbVShift->setValue(qAbs(setup.vshift));
    (setup.vshift < 0 ? ui->rbVShiftUp : ui->rbVShiftDown)->setChecked(true);
    ui->sbHScale->setValue(qAbs(setup.hscale));
    ui->sbVScale->setValue(qAbs(setup.vscale));
    ui->sbTearingDelay->setValue(qAbs(setup.delay_kick));

    // A TX places its part of the picture only vertically.
    const bool bRx = pDev->GetDevType() == CQXIDev::E_DT_RX;
    ui->gbVShift->setEnabled(true);
    ui->gbHShift->setEnabled(bRx);
    ui->gbHScale->setEnabled(bRx);
    ui->gbVScale->setEnabled(bRx);
    ui->gbTearingDelay->setEnabled(bRx);
}

// Takes one field from the form and leaves the others as stored, so edits to them still waiting in
// the form are not applied along with it. If both shift and scale were typed, applying the shift
// stores only the shift.
void CDlgVideoVallProp::ApplyOne(int what)
{
    CQXIDev* pDev = CurrentDev();
    CQXIScene* pScene = CurrentScene();
    if (!pDev || !pScene)
        return;
    T_DevSetup setup = pScene->GetDevSetup(pDev);
    const T_DevSetup form = SetupFromForm(pDev);
    switch (what) {
    case E_WHAT_HSHIFT: setup.hshift = form.hshift; break;
    case E_WHAT_VSHIFT: setup.vshift = form.vshift; break;
    case E_WHAT_HSCALE: setup.hscale = form.hscale; break;
    case E_WHAT_VSCALE: setup.vscale = form.vscale; break;
    case E_WHAT_DELAY: setup.delay_kick = form.delay_kick; break;
    // An unknown number leaves before anything is stored or applied.
    default: return;
    }
    // The apply call below is given only the unit and the field number, not the value, so the
    // layout must hold the new setup first.
    pScene->SetDevSetup(pDev, setup);
    pScene->ApplyVideoWallDevSetup(pDev, what);
}

// The apply buttons differ only in the field number they pass. ApplyOne looks up unit and layout
// at the click, so a unit that has left the region is ignored.
void CDlgVideoVallProp::on_btnApplyHShift_clicked()
{
    ApplyOne(E_WHAT_HSHIFT);
}

void CDlgVideoVallProp::on_btnApplyVShift_clicked()
{
    ApplyOne(E_WHAT_VSHIFT);
}

void CDlgVideoVallProp::on_btnApplyHScale_clicked()
{
    ApplyOne(E_WHAT_HSCALE);
}

void CDlgVideoVallProp::on_btnApplyVScale_clicked()
{
    ApplyOne(E_WHAT_VSCALE);
}

// The delay has no sign control in the form and is taken as the spin box shows it.
void CDlgVideoVallProp::on_btnApplyTearingDelay_clicked()
{
    ApplyOne(E_WHAT_DELAY);
}
