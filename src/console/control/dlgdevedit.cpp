/*
 * Edits one unit's name and network settings and follows the command that carries them. The
 * chooser sets m_pDev and slotRefreshData copies that unit into the form; Apply writes the form
 * back, notes the unit in m_pWaitDev and queues the command. slotOnDevCmdCompleted ends the wait,
 * restores the old name on failure and closes the dialog if OK had started it. A unit that leaves
 * the manager or is destroyed goes through DropDev, which settles the edited and the awaited unit
 * separately.
 */
#include "console/control/dlgdevedit.h"
#include "ui_dlgdevedit.h"

#include <QPushButton>
#include <QRegExpValidator>

#include "console/control/devguard.h"
#include "console/widgets/uihelpers.h"
#include "core/manager/qxidevmgr.h"
#include "core/unit/qxidev.h"


CDlgDevEdit::CDlgDevEdit(CQXIDev* pDev, QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::CDlgDevEdit)
    , m_pDev(pDev)
    , m_bHasDev(pDev != nullptr)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->buttonBox->button(QDialogButtonBox::Ok)->setText(tr("Ok"));
    ui->buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    ui->buttonBox->button(QDialogButtonBox::Apply)->setText(tr("Apply"));

    QList<CQXIDev*> units;
    if (g_pDevMgr) {
        for (int i = 0; i < g_pDevMgr->GetDevCount(); ++i)
            units << g_pDevMgr->GetDevAt(i);
        for (int i = 0; i < g_pDevMgr->GetCB520Count(); ++i)
            units << g_pDevMgr->GetCB520At(i);
    }
    for (CQXIDev* pUnit : qAsConst(units)) {
        ui->cbDevices->addItem(pUnit->GetName(), QVariant::fromValue(pUnit));
        if (pUnit == pDev)
            ui->cbDevices->setCurrentIndex(ui->cbDevices->count() - 1);
        WatchDev(pUnit);
    }
    // The edited unit may be missing from the manager's lists, so it is watched by itself; for a
    // listed one the unique connection makes this second call do nothing.
    WatchDev(pDev);
    if (g_pDevMgr)
        connect(g_pDevMgr, &CQXIDevMgr::OnDeviceNotify, this, &CDlgDevEdit::slotOnDeviceNotify);
    // A combo box makes its first entry current by itself. For a null or unlisted pDev that would
    // show the name of another unit, so the selection is cleared.
    if (ui->cbDevices->currentData().value<CQXIDev*>() != pDev)
        ui->cbDevices->setCurrentIndex(-1);

    if (pDev && pDev->GetDevType() == CQXIDev::E_DT_CB520)
        ui->gbIPAddr->setEnabled(false);

    m_pNameValidator = new QRegExpValidator(GetNameRegExp(), this);
    ui->edtName->setValidator(m_pNameValidator);

    slotRefreshData();

    // Connected only now: the index changes above would otherwise run slotDevComboboxChanged,
    // which takes the unit from the chooser and would lose a pDev that is not listed there.
    connect(ui->cbDevices, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CDlgDevEdit::slotDevComboboxChanged);
    connect(ui->rbAutoIP, &QRadioButton::clicked, this, &CDlgDevEdit::slotUpdateIPAddrEnable);
    connect(ui->rbDHCP, &QRadioButton::clicked, this, &CDlgDevEdit::slotUpdateIPAddrEnable);
    connect(ui->rbStaticIP, &QRadioButton::clicked, this, &CDlgDevEdit::slotUpdateIPAddrEnable);
    connect(ui->buttonBox, &QDialogButtonBox::clicked, this, &CDlgDevEdit::slotButtonClicked);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &CDlgDevEdit::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &CDlgDevEdit::reject);
}

CDlgDevEdit::~CDlgDevEdit()
{
    StopWaiting();
    delete ui;
}

void CDlgDevEdit::WatchDev(CQXIDev* pDev)
{
    if (pDev)
        connect(pDev, &QObject::destroyed, this, &CDlgDevEdit::slotOnDevDestroyed, Qt::UniqueConnection);
}

void CDlgDevEdit::slotOnDeviceNotify(CQXIDev* pDev, E_DeviceNotify eNotify)
{
    if (eNotify == E_DN_REMOVE && pDev)
        DropDev(pDev, true);
}

void CDlgDevEdit::slotOnDevDestroyed(QObject* pObject)
{
    DropDev(pObject, false);
}

