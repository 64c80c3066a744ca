// Pictures of the standby, background and transfer dialogs, in English and in Chinese, saved into the
// folder named by QXI_SHOT_DIR.

#include "console/control/devfiltergroupbox.h"
#include "console/control/dlghttpmanage.h"
#include "console/control/dlgmapsettings.h"
#include "console/control/dlgstandbyctrl.h"
#include "core/unit/qxidev.h"
#include "support/fakehttppeer.h"
#include "uisupport/chinesetranslators.h"
#include "uisupport/controlfixture.h"
#include "uisupport/transferfixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidgetItem>

#include <functional>

namespace {

// Shows the dialog and, once it is on screen and shows what the picture is of (ready), saves it.
bool Save(QWidget& w, const QString& dir, const QString& name, const std::function<bool()>& ready = {})
{
    w.show();
    // The condition is polled for up to 5000 ms, and only once the window is exposed; an empty one
    // counts as met.
    const bool shown = QTest::qWaitForWindowExposed(&w) && (!ready || QTest::qWaitFor(ready, 5000));
    if (!shown)
        qWarning("%s does not show what its picture needs", qPrintable(name));
    // Nothing is written when the dialog never got ready, so a picture without its subject cannot
    // pass for a good one. The second warning then follows the first.
    const bool ok = shown && w.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    w.hide();
    if (!ok)
        qWarning("cannot save %s", qPrintable(name));
    return ok;
}

// Takes one full set of pictures in whatever language is installed at the time; suffix keeps the
// two sets from overwriting each other.
bool ShootAll(const QString& out, const QString& suffix, ControlFixture& fx, const QList<CQXIDev*>& units,
              const QString& picture, const QString& project)
{
    bool ok = true;
    {
        CDlgStandbyCtrl dlg(nullptr);
        dlg.GetPicker()->Init(&dlg, nullptr, nullptr);
        // Every second unit is ticked: of the four passed in, 0 and 2 are and 1 and 3 are not, so
        // both states are in the picture. A unit without an item in the picker is skipped.
        for (int i = 0; i < units.size(); i += 2) {
            if (QTreeWidgetItem* item = dlg.GetPicker()->GetDevItem(units.at(i)))
                item->setCheckState(0, Qt::Checked);
        }
        dlg.GetPicker()->SetDevColor(units.at(0), QColor(0, 255, 0));
        ok &= Save(dlg, out, QStringLiteral("standby") + suffix);
    }
    {
        CDlgMapSettings dlg(units.at(0), nullptr);
        dlg.show();
        // Arranged ahead of the click, so that it is ready when the click asks for a file.
        TransferFixture::ChooseFileLater(picture);
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("pushBtnSelect")), Qt::LeftButton);
        ok &= Save(dlg, out, QStringLiteral("background") + suffix);
    }
    {
        // A controller that takes the upload and does not answer yet: the dialog shows its progress.
        FakeHttpPeer controller;
        // The peer is set up and listening before the dialog that is given the same address is
        // built.
        controller.setMode(FakeHttpPeer::Mode::Silent);
        controller.listen(QHostAddress(QStringLiteral("127.0.0.61")));
        // The file and the controller are declared before the dialog, so both outlive it.
        QFile file(project);
        CDlgHttpManage up(0, &file, QStringLiteral("127.0.0.61"), nullptr);
        auto* progress = up.findChild<QLabel*>(QStringLiteral("lbProgress"));
        // The label's text before the dialog is shown is the baseline: the picture waits until the
        // text differs. Without the label the condition stays false, and the picture fails when
        // the wait runs out.
        const QString before = progress ? progress->text() : QString();
        ok &= Save(up, out, QStringLiteral("transfer_upload") + suffix,
                   [progress, before] { return progress && progress->text() != before; });
        // Without an address the download has failed before the dialog shows.
        CDlgHttpManage down(1, nullptr, QString(), nullptr);
        ok &= Save(down, out, QStringLiteral("transfer_download_failed") + suffix);
    }
    Q_UNUSED(fx)
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString out = qEnvironmentVariable("QXI_SHOT_DIR", QStringLiteral("."));
    QDir().mkpath(out);
    // Holds the picture and project files and is deleted when main ends, so it must outlive both
    // passes.
    QTemporaryDir dir;
    ControlFixture fx;
    if (!fx.IsLoaded())
        return 1;
    QList<CQXIDev*> units;
    // The order matters to ShootAll: the first unit gets the colour and the background dialog, and
    // the even positions are ticked.
    units << fx.Unit(QStringLiteral("Hall left"), QStringLiteral("FRX"), 61, false)
          << fx.Unit(QStringLiteral("Hall right"), QStringLiteral("PRX"), 62, false)
          << fx.Unit(QStringLiteral("Lobby"), QStringLiteral("IRX"), 63, false)
          << fx.Unit(QStringLiteral("Meeting room 2"), QStringLiteral("FRX"), 64, false);
    fx.Unit(QStringLiteral("Camera"), QStringLiteral("FTX"), 65, false); // a TX: not offered
    const QString picture = TransferFixture::WriteBmp(dir.path(), QStringLiteral("background.bmp"), 1920, 1080);
    const QString project = QDir(dir.path()).filePath(QStringLiteral("SystemConfig.qxi"));
    QFile p(project);
    if (!p.open(QIODevice::WriteOnly) || p.write("<qxi/>\n") <= 0)
        return 1;
    // Closing flushes the buffered text to disk, where the upload opens the file by name through
    // another QFile.
    p.close();

    bool ok = ShootAll(out, QStringLiteral("_en"), fx, units, picture, project);
    ChineseTranslators zh;
    // Gives up here, since the pictures marked _zh would otherwise come out in English.
    if (!zh.Install())
        return 1;
    // ShootAll runs whatever ok holds, so a failed English picture does not cost the Chinese set.
    ok &= ShootAll(out, QStringLiteral("_zh"), fx, units, picture, project);
    return ok ? 0 : 1;
}
