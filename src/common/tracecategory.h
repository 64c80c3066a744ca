#pragma once
// The program's traces: debug lines and warnings alike stay off until QT_LOGGING_RULES turns them on
// ("roomdesk.*=true", "roomdesk.core.*=true", "roomdesk.core.net.search.debug=true", ...), so a console at
// rest writes nothing to standard error. (A category's default of QtInfoMsg would still let its warnings
// through.) Names follow the source tree, the layer first (common, platform, core, console),
// then the core's folder (core.net.search, core.comm.replies) or the console's area (console.grid), so that
// one rule turns on a whole layer or folder.

#include <QLoggingCategory>

#define QXI_TRACE_CATEGORY(name, text) Q_LOGGING_CATEGORY(name, text, QtCriticalMsg)
