#pragma once
// The grid menu's tests: a listed project over fake units (127.0.0.<octet>, port 24), published as the
// program-wide manager, and readers and drivers of the cell menu.
//   VTX  TX, video wall with VRX and CRX, multi host            tx1 tx2 (31, 32)
//   PTX  TX, no video wall                                      ptx (33)
//   VRX  RX, several sources, video wall, OSD, IR, RS-232, CEC  rx1..rx4 (41..44)
//   CRX  RX, video wall with VTX, CEC only, no OSD             crx (45)
//   PRX  RX, no video wall, no OSD                              prx (46)
//   a CB520 controller, listed last                             cb
// Layouts "W1-A" and "W1-B" (3 x 3, group "Lab") of the wall "W1", and "W2-A" (3 x 3) of the wall "W2".
// Without control features no product offers IR, RS-232 or CEC.

#include <QList>
#include <QMenu>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

#include "support/applyrig.h"

class CQXIScene;
class CTableGraphicsView;
class CGpCellItem;

class MenuFixture
{
public:
    explicit MenuFixture(bool bControlFeatures = true);
    ~MenuFixture();
    MenuFixture(const MenuFixture&) = delete;
    MenuFixture& operator=(const MenuFixture&) = delete;

    bool IsLoaded() const { return m_bLoaded; }
    CQXIDevMgr& Mgr() { return m_rig.Mgr(); }
    CQXIDev* Dev(const QString& alias) const;
    // A further unit of the product, neither listed nor answered at its address.
    CQXIDev* Spare(const QString& alias, const QString& product);
    // Lists a unit (a spare, say) as the project reader would.
    void List(CQXIDev* pDev) { m_rig.List(pDev); }
    QList<QByteArray> Commands(const QString& alias) const { return m_rig.Commands(alias); }
    // Waits until the unit has received a line holding the text; false after timeoutMs.
    bool WaitForLine(const QString& alias, const QByteArray& text, int timeoutMs = 15000) const;

    // Puts units into a cell, as drops would; false (with a warning) when the layout refuses one.
    static bool Place(CQXIScene* pScene, int row, int col, const QList<CQXIDev*>& units);

    CQXIScene* w1a = nullptr;
    CQXIScene* w1b = nullptr;
    CQXIScene* w2a = nullptr;
    CQXIScene* wall1 = nullptr;
    CQXIScene* wall2 = nullptr;
    CQXIDev* cb = nullptr;

    static QString ProductTable(bool bControlFeatures);

private:
    ApplyRig m_rig;
    bool m_bLoaded = false;
    CQXIDevMgr* m_pPrevMgr = nullptr;
};

// The menu as lines: "text" for an entry, "---" for a separator, "text: a b" for a submenu with its
// entries; an entry or submenu that is disabled is written "(text)".
QStringList DescribeMenu(const QMenu* pMenu);
// The entry at a path such as "Change TX/tx1" or "Combine"; null when there is none.
QAction* MenuEntry(const QMenu* pMenu, const QString& path);
// Selects exactly the cells "r,c" of the view's grid.
void SelectCells(CTableGraphicsView& view, const QStringList& cells);
// Builds the menu of a right release over the cell and triggers the entry at the path; false when it is
// missing or disabled.
bool TriggerEntry(CTableGraphicsView& view, int row, int col, const QString& path);

// Closes every popup menu that opens while it lives, noting its entries.
class PopupCatcher
{
public:
    PopupCatcher();
    QList<QStringList> menus;

private:
    QTimer m_timer;
};