void CDlgDevEdit::DropDev(const QObject* pGone, bool bAlive)
{
    {
        // Removing the current entry makes the combo box select a neighbour. Unblocked, that would
        // run slotDevComboboxChanged and load the neighbour into the form.
        CSignalBlocker block(ui->cbDevices);
        const int current = ui->cbDevices->currentIndex();
        bool bCurrentGone = false;
        // Runs backwards so that a removal does not shift the entries still to be looked at.
        for (int i = ui->cbDevices->count() - 1; i >= 0; --i) {
            if (StoredPtr<CQXIDev>(ui->cbDevices->itemData(i)) == pGone) {
                bCurrentGone = bCurrentGone || i == current;
                ui->cbDevices->removeItem(i);
            }
        }
        // Another unit is never put in its place: what the operator typed was meant for the one gone.
        if (bCurrentGone)
            ui->cbDevices->setCurrentIndex(-1);
    }
    // A QPointer is already null while its unit is being destroyed.
    if (m_pDev ? static_cast<QObject*>(m_pDev.data()) == pGone : !bAlive) {
        // Without a unit held, the branch is only taken for some unit being destroyed.
        m_bDevGone = m_bDevGone || m_bHasDev;
        // Cleared only after the line above has read it: m_bDevGone must be set just when a unit
        // was really shown.
        m_bHasDev = false;
        m_pDev = nullptr;
        slotRefreshData();
    }
    // The awaited unit is judged apart from the edited one, because the two can differ once
    // another unit has been chosen during a wait. With the pointer already null, a destruction is
    // taken to be that of the awaited unit.
    if (m_bWaiting && (m_pWaitDev ? static_cast<QObject*>(m_pWaitDev.data()) == pGone : !bAlive)) {
        // Nothing will answer for a unit that is gone: the wait ends without a message.
        StopWaiting();
        setEnabled(true);
        // The base method is called because the override would try to apply the form again.
        if (m_bCloseAfterReply)
            QDialog::accept();
    }
}

void CDlgDevEdit::slotRefreshData()
{
    const bool bUnit = m_pDev != nullptr;
    ui->edtName->setEnabled(bUnit);
    ui->gbIPAddr->setEnabled(bUnit);
    // Without a unit the fields are disabled but keep their text.
    if (!bUnit)
        return;

    ui->edtName->setText(m_pDev->GetName());
    ui->edtHostnameID->setText(m_pDev->GetHostNameId());

    switch (m_pDev->GetIPMode()) {
    case CQXIDev::E_IM_AUTOIP: ui->rbAutoIP->setChecked(true); break;
    case CQXIDev::E_IM_DHCP: ui->rbDHCP->setChecked(true); break;
    case CQXIDev::E_IM_STATIC: ui->rbStaticIP->setChecked(true); break;
    default: {
        // A radio group cannot be emptied while exclusive.
        for (QRadioButton* pRb : {ui->rbAutoIP, ui->rbDHCP, ui->rbStaticIP}) {
            pRb->setAutoExclusive(false);
            pRb->setChecked(false);
            pRb->setAutoExclusive(true);
        }
        break;
    }
    }

    // Must follow the switch, as it reads the static button set there.
    slotUpdateIPAddrEnable();
    ui->edtIPAddr->SetIP(m_pDev->GetIpAddr());
    ui->edtNetmask->SetIP(m_pDev->GetNetmask());

    // Has to come after the group was enabled above for any unit: a controller's address settings
    // stay locked.
    if (m_pDev->GetDevType() == CQXIDev::E_DT_CB520)
        ui->gbIPAddr->setEnabled(false);
}

void CDlgDevEdit::slotDevComboboxChanged()
{
    m_pDev = ui->cbDevices->currentIndex() >= 0 ? ui->cbDevices->currentData().value<CQXIDev*>() : nullptr;
    m_bHasDev = m_pDev != nullptr;
    if (m_bHasDev)
        m_bDevGone = false;
    slotRefreshData();
}

void CDlgDevEdit::slotUpdateIPAddrEnable()
{
    const bool bStatic = ui->rbStaticIP->isChecked();
    ui->edtIPAddr->setEnabled(bStatic);
    ui->edtNetmask->setEnabled(bStatic);
}

