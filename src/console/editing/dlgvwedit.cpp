/*
 * Fills a form for one video wall, checks the entered name and writes the result to the wall list
 * when OK is pressed. A null wall opens the form for a new wall, else its size is locked and just
 * the name and group can change. The OK and Cancel buttons are wired to the dialog's own slots, so
 * a refused entry keeps the form open. The old name is stored at opening, because the list entry
 * is later found by it.
 */
#include "console/editing/dlgvwedit.h"
#include "ui_dlgvwedit.h"

#include <QPushButton>

#include "console/widgets/uihelpers.h"
#include "core/layout/qxiscene.h"
#include "core/manager/qxidevmgr.h"
#include "core/model/qxidefs.h"

CDlgVWEdit::CDlgVWEdit(CQXIScene* pWall, QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::CDlgVWEdit)
    , m_pWall(pWall)
    , m_bEdit(pWall != nullptr)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    QPushButton* pOk = ui->buttonBox->button(QDialogButtonBox::Ok);
    QPushButton* pCancel = ui->buttonBox->button(QDialogButtonBox::Cancel);
    pOk->setText(tr("OK"));
    pCancel->setText(tr("Cancel"));
    connect(pOk, &QPushButton::clicked, this, &CDlgVWEdit::OKClick);
    connect(pCancel, &QPushButton::clicked, this, &CDlgVWEdit::Cancel);

    ui->cbGroup->clear();
    ui->leName->setFocus();
    if (!g_pDevMgr || g_pDevMgr->GetGroupCount() == 0) {
        ui->cbGroup->addItem(QStringLiteral(STR_UNGROUPED));
    } else {
        for (int i = 0; i < g_pDevMgr->GetGroupCount(); ++i)
            ui->cbGroup->addItem(g_pDevMgr->GetGroupNameAt(i));
    }

    if (!m_pWall) {
        setWindowTitle(tr("Create Video Wall"));
        return;
    }
    // A count without an item (above 16) leaves its box on "16".
    const int row = ui->cbRow->findText(QString::number(m_pWall->GetRowCount()));
    if (row >= 0)
        ui->cbRow->setCurrentIndex(row);
    const int col = ui->cbCol->findText(QString::number(m_pWall->GetColCount()));
    if (col >= 0)
        ui->cbCol->setCurrentIndex(col);
    // The size is fixed once a wall exists: the edit branch of OKClick writes name and group and
    // never reads these two boxes.
    ui->cbRow->setEnabled(false);
    ui->cbCol->setEnabled(false);
    ui->leName->setText(m_pWall->GetName());
    SetGroup(m_pWall->GetGroup());
    m_strOldGroup = m_pWall->GetGroup();
    m_strOldName = m_pWall->GetName();
    setWindowTitle(tr("Edit Video Wall"));
}

CDlgVWEdit::~CDlgVWEdit()
{
    delete ui;
}

void CDlgVWEdit::SetGroup(QString group)
{
    const int i = ui->cbGroup->findText(group, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0)
        ui->cbGroup->setCurrentIndex(i);
}

// Leaves the dialog open, since OKClick returns through here before it reaches accept(), and puts
// the cursor back in the name box for another try.
void CDlgVWEdit::Refuse(const QString& text)
{
    MsgCritical(this, QString(), text);
    ui->leName->setFocus();
}

void CDlgVWEdit::OKClick()
{
    // An edited wall deleted while the dialog was open: the dialog closes as cancelled.
    if (m_bEdit && !m_pWall)
        return Cancel();
    const QString name = ui->leName->text();
    if (name.isEmpty())
        return Refuse(tr("Enter a video wall name."));
    if (name.contains(QLatin1Char('-')))
        return Refuse(tr("Name '-' error."));
    if (name.contains(QLatin1Char(' ')))
        return Refuse(tr("Name ' ' error."));
    if (!g_pDevMgr)
        return;
    const bool bTaken = g_pDevMgr->GetVideoWall(name) != nullptr;
    // An edited wall may keep its own name: editing "A", the entry "A" passes although the list
    // holds it, while the name of another listed wall is refused. For a new wall m_pWall is null,
    // so a listed name is refused outright.
    if (bTaken && (!m_pWall || name != m_strOldName))
        return Refuse(tr("Name \"%1\" exists. Use another name.").arg(name));

    const QString group = ui->cbGroup->currentText();
    if (!m_bEdit) {
        // The manager copies name, size and group from a layout; this one lives only for the call.
        CQXIScene shape(g_pDevMgr, name);
        shape.SetRowCol(ui->cbRow->currentText().toInt(), ui->cbCol->currentText().toInt());
        shape.SetGroup(group);
        m_pWall = g_pDevMgr->GetOrCreateVideoWall(&shape, 0);
        if (!m_pWall)
            return;
    } else {
        // The listed wall may be another object than the edited one, so both receive the new
        // values. The lookup uses the old name and must come before the renaming.
        if (CQXIScene* pListed = g_pDevMgr->GetVideoWall(m_strOldName)) {
            pListed->SetName(name);
            pListed->SetGroup(group);
        }
        m_pWall->SetName(name);
        m_pWall->SetGroup(group);
    }
    m_bAccepted = true;
    accept();
}

CQXIScene* CDlgVWEdit::GetVideoWall() const
{
    return m_pWall.data();
}

void CDlgVWEdit::Cancel()
{
    m_bAccepted = false;
    accept();
}
