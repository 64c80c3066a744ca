/*
 * Lets the operator pick a layout and a start time and writes them into the caller's record. The
 * layout box holds registry handles instead of pointers, so accept can tell whether the chosen
 * layout is still in the project. accept checks the layout, then the time, and only then fills the
 * record; ChosenLayout later resolves the same handle again for the caller.
 */
#include "console/editing/dlgscheduleedit2.h"
#include "ui_dlgscheduleedit2.h"

#include <QDateTime>
#include <QPushButton>

#include "console/widgets/handleregistry.h"
#include "console/widgets/uihelpers.h"
#include "core/layout/qxiscene.h"
#include "core/manager/qxidevmgr.h"
#include "core/model/schedule.h"

CDlgScheduleEdit2::CDlgScheduleEdit2(T_Schedule* pSchedule, QWidget* parent)
    : QDialog(parent), ui(new Ui::CDlgScheduleEdit2), m_pSchedule(pSchedule)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->buttonBox->button(QDialogButtonBox::Ok)->setText(tr("Ok"));
    ui->buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));

    // Without a record the editors keep the form's values, and accept writes nothing but the
    // handle.
    if (m_pSchedule) {
        ui->dateEditStart->setDate(QDate(m_pSchedule->nStartYear, m_pSchedule->nStartMonth, m_pSchedule->nStartDay));
        ui->timeEdit->setTime(QTime(m_pSchedule->nHour, m_pSchedule->nMinute, m_pSchedule->nSecond));
    }

    ui->cmbScenes->clear();
    if (g_pDevMgr) {
        for (int i = 0; i < g_pDevMgr->GetSceneCount(); ++i) {
            CQXIScene* pScene = g_pDevMgr->GetSceneAt(i);
            if (pScene)
                ui->cmbScenes->addItem(pScene->GetName(), CHandleRegistry::Instance().LayoutHandle(pScene));
        }
    }
    // Only the record's own layout is preselected; a new record has none, so nothing is current.
    int current = -1;
    for (int i = 0; m_pSchedule && m_pSchedule->pScene && i < ui->cmbScenes->count(); ++i) {
        // Compares the layouts themselves and not their names, so a renamed layout is still found.
        if (CHandleRegistry::Instance().Layout(ui->cmbScenes->itemData(i).toInt()) == m_pSchedule->pScene) {
            current = i;
            break;
        }
    }
    // Adding the first entry to an empty box makes it current, so -1 has to be set explicitly;
    // otherwise a new schedule would start with a layout nobody picked.
    ui->cmbScenes->setCurrentIndex(current);
}

CDlgScheduleEdit2::~CDlgScheduleEdit2()
{
    delete ui;
}

// Resolved anew at each call, so the result turns null once the layout leaves the project, even
// after OK.
CQXIScene* CDlgScheduleEdit2::ChosenLayout() const
{
    return CHandleRegistry::Instance().ListedLayout(m_nChosen);
}

void CDlgScheduleEdit2::accept()
{
    // A layout that left the project while the editor was open counts as none chosen.
    const qint32 chosen = ui->cmbScenes->currentData().toInt();
    CQXIScene* pChosen = CHandleRegistry::Instance().ListedLayout(chosen);
    if (ui->cmbScenes->currentIndex() >= 0 && !pChosen) {
        ui->cmbScenes->removeItem(ui->cmbScenes->currentIndex());
        // Removing the current entry can make a neighbour current. Clearing the choice keeps that
        // one from being taken unasked and leads into the message below.
        ui->cmbScenes->setCurrentIndex(-1);
    }
    if (ui->cmbScenes->currentIndex() < 0) {
        MsgCritical(this, QString(), tr("Select a scene to execute!"));
        ui->cmbScenes->setFocus();
        return;
    }
    const QDateTime start(ui->dateEditStart->date(), ui->timeEdit->time());
    // Compares date and time together: at 10:15:30 a start of 10:15:00 today is refused, 10:16:00
    // passes.
    if (start < QDateTime::currentDateTime()) {
        MsgCritical(this, QString(), tr("Start datetime can not be earlier than the current datetime!"));
        ui->dateEditStart->setFocus();
        return;
    }
    m_nChosen = chosen;
    if (m_pSchedule) {
        const QDate date = ui->dateEditStart->date();
        const QTime time = ui->timeEdit->time();
        m_pSchedule->nType = 4;
        m_pSchedule->nWeekMask = 0xff;
        m_pSchedule->bDateLimit = true;
        // No message box has run since pChosen was resolved on this path, so the pointer is still
        // current.
        m_pSchedule->pScene = pChosen;
        m_pSchedule->nStartYear = quint16(date.year());
        m_pSchedule->nStartMonth = quint16(date.month());
        m_pSchedule->nStartDay = quint16(date.day());
        // The end date equals the start date; with the date limit set, the range is that single
        // day.
        m_pSchedule->nEndYear = m_pSchedule->nStartYear;
        m_pSchedule->nEndMonth = m_pSchedule->nStartMonth;
        m_pSchedule->nEndDay = m_pSchedule->nStartDay;
        m_pSchedule->nHour = quint8(time.hour());
        m_pSchedule->nMinute = quint8(time.minute());
        m_pSchedule->nSecond = quint8(time.second());
    }
    QDialog::accept();
}
