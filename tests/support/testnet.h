#pragma once
// The interface names and addresses of the private test namespace, as tests/netns-run sets them in the
// environment (qxt0 with two addresses, qxt1 with one).

#include <QString>

class CTestNet
{
public:
    CTestNet();

    // True when every name and address is set: the test runs through tests/netns-run.
    bool IsSet() const;

    const QString iface;  // QXI_TEST_IF
    const QString iface2; // QXI_TEST_IF2
    const QString addr;   // QXI_TEST_ADDR, on iface
    const QString addr2;  // QXI_TEST_ADDR2, on iface
    const QString addr3;  // QXI_TEST_ADDR3, on iface2
};
