/*
 * Builds a project of fake units whose products, layouts and walls exercise the cell menu, and
 * reads or triggers that menu. The constructor publishes its manager in g_pDevMgr and the
 * destructor puts the previous one back, so nested fixtures must end in reverse order of creation.
 * TriggerEntry asks the view for a menu and runs an entry found by MenuEntry without showing the
 * menu, while PopupCatcher deals with menus that really pop up. WaitForLine then tells whether a
 * unit received the expected command.
 */
#include "uisupport/menufixture.h"

#include <QAction>
#include <QApplication>
#include <QDebug>
#include <QtTest>

#include "console/editing/gpcellitem.h"
#include "console/editing/tablegraphicsview.h"
#include "core/layout/qxiscene.h"
#include "core/manager/qxidevmgr.h"
#include "support/prodtablefixture.h"

namespace {
struct T_UnitSpec
{
    const char* alias;
    const char* product;
    int octet;
};
// Each product here must be an id in ProductTable(), and the units are listed in this order.
const T_UnitSpec kUnits[] = {
    {"tx1", "VTX", 31}, {"tx2", "VTX", 32}, {"ptx", "PTX", 33}, {"rx1", "VRX", 41}, {"rx2", "VRX", 42},
    {"rx3", "VRX", 43}, {"rx4", "VRX", 44}, {"crx", "CRX", 45}, {"prx", "PRX", 46},
};
} // namespace

QString MenuFixture::ProductTable(bool bControlFeatures)
{
    QString xml = ProductTableXml(QStringLiteral(
        "<product id=\"VTX\" name=\"WallTx\" type=\"tx\" param_prefix=\"zq\" old_api=\"n\" hisi_enable=\"n\""
        " video_wall=\"VRX|CRX\" vw_multi_tx=\"y\"/>\n"
        "<product id=\"PTX\" name=\"PlainTx\" type=\"tx\" param_prefix=\"zq\" old_api=\"n\" hisi_enable=\"n\"/>\n"
        "<product id=\"VRX\" name=\"WallRx\" type=\"rx\" param_prefix=\"zq\" old_api=\"n\" hisi_enable=\"n\""
        " tx=\"VTX|PTX\" rx_monitor=\"y\" video_wall=\"VTX\" vw_multi_tx=\"y\" ir_enable=\"IR\" rs232_enable=\"IR\""
        " cec_enable=\"IR\"/>\n"
        "<product id=\"CRX\" name=\"CecRx\" type=\"rx\" param_prefix=\"zq\" old_api=\"n\" hisi_enable=\"n\""
        " tx=\"VTX\" video_wall=\"VTX\" vw_multi_tx=\"y\" osd_enable=\"n\" cec_enable=\"IR\"/>\n"
        "<product id=\"PRX\" name=\"PlainRx\" type=\"rx\" param_prefix=\"zq\" old_api=\"n\" hisi_enable=\"n\""
        " tx=\"VTX|PTX\" osd_enable=\"n\"/>"));
    // "IR" with its quotes is a placeholder for the switchable features: cec_enable="IR" becomes
    // cec_enable="y" or "n". Attribute names such as ir_enable are not touched.
    xml.replace(QStringLiteral("\"IR\""), bControlFeatures ? QStringLiteral("\"y\"") : QStringLiteral("\"n\""));
    return xml;
}

MenuFixture::MenuFixture(bool bControlFeatures)
    : m_rig(ProductTable(bControlFeatures))
{
    // The manager is published before units and layouts are made, so code that reads g_pDevMgr
    // meanwhile already finds this project.
    m_pPrevMgr = g_pDevMgr;
    g_pDevMgr = &m_rig.Mgr();
    m_bLoaded = m_rig.IsLoaded();
    for (const T_UnitSpec& u : kUnits)
        m_rig.List(m_rig.Unit(QString::fromLatin1(u.alias), QString::fromLatin1(u.product), u.octet));
    CQXIDevMgr& mgr = m_rig.Mgr();
    cb = m_rig.Controller(QStringLiteral("cb"), QStringLiteral("CB520-000090"));

    mgr.AddGroup(QStringLiteral("Lab"), 1);
    w1a = mgr.AddScene(QStringLiteral("W1-A"));
    w1b = mgr.AddScene(QStringLiteral("W1-B"));
    w2a = mgr.AddScene(QStringLiteral("W2-A"));
    // Size and group are set before the walls are made below, because a wall is made from a
    // layout.
    for (CQXIScene* p : {w1a, w1b, w2a}) {
        p->SetRowCol(3, 3);
        p->SetGroup(QStringLiteral("Lab"));
    }
    wall1 = mgr.GetOrCreateVideoWall(w1a, 1);
    wall2 = mgr.GetOrCreateVideoWall(w2a, 2);
    m_bLoaded = m_bLoaded && w1a && w1b && w2a && wall1 && wall2;
}

MenuFixture::~MenuFixture()
{
    g_pDevMgr = m_pPrevMgr;
}