bool CDlgDevEdit::Apply()
{
    // An import drops the units at once and deletes them only later.
    if (!m_pDev || !CDevGuard::IsListed(m_pDev))
        return false;

    if (!m_bWaiting || m_pWaitDev != m_pDev) {
        // A wait for another unit (possible only for a controller, whose dialog stays enabled) is given up.
        StopWaiting();
        // Taken only when a new wait begins. If the name is A and the operator applies B and then
        // C before the answer, A is still the name to go back to.
        m_strSavedName = m_pDev->GetName();
    }
    m_pDev->SetName(ui->edtName->text());

    // Also the mode that is sent when no radio button is checked, as after an unknown mode in
    // slotRefreshData.
    CQXIDev::IPMode mode = CQXIDev::E_IM_AUTOIP;
    if (ui->rbDHCP->isChecked())
        mode = CQXIDev::E_IM_DHCP;
    else if (ui->rbStaticIP->isChecked())
        mode = CQXIDev::E_IM_STATIC;

    if (ui->cbDevices->currentIndex() >= 0 && ui->cbDevices->currentData().value<CQXIDev*>() == m_pDev) {
        ui->cbDevices->setItemText(ui->cbDevices->currentIndex(), m_pDev->GetName());
        ui->edtHostnameID->setText(m_pDev->GetHostNameId());
    }

    if (m_pDev->GetDevType() != CQXIDev::E_DT_CB520)
        setEnabled(false);

    QString netmask = ui->edtNetmask->GetIP();
    if (netmask == QLatin1String("0.0.0.0"))
        netmask.clear();
    const QString address = ui->edtIPAddr->GetIP();

    // Connected before anything is queued, so that no completion can slip past; once only, however often
    // Apply is pressed during one wait.
    m_pWaitDev = m_pDev;
    m_bWaiting = true;
    connect(m_pDev, &CQXIDev::OnCmdCompleted, this, &CDlgDevEdit::slotOnDevCmdCompleted, Qt::UniqueConnection);

    CQXIDev* pDev = m_pDev;
    const bool bOk = pDev->ApplyToDev(mode, address, netmask);
    // Emitted whether or not the commands were queued, because the unit already carries the new
    // name.
    emit onDevChanged(pDev);
    if (bOk)
        return true;

    // No answer will come for a refused command, so the wait is undone and the dialog enabled
    // again before the message.
    StopWaiting();
    setEnabled(true);
    MsgCritical(this, QString(), tr("Failed to apply settings to devices."));
    return false;
}

void CDlgDevEdit::StopWaiting()
{
    // The pointer is null when nothing is awaited or the unit has been destroyed; in the latter
    // case Qt has already dropped the connection.
    if (m_pWaitDev)
        disconnect(m_pWaitDev, &CQXIDev::OnCmdCompleted, this, &CDlgDevEdit::slotOnDevCmdCompleted);
    m_pWaitDev = nullptr;
    m_bWaiting = false;
}

void CDlgDevEdit::slotButtonClicked(QAbstractButton* pButton)
{
    // The box reports Ok and Cancel here too; those go on through accepted and rejected.
    if (pButton != ui->buttonBox->button(QDialogButtonBox::Apply))
        return;
    Apply();
    // Apply keeps the dialog open, even when an earlier OK on a controller is still waiting for
    // its answer.
    m_bCloseAfterReply = false;
}

void CDlgDevEdit::accept()
{
    // With its unit gone there is nothing left to send: OK closes the dialog, and says nothing. A dialog that
    // never had a unit stays open, as for any refused apply.
    if (m_bDevGone || (m_pDev && !CDevGuard::IsListed(m_pDev))) {
        StopWaiting();
        QDialog::accept();
        return;
    }
    // A queued command leaves the dialog open until slotOnDevCmdCompleted or DropDev closes it. A
    // refused one leaves the flag false, so the operator can correct the form.
    m_bCloseAfterReply = Apply();
}

void CDlgDevEdit::slotOnDevCmdCompleted(CQXIDev* pDev, E_ControlObject emCtrlObj, E_CommResult eResult)
{
    if (!m_bWaiting || !pDev || pDev != m_pWaitDev || emCtrlObj != E_CTRL_DEV)
        return;
    // Ended first, so that another completion arriving while the message is up is ignored.
    StopWaiting();

    if (eResult != E_CR_SUCCEED) {
        pDev->SetName(m_strSavedName);
        // The entry is searched for, since the chooser may by now stand on another unit.
        for (int i = 0; i < ui->cbDevices->count(); ++i) {
            if (ui->cbDevices->itemData(i).value<CQXIDev*>() == pDev)
                ui->cbDevices->setItemText(i, pDev->GetName());
        }
        // The name field is touched only while it still shows this unit; otherwise it holds the
        // text of another one.
        if (pDev == m_pDev)
            ui->edtName->setText(m_strSavedName);
        emit onDevChanged(pDev);
        MsgCritical(this, QString(), tr("apply to device failed."));
    }

    setEnabled(true);
    // Closes whatever the result was, once a failure has been reported.
    if (m_bCloseAfterReply)
        QDialog::accept();
}
