/*
 * Edits a layout whose full name is a wall name and a layout name joined by a dash. The
 * constructor fills the boxes from the manager, and SetVideoWall may then preset a new layout;
 * m_bEdit is fixed at construction and decides which path accept takes. Making another wall name
 * current pulls location and group from a layout of that wall. accept checks everything before it
 * writes, then creates or renames the layout and writes size, location and group. In create mode
 * m_pScene stays null until then, so GetScene has a result only afterwards.
 */
#include "console/editing/dlgsceneedit.h"
#include "ui_dlgsceneedit.h"

#include <QEvent>
#include <QPushButton>
#include <QRegExpValidator>

#include "console/widgets/uihelpers.h"
#include "core/layout/qxiscene.h"
#include "core/manager/qxidevmgr.h"

namespace {

// Cuts at the first dash: "Wall1-Main" gives "Wall1". A name without a dash comes back whole, so a
// bare wall name matches itself.
QString OwnerPart(const QString& name)
{
    const int i = name.indexOf(QLatin1Char('-'));
    return i < 0 ? name : name.left(i);
}

// A text the box does not list leaves the current entry alone, so a default set earlier stands.
void SelectText(QComboBox* pBox, const QString& text)
{
    const int i = pBox->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0)
        pBox->setCurrentIndex(i);
}

} // namespace

CDlgSceneEdit::CDlgSceneEdit(CQXIScene* pScene, QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::CDlgSceneEdit)
    , m_pScene(pScene)
    , m_bEdit(pScene != nullptr)
{
    // setupUi also connects on_edtName_currentTextChanged, so filling edtName below already runs
    // it. The location and group boxes get their entries later, which is why an edited layout's
    // own values are selected at the very end.
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->cbLocation->hide();
    ui->label->hide();
    ui->label_11->hide();
    ui->cbGroup->hide();
    ui->edtName->setEnabled(false);
    ui->cbColCount->setEnabled(false);
    ui->cbRowCount->setEnabled(false);
    ui->cbGroup->setEnabled(false);
    ui->edtLayout->setFocus();

    ui->edtName->clear();
    ui->edtLayout->clear();
    if (g_pDevMgr) {
        for (int i = 0; i < g_pDevMgr->GetVideoWallCount(); ++i) {
            const QString name = g_pDevMgr->GetVideoWallAt(i)->GetName();
            // Walls that share a name are offered once.
            if (ui->edtName->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
                ui->edtName->addItem(name);
        }
    }

    if (!m_bEdit) {
        ui->edtName->setCurrentIndex(0);
    } else {
        const QString full = m_pScene->GetName();
        // Only the first dash splits the name: "Wall1-Main" puts "Wall1" in the wall box and
        // "Main" in the layout field.
        const int dash = full.indexOf(QLatin1Char('-'));
        ui->edtName->setCurrentText(dash < 0 ? full : full.left(dash));
        if (dash > 0)
            ui->edtLayout->setText(full.mid(dash + 1));
    }

    ui->edtName->setValidator(new QRegExpValidator(GetNameRegExp(), this));
    SetTexts();
    if (m_bEdit)
        ShowSize(m_pScene->GetRowCount(), m_pScene->GetColCount());

    // The empty first entry stands for "no location" and is the default; accept writes it back as
    // an empty text.
    ui->cbLocation->addItem(QString());
    if (g_pDevMgr) {
        for (int i = 0; i < g_pDevMgr->GetLocationCount(); ++i)
            ui->cbLocation->addItem(g_pDevMgr->GetLocationAt(i));
        for (int i = 0; i < g_pDevMgr->GetGroupCount(); ++i)
            ui->cbGroup->addItem(g_pDevMgr->GetGroupNameAt(i));
    }
    ui->cbLocation->setCurrentIndex(0);
    ui->cbGroup->setCurrentIndex(ui->cbGroup->count() > 0 ? 0 : -1);

    if (m_bEdit) {
        SelectText(ui->cbLocation, m_pScene->GetLocation());
        SelectText(ui->cbGroup, m_pScene->GetGroup());
    }
}

CDlgSceneEdit::~CDlgSceneEdit()
{
    delete ui;
}

// Sets the captions that depend on code rather than on the form; the title follows m_bEdit. It has
// to run again whenever the form is retranslated.
void CDlgSceneEdit::SetTexts()
{
    ui->buttonBox->button(QDialogButtonBox::Ok)->setText(tr("Ok"));
    ui->buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    setWindowTitle(m_bEdit ? tr("Eidt Layout") : tr("Create Layout"));
}

void CDlgSceneEdit::ShowSize(int rows, int cols)
{
    m_nRows = rows;
    m_nCols = cols;
    // Entry n stands for n + 1, so 3 rows select index 2. With 8 entries, 10 rows give -1 while
    // m_nRows still holds 10 for accept.
    ui->cbRowCount->setCurrentIndex(rows >= 1 && rows <= ui->cbRowCount->count() ? rows - 1 : -1);
    ui->cbColCount->setCurrentIndex(cols >= 1 && cols <= ui->cbColCount->count() ? cols - 1 : -1);
}

void CDlgSceneEdit::changeEvent(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // Must follow retranslateUi, which puts the form's own title back.
        SetTexts();
        // The button box resets its own captions on the same change, possibly after this dialog.
        QMetaObject::invokeMethod(this, [this]() { SetTexts(); }, Qt::QueuedConnection);
    }
    QDialog::changeEvent(pEvent);
}

