#pragma once
// Socket options the core sets on the descriptors of its Qt sockets, where Qt offers no call of its own
// or one that does not do what the datagram senders need.

#include <QtGlobal>

class CSocketOptions
{
public:
    // Each returns the result of the underlying socket call: 0 on success, -1 on failure.

    // The kernel's receive buffer of the socket (socket level, receive buffer option), in bytes.
    static int GetReceiveBufferSize(qintptr nSocket, int* pSize);
    static int SetReceiveBufferSize(qintptr nSocket, int nSize);

    // Makes multicast sent by the socket leave through the interface with the given index, from the given
    // IPv4 address (host byte order). Naming the interface by index matters: one address may sit on several
    // interfaces, and Qt's own call only names the interface's first address.
    static int SetMulticastInterface(qintptr nSocket, int nInterfaceIndex, quint32 nIpv4Address);
};
