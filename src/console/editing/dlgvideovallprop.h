#pragma once
// The properties of one video-wall region of a layout: its name and, unit by unit, the shifts, scales
// and tearing delay with which each TX and RX places its part of the picture.

#include <QDialog>
#include <QPointer>

#include "core/model/qxidefs.h"

class CQXIDev;
class CQXIScene;
class QTreeWidgetItem;
struct T_DevSetup;
struct T_VWRegion;
namespace Ui {
class CDlgVideoVallProp;
}

class CDlgVideoVallProp : public QDialog
{
    Q_OBJECT

public:
    // Edits an existing region, chosen among the regions of every layout (null: the form stays disabled).
    CDlgVideoVallProp(T_VWRegion* pRegion, QWidget* parent);
    // Names a region about to be added to the layout; no parent.
    CDlgVideoVallProp(CQXIScene* pScene, T_VWRegion* pRegion);
    ~CDlgVideoVallProp() override;

    // Runs the naming form; true when it closed through OK, the name (and mode) then written into the record.
    static bool ExecForNewRegion(CQXIScene* pScene, T_VWRegion* pRegion);

public slots:
    void accept() override;

private slots:
    void slotOnProgressNotify(E_ProgressNotify eNotify, int nProgress);
    void on_twVidwoWall_itemSelectionChanged();
    void on_btnApplyBasic_clicked();
    void on_btnSave_clicked();
    void on_btnClose_clicked();
    void on_cbDevList_currentIndexChanged(int index);
    void on_btnApplyHShift_clicked();
    void on_btnApplyVShift_clicked();
    void on_btnApplyHScale_clicked();
    void on_btnApplyVScale_clicked();
    void on_btnApplyTearingDelay_clicked();

private:
    T_VWRegion* CurrentVideoWall() const;
    CQXIScene* CurrentScene() const;
    CQXIDev* CurrentDev() const;
    // The unit of a device-list entry while it still stands in the wall, else null.
    CQXIDev* ListedDev(int index) const;
    void FillFromVideoWall(T_VWRegion* pRegion);
    bool SaveBasicSettings(T_VWRegion* pRegion);
    void SetAdjustGroupsEnabled(bool bEnabled);
    // The chosen unit's whole adjustment as the form shows it.
    T_DevSetup SetupFromForm(CQXIDev* pDev) const;
    void StoreSetupFromForm();
    // Replaces one field of the chosen unit's stored adjustment and sends it.
    void ApplyOne(int what);
    void ConnectProgress();

    Ui::CDlgVideoVallProp* ui = nullptr;
    // The layout of a region being named; weak, as the project may lose it while the dialog is open.
    QPointer<CQXIScene> m_pScene;
    T_VWRegion* m_pVideoWall = nullptr;
};
