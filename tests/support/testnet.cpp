/*
 * Reads the test network's names and addresses from the environment at construction; an unset
 * variable gives an empty string, which makes IsSet false.
 */
#include "support/testnet.h"

#include <QtGlobal>

CTestNet::CTestNet()
    : iface(qEnvironmentVariable("QXI_TEST_IF"))
    , iface2(qEnvironmentVariable("QXI_TEST_IF2"))
    , addr(qEnvironmentVariable("QXI_TEST_ADDR"))
    , addr2(qEnvironmentVariable("QXI_TEST_ADDR2"))
    , addr3(qEnvironmentVariable("QXI_TEST_ADDR3"))
{
}

bool CTestNet::IsSet() const
{
    return !iface.isEmpty() && !iface2.isEmpty() && !addr.isEmpty() && !addr2.isEmpty() && !addr3.isEmpty();
}