CQXIDev* MenuFixture::Dev(const QString& alias) const
{
    CQXIDev* pDev = m_rig.Dev(alias);
    if (!pDev)
        qWarning() << "no unit" << alias;
    return pDev;
}

CQXIDev* MenuFixture::Spare(const QString& alias, const QString& product)
{
    // Every spare gets this one address, which lies outside the octets used in kUnits.
    return m_rig.UnitAt(alias, product, QStringLiteral("127.0.0.250"));
}

bool MenuFixture::WaitForLine(const QString& alias, const QByteArray& text, int timeoutMs) const
{
    // qWaitFor runs the event loop between checks, and the commands are read afresh each time. A
    // matching line that came before the call counts too, so a test that repeats a command can't
    // tell the new one from the old.
    return QTest::qWaitFor(
        [&]() {
            for (const QByteArray& line : m_rig.Commands(alias)) {
                if (line.contains(text))
                    return true;
            }
            return false;
        },
        timeoutMs);
}

// Stops at the first null or refused unit; the units placed before it stay in the cell.
bool MenuFixture::Place(CQXIScene* pScene, int row, int col, const QList<CQXIDev*>& units)
{
    for (CQXIDev* pDev : units) {
        QString err;
        if (!pDev || !pScene->AddDevToCell(row, col, pDev, err)) {
            qWarning() << "cannot place" << (pDev ? pDev->GetName() : QString("null")) << err;
            return false;
        }
    }
    return true;
}

QStringList DescribeMenu(const QMenu* pMenu)
{
    auto name = [](const QAction* p) {
        return p->isEnabled() ? p->text() : QStringLiteral("(%1)").arg(p->text());
    };
    QStringList out;
    for (const QAction* pAction : pMenu->actions()) {
        if (pAction->isSeparator()) {
            out << QStringLiteral("---");
        } else if (const QMenu* pSub = pAction->menu()) {
            QStringList entries;
            for (const QAction* p : pSub->actions())
                entries << name(p);
            // A disabled submenu "Change TX" with tx1 and tx2 gives "(Change TX): tx1 tx2", and an
            // empty one ends at the colon. Deeper submenus show only their title.
            out << (name(pAction) + QLatin1Char(':') + (entries.isEmpty() ? QString() : QLatin1Char(' ') + entries.join(' ')));
        } else {
            out << name(pAction);
        }
    }
    return out;
}

// Descends one menu level per part: for "Change TX/tx1" the first part finds the submenu's action
// and the second searches its menu. The first match on a level wins. A part that follows an entry
// without a submenu gives null, and a text that itself holds a slash can't be reached.
QAction* MenuEntry(const QMenu* pMenu, const QString& path)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    const QMenu* pLevel = pMenu;
    QAction* pFound = nullptr;
    for (const QString& part : parts) {
        if (!pLevel)
            return nullptr;
        pFound = nullptr;
        for (QAction* p : pLevel->actions()) {
            if (p->text() == part) {
                pFound = p;
                break;
            }
        }
        if (!pFound)
            return nullptr;
        pLevel = pFound->menu();
    }
    return pFound;
}

void SelectCells(CTableGraphicsView& view, const QStringList& cells)
{
    for (QGraphicsItem* p : view.scene()->items()) {
        if (p->type() != CGpCellItem::Type)
            continue;
        auto* pItem = static_cast<CGpCellItem*>(p);
        // Sets each cell either way, which clears an earlier selection. The strings must match
        // exactly, as "1,2" without a space; a position without a cell is passed over silently.
        pItem->setSelected(cells.contains(QStringLiteral("%1,%2").arg(pItem->GetRow()).arg(pItem->GetColumn())));
    }
}

bool TriggerEntry(CTableGraphicsView& view, int row, int col, const QString& path)
{
    CGpCellItem* pClicked = nullptr;
    for (QGraphicsItem* p : view.scene()->items()) {
        auto* pItem = p->type() == CGpCellItem::Type ? static_cast<CGpCellItem*>(p) : nullptr;
        if (pItem && pItem->GetRow() == row && pItem->GetColumn() == col)
            pClicked = pItem;
    }
    // The menu is owned here until the function returns, so the action still exists while its
    // slots run inside trigger().
    std::unique_ptr<QMenu> pMenu(view.CreateCellMenu(pClicked));
    QAction* pAction = pMenu ? MenuEntry(pMenu.get(), path) : nullptr;
    if (!pAction || !pAction->isEnabled())
        return false;
    pAction->trigger();
    return true;
}

PopupCatcher::PopupCatcher()
{
    m_timer.setInterval(10);
    QObject::connect(&m_timer, &QTimer::timeout, [this]() {
        auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!pMenu)
            return;
        // The entries are noted before the menu closes. Popups that are not a QMenu, such as a
        // combo box list, stay open.
        menus << DescribeMenu(pMenu);
        pMenu->close();
    });
    m_timer.start();
}
