#pragma once
// "Video Settings": one unit's video input, the resolutions and signal of its outputs and, for a TX, its
// encoder or low-delay mode. Built from the unit's product record (what it offers) and the unit's cached
// settings (what is preselected); OK queues the commands and waits for the unit.

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QStringList>

#include "console/control/devguard.h"
#include "core/model/qxidefs.h"

class CQXIDev;
class QComboBox;
class QRadioButton;

namespace Ui {
class CDlgVideoConfig;
}

class CDlgVideoConfig : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgVideoConfig(CQXIDev* pDev, QWidget* parent = nullptr);
    ~CDlgVideoConfig() override;

    // The input names of one channel (nIndex 0 = channel 1) of a product's input list: alternatives
    // separated by "|", names by ","; empty parts are kept.
    static QStringList SplitInputList(QString strInputs, int nIndex);
    void HideUnsupportedWidgets();

    // Queues every section's commands; true when none failed. The dialog then waits for the unit, unless
    // nothing at all was queued.
    bool Apply();

public slots:
    void accept() override;

private slots:
    void on_cbSelectMode_currentIndexChanged(int index);
    void on_cbEncMode_currentIndexChanged(int index);
    void on_sbVBRMinQP_valueChanged(int arg1);
    void on_radioBtn_Enable_toggled(bool checked);
    void on_radioBtn_Disable_toggled(bool checked);
    void slotOnDevCmdCompleted(CQXIDev* pDev, E_ControlObject emCtrlObj, E_CommResult eResult);
    void slotOnDevGone();

private:
    static void FillResolution(QComboBox* pCombo, const QString& strList, const QString& strCached);
    bool Fail(const QString& text);
    QList<QComboBox*> DviIControls() const;

    Ui::CDlgVideoConfig* ui;
    QPointer<CQXIDev> m_pDev;
    // Tells when the unit leaves the manager (or is deleted) while the dialog is open.
    CDevGuard m_devWatch;
    QList<QRadioButton*> m_listInputBtn;
    bool m_bClose = false;
    bool m_bWaiting = false;
};
