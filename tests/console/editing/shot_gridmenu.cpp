// Pictures of the grid's cell menu on the layout page and on the video-wall page, its "Change TX" submenu,
// and the layout and video-wall dialogs in create and edit mode, in English and Chinese.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>

#include "console/editing/dlgsceneedit.h"
#include "console/editing/dlgvwedit.h"
#include "console/editing/gpcellitem.h"
#include "console/editing/tablegraphicsscene.h"
#include "console/editing/tablegraphicsview.h"
#include "core/layout/qxiscene.h"
#include "uisupport/chinesetranslators.h"
#include "uisupport/menufixture.h"

namespace {

// Builds the path only. The directory must exist already, or saving the picture fails.
QString ShotPath(const QString& name)
{
    const QString dir = qEnvironmentVariable("QXI_SHOT_DIR", QDir::currentPath());
    return QDir(dir).filePath(name + ".png");
}

bool Save(QWidget* pWidget, const QString& name)
{
    pWidget->show();
    QApplication::processEvents();
    return pWidget->grab().save(ShotPath(name));
}

// popup() returns at once, whereas exec() would block until the menu closes and leave no chance to
// grab it. The menu is hidden again afterwards, so it does not stay open during the next picture.
bool SaveMenu(QMenu* pMenu, const QString& name)
{
    pMenu->popup(QPoint(100, 100));
    QApplication::processEvents();
    const bool ok = pMenu->grab().save(ShotPath(name));
    pMenu->hide();
    return ok;
}

// Selects cells (0, 0) and (0, 1) and asks for the menu as if (0, 0) had been clicked, so the menu
// is built for a click inside a selection of two cells.
bool Menus(CQXIScene* pLayout, bool bRxOnly, const QString& name)
{
    CTableGraphicsView view;
    CTableGraphicsScene scene(&view);
    view.setScene(&scene);
    view.setSceneRect(0, 0, 10000, 10000);
    view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view.SetRxOnlyMode(bRxOnly);
    view.SetScene(pLayout);
    SelectCells(view, {"0,0", "0,1"});
    CGpCellItem* pClicked = nullptr;
    // Relies on the scene holding cell items only, as the cast is unchecked. If no item sits at
    // (0, 0), pClicked stays null.
    for (QGraphicsItem* p : scene.items()) {
        auto* pItem = static_cast<CGpCellItem*>(p);
        if (pItem->GetRow() == 0 && pItem->GetColumn() == 0)
            pClicked = pItem;
    }
    // The caller owns the returned menu. It may be null, which counts as a failed picture.
    std::unique_ptr<QMenu> pMenu(view.CreateCellMenu(pClicked));
    if (!pMenu)
        return false;
    bool ok = SaveMenu(pMenu.get(), name);
    if (!bRxOnly) {
        // The entry is looked up by its translated text, since the menu carries the text of the
        // current language. The context must be the one the view translates with, or the Chinese
        // run would not find the entry.
        QAction* pChange = MenuEntry(pMenu.get(), QCoreApplication::translate("CTableGraphicsView", "Change TX"));
        // A missing entry gives false without touching the null pointer. The submenu is used while
        // pMenu is still alive.
        ok &= pChange && SaveMenu(pChange->menu(), name + "_changetx");
    }
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    MenuFixture fix;
    if (!fix.IsLoaded())
        return 1;
    auto U = [&](const char* alias) { return fix.Dev(alias); };
    MenuFixture::Place(fix.w1a, 0, 0, {U("tx1")});
    MenuFixture::Place(fix.w1a, 0, 1, {U("tx2")});
    // The same three RX go into columns 0 to 2 of row 0 in the layout and in the wall, so both
    // menus are taken over the same units. Only columns 0 and 1 of the layout also get a TX, and
    // those are the two cells Menus() selects.
    for (const auto& p : {std::make_pair(0, "rx1"), std::make_pair(1, "rx2"), std::make_pair(2, "crx")}) {
        MenuFixture::Place(fix.w1a, 0, p.first, {U(p.second)});
        fix.Mgr().AddDevToVideoWallCell(0, p.first, U(p.second), "W1");
    }
    fix.w1a->SetLocation("Hall");
    fix.w1a->SetRowCol(3, 4);
    fix.wall1->SetRowCol(3, 4);

    bool ok = true;
    for (const QString& lang : {QString("en"), QString("zh")}) {
        ChineseTranslators zh;
        if (lang == "zh") {
            // Without the translation the loop ends here and the English result stands.
            if (!zh.Install())
                break;
            // Lets events caused by the change of translators be handled before new widgets are
            // built; the same is done after Remove().
            QApplication::processEvents();
        }
        ok &= Menus(fix.w1a, false, "gridmenu_layout_" + lang);
        ok &= Menus(fix.wall1, true, "gridmenu_videowall_" + lang);
        {
            // A null argument opens the dialog for a new layout, the later block passes an
            // existing one for editing. The name is only filled in and OK is never pressed, so the
            // fixture's layouts stay as they are for the next pictures.
            CDlgSceneEdit dlg(nullptr);
            dlg.SetVideoWall(fix.wall1);
            dlg.findChild<QLineEdit*>("edtLayout")->setText("Evening");
            ok &= Save(&dlg, "gridmenu_layoutdlg_create_" + lang);
        }
        {
            CDlgSceneEdit dlg(fix.w1a);
            ok &= Save(&dlg, "gridmenu_layoutdlg_edit_" + lang);
        }
        {
            CDlgVWEdit dlg(nullptr);
            dlg.SetGroup("Lab");
            dlg.findChild<QLineEdit*>("leName")->setText("Hall");
            ok &= Save(&dlg, "gridmenu_walldlg_create_" + lang);
        }
        {
            CDlgVWEdit dlg(fix.wall1);
            ok &= Save(&dlg, "gridmenu_walldlg_edit_" + lang);
        }
        zh.Remove();
        QApplication::processEvents();
    }
    return ok ? 0 : 1;
}
