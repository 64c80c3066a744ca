#pragma once
// The program's traces: debug lines and warnings alike stay off until QT_LOGGING_RULES turns them on
// ("roomdesk.*=true", "roomdesk.search.debug=true", ...), so a console at rest writes nothing to standard
// error. (A category's default of QtInfoMsg would still let its warnings through.)

#include <QLoggingCategory>

#define QXI_TRACE_CATEGORY(name, text) Q_LOGGING_CATEGORY(name, text, QtCriticalMsg)
