// The grid view and its cells over a fixture layout: geometry, colours sampled from the drawn grid, cell
// texts and icons, tool tips, click, band and Ctrl+A selection, the cell drag and repaints on notifications.
#include <QApplication>
#include <QDrag>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>
#include <QToolTip>
#include <QtTest>

#include "console/editing/gpcellitem.h"
#include "console/editing/tablegraphicsscene.h"
#include "console/editing/tablegraphicsview.h"
#include "console/widgets/devicecard.h"
#include "console/widgets/dragformats.h"
#include "core/layout/qxiscene.h"
#include "support/scenefixture.h"
#include "support/nothingfollows.h"
#include "uisupport/gridfixture.h"
#include "uisupport/menufixture.h"

// Checks drawing in two ways: colours and outlines are read from pixels of a rendered image, while
// texts and icons are taken from a PaintRecorder. Mouse positions are viewport pixels that
// coincide with scene coordinates, so the numbers follow directly from the cell geometry.
class TestTableGraphicsView : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_fix.reset(new SceneFixture);
        QVERIFY(m_fix->IsLoaded());
        g_pDevMgr = &m_fix->Mgr();
        m_layout = m_fix->Mgr().AddScene("W1-L1");
        m_layout->SetRowCol(2, 3);
        m_grid.reset(new GridView);
    }
    // The grid is destroyed before the manager that owns the layout it shows, and the global
    // pointer is cleared in between.
    void cleanup()
    {
        m_grid.reset();
        g_pDevMgr = nullptr;
        m_fix.reset();
    }

    void geometry();
    void emptyLayouts();
    void colours_data();
    void colours();
    void hoverShades();
    void cellTexts();
    void paintAndToolTipSetTheRxGroup();
    void toolTip();
    void clickBandAndSelectAll();
    void rightPressKeepsOrNarrowsSelection();
    void cellDragPayload();
    void wallOutline();
    void repaintOnStatus();

private:
    CGpCellItem* Cell(int r, int c) { return m_grid->Item(r, c); }
    // Cells repeat every 200 by 116 pixels from an offset of 4, so cell (1,1) is read at
    // (354,220), which is (150,100) inside the cell.
    QColor Sample(int r, int c)
    {
        // A point of the cell far from its texts and icons.
        return m_grid->Render().pixelColor(c * 200 + 4 + 150, r * 116 + 4 + 100);
    }
    // Sends one raw event, so a test can stop between press, move and release. As in real events,
    // held includes the button on a press and no longer on its release, and a move has NoButton as
    // its button.
    void PressMouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint pos,
                    Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QMouseEvent ev(type, pos, m_grid->View().viewport()->mapToGlobal(pos), button, held, mods);
        QApplication::sendEvent(m_grid->View().viewport(), &ev);
    }

    std::unique_ptr<SceneFixture> m_fix;
    std::unique_ptr<GridView> m_grid;
    CQXIScene* m_layout = nullptr;
};

// Positions are 4 + 200 * column and 4 + 116 * row. With cells of 196 by 112 that leaves gaps of 4
// pixels, and the shape is a further 2 pixels smaller on each side.
void TestTableGraphicsView::geometry()
{
    m_grid->Show(m_layout);
    QList<QPointF> pos;
    for (CGpCellItem* p : m_grid->Items())
        pos << p->pos();
    QCOMPARE(pos, (QList<QPointF>{{4, 4}, {204, 4}, {404, 4}, {4, 120}, {204, 120}, {404, 120}}));
    CGpCellItem* p = Cell(1, 2);
    QCOMPARE(p->boundingRect(), QRectF(0, 0, 196, 112));
    QCOMPARE(p->shape().boundingRect(), QRectF(2, 2, 192, 108));
    QVERIFY(p->flags() & QGraphicsItem::ItemIsSelectable);
    QVERIFY(!(p->flags() & QGraphicsItem::ItemIsMovable));
    QVERIFY(p->acceptDrops());
    QVERIFY(p->acceptHoverEvents());

    // Showing another layout replaces every item.
    CQXIScene* pOther = m_fix->Mgr().AddScene("W1-L2");
    pOther->SetRowCol(1, 1);
    m_grid->Show(pOther);
    QCOMPARE(m_grid->Items().size(), 1);
}

