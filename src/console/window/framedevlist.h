#pragma once
// stub: the device list frame's interface as the main window uses it.

#include <QWidget>

class CQXIDev;

class CFrameDevList : public QWidget
{
    Q_OBJECT

public:
    enum E_CB520Operate { E_CB520_UPLOAD, E_CB520_DOWNLOAD };
    Q_ENUM(E_CB520Operate)

    explicit CFrameDevList(QWidget* parent = nullptr) : QWidget(parent) {}
    void SetShowTypes(bool bTx, bool bRx, bool bCB520) { m_bTx = bTx; m_bRx = bRx; m_bCB520 = bCB520; }

public slots:
    void slotRefreshDeives() {}

signals:
    void onItemChange(CQXIDev* pDev);
    void signalListToGroup();
    void signalListToGroupDevName(CQXIDev* pDev);
    void signalCB520Operate(CFrameDevList::E_CB520Operate eOperate);

private:
    bool m_bTx = true;
    bool m_bRx = true;
    bool m_bCB520 = true;
};
