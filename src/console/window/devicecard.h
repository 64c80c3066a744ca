/*
 * Declares the drawing of unit cards, the drag formats and a registry that maps integer handles to
 * units and cells, with null for an unknown handle. Units leave it when destroyed, while cells
 * must be taken out with ForgetCell.
 */
#pragma once
// stub: replaced by the widgets foundation
#include <QString>
#define MIME_DEV_TX_ITEM "application/kx-dev-tx-item"
#define MIME_DEV_RX_ITEM "application/kx-dev-rx-item"
#define MIME_CELL_ITEM "application/kx-cell-item"
class CQXIDev;
class CGpCellItem;
class QMimeData;
class QPainter;
void DrawDeviceCard(QPainter* pPainter, CQXIDev* pDev);
CQXIDev* ReadUnitPayload(const QMimeData* pData, const QString& format);
class CHandleRegistry
{
public:
    static qint32 RegisterDev(CQXIDev* pDev);
    static qint32 RegisterCell(CGpCellItem* pItem);
    static void ForgetCell(CGpCellItem* pItem);
    static CGpCellItem* LookupCell(qint32 id);
    static CQXIDev* LookupDev(qint32 id);
};