// Both no layout and a layout of 0 rows and 4 columns must give an empty scene, not an error.
void TestTableGraphicsView::emptyLayouts()
{
    m_grid->Show(m_layout);
    m_grid->Show(nullptr);
    QVERIFY(m_grid->Graphics().items().isEmpty());
    QCOMPARE(m_grid->View().GetScene(), static_cast<CQXIScene*>(nullptr));

    CQXIScene* pNone = m_fix->Mgr().AddScene("W1-Empty");
    pNone->SetRowCol(0, 4);
    m_grid->Show(pNone);
    QVERIFY(m_grid->Graphics().items().isEmpty());
    // No tool tip without a cell.
    QHelpEvent help(QEvent::ToolTip, QPoint(50, 50), m_grid->View().viewport()->mapToGlobal(QPoint(50, 50)));
    // The view handles the event but leaves it unaccepted, which is how it reports that there is
    // nothing to show.
    QVERIFY(QApplication::sendEvent(m_grid->View().viewport(), &help));
    QVERIFY(!help.isAccepted());
}

// A single-source cell gets the plain colour only when it has both TX and RX; a several-source RX
// has its own colour even without a TX. Selection darkens either one, and the drop mark overrides
// both the content and the selection.
void TestTableGraphicsView::colours_data()
{
    QTest::addColumn<QString>("tx");
    QTest::addColumn<QString>("rx");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QColor>("colour");
    const QColor plain(187, 234, 255);
    const QColor grey(200, 200, 200);
    // Brightness 200 * 1.8 exceeds 255, so Qt caps it and lowers the saturation instead, giving a
    // pale green of about (105,255,105).
    const QColor monitor = QColor(0, 200, 0).lighter(180);
    // A factor below 100 makes lighter() darken: the yellow drops from 255 to about 230.
    const QColor drop = QColor(255, 255, 0).lighter(90);
    QTest::newRow("TX and RX") << "ptx1" << "wrx1" << false << false << plain;
    QTest::newRow("selected") << "ptx1" << "wrx1" << true << false << plain.darker(150);
    QTest::newRow("empty") << "" << "" << false << false << grey;
    QTest::newRow("RX without TX") << "" << "wrx1" << false << false << grey;
    QTest::newRow("TX without RX") << "ptx1" << "" << false << false << grey;
    QTest::newRow("several-source RX without TX") << "" << "mrx1" << false << false << monitor;
    QTest::newRow("several-source RX, selected") << "ptx1" << "mrx1" << true << false << monitor.darker(150);
    QTest::newRow("drop mark") << "ptx1" << "wrx1" << false << true << drop;
    QTest::newRow("drop mark, selected") << "" << "" << true << true << drop;
}

void TestTableGraphicsView::colours()
{
    QFETCH(QString, tx);
    QFETCH(QString, rx);
    QFETCH(bool, selected);
    QFETCH(bool, marked);
    QFETCH(QColor, colour);
    T_Cell* pCell = m_layout->GetCell(1, 1);
    if (!tx.isEmpty())
        pCell->tx = {m_fix->Unit(tx)};
    if (!rx.isEmpty())
        pCell->rx = m_fix->Unit(rx);
    m_grid->Show(m_layout);
    // Selection and mark are set after Show, because showing a layout replaces the items and would
    // lose them.
    Cell(1, 1)->setSelected(selected);
    if (marked)
        Cell(1, 1)->SetDropHighlight();
    // Compared as 8-bit RGB, because lighter() and darker() compute finer channel values than a
    // pixel of the image can hold.
    QCOMPARE(Sample(1, 1).rgb(), colour.rgb());
    // The neighbours are untouched.
    QCOMPARE(Sample(0, 0).rgb(), QColor(200, 200, 200).rgb());
}

