#pragma once
// The plain-text summary of a project for people: unit list, layout table, and per layout its units,
// video-wall regions and cell links. Written by CQXIDevMgr::ExportSceneInfoFile; never read back.

#include <QDateTime>
#include <QString>

class CQXIDevMgr;

// Each part of a dotted address right-aligned to three characters: "192.168.1.10" -> "192.168.  1. 10".
QString PadIpAddress(const QString& text);

// The whole summary of the manager's model, dated with the given time; every line ends with CR LF.
QString SceneInfoText(CQXIDevMgr* pMgr, const QDateTime& now);
