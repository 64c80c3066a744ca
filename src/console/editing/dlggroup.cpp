#include "console/editing/dlggroup.h"
#include "ui_dlggroup.h"

#include <QCheckBox>
#include <QTreeWidgetItem>

#include "console/editing/dlgcreategroup.h"
#include "console/widgets/handleregistry.h"
#include "console/widgets/uihelpers.h"
#include "core/layout/qxiscene.h"
#include "core/manager/qxidevmgr.h"
#include "core/model/qxidefs.h"
#include "core/unit/qxidev.h"

Q_DECLARE_METATYPE(QTreeWidgetItem*)

namespace {

// Page of swEditType for each kind of entry.
constexpr int kLocationPage = 0;
constexpr int kGroupPage = 1;

// The layout tree's columns: the tick box, then the name.
constexpr int kTickColumn = 0;
constexpr int kNameColumn = 1;

bool IsController(CQXIDev* pDev)
{
    if (pDev->GetDevType() == CQXIDev::E_DT_CB520)
        return true;
    return CQXIDev::IsControllerHostName(pDev->GetHostName());
}

// The rows keep handles of the units and layouts they were built with; while the dialog is open the project may
// lose them (the online check, a search, an import), so a row's unit or layout counts only while still listed,
// and a handle never names a newer object that took a freed one's address.
CQXIDev* ListedDev(CQXIDev* pDev)
{
    return pDev && g_pDevMgr && g_pDevMgr->IndexOfDev(pDev) >= 0 ? pDev : nullptr;
}

CQXIDev* DevOf(const QCheckBox* box)
{
    return ListedDev(CHandleRegistry::Instance().Unit(box->property("dev").toInt()));
}

CQXIScene* SceneOf(const QCheckBox* box)
{
    return CHandleRegistry::Instance().ListedLayout(box->property("scene").toInt());
}

QTreeWidgetItem* RowOf(const QCheckBox* box)
{
    return box->property("item").value<QTreeWidgetItem*>();
}

} // namespace

DlgGroup::DlgGroup(QWidget* parent) : QDialog(parent), ui(new Ui::DlgGroup)
{
    ui->setupUi(this);
    ui->treeDev->setColumnWidth(0, 40);
    ui->treeDev->setColumnWidth(1, 120);
    ui->treeScene->setColumnWidth(0, 40);

    connect(ui->treeLocation, &QTreeWidget::itemClicked, this, &DlgGroup::slotOnLoctionItemChange);
    connect(ui->treeGroup, &QTreeWidget::itemClicked, this, &DlgGroup::slotOnGroupItemChange);
    connect(ui->cbSeleteAllDev, &QCheckBox::toggled, this, &DlgGroup::slotOnDevSelectAll);
    connect(ui->cbSelectAllScene, &QCheckBox::toggled, this, &DlgGroup::slotOnSceneSelectAll);

    InitTrees();
}

DlgGroup::~DlgGroup()
{
    delete ui;
}

QTreeWidgetItem* DlgGroup::FindTopLevelItem(QString text)
{
    for (int i = 0; i < ui->treeScene->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ui->treeScene->topLevelItem(i);
        if (item->text(kNameColumn) == text)
            return item;
    }
    return nullptr;
}

void DlgGroup::InitTrees()
{
    // The boxes are item widgets: clearing a tree deletes them with its rows.
    m_listDevCheckBox.clear();
    m_listSceneCheckBox.clear();
    ui->treeDev->clear();
    ui->treeGroup->clear();
    ui->treeLocation->clear();
    ui->treeScene->clear();
    if (!g_pDevMgr)
        return;

    for (int i = 0; i < g_pDevMgr->GetLocationCount(); ++i)
        new QTreeWidgetItem(ui->treeLocation, QStringList(g_pDevMgr->GetLocationAt(i)));
    for (int i = 0; i < g_pDevMgr->GetGroupCount(); ++i)
        new QTreeWidgetItem(ui->treeGroup, QStringList(g_pDevMgr->GetGroupNameAt(i)));

    for (int i = 0; i < g_pDevMgr->GetDevCount(); ++i) {
        CQXIDev* pDev = g_pDevMgr->GetDevAt(i);
        if (!pDev || pDev->GetDevType() == CQXIDev::E_DT_TX || IsController(pDev))
            continue;
        auto* item = new QTreeWidgetItem(ui->treeDev, QStringList{QString(), pDev->GetName(), pDev->GetHostName()});
        auto* box = new QCheckBox(ui->treeDev);
        box->setProperty("dev", CHandleRegistry::Instance().UnitHandle(pDev));
        ui->treeDev->setItemWidget(item, kTickColumn, box);
        m_listDevCheckBox.append(box);
    }

    // A wall's row carries the wall's first layout in list order; its child rows carry every layout of it.
    auto addTopRow = [this](const QString& text, CQXIScene* pScene) {
        auto* row = new QTreeWidgetItem(ui->treeScene);
        row->setText(kNameColumn, text);
        auto* box = new QCheckBox(ui->treeScene);
        box->setProperty("item", QVariant::fromValue(row));
        box->setProperty("scene", CHandleRegistry::Instance().LayoutHandle(pScene));
        ui->treeScene->setItemWidget(row, kTickColumn, box);
        m_listSceneCheckBox.append(box);
        return row;
    };
    for (int i = 0; i < g_pDevMgr->GetSceneCount(); ++i) {
        CQXIScene* pScene = g_pDevMgr->GetSceneAt(i);
        if (!pScene)
            continue;
        const QString& name = pScene->GetName();
        const int p = name.indexOf(QLatin1Char('-'));
        if (p > 0) {
            const QString owner = name.left(p);
            QTreeWidgetItem* row = FindTopLevelItem(owner);
            if (!row)
                row = addTopRow(owner, pScene);
            auto* child = new QTreeWidgetItem(row);
            child->setText(kNameColumn, name);
            child->setData(kNameColumn, Qt::UserRole, CHandleRegistry::Instance().LayoutHandle(pScene));
        } else {
            addTopRow(name, pScene);
        }
    }
}