// Hover lightens with the factor 90 (a slight darkening); selection and the drop mark take precedence.
void TestTableGraphicsView::hoverShades()
{
    // The cell has both TX and RX, so the plain colour is the base that hovering changes, here to
    // about (168,211,230).
    m_layout->GetCell(0, 0)->tx = {m_fix->Unit("ptx1")};
    m_layout->GetCell(0, 0)->rx = m_fix->Unit("wrx1");
    const QColor plain(187, 234, 255);
    struct Case { QStyle::State state; bool marked; QColor colour; };
    const QList<Case> cases{
        {QStyle::State_MouseOver, false, plain.lighter(90)},
        {QStyle::State_MouseOver | QStyle::State_Selected, false, plain.darker(150)},
        {QStyle::State_MouseOver, true, QColor(255, 255, 0).lighter(90)},
    };
    for (const Case& c : cases) {
        // The item is in no scene and is never selected itself. The states come only through the
        // style option, which is therefore what painting has to read.
        CGpCellItem item(m_layout, 0, 0, false);
        if (c.marked)
            item.SetDropHighlight();
        QImage img(196, 112, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        QStyleOptionGraphicsItem opt;
        opt.state = c.state;
        item.paint(&p, &opt, nullptr);
        p.end();
        QCOMPARE(img.pixelColor(150, 100).rgb(), c.colour.rgb());
    }
}

// Paints items without a scene into a recorder and compares the texts and icons in drawing order.
// One TX is shown by name and several by their number; an RX-only item leaves out the TX text but
// still draws the TX icons.
void TestTableGraphicsView::cellTexts()
{
    CQXIDev* t1 = m_fix->Unit("ptx1");
    CQXIDev* t2 = m_fix->Unit("wtx2");
    CQXIDev* t3 = m_fix->Unit("stx3");
    CQXIDev* rx = m_fix->Unit("mrx1");
    // Online as a search leaves them, without the read-back that SetOnline starts.
    t1->m_bOnline = true;
    t2->m_bOnline = true;
    t3->m_bOnline = false;
    rx->m_bOnline = true;
    m_layout->GetCell(0, 1)->tx = {t1};
    m_layout->GetCell(0, 2)->tx = {t1, t2, t3};
    m_layout->GetCell(0, 2)->rx = rx;

    struct Case { int col; bool rxOnly; QStringList texts; QList<QPair<QPointF, qint64>> icons; };
    // Copies of a pixmap share its cache key, so the key tells which icon was drawn without
    // comparing pixels. The two keys must differ, or the online and offline cases could not be
    // told apart.
    const qint64 on = CGpCellItem::OnlineIcon().cacheKey();
    const qint64 off = CGpCellItem::OfflineIcon().cacheKey();
    QVERIFY(on != off);
    QVERIFY(!CGpCellItem::OnlineIcon().isNull());
    // An icon fits the column left of the texts.
    QVERIFY(CGpCellItem::OnlineIcon().width() <= 18 && CGpCellItem::OfflineIcon().width() <= 18);
    const QList<Case> cases{
        {0, false, {"TX:", "RX: "}, {}},
        {1, false, {"TX: ptx1", "RX: "}, {{QPointF(2, 10), on}}},
        // Every TX's icon is drawn at one place, so the last one's state shows.
        {2, false, {"TX Num: 3", "RX: mrx1"}, {{QPointF(2, 10), on}, {QPointF(2, 10), on}, {QPointF(2, 10), off},
                                               {QPointF(2, 30), on}}},
        {2, true, {"RX: mrx1"}, {{QPointF(2, 10), on}, {QPointF(2, 10), on}, {QPointF(2, 10), off},
                                 {QPointF(2, 30), on}}},
    };
    for (const Case& c : cases) {
        CGpCellItem item(m_layout, 0, c.col, c.rxOnly);
        PaintRecorder rec;
        QPainter p(&rec);
        QStyleOptionGraphicsItem opt;
        item.paint(&p, &opt, nullptr);
        p.end();
        QCOMPARE(rec.texts, c.texts);
        QCOMPARE(rec.pixmaps, c.icons);
    }
}

// Painting and building the tool tip are not read-only: each writes the layout's group into the
// cell's RX. An empty group is written as well and replaces the old one.
void TestTableGraphicsView::paintAndToolTipSetTheRxGroup()
{
    CQXIDev* rx = m_fix->Unit("wrx1");
    m_layout->GetCell(0, 0)->rx = rx;
    for (const QString& group : {QString("Hall"), QString()}) {
        m_layout->SetGroup(group);
        rx->SetGroup("Other");
        CGpCellItem item(m_layout, 0, 0, false);
        PaintRecorder rec;
        QPainter p(&rec);
        // Both the style option and the widget are null, so painting has to cope without them.
        item.paint(&p, nullptr, nullptr);
        p.end();
        QCOMPARE(rx->GetGroup(), group);
        // The group is spoiled again, so that the tool tip has to set it without help from the
        // painting before.
        rx->SetGroup("Other");
        item.ToolTipText();
        QCOMPARE(rx->GetGroup(), group);
    }
}

// Each TX gives a numbered line ending in a space and a line break, and the RX line follows only
// if there is an RX. A cell without an RX therefore ends in a line break, and an empty cell has no
// text.
void TestTableGraphicsView::toolTip()
{
    m_layout->GetCell(1, 0)->tx = {m_fix->Unit("ptx1"), m_fix->Unit("wtx2")};
    m_layout->GetCell(1, 0)->rx = m_fix->Unit("mrx1");
    m_layout->GetCell(1, 1)->tx = {m_fix->Unit("ptx1")};
    m_grid->Show(m_layout);
    QCOMPARE(Cell(1, 0)->ToolTipText(), QString("TX1:ptx1 \nTX2:wtx2 \nRX: mrx1"));
    QCOMPARE(Cell(1, 1)->ToolTipText(), QString("TX1:ptx1 \n"));
    QCOMPARE(Cell(0, 0)->ToolTipText(), QString());

    m_grid->View().show();
    // The point (54,170) lies in cell (1,0), which spans 4 to 200 across and 120 to 232 down.
    const QPoint pos(4 + 50, 120 + 50);
    QHelpEvent help(QEvent::ToolTip, pos, m_grid->View().viewport()->mapToGlobal(pos));
    QVERIFY(QApplication::sendEvent(m_grid->View().viewport(), &help));
    QTRY_COMPARE(QToolTip::text(), QString("TX1:ptx1 \nTX2:wtx2 \nRX: mrx1"));
    // The tool tip is global to the application and would otherwise still be up in the next test.
    QToolTip::hideText();
}

// The grid ends at (600,232), so a click at (700,500) hits no cell and clears the selection. That
// click also separates the bands from each other.
void TestTableGraphicsView::clickBandAndSelectAll()
{
    PopupCatcher menus;   // a right release over a cell opens the cell menu
    m_grid->Show(m_layout);
    m_grid->View().show();
    QWidget* vp = m_grid->View().viewport();
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, QPoint(250, 50));
    QCOMPARE(m_grid->Selected(), QStringList({"0,1"}));
    QTest::mouseClick(vp, Qt::LeftButton, Qt::ControlModifier, QPoint(50, 150));
    QCOMPARE(m_grid->Selected(), QStringList({"0,1", "1,0"}));
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, QPoint(700, 500));
    QVERIFY(m_grid->Selected().isEmpty());

    // The band selects what its rectangle touches of the cells' inner rectangles, and no more.
    struct Band { QPoint from; QPoint to; QStringList selected; };
    // Inner rectangles start 2 pixels inside a cell: columns 0 and 1 cover 6 to 198 and 206 to
    // 398, rows 0 and 1 cover 6 to 114 and 122 to 230. A band from 199 to 204 thus falls between
    // the columns, and one from 117 to 119 between the rows. The second band is drawn upwards and
    // to the left, so its corners have to be put in order.
    const QList<Band> bands{
        {{100, 50}, {300, 60}, {"0,0", "0,1"}},
        {{300, 200}, {250, 30}, {"0,1", "1,1"}},
        {{199, 10}, {204, 200}, {}},          // only the margins and the gap between columns 0 and 1
        {{20, 117}, {500, 119}, {}},          // the gap between the rows
        {{199, 117}, {207, 123}, {"1,1"}},    // the corner of cell (1,1)'s inner rectangle at (206,122)
    };
    for (const Band& b : bands) {
        PressMouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, b.from);
        PressMouse(QEvent::MouseMove, Qt::NoButton, Qt::RightButton, b.to);
        // The selection follows the band while the button is still down, and the release must not
        // change it.
        QCOMPARE(m_grid->Selected(), b.selected);
        PressMouse(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, b.to);
        QCOMPARE(m_grid->Selected(), b.selected);
        QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, QPoint(700, 500));
    }

    // The shortcut needs exactly Ctrl: with Shift added nothing is selected, while Ctrl+A alone
    // takes all 2 * 3 cells.
    QTest::keyClick(&m_grid->View(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(m_grid->Selected().isEmpty());
    QTest::keyClick(&m_grid->View(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(m_grid->Selected().size(), 6);
}

// A right press on a selected cell keeps the whole selection, so a menu can act on all of it. On
// an unselected cell it selects that one alone, and with Ctrl it adds the cell to the others.
void TestTableGraphicsView::rightPressKeepsOrNarrowsSelection()
{
    PopupCatcher menus;   // a right release over a cell opens the cell menu
    m_grid->Show(m_layout);
    m_grid->View().show();
    Cell(0, 0)->setSelected(true);
    Cell(1, 2)->setSelected(true);
    PressMouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, QPoint(50, 50));
    PressMouse(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, QPoint(50, 50));
    QCOMPARE(m_grid->Selected(), QStringList({"0,0", "1,2"}));
    PressMouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, QPoint(250, 50));
    PressMouse(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, QPoint(250, 50));
    QCOMPARE(m_grid->Selected(), QStringList({"0,1"}));
    PressMouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, QPoint(250, 150), Qt::ControlModifier);
    PressMouse(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, QPoint(250, 150), Qt::ControlModifier);
    QCOMPARE(m_grid->Selected(), QStringList({"0,1", "1,1"}));
}

