/*
 * Thin wrappers over getsockopt and setsockopt on a raw descriptor; the system call's result goes
 * back unchanged, so the caller can read errno after a -1.
 */
#include "platform/socketoptions.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

int CSocketOptions::GetReceiveBufferSize(qintptr nSocket, int* pSize)
{
    int nValue = 0;
    socklen_t nLength = sizeof(nValue);
    const int nResult = ::getsockopt(int(nSocket), SOL_SOCKET, SO_RCVBUF, &nValue, &nLength);
    // Null is allowed when only the result matters; on failure the size reads 0.
    if (pSize)
        *pSize = nResult == 0 ? nValue : 0;
    return nResult;
}

int CSocketOptions::SetReceiveBufferSize(qintptr nSocket, int nSize)
{
    return ::setsockopt(int(nSocket), SOL_SOCKET, SO_RCVBUF, &nSize, sizeof(nSize));
}

int CSocketOptions::SetMulticastInterface(qintptr nSocket, int nInterfaceIndex, quint32 nIpv4Address)
{
#ifdef Q_OS_LINUX
    ip_mreqn req {};
    // The kernel wants network order: 0x7F000001 in host order is stored as the bytes 127, 0, 0,
    // 1.
    req.imr_address.s_addr = htonl(nIpv4Address);
    req.imr_ifindex = nInterfaceIndex;
    return ::setsockopt(int(nSocket), IPPROTO_IP, IP_MULTICAST_IF, &req, sizeof(req));
#else
    // Elsewhere the option takes the address alone; the interface follows from it.
    Q_UNUSED(nInterfaceIndex);
    in_addr addr {};
    addr.s_addr = htonl(nIpv4Address);
    return ::setsockopt(int(nSocket), IPPROTO_IP, IP_MULTICAST_IF, &addr, sizeof(addr));
#endif
}