void CDlgSceneEdit::SetVideoWall(CQXIScene* pWall)
{
    if (!pWall || m_bEdit)
        return;
    // A changed text takes over the location and group of the wall's first layout.
    ui->edtName->setCurrentText(pWall->GetName());
    ShowSize(pWall->GetRowCount(), pWall->GetColCount());
    // Comes after the name change, so the wall's own group wins over the one taken from its first
    // layout.
    SelectText(ui->cbGroup, pWall->GetGroup());
}

// The first layout in the manager's order whose wall part equals the text supplies location and
// group. Without a match both boxes keep what they show.
void CDlgSceneEdit::on_edtName_currentTextChanged(QString arg1)
{
    if (!g_pDevMgr)
        return;
    for (int i = 0; i < g_pDevMgr->GetSceneCount(); ++i) {
        CQXIScene* pLayout = g_pDevMgr->GetSceneAt(i);
        if (OwnerPart(pLayout->GetName()) == arg1) {
            SelectText(ui->cbLocation, pLayout->GetLocation());
            SelectText(ui->cbGroup, pLayout->GetGroup());
            return;
        }
    }
}

void CDlgSceneEdit::Refuse(const QString& text, QWidget* pFocus, bool bSelect)
{
    MsgCritical(this, QString(), text);
    pFocus->setFocus();
    // The wall name sits in a combo box, so the cast gives null there and only the focus moves;
    // the layout field can also have its text selected for overtyping.
    if (auto* pEdit = qobject_cast<QLineEdit*>(pFocus); pEdit && bSelect)
        pEdit->selectAll();
}

CQXIScene* CDlgSceneEdit::GetScene() const
{
    return m_pScene.data();
}

void CDlgSceneEdit::accept()
{
    // An edited layout that left the project while the dialog was open: nothing is left to change.
    if (m_bEdit && (!m_pScene || !g_pDevMgr || g_pDevMgr->IndexOfScene(m_pScene) < 0)) {
        reject();
        return;
    }
    const QString wall = ui->edtName->currentText();
    const QString layout = ui->edtLayout->text();
    const QChar dash = QLatin1Char('-');
    const QChar blank = QLatin1Char(' ');
    if (wall.isEmpty())
        return Refuse(tr("Enter a Video wall name."), ui->edtName);
    // The dash is the separator of the full name. One inside either part would move the point
    // where OwnerPart and the constructor split it.
    if (wall.contains(dash))
        return Refuse(tr("Name '-' error."), ui->edtName);
    if (wall.contains(blank))
        return Refuse(tr("Name ' ' error."), ui->edtName);
    if (layout.isEmpty())
        return Refuse(tr("Enter a layout name."), ui->edtLayout);
    if (layout.contains(dash))
        return Refuse(tr("Name '-' error."), ui->edtLayout);
    if (layout.contains(blank))
        return Refuse(tr("Name ' ' error."), ui->edtLayout);
    if (!g_pDevMgr)
        return;

    const QString full = wall + dash + layout;
    const QString taken = tr("Name \"%1\" exists. Use another name.").arg(full);
    if (!m_bEdit) {
        // A null result is treated as a name already in use; the dialog stays open and m_pScene
        // stays null.
        CQXIScene* pNew = g_pDevMgr->AddScene(full);
        if (!pNew)
            return Refuse(taken, ui->edtName);
        m_pScene = pNew;
    } else if (full != m_pScene->GetName()) {
        // Looked up only when the name differs, since an unchanged name would find the edited
        // layout itself.
        if (g_pDevMgr->GetScene(full))
            return Refuse(taken, ui->edtLayout, true);
        m_pScene->SetName(full);
    }

    // Reverses ShowSize: index 2 is written as 3 rows. Both boxes must show an entry, or neither
    // value is used.
    const int rowIndex = ui->cbRowCount->currentIndex();
    const int colIndex = ui->cbColCount->currentIndex();
    if (rowIndex >= 0 && colIndex >= 0) {
        m_pScene->SetRowCol(rowIndex + 1, colIndex + 1);
    } else if (!m_bEdit) {
        // A wall larger than the boxes offer: the new layout takes its real size.
        m_pScene->SetRowCol(m_nRows, m_nCols);
    }
    // An edited layout whose size the boxes cannot show keeps it; writing an empty box would empty the grid.
    m_pScene->SetLocation(ui->cbLocation->currentText());
    m_pScene->SetGroup(ui->cbGroup->currentText());
    // Closes last, so that a caller returning from the dialog finds the layout complete.
    QDialog::accept();
}
