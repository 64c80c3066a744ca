#pragma once
// The unit picker shared by the control dialogs: a layout filter, an "All" box and a tree with one ticked or
// unticked row per unit, whose text colour tells whether the unit's command is under way (black), failed
// (red) or done (green).
//
// How a control dialog uses it (see dlgserialmsg.* for a complete one):
//   - derive from QDialog and, second, IDevFilterCustomItem; put a QDevFilterGroupBox into the form (promoted
//     widget, header devfiltergroupbox.h) and implement the five customising operations;
//   - hold a CDevCmdWaiter (devcmdwaiter.h) made with the dialog, its picker and the control object whose
//     completions end the wait (E_CTRL_DEV for the unit's command queue, E_CTRL_IR for infrared);
//   - connect g_pDevMgr's OnDevCmdCompleted to the dialog's slotOnDevCmdCompleted in the constructor and
//     forward it to CDevCmdWaiter::Complete;
//   - a command button calls CDevCmdWaiter::Send with the per-unit command (true: queued); it shows "No
//     controlled device was selected." when nothing is ticked, colours the rows and keeps the dialog disabled
//     until the last ticked unit has completed (or left the manager);
//   - the static opener is CDevCmdWaiter::ShowSingle(instance pointer, layout, unit): it makes the one
//     instance on first use (parent: the active window), calls Init with the dialog as customiser and runs it.

#include <QColor>
#include <QGroupBox>
#include <QList>
#include <QMap>
#include <QPointer>

#include "console/control/idevfiltercustomitem.h"
#include "core/model/qxidefs.h"

class CQXIDev;
class CQXIScene;
class QTreeWidget;
class QTreeWidgetItem;

namespace Ui {
class QDevFilterGroupBox;
}

class QDevFilterGroupBox : public QGroupBox
{
    Q_OBJECT
public:
    explicit QDevFilterGroupBox(QWidget* parent = nullptr);
    ~QDevFilterGroupBox() override;

    // Prepares one run of the dialog. pScene null: every unit ("All" ticked). A layout that the filter does
    // not list (a video wall) fills the tree from its own cells. pDev, when it gets a row, comes ticked.
    void Init(IDevFilterCustomItem* pCustom, CQXIScene* pScene, CQXIDev* pDev);
    // Units of the ticked rows, in tree order.
    QList<CQXIDev*> GetCheckedDevices();
    // Text colour of every column of the unit's row; a unit without a row is ignored.
    void SetDevColor(CQXIDev* pDev, QColor color);

    QTreeWidget* GetTree() const;
    // The row of a listed unit, null when it has none.
    QTreeWidgetItem* GetDevItem(CQXIDev* pDev) const { return m_mapDevItem.value(pDev); }

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void slotShowDevOfCurScene();
    void slotShowDevices();
    void slotOnDevItemStateChanged(QTreeWidgetItem* item, int column);
    void slotCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void slotOnDevDestroyed(QObject* pObject);
    void slotOnDeviceNotify(CQXIDev* pDev, E_DeviceNotify eNotify);
    void slotOnSceneRemoved(CQXIScene* pScene);

private:
    // A unit left the manager or is being destroyed (then only its address is compared): its row goes, and
    // the dialog hears of it when the row was ticked.
    void DropDev(const QObject* pGone);
    void FillSceneCombo();
    void FillDeviceTree(CQXIScene* pScene);
    QTreeWidgetItem* CreateItem(CQXIDev* pDev, Qt::CheckState state);
    void CollectCheckedDevices(QTreeWidgetItem* pItem, QList<CQXIDev*>& devs);
    Qt::CheckState GetAggregateCheckState(QTreeWidgetItem* pItem);
    void SetItemForeground(QTreeWidgetItem* pItem, QColor color);
    CQXIScene* CurrentFilterScene() const;
    void ForgetDevices();

    Ui::QDevFilterGroupBox* ui;
    IDevFilterCustomItem* m_pCustom = nullptr;
    QMap<CQXIDev*, QTreeWidgetItem*> m_mapDevItem;
    QList<CQXIDev*> m_lstPreselected;
};
