#pragma once
// One product of the product table.

#include <QString>

#include "qxiprod.h"

struct T_ProdIdInfo
{
    // "raw" (trimmed, any case) is raw; every other text is ts.
    static E_TrasportType TrasportName2Type(const QString& name);
};
