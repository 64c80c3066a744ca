#pragma once
// stub: the single-instance dialog's static openers.

#include <QDialog>

#include "qxidev.h"
#include "qxiscene.h"


class CDlgStandbyCtrl : public QDialog
{
    Q_OBJECT

public:
    static void ShowDlg(CQXIScene* pScene, CQXIDev* pDev) { Q_UNUSED(pScene); Q_UNUSED(pDev); }
    static void DestroyDlg() {}
};
