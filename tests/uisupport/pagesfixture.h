#pragma once
// Fixtures of the content-page and group-tree action tests: an apply rig (fake unit shells behind the units)
// published as the program-wide manager, with groups, walls and layouts made the way the project reader
// leaves them; synthetic drops that carry registry payloads; finders for the tiles of a window.

#include <QList>
#include <QPoint>
#include <QString>
#include <QWidget>

#include "support/applyrig.h"

class CQXIScene;
class QTreeWidgetItem;


class PagesRig : public ApplyRig
{
public:
    PagesRig();
    ~PagesRig();

    CQXIDev* Tx(const QString& alias, int octet);
    // An RX of the group (and of the wall when given), listed.
    CQXIDev* Rx(const QString& alias, int octet, const QString& group, CQXIScene* pWall = nullptr);
    // A wall of the group (rows x columns), without layouts.
    CQXIScene* Wall(const QString& name, const QString& group, int rows = 1, int cols = 2);
    // A layout "wall-name" of the wall's size and group.
    CQXIScene* Layout(CQXIScene* pWall, const QString& name, int sequence, bool bDefault = false);
};

// Enter, move and drop of a unit payload in the format; returns whether the drop was accepted. The enter's
// acceptance goes to pEntered when given.
bool DropUnit(QWidget* pTarget, CQXIDev* pDev, const char* format, bool* pEntered = nullptr);

// Tiles of a kind on a window, in no particular order.
template <typename T> QList<T*> Tiles(QWidget* pWindow)
{
    return pWindow->template findChildren<T*>();
}

// The centre of an item of a tree widget, in global coordinates.
QPoint ItemCenterGlobal(QTreeWidgetItem* pItem);
