/*
 * Supplies the result, object, notice and progress codes that the device core's signals carry. The
 * metatype declarations let these enumerations be stored in a QVariant, and the texts are macros
 * because QStringLiteral needs a literal.
 */
#pragma once
// Enumerations and text constants shared by every part of the device core.

#include <QMetaType>
#include <QString>

enum E_CommResult {
    E_CR_SUCCEED = 0,
    E_CR_FAILED = 1,
    E_CR_IGNORED = 2,
    E_CR_CONNECT_TIMEOUT = 3,
    E_CR_TIMEOUT = 4
};

enum E_ControlObject {
    E_CTRL_DEV = 0,
    E_CTRL_IR = 1
};

enum E_DeviceNotify {
    E_DN_UPDATE = 1,
    E_DN_REMOVE = 2,
    E_DN_STATUS = 3
};

enum E_SceneStatus {
    E_SS_EDIT = 0,
    E_SS_UPDATED = 1,
    E_SS_APPLY_OK = 2,
    E_SS_APPLY_ERR = 3
};

enum E_ProgressNotify {
    E_PN_FINISHED = 0,
    E_PN_SEARCH = 1,
    E_PN_APPLY = 3
};

Q_DECLARE_METATYPE(E_CommResult)
Q_DECLARE_METATYPE(E_ControlObject)
Q_DECLARE_METATYPE(E_DeviceNotify)
Q_DECLARE_METATYPE(E_SceneStatus)
Q_DECLARE_METATYPE(E_ProgressNotify)

#define STR_UNGROUPED "ungrouped"
#define STR_CB520 "CB520"
#define STR_IP_CONTROLLER "IP Controller"
#define STR_ALL_GROUPS "All Groups"
