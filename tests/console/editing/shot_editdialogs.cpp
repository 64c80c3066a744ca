// Pictures of the group, RX group, layout order, location/group, schedule list and schedule editor dialogs
// with the editing fixture's project, in English and, when zh_CN.qm lies beside the program, in Chinese.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTest>
#include <QTreeWidget>

#include "console/editing/dlgcreategroup.h"
#include "console/editing/dlggroup.h"
#include "console/editing/dlgranklayout.h"
#include "console/editing/dlgrxchangegroup.h"
#include "console/editing/dlgschedule.h"
#include "console/editing/dlgscheduleedit2.h"
#include "core/layout/qxiscene.h"
#include "uisupport/chinesetranslators.h"
#include "uisupport/editfixture.h"

namespace {

// Returns false when the window does not appear in time or the picture cannot be written, for
// example because dir does not exist.
bool Save(QWidget* w, const QString& dir, const QString& name)
{
    w->show();
    if (!QTest::qWaitForWindowExposed(w))
        return false;
    QApplication::processEvents();
    return w->grab().save(QDir(dir).filePath(name + ".png"));
}

// The casts cut larger numbers silently, so hour and minute must fit into 8 bits and the date
// parts into 16.
T_Schedule Record(int y, int m, int d, int h, int min, CQXIScene* pScene)
{
    T_Schedule s;
    s.nType = 4;
    s.nStartYear = quint16(y), s.nStartMonth = quint16(m), s.nStartDay = quint16(d);
    s.nHour = quint8(h), s.nMinute = quint8(min);
    s.bActive = true;
    s.nWeekMask = 0xff;
    s.pScene = pScene;
    return s;
}

// Builds its own fixture on each call, so the schedule records added below do not pile up from one
// language to the next. A failed picture clears ok but does not stop the later ones, since &=
// still calls Save().
bool ShootAll(const QString& dir, const QString& suffix)
{
    EditFixture fx;
    if (!fx.IsLoaded())
        return false;
    bool ok = true;
    {
        CDlgCreateGroup dlg(QStringLiteral("Lab"));
        ok &= Save(&dlg, dir, "creategroup" + suffix);
    }
    {
        CDlgRxChangeGroup dlg(fx.rxRight);
        ok &= Save(&dlg, dir, "rxchangegroup" + suffix);
    }
    {
        // The dialog works on this combo box through its address, so the combo is declared first
        // and destroyed last.
        QComboBox combo;
        EditFixture::FillSelector(&combo, {fx.w1a, fx.w1b});
        CDlgRankLayout dlg(&combo);
        auto* tree = dlg.findChild<QTreeWidget*>("treeWidget");
        tree->setCurrentItem(tree->topLevelItem(1));
        ok &= Save(&dlg, dir, "ranklayout" + suffix);
    }
    {
        DlgGroup dlg;
        // The tree must be laid out on screen before the click, because visualItemRect() gives the
        // place of the row in the viewport.
        dlg.show();
        ok &= QTest::qWaitForWindowExposed(&dlg);
        auto* treeGroup = dlg.findChild<QTreeWidget*>("treeGroup");
        QTreeWidgetItem* lab = treeGroup->topLevelItem(1);
        QTest::mouseClick(treeGroup->viewport(), Qt::LeftButton, Qt::NoModifier, treeGroup->visualItemRect(lab).center());
        dlg.findChild<QTreeWidget*>("treeScene")->expandAll();
        ok &= Save(&dlg, dir, "group" + suffix);
    }
    // One record lies in 2016 and one in 2030, so the list shows a past and a later date. Both
    // must be in before the two schedule dialogs open; the editor takes the list entry at index 1.
    fx.Project().AddScheduleRecord(Record(2016, 1, 5, 9, 5, fx.w1a));
    fx.Project().AddScheduleRecord(Record(2030, 12, 24, 18, 30, fx.w2day));
    {
        CDlgSchedule dlg;
        ok &= Save(&dlg, dir, "schedule" + suffix);
    }
    {
        CDlgScheduleEdit2 dlg(fx.Mgr().m_listSchedule.at(1));
        ok &= Save(&dlg, dir, "scheduleedit" + suffix);
    }
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString dir = qEnvironmentVariable("QXI_SHOT_DIR", QDir::currentPath());
    QDir().mkpath(dir);
    bool ok = ShootAll(dir, QString());
    ChineseTranslators zh;
    // Without the Chinese translation the run ends with the result of the English pictures; that
    // is no failure.
    if (zh.Install())
        ok &= ShootAll(dir, "_zh");
    return ok ? 0 : 1;
}
