#include "support/addressreuse.h"

#include <new>

AddressReuse::AddressReuse(const void* at, std::size_t size, int tries)
{
    m_taken.reserve(static_cast<std::size_t>(tries));
    for (int i = 0; i < tries; ++i) {
        void* p = ::operator new(size);
        if (p == at) {
            m_pFound = p;
            m_bFound = true;
            return;
        }
        m_taken.push_back(p);
    }
}

AddressReuse::~AddressReuse()
{
    for (void* p : m_taken)
        ::operator delete(p);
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
