#include "support/addressreuse.h"

#include <algorithm>
#include <new>

// The blocks taken on the way are chained through their own first bytes: a list of its own would allocate,
// and a request of 1 KiB or more makes the allocator merge its freed small blocks, the one sought among them.
AddressReuse::AddressReuse(const void* at, std::size_t size, int tries)
{
    size = std::max(size, sizeof(void*));
    for (int i = 0; i < tries; ++i) {
        void* p = ::operator new(size);
        if (p == at) {
            m_pFound = p;
            m_bFound = true;
            return;
        }
        *static_cast<void**>(p) = m_pTaken;
        m_pTaken = p;
    }
}

AddressReuse::~AddressReuse()
{
    while (m_pTaken) {
        void* pNext = *static_cast<void**>(m_pTaken);
        ::operator delete(m_pTaken);
        m_pTaken = pNext;
    }
    if (m_pFound)
        ::operator delete(m_pFound);
}

void AddressReuse::HandBack()
{
    if (!m_pFound)
        return;
    ::operator delete(m_pFound);
    m_pFound = nullptr;
}
