/*
 * Works as a remote control for the ticked units. Each row of the picker has a button for choosing
 * the unit's controlled device type, and the key list which m_irCtrlDb gives for that type decides
 * what the key buttons offer. Enabled keys are those shared by all ticked units, while the icons
 * mark the keys of a single unit, the current row's or the one whose type was just chosen. A key
 * press goes to the waiter, which looks up the code for each ticked unit; slotOnDevCmdCompleted
 * passes the completions back to it.
 */
#include "console/control/dlgirctrl.h"
#include "ui_dlgirctrl.h"

#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include "console/control/devfiltergroupbox.h"
#include "console/control/devguard.h"
#include "console/control/dlgselectirdev.h"
#include "console/widgets/uihelpers.h"
#include "core/manager/qxidevmgr.h"
#include "core/unit/qxidev.h"

// Lets a row pointer be stored in a QVariant, as InitDevItem does for the button's "item"
// property.
Q_DECLARE_METATYPE(QTreeWidgetItem*)

QPointer<CDlgIrCtrl> CDlgIrCtrl::s_pDlg;

// Registers the images explicitly, because a linker may drop a resource that sits in a static
// library. The macro has to be used outside any namespace, hence the free function.
static void InitControlResources()
{
    Q_INIT_RESOURCE(control);
}

CDlgIrCtrl::CDlgIrCtrl(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui_CDlgIrCtrl)
{
    InitControlResources();
    ui->setupUi(this);
    m_pWaiter = new CDevCmdWaiter(this, ui->gbDevices, E_CTRL_IR);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_irCtrlDb.GetCtrlIdList(m_lstCtrlId);
    if (g_pDevMgr)
        connect(g_pDevMgr, &CQXIDevMgr::OnDevCmdCompleted, this, &CDlgIrCtrl::slotOnDevCmdCompleted);

    // Pairs the key names of the database with their buttons. The names are compared letter by
    // letter, so correcting an odd spelling here could leave its button disabled for good.
    const QList<QPair<const char*, QPushButton*>> keys = {
        {"Power", ui->btnKey_Power}, {"AV/TV", ui->btnKey_AVTV}, {"Mute", ui->btnKey_Mute},
        {"Number0", ui->btnKey_0}, {"Number1", ui->btnKey_1}, {"Number2", ui->btnKey_2},
        {"Number3", ui->btnKey_3}, {"Number4", ui->btnKey_4}, {"Number5", ui->btnKey_5},
        {"Number6", ui->btnKey_6}, {"Number7", ui->btnKey_7}, {"Number8", ui->btnKey_8},
        {"Number9", ui->btnKey_9}, {"StarDot", ui->btnKey_NumStarDot}, {"Char#", ui->btnKey_NumCharSharp},
        {"Channel+", ui->btnKey_Chl_Inc}, {"Channel-", ui->btnKey_Chl_Dec}, {"Volume+", ui->btnKey_Vol_Inc},
        {"Volume-", ui->btnKey_Vol_Dec}, {"LastProgram", ui->btnKey_LastProgram},
        {"NextProgram", ui->btnKey_NextProgram}, {"FastForward", ui->btnKey_FastForward},
        {"FastReward", ui->btnKey_FastReward}, {"Play", ui->btnKey_Play}, {"Pause", ui->btnKey_Pause},
        {"Stop", ui->btnKey_Stop}, {"Rewind", ui->btnKey_Rewind}, {"ArrowUp", ui->btnKey_ArrowUp},
        {"ArrowDown", ui->btnKey_ArrowDown}, {"ArrowLeft", ui->btnKey_ArrowLeft},
        {"ArrowRight", ui->btnKey_ArrowRight}, {"Enter", ui->btnKey_OK}, {"Return", ui->btnKey_Return},
        {"Menu", ui->btnKey_Menu}, {"FunctionRed", ui->btnKey_Red}, {"FunctionGreen", ui->btnKey_Green},
        {"FunctionYellow", ui->btnKey_Yellow}, {"FunctionBlue", ui->btnKey_Blue}, {"Record", ui->btnKey_Record},
        {"Input", ui->btnKey_Input}, {"Guide", ui->btnKey_Guide}, {"Location", ui->btnKey_Location},
        {"Output", ui->btnKey_Output}, {"Setup", ui->btnKey_Setup}, {"Cancel", ui->btnKey_Cancel},
        {"CC", ui->btnKey_CC}, {"VolumeChannel", ui->btnKey_VolChannel}, {"VideoSource", ui->btnKey_VideoSource},
        {"Title", ui->btnKey_Title}, {"Subtitle", ui->btnKey_Subtitle}};
    for (const auto& k : keys) {
        T_IrKey key;
        key.KeyValue = QString::fromLatin1(k.first);
        key.pButton = k.second;
        m_lstIrKey.append(key);
        connect(k.second, &QPushButton::clicked, this, &CDlgIrCtrl::slotOnKeyPress);
    }
    // Nothing is ticked yet, so this disables every key.
    EnableKeysForDevices(QList<CQXIDev*>());
}

