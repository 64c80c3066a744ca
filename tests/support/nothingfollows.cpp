#include "support/nothingfollows.h"

#include <QTest>

void ConfirmNothingFollows(int nBoundMs)
{
    // Waiting for nothing: the bound passes whole, so whatever the code would do in it gets its chance.
    QTest::qWait(nBoundMs);
}
