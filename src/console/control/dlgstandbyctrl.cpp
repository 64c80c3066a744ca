/*
 * Reads the standby file afresh at each press of the button and passes its text, as one line, to
 * the ticked units. slotOpenMsg checks in a fixed order, ticks first and file second, before the
 * waiter gets the real command, so a failed check sends nothing.
 */
#include "console/control/dlgstandbyctrl.h"
#include "ui_dlgstandbyctrl.h"

#include <QEvent>
#include <QFile>

#include "console/control/devfiltergroupbox.h"
#include "console/widgets/uihelpers.h"
#include "core/manager/qxidevmgr.h"
#include "core/unit/qxidev.h"

QPointer<CDlgStandbyCtrl> CDlgStandbyCtrl::s_pInstance;

CDlgStandbyCtrl::CDlgStandbyCtrl(QWidget* parent)
    : CDevCmdDialog(parent)
    , ui(new Ui::CDlgStandbyCtrl)
{
    ui->setupUi(this);
    InitWaiter(ui->gbDevices);
    connect(ui->btnOpenMsg, &QPushButton::clicked, this, &CDlgStandbyCtrl::slotOpenMsg);
}

CDlgStandbyCtrl::~CDlgStandbyCtrl()
{
    delete ui;
}

void CDlgStandbyCtrl::ShowDlg(CQXIScene* pScene, CQXIDev* pDev)
{
    CDevCmdWaiter::ShowSingle(s_pInstance, pScene, pDev);
}

bool CDlgStandbyCtrl::AcceptsDev(CQXIDev* pDev) const
{
    return pDev && pDev->GetDevType() != CQXIDev::E_DT_TX;
}

void CDlgStandbyCtrl::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}

void CDlgStandbyCtrl::slotOpenMsg()
{
    const QList<CQXIDev*> ticked = ui->gbDevices->GetCheckedDevices();
    // Nothing ticked: the frame's own box; the file is not even opened.
    if (ticked.isEmpty()) {
        m_pWaiter->Send([](CQXIDev*) { return false; });
        return;
    }
    // Read before anything is queued, so that a missing file leaves no unit waited for.
    QFile file(QStringLiteral("Standby.xml"));
    // The bare file name is looked up in the process's working directory, which need not be the
    // program's own folder.
    if (!file.open(QIODevice::ReadOnly)) {
        MsgCritical(this, QString(), tr("Cannot read \"Standby.xml\" in the working folder: nothing was sent."));
        return;
    }
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    // Breaks are removed, not replaced by spaces, so the file must not rely on a line end as the
    // only gap between two attributes.
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    m_pWaiter->Send([&text](CQXIDev* pDev) { return pDev->SetEncBackupInfo(text); });
}
