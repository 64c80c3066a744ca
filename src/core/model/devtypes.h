#pragma once
// The enumerations of a unit: its type, command channel, address mode and serial settings. CQXIDev inherits
// them, so they read as CQXIDev::DevType, CQXIDev::E_DT_TX and so on; the product records take them from here
// without the unit's QObject header.

#include <QtGlobal>

struct QMetaObject;

struct CDevTypes
{
    enum DevType {
        E_DT_UNKNOWN = 0,
        E_DT_TX = 1,
        E_DT_RX = 2,
        E_DT_CB520 = 3,
        E_DT_ALL = 4
    };

    enum CommType {
        E_CT_TELNET = 0
    };

    enum IPMode {
        E_IM_AUTOIP = 0,
        E_IM_DHCP = 1,
        E_IM_STATIC = 2
    };

    enum BaudRateType {
        BAUD50 = 50,
        BAUD75 = 75,
        BAUD110 = 110,
        BAUD134 = 134,
        BAUD150 = 150,
        BAUD200 = 200,
        BAUD300 = 300,
        BAUD600 = 600,
        BAUD1200 = 1200,
        BAUD1800 = 1800,
        BAUD2400 = 2400,
        BAUD4800 = 4800,
        BAUD9600 = 9600,
        BAUD19200 = 19200,
        BAUD38400 = 38400,
        BAUD57600 = 57600,
        BAUD115200 = 115200,
        BAUD230400 = 230400
    };

    // The character codes of 'n', 'o' and 'e', as the serial tool takes them.
    enum ParityType {
        PAR_NONE = 110,
        PAR_ODD = 111,
        PAR_EVEN = 101
    };

    // The enumerations are published in CQXIDev's meta-object (its Q_ENUM lines define these). Declared here,
    // so that QMetaEnum::fromType and QVariant find that meta-object from the enumerations' own class.
    friend constexpr const QMetaObject* qt_getEnumMetaObject(DevType) noexcept;
    friend constexpr const char* qt_getEnumName(DevType) noexcept;
    friend constexpr const QMetaObject* qt_getEnumMetaObject(CommType) noexcept;
    friend constexpr const char* qt_getEnumName(CommType) noexcept;
    friend constexpr const QMetaObject* qt_getEnumMetaObject(IPMode) noexcept;
    friend constexpr const char* qt_getEnumName(IPMode) noexcept;
    friend constexpr const QMetaObject* qt_getEnumMetaObject(BaudRateType) noexcept;
    friend constexpr const char* qt_getEnumName(BaudRateType) noexcept;
    friend constexpr const QMetaObject* qt_getEnumMetaObject(ParityType) noexcept;
    friend constexpr const char* qt_getEnumName(ParityType) noexcept;
};
