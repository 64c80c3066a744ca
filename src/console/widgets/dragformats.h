#pragma once
// The drag-and-drop formats of the whole console. Each payload is exactly 12 bytes: three big-endian qint32.
//   unit drags (device list, group tree): unit handle, hot spot x, hot spot y
//   cell drags (layout grid editor):      cell handle, row, column
// Handles come from CHandleRegistry and mean something only inside the running process.

#define MIME_DEV_TX_ITEM "application/kx-dev-tx-item"
#define MIME_DEV_RX_ITEM "application/kx-dev-rx-item"
#define MIME_CELL_ITEM "application/kx-cell-item"
