// Pictures of the control dialogs with fixture units, in English and in Chinese, saved into $QXI_SHOT_DIR.
#include "console/control/devfiltergroupbox.h"
#include "console/control/dlgcecctrl.h"
#include "console/control/dlgirctrl.h"
#include "console/control/dlgselectirdev.h"
#include "console/control/dlgserialmsg.h"
#include "core/layout/qxiscene.h"
#include "core/unit/qxidev.h"
#include "uisupport/chinesetranslators.h"
#include "uisupport/controlfixture.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace {
bool Save(QWidget& w, const QString& dir, const QString& name)
{
    w.show();
    // Runs the pending show and layout events before the picture is taken.
    QApplication::processEvents();
    const bool ok = w.grab().save(QDir(dir).filePath(name + ".png"));
    w.hide();
    return ok;
}
// Ticks the top-level items only; it sets nothing on their children itself.
void TickAll(QDevFilterGroupBox* pPicker)
{
    for (int i = 0; i < pPicker->GetTree()->topLevelItemCount(); ++i)
        pPicker->GetTree()->topLevelItem(i)->setCheckState(0, Qt::Checked);
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString dir = qEnvironmentVariable("QXI_SHOT_DIR", QDir::currentPath());
    QDir().mkpath(dir);
    ControlFixture f; // units that are listed only: nothing is sent
    CQXIDev* tx = f.Unit("Lobby camera", "FTX", 11, false);
    CQXIDev* rx1 = f.Unit("Hall display", "FRX", 12, false);
    CQXIDev* rx2 = f.Unit("Meeting room", "IRX", 13, false);
    f.Unit("Plain screen", "PRX", 14, false);
    // The same name is the first entry offered in the IR device selection below.
    rx1->SetIrDev("DEMO_TV_A");
    CQXIScene* pScene = f.Layout("Main-Day", 1, 2);
    // tx goes to both positions, with rx1 beside it at 0, 0 and rx2 at 0, 1; the "Plain screen"
    // unit stays off the layout.
    ControlFixture::Place(pScene, 0, 0, tx);
    ControlFixture::Place(pScene, 0, 0, rx1);
    ControlFixture::Place(pScene, 0, 1, tx);
    ControlFixture::Place(pScene, 0, 1, rx2);

    bool ok = true;
    for (const QString& lang : {QStringLiteral("en"), QStringLiteral("zh")}) {
        // Lives for one pass. Installing comes before the dialogs are built, so text translated in
        // their constructors is already looked up in Chinese.
        ChineseTranslators zh;
        if (lang == "zh")
            zh.Install();
        {
            CDlgSerialMsg dlg;
            dlg.GetPicker()->Init(&dlg, nullptr, rx1);
            dlg.findChild<QPlainTextEdit*>("edtMsg")->setPlainText("PWR ON");
            // With &= Save runs even after an earlier failure, so one bad picture does not stop
            // the others, yet ok stays false to the end.
            ok &= Save(dlg, dir, "serial_" + lang);
        }
        {
            CDlgCECCtrl dlg;
            dlg.GetPicker()->Init(&dlg, pScene, rx1);
            ok &= Save(dlg, dir, "cec_" + lang);
        }
        {
            CDlgIrCtrl dlg;
            dlg.GetPicker()->Init(&dlg, pScene, nullptr);
            TickAll(dlg.GetPicker());
            // Makes rx1 the current row, the one unit that was given an IR device above.
            dlg.GetPicker()->GetTree()->setCurrentItem(dlg.GetPicker()->GetDevItem(rx1));
            ok &= Save(dlg, dir, "ir_" + lang);
        }
        {
            // Declared before the dialog, which receives its address, so the list is destroyed
            // after it.
            const QStringList ids = {"DEMO_TV_A", "DEMO_PROJECTOR_B", "Maker_TV_Model7_2", "Maker_BOX_Y_1"};
            CDlgSelectIrDev dlg(&ids, nullptr);
            ok &= Save(dlg, dir, "selectirdev_" + lang);
        }
    }
    return ok ? 0 : 1;
}
