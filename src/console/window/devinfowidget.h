#pragma once
// The information dock: the details of the unit that is current in the device lists or the group tree.

#include <QDockWidget>
#include <QPointer>

#include "core/unit/qxidev.h"

class QEvent;

namespace Ui {
class CDevinfoWidget;
}

class CDevinfoWidget : public QDockWidget
{
    Q_OBJECT

public:
    explicit CDevinfoWidget(QWidget* parent = nullptr);
    ~CDevinfoWidget() override;

    // The unit last given to slotShowDevDetail (null at first).
    CQXIDev* GetShownDev() const { return m_pCurDev; }
    // The details text for a unit, as the dock shows it.
    static QString DetailText(CQXIDev* pDev);

public slots:
    void slotShowDevDetail(CQXIDev* pCurDev);
    void slotShowEmptyDetail();

protected:
    void changeEvent(QEvent* event) override;

private:
    Ui::CDevinfoWidget* ui;
    QPointer<CQXIDev> m_pCurDev;  // dropped with the unit, so a later unit at the same address never matches
};
