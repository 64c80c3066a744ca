// Pictures of the layout grid editor and the video-wall properties dialog, in English and Chinese, over a
// fixture layout: the layout page's grid, the video-wall page's RX-only grid, and both dialog forms.
#include <QApplication>
#include <QComboBox>
#include <QDir>

#include "console/editing/dlgvideovallprop.h"
#include "console/editing/gpcellitem.h"
#include "console/editing/tablegraphicsscene.h"
#include "console/editing/tablegraphicsview.h"
#include "core/layout/qxiscene.h"
#include "support/scenefixture.h"
#include "uisupport/chinesetranslators.h"

namespace {

// The target directory is not created here. If it is missing, save() returns false and the program
// ends with exit code 1.
bool Save(QWidget* pWidget, const QString& name)
{
    pWidget->show();
    QApplication::processEvents();
    const QString dir = qEnvironmentVariable("QXI_SHOT_DIR", QDir::currentPath());
    return pWidget->grab().save(QDir(dir).filePath(name + ".png"));
}

// Shows the layout in a fresh view and scene and saves one picture. The scene holds the view's
// address and is declared after it, so it is destroyed first.
bool Grid(CQXIScene* pLayout, bool bRxOnly, const QString& name)
{
    CTableGraphicsView view;
    CTableGraphicsScene scene(&view);
    view.setScene(&scene);
    view.setSceneRect(0, 0, 10000, 10000);
    view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view.SetRxOnlyMode(bRxOnly);
    view.SetScene(pLayout);
    view.resize(640, 4 * 116 + 16);
    const QList<QGraphicsItem*> items = scene.items();
    for (QGraphicsItem* p : items) {
        // The cast is unchecked: it relies on the scene holding nothing but cell items. An item of
        // another kind added to the scene would have to be filtered out before this line.
        auto* pItem = static_cast<CGpCellItem*>(p);
        if (pItem->GetRow() == 3 && pItem->GetColumn() == 2)
            pItem->setSelected(true);
        // Cell (3, 0) is left empty by main(), so the drop mark appears on a bare cell, beside the
        // selected (3, 2) in the same row. The RX-only grid is drawn without the mark.
        if (pItem->GetRow() == 3 && pItem->GetColumn() == 0 && !bRxOnly)
            pItem->SetDropHighlight();
    }
    return Save(&view, name);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SceneFixture fix;
    if (!fix.IsLoaded())
        return 1;
    // The global pointer is set before layouts and widgets are made, so code that goes through it
    // finds the fixture's manager. It does not own the manager; fix does, and lives until main()
    // ends.
    g_pDevMgr = &fix.Mgr();
    CQXIDevMgr& mgr = fix.Mgr();

    CQXIScene* pLayout = mgr.AddScene("Hall-Morning");
    // The size comes first, because the regions and the GetCell() calls below address cells up to
    // row 3 and column 2.
    pLayout->SetRowCol(4, 3);
    pLayout->CreateVWRegion(SceneFixture::Region(0, 0, 2, 2, 0, "Front"));
    pLayout->CreateVWRegion(SceneFixture::Region(2, 1, 1, 2, 1, "Side"));
    QString err;
    T_VWRegion* pFront = pLayout->GetVWRegionList().at(0);
    T_VWRegion* pSide = pLayout->GetVWRegionList().at(1);
    // The region "Front" spans two by two cells from (0, 0), and the four RX set below fill it.
    pLayout->SetVWRegionTx(pFront, 0, fix.Unit("wtx1"), err);
    pLayout->GetCell(0, 0)->rx = fix.Unit("mrx1");
    pLayout->GetCell(0, 1)->rx = fix.Unit("mrx2");
    pLayout->GetCell(1, 0)->rx = fix.Unit("wrx1");
    pLayout->GetCell(1, 1)->rx = fix.Unit("wrx2");
    pLayout->SetVWRegionTx(pSide, 2, fix.Unit("wtx2"), err);
    pLayout->GetCell(2, 1)->rx = fix.Unit("mrx3");
    // The cells outside the regions differ on purpose of the picture: TX with RX at (0, 2), three
    // TX in one cell at (1, 2), RX alone at (2, 0) and TX alone at (3, 1).
    pLayout->GetCell(0, 2)->tx = {fix.Unit("ptx1")};
    pLayout->GetCell(0, 2)->rx = fix.Unit("wrx3");
    pLayout->GetCell(1, 2)->tx = {fix.Unit("ptx1"), fix.Unit("wtx3"), fix.Unit("stx1")};
    pLayout->GetCell(1, 2)->rx = fix.Unit("mrx4");
    pLayout->GetCell(2, 0)->rx = fix.Unit("prx1");
    pLayout->GetCell(3, 1)->tx = {fix.Unit("ptx2")};
    pLayout->GetCell(3, 2)->tx = {fix.Unit("stx2")};
    pLayout->GetCell(3, 2)->rx = fix.Unit("wrx4");
    // Units not named here, such as wrx2 and mrx3, keep the state the fixture gave them.
    for (const QString& a : {"wtx1", "mrx1", "mrx2", "wrx1", "ptx1", "wrx3", "mrx4", "stx2"})
        fix.Unit(a)->m_bOnline = true;   // as a search leaves it, without the read-back
    T_DevSetup setup;
    setup.hshift = -5;
    setup.vshift = 3;
    setup.delay_kick = 120;
    pLayout->SetDevSetup(fix.Unit("mrx1"), setup);
    // The wall takes over the RX of the layout cell by cell but no TX, as its grid is drawn in
    // RX-only mode. The loop bounds must follow the 4 by 3 size set above.
    CQXIScene* pWall = mgr.GetOrCreateVideoWall(pLayout, 1);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            pWall->GetCell(r, c)->rx = pLayout->GetCell(r, c)->rx;

    bool ok = true;
    // English comes first, so that a missing Chinese translation ends the loop with the English
    // pictures already taken and ok unchanged.
    for (const QString& lang : {QString("en"), QString("zh")}) {
        ChineseTranslators zh;
        if (lang == "zh") {
            if (!zh.Install())
                break;
        }
        ok &= Grid(pLayout, false, "grid_layout_" + lang);
        ok &= Grid(pWall, true, "grid_videowall_" + lang);
        {
            CDlgVideoVallProp dlg(pFront, nullptr);
            dlg.findChild<QComboBox*>("cbDevList")->setCurrentIndex(0);
            ok &= Save(&dlg, "grid_vwprop_basic_" + lang);
            // The same dialog is taken twice, the second time after the switch to its other tab.
            dlg.findChild<QTabWidget*>("tabWidget")->setCurrentIndex(1);
            ok &= Save(&dlg, "grid_vwprop_advanced_" + lang);
        }
        {
            // A region not yet part of the layout, passed by address; it is declared before the
            // dialog so that it outlives it.
            T_VWRegion fresh = SceneFixture::Region(2, 0, 2, 1, 0, "");
            CDlgVideoVallProp dlg(pLayout, &fresh);
            ok &= Save(&dlg, "grid_vwprop_new_" + lang);
        }
        zh.Remove();
    }
    return ok ? 0 : 1;
}