void TestTableGraphicsView::cellDragPayload()
{
    m_layout->GetCell(1, 2)->rx = m_fix->Unit("wrx1");
    m_grid->Show(m_layout);
    m_grid->View().show();
    QWidget* vp = m_grid->View().viewport();
    // A started drag shows up as a QDrag child of the view, so counting these children tells
    // whether one began.
    auto drags = [&]() { return m_grid->View().findChildren<QDrag*>(); };

    // From a cell without RX, from outside any cell, or a move shorter than the start distance: no drag.
    for (QPoint from : {QPoint(50, 50), QPoint(700, 500)}) {
        PressMouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, from);
        PressMouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, from + QPoint(30, 30));
        PressMouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, from + QPoint(30, 30));
        QVERIFY(drags().isEmpty());
    }
    const QPoint from(450, 170);
    PressMouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, from);
    PressMouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, from + QPoint(1, 0));
    QVERIFY(drags().isEmpty());
    // Lies exactly the start distance from the press but one pixel less from the previous move, so
    // the distance is measured from the press and reaching the limit is enough.
    PressMouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, from + QPoint(QApplication::startDragDistance(), 0));
    QCOMPARE(drags().size(), 1);
    QDrag* pDrag = drags().first();
    // The pointer holds the picture at the middle of its bottom edge: half of 196 across and the
    // full 112 down. The picture is the size of the cell and is drawn partly transparent, with
    // alpha 180 of 255.
    QCOMPARE(pDrag->hotSpot(), QPoint(98, 112));
    QCOMPARE(pDrag->pixmap().size(), QSize(196, 112));
    QCOMPARE(qAlpha(pDrag->pixmap().toImage().pixel(100, 60)), 180);
    // The payload carries the item's handle together with row and column, the form that a drop on
    // a cell compares.
    QCOMPARE(pDrag->mimeData()->data(MIME_CELL_ITEM), RawPayload(Cell(1, 2)->GetHandle(), 1, 2));
    Q_UNUSED(vp);
}