CDlgIrCtrl::~CDlgIrCtrl()
{
    delete ui;
}

void CDlgIrCtrl::ShowDlg(CQXIScene* pScene, CQXIDev* pDev)
{
    CDevCmdWaiter::ShowSingle(s_pDlg, pScene, pDev);
}

void CDlgIrCtrl::DestroyDlg()
{
    // Deleting null does nothing, so this may be called before the first ShowDlg or after the
    // parent has taken the dialog with it.
    delete s_pDlg.data();
    s_pDlg = nullptr;
}

QDevFilterGroupBox* CDlgIrCtrl::GetPicker() const
{
    return ui->gbDevices;
}

const QIcon& CDlgIrCtrl::KeyMark()
{
    // Built on the first call and then shared; a QPixmap must not be made before the application
    // object exists, which rules out a global.
    static const QIcon mark(QPixmap(QStringLiteral("://images/ir_valid.png"))
                                .scaled(10, 10, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return mark;
}

bool CDlgIrCtrl::GetHeaderLabels(QStringList& labels)
{
    labels << tr("Via TX/RX") << tr("Controlled Device Type");
    return true;
}

QTreeWidgetItem* CDlgIrCtrl::CreateDevItem(CQXIDev* pDev)
{
    if (!g_pDevMgr || !g_pDevMgr->IsIrEnable(pDev))
        return nullptr;
    auto* pItem = new QTreeWidgetItem;
    pItem->setText(0, pDev->GetName());
    // OnCurrentDevItemChanged reads the unit back from this role.
    pItem->setData(0, Qt::UserRole, QVariant::fromValue(pDev));
    return pItem;
}

void CDlgIrCtrl::InitDevItem(QTreeWidget* pTree, CQXIDev* pDev, QTreeWidgetItem* pItem)
{
    auto* pButton = new QPushButton;
    pButton->setProperty("dev", QVariant::fromValue(pDev));
    pButton->setProperty("item", QVariant::fromValue(pItem));
    UpdateIrTypeButton(pDev, pButton);
    // Works only for a row that is already in the tree, so it cannot move to CreateDevItem. The
    // tree takes ownership of the button and deletes it with the row.
    pTree->setItemWidget(pItem, 1, pButton);
    connect(pButton, &QPushButton::clicked, this, &CDlgIrCtrl::slotSelectIrDev);
}

void CDlgIrCtrl::OnCurrentDevItemChanged(QTreeWidgetItem* pCurrent)
{
    CQXIDev* pDev = pCurrent ? pCurrent->data(0, Qt::UserRole).value<CQXIDev*>() : nullptr;
    // Without a current row the empty id removes the marks from all keys.
    UpdateKeyIcons(pDev ? pDev->GetIrDev() : QString());
}

void CDlgIrCtrl::OnDevItemCheckChanged(QTreeWidgetItem* pItem)
{
    Q_UNUSED(pItem);
    EnableKeysForDevices(ui->gbDevices->GetCheckedDevices());
}

// Cuts the caption out of the id: the part after the second underscore, up to the last one.
// "TV_ABC_X100_7" has its second underscore at 6 and its last at 11, which gives "X100". With only
// two underscores, as in "TV_ABC_X100", the rest after the second is used, and with fewer the
// whole id is returned.
QString CDlgIrCtrl::GetIrTypeCaption(const QString& ctrlId)
{
    const int first = ctrlId.indexOf(QLatin1Char('_'));
    const int second = first < 0 ? -1 : ctrlId.indexOf(QLatin1Char('_'), first + 1);
    if (second < 0)
        return ctrlId;
    const int p = second + 1;
    const int q = ctrlId.lastIndexOf(QLatin1Char('_'));
    return q > p ? ctrlId.mid(p, q - p) : ctrlId.mid(p);
}

void CDlgIrCtrl::UpdateIrTypeButton(CQXIDev* pDev, QPushButton* pButton)
{
    const QString id = pDev->GetIrDev();
    pButton->setText(id.isEmpty() ? tr("[Select Type...]") : GetIrTypeCaption(id));
    pButton->setToolTip(PlainToolTip(id));
}

void CDlgIrCtrl::UpdateKeyIcons(const QString& ctrlId)
{
    QStringList names;
    if (!ctrlId.isEmpty())
        m_irCtrlDb.GetKeyList(ctrlId, names);
    for (const T_IrKey& key : qAsConst(m_lstIrKey))
        key.pButton->setIcon(names.contains(key.KeyValue) ? KeyMark() : QIcon());
}

// Enables the keys which all given units have in common. Units with {Power, Mute} and {Power,
// Menu} leave only Power; an empty list leaves none.
void CDlgIrCtrl::EnableKeysForDevices(QList<CQXIDev*> devs)
{
    QSet<QString> common;
    bool bFirst = true;
    for (CQXIDev* pDev : qAsConst(devs)) {
        QStringList names;
        if (!pDev->GetIrDev().isEmpty())
            m_irCtrlDb.GetKeyList(pDev->GetIrDev(), names);
        // A unit without a type or without known keys shares nothing, so one such unit disables
        // the whole pad.
        if (names.isEmpty()) {
            common.clear();
            break;
        }
        const QSet<QString> set(names.begin(), names.end());
        // The first set is copied, since intersecting with the empty start set would always give
        // nothing.
        if (bFirst)
            common = set;
        else
            common.intersect(set);
        bFirst = false;
        if (common.isEmpty())
            break;
    }
    for (const T_IrKey& key : qAsConst(m_lstIrKey))
        key.pButton->setEnabled(common.contains(key.KeyValue));
}

// Looks the row up by the button it shows now. A null result tells the caller that the button no
// longer belongs to any row.
QTreeWidgetItem* CDlgIrCtrl::RowOfTypeButton(QPushButton* pButton) const
{
    QTreeWidget* pTree = ui->gbDevices->GetTree();
    for (int i = 0; i < pTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* pItem = pTree->topLevelItem(i);
        if (pTree->itemWidget(pItem, 1) == pButton)
            return pItem;
    }
    return nullptr;
}

void CDlgIrCtrl::slotSelectIrDev()
{
    // Guarded, because the button can be deleted with its row while the chooser runs its event
    // loop.
    QPointer<QPushButton> pButton = qobject_cast<QPushButton*>(sender());
    if (!pButton || !RowOfTypeButton(pButton))
        return;
    CDevGuard dev(pButton->property("dev").value<CQXIDev*>());
    if (!dev.Get())
        return;
    CDlgSelectIrDev chooser(&m_lstCtrlId, nullptr);
    if (chooser.exec() != QDialog::Accepted)
        return;
    // While the chooser ran, the unit may have left the manager (its row and button go with it) and the
    // tree may have been filled again: the choice is kept only for the unit and the row that are still there.
    CQXIDev* pDev = dev.Get();
    QTreeWidgetItem* pItem = pButton ? RowOfTypeButton(pButton) : nullptr;
    if (!pDev || !pItem)
        return;
    pDev->SetIrDev(chooser.GetSelectedIrType());
    UpdateIrTypeButton(pDev, pButton);
    UpdateKeyIcons(pDev->GetIrDev());
    // The enabled keys depend on the ticked units alone, so a new type on an unticked row does not
    // change them.
    if (pItem->checkState(0) != Qt::Unchecked)
        OnDevItemCheckChanged(pItem);
}

void CDlgIrCtrl::slotOnKeyPress()
{
    QString keyName;
    for (const T_IrKey& key : qAsConst(m_lstIrKey)) {
        if (key.pButton == sender()) {
            keyName = key.KeyValue;
            break;
        }
    }
    if (keyName.isEmpty())
        return;
    // The key name is a local captured by reference, so Send must have finished with this function
    // when it returns. Each unit is looked up with its own type, so the same key can give
    // different codes.
    m_pWaiter->Send([this, &keyName](CQXIDev* pDev) {
        return pDev->LookupIrCode(&m_irCtrlDb, pDev->GetIrDev(), keyName);
    });
}

void CDlgIrCtrl::slotOnDevCmdCompleted(CQXIDev* pDev, E_ControlObject emCtrlObj, E_CommResult eResult)
{
    // Passed on unfiltered; the waiter was made for E_CTRL_IR and gets the control object to
    // compare.
    m_pWaiter->Complete(pDev, emCtrlObj, eResult);
}