void DlgGroup::LoadEntry(QTreeWidgetItem* item, bool bLocation)
{
    if (!item)
        return;
    const QString name = item->text(0);
    // Unticking a ticked "Select All" unticks its whole tree through its own handler first.
    ui->cbSeleteAllDev->setChecked(false);
    ui->cbSelectAllScene->setChecked(false);
    for (QCheckBox* box : qAsConst(m_listDevCheckBox)) {
        CQXIDev* pDev = DevOf(box);
        box->setChecked(pDev && (bLocation ? pDev->GetLocation() : pDev->GetGroup()) == name);
    }
    for (QCheckBox* box : qAsConst(m_listSceneCheckBox)) {
        CQXIScene* pScene = SceneOf(box);
        box->setChecked(pScene && (bLocation ? pScene->GetLocation() : pScene->GetGroup()) == name);
    }
    ui->leName->setText(name);
    ui->swEditType->setCurrentIndex(bLocation ? kLocationPage : kGroupPage);
    m_strCurName = name;
}

void DlgGroup::slotOnLoctionItemChange(QTreeWidgetItem* current, int column)
{
    Q_UNUSED(column)
    LoadEntry(current, true);
}

void DlgGroup::slotOnGroupItemChange(QTreeWidgetItem* current, int column)
{
    Q_UNUSED(column)
    LoadEntry(current, false);
}

void DlgGroup::slotOnDevSelectAll(bool checked)
{
    for (QCheckBox* box : qAsConst(m_listDevCheckBox))
        box->setChecked(checked);
}

void DlgGroup::slotOnSceneSelectAll(bool checked)
{
    for (QCheckBox* box : qAsConst(m_listSceneCheckBox))
        box->setChecked(checked);
}

void DlgGroup::on_pbAdd_clicked()
{
    // The name dialog refuses empty names and names of existing groups; Add makes groups only.
    CDlgCreateGroup dlg(QString(), nullptr);
    dlg.exec();
    if (!dlg.m_bAccepted)
        return;
    if (g_pDevMgr)
        g_pDevMgr->AddGroup(dlg.m_strName, 0);
    new QTreeWidgetItem(ui->treeGroup, QStringList(dlg.m_strName));
}

void DlgGroup::on_pbDelete_clicked()
{
    if (!g_pDevMgr)
        return;
    // Members fall back as the manager decides: an empty location, or the group "ungrouped".
    if (ui->twLocation_Group->currentWidget() == ui->tabLocation) {
        QTreeWidgetItem* item = ui->treeLocation->currentItem();
        if (!item)
            return;
        g_pDevMgr->DeleteLocation(item->text(0));
    } else {
        QTreeWidgetItem* item = ui->treeGroup->currentItem();
        if (!item)
            return;
        g_pDevMgr->DeleteGroup(item->text(0));
    }
    InitTrees();
}

void DlgGroup::on_pbOK_clicked()
{
    const QString name = ui->leName->text();
    if (name.isEmpty() || m_strCurName.isEmpty() || !g_pDevMgr)
        return;
    const bool bLocation = ui->swEditType->currentIndex() == kLocationPage;

    // A rename is not checked against the other names; m_strCurName keeps the name that was clicked.
    if (name != m_strCurName) {
        if (bLocation)
            g_pDevMgr->RenameLocation(m_strCurName, name);
        else
            g_pDevMgr->RenameGroup(m_strCurName, name);
    }

    // An unticked member loses the name (an empty group, not "ungrouped"); a ticked non-member gains it.
    for (QCheckBox* box : qAsConst(m_listDevCheckBox)) {
        CQXIDev* pDev = DevOf(box);
        if (!pDev)
            continue;
        const bool bMember = (bLocation ? pDev->GetLocation() : pDev->GetGroup()) == name;
        if (bMember == box->isChecked())
            continue;
        const QString value = box->isChecked() ? name : QString();
        if (bLocation)
            pDev->SetLocation(value);
        else
            pDev->SetGroup(value);
    }

    auto setScene = [bLocation](CQXIScene* pScene, const QString& value) {
        if (bLocation)
            pScene->SetLocation(value);
        else
            pScene->SetGroup(value);
    };
    for (QCheckBox* box : qAsConst(m_listSceneCheckBox)) {
        CQXIScene* pScene = SceneOf(box);
        QTreeWidgetItem* row = RowOf(box);
        if (!pScene)
            continue;
        const bool bMember = (bLocation ? pScene->GetLocation() : pScene->GetGroup()) == name;
        if (bMember) {
            // Only the layout the row carries loses the name; the wall's other layouts keep theirs.
            if (!box->isChecked())
                setScene(pScene, QString());
        } else if (box->isChecked()) {
            // A ticked wall row gives the name to every layout of the wall.
            if (row && row->childCount() > 0) {
                for (int i = 0; i < row->childCount(); ++i) {
                    const qint32 handle = row->child(i)->data(kNameColumn, Qt::UserRole).toInt();
                    CQXIScene* pChild = CHandleRegistry::Instance().ListedLayout(handle);
                    if (pChild)
                        setScene(pChild, name);
                }
            } else {
                setScene(pScene, name);
            }
        }
    }

    InitTrees();
}
