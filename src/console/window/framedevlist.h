#pragma once
// The flat unit list of the main window: the TX frame (IP controllers and TX units) and the RX list. It follows
// the manager's notifications, edits aliases in place and offers the unit actions in its context menu.

#include <QPointer>
#include <QWidget>

#include "console/window/unititem.h"
#include "core/model/qxidefs.h"
#include "core/unit/qxidev.h"

class CUnitActions;
class QDialog;
class QMenu;
class QTreeWidgetItem;

namespace Ui {
class CFrameDevList;
}

class CFrameDevList : public QWidget
{
    Q_OBJECT
public:
    enum E_CB520Operate {
        E_CO_UPLOAD = 0,
        E_CO_DOWNLOAD = 1
    };
    Q_ENUM(E_CB520Operate)

    explicit CFrameDevList(QWidget* parent, QDialog* pOwner = nullptr);
    ~CFrameDevList() override;

    // Which kinds the table lists; the to-tree button shows only where RX units are listed. No rebuild.
    void SetShowTypes(bool bTx, bool bRx, bool bIpc);
    QTreeWidgetItem* CurrentItem() const;
    CQXIDev* CurrentDev() const { return m_pCurDev; }

    // The menu the context menu would open at a global position, or null where none opens; the caller owns it.
    QMenu* CreateContextMenu(const QPoint& globalPos);

    // The unit of a row (null for none).
    static CQXIDev* ItemDev(const QTreeWidgetItem* pItem);
    // Whether the unit counts as an IP controller: its host name up to its last '-' is "CB520".
    static bool IsIpController(const CQXIDev* pDev);

signals:
    void onItemChange(CQXIDev* pCurDev);
    void signalCB520Operate(CFrameDevList::E_CB520Operate oper);
    void signalListToGroup();
    void signalListToGroupDevName(CQXIDev* pCurDev);

public slots:
    void slotRefreshDeives();
    void slotSerachDeives();
    void slotSetDisabled();
    void slotSetEnabled();

private slots:
    void slotDevChanged(CQXIDev* pCurDev);
    void slotItemDoubleClicked(QTreeWidgetItem* item, int column);
    void slotUpdateDevices();
    void slotConfigDevice();
    void slotVideoSettings();
    void slotVolumeSettings();
    void slotMuteSettings();
    void slotTurnonSettings();
    void slotMapSettings();
    void slotDeleteDevices();
    void slotTurnOnOSD();
    void slotTurnOffOSD();
    void slotResetDevDefault();
    void slotResetDevEdid();
    void slotRebootDev();
    void slotSelectAccept();
    void slotSelectReject();
    void slotOnDeviceNotify(CQXIDev* pDev, E_DeviceNotify eNotify);
    void slotOnSearchStop(int nDevFound, bool bRestoreSceneAfterSearch);
    void slotOnDevCmdCompleted(CQXIDev* pDev, E_ControlObject emCtrlObj, E_CommResult eResult);
    void on_twDevices_currentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void slotCB520Upload();
    void slotCB520Download();
    void slotOnFoundCB520(CQXIDev* pCB520);
    void slotItemMessageChange(QTreeWidgetItem* item, int column);
    void on_pbApplyAliasToDev_clicked();
    void on_pbListToGroup_clicked();

protected:
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool IsShown(CQXIDev* pDev) const;
    void AddRow(CQXIDev* pDev);
    void FillRow(QTreeWidgetItem* pItem, CQXIDev* pDev);
    QTreeWidgetItem* FindRow(CQXIDev* pDev) const;
    void RefreshRow(CQXIDev* pDev);
    void ApplyFormSettings();

    Ui::CFrameDevList* ui;
    QDialog* m_pOwner = nullptr;
    CUnitActions* m_pUnitActions = nullptr;   // child of this frame
    CUnitItem::Index m_rowIndex;               // unit handle to row, kept by the rows themselves
    QPointer<CQXIDev> m_pCurDev;   // a unit the manager deleted reads as null
    bool m_bShowTx = true;
    bool m_bShowRx = true;
    bool m_bShowIpc = true;
};