// Column 0 ends at x 200 and column 1 begins at 204, row 0 ends at y 116 and row 1 begins at 120.
// Samples at 202 and 118 therefore lie in gaps that no cell covers, where the outline must still
// continue.
void TestTableGraphicsView::wallOutline()
{
    m_layout->SetRowCol(3, 3);
    m_layout->CreateVWRegion(SceneFixture::Region(0, 0, 2, 2));
    m_grid->Show(m_layout);
    const QImage img = m_grid->Render();
    const QColor blue(0, 0, 122);
    const QColor green(122, 163, 39);
    // The outer top edge runs on across the gap between the wall's columns.
    QCOMPARE(img.pixelColor(202, 4), blue);
    QCOMPARE(img.pixelColor(100, 4), blue);
    // The left outer edge runs across the gap between its rows.
    QCOMPARE(img.pixelColor(4, 118), blue);
    // The inner edge between the wall's columns is dotted green with clear ends.
    QCOMPARE(img.pixelColor(200, 6), QColor(Qt::white));
    // Dotted means both kinds of pixel occur along the 80 sampled ones. Requiring more than 10 of
    // each avoids depending on where the dots fall.
    int greenCount = 0;
    int clear = 0;
    for (int y = 20; y < 100; ++y) {
        const QColor c = img.pixelColor(200, y);
        greenCount += c == green;
        clear += c != green;
    }
    QVERIFY(greenCount > 10);
    QVERIFY(clear > 10);
    // A plain cell has a solid green border.
    QCOMPARE(img.pixelColor(500, 232), green);
}

