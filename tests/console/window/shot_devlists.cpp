// Pictures of the TX frame, the RX list and the group tree over the fixture project, for a look by eye.

#include <QApplication>
#include <QDir>
#include <QTreeWidget>

#include "console/window/formgrouplist.h"
#include "console/window/framedevlist.h"
#include "uisupport/chinesetranslators.h"
#include "uisupport/consolefixture.h"

namespace {

// Shows the widget and lets pending events run first, so that layout and styling are done before
// the grab. The file type follows from the .png ending, and false means that the picture was not
// written.
bool Save(QWidget& w, const QString& dir, const QString& name)
{
    w.show();
    QApplication::processEvents();
    return w.grab().save(QDir(dir).filePath(name));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString dir = qEnvironmentVariable("QXI_SHOT_DIR", QDir::currentPath());
    QDir().mkpath(dir);
    int failures = 0;
    for (const QString& lang : {QStringLiteral("en_US"), QStringLiteral("zh_CN")}) {
        // Declared before the fixture and the widgets, so it outlives them. Installing it before
        // they are built lets texts set during construction come out in Chinese.
        ChineseTranslators zh;
        if (lang == QLatin1String("zh_CN"))
            zh.Install();
        ConsoleFixture fx;
        fx.BuildFullProject();
        fx.AddOnlineUnit(QStringLiteral("CB520-01"), QStringLiteral("Rack box"), QStringLiteral("198.18.7.9"));
        // Units at even places are online and those at odd places offline, so both looks appear in
        // the pictures.
        for (int i = 0; i < fx.Mgr().GetDevCount(); ++i)
            fx.Mgr().GetDevAt(i)->m_bOnline = i % 2 == 0;

        CFrameDevList txFrame(nullptr), rxList(nullptr);
        txFrame.SetShowTypes(true, false, true);
        txFrame.slotRefreshDeives();
        rxList.SetShowTypes(false, true, false);
        rxList.slotRefreshDeives();
        CFormGroupList tree;
        tree.slotRefreshDeives();
        tree.findChild<QTreeWidget*>()->expandAll();
        txFrame.resize(360, 300);
        rxList.resize(360, 300);
        tree.resize(420, 420);
        // A failed save adds one and the run goes on, so one bad file does not cost the other
        // pictures; the exit code is 1 if any failed.
        failures += !Save(txFrame, dir, QStringLiteral("devlists_txframe_%1.png").arg(lang));
        failures += !Save(rxList, dir, QStringLiteral("devlists_rxlist_%1.png").arg(lang));
        failures += !Save(tree, dir, QStringLiteral("devlists_grouptree_%1.png").arg(lang));
    }
    return failures == 0 ? 0 : 1;
}