// Only a status notice for a unit on the grid may repaint, and it must reach each cell that holds
// the unit.
void TestTableGraphicsView::repaintOnStatus()
{
    CQXIDev* tx = m_fix->Unit("ptx1");
    CQXIDev* other = m_fix->Unit("ptx2");
    m_layout->GetCell(0, 0)->tx = {tx};
    // The unit comes second in this cell's TX list, so a search that looked only at the first TX
    // would miss the cell.
    m_layout->GetCell(1, 2)->tx = {m_fix->Unit("wtx1"), tx};
    m_grid->Show(m_layout);
    m_grid->View().show();
    QSignalSpy changed(&m_grid->Graphics(), &QGraphicsScene::changed);
    // The first showing's own changes are reported before the status notices are looked at.
    QVERIFY(QTest::qWaitForWindowExposed(&m_grid->View()));
    QTRY_VERIFY(!changed.isEmpty());
    changed.clear();
    // Unites the rectangles of all signals since the last clear, as a repaint may be spread over
    // several. The result stays null if nothing was repainted.
    auto repainted = [&]() {
        QRectF all;
        for (const QList<QVariant>& args : changed) {
            for (const QRectF& r : args.at(0).value<QList<QRectF>>())
                all = all.united(r);
        }
        return all;
    };
    for (E_DeviceNotify kind : {E_DN_UPDATE, E_DN_REMOVE})
        emit m_fix->Mgr().OnDeviceNotify(tx, kind);
    emit m_fix->Mgr().OnDeviceNotify(other, E_DN_STATUS);
    // The scene reports its changes from the event loop, not inside the emit, so time has to pass
    // before silence proves anything.
    ConfirmNothingFollows(kLoopbackTurnsMs);
    QVERIFY(repainted().isNull());

    emit m_fix->Mgr().OnDeviceNotify(tx, E_DN_STATUS);
    QTRY_VERIFY(!repainted().isNull());
    const QRectF r = repainted();
    // The two cells lie in opposite corners of the grid, so the united area contains both only if
    // the repaint reached each of them.
    QVERIFY(r.contains(QRectF(4, 4, 196, 112)));
    QVERIFY(r.contains(QRectF(404, 120, 196, 112)));
}

QTEST_MAIN(TestTableGraphicsView)
#include "tst_tablegraphicsview.moc"
