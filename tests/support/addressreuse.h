#pragma once
// Has the allocator hand a freed address to a new object of the same size, so that a test can show that what
// kept the old object's handle does not find the new one there. The plain build's allocator gives a freed
// block back for a later request of its size; the sanitized build holds freed blocks back (its quarantine),
// and then the address does not come back: the test is told so and skips, naming the reason.
//
//     AddressReuse reuse(pOld, sizeof(T));   // after pOld was deleted
//     if (!reuse.Found()) QSKIP(...);
//     reuse.HandBack();
//     T* pNew = new T(...);                  // the next block of the size: pOld's, where the allocator obliges

#include <cstddef>

class AddressReuse
{
public:
    // Takes blocks of `size` bytes, at most `tries` of them, until one lies at `at`; the others stay taken, so
    // that none of them is handed out in its place later.
    AddressReuse(const void* at, std::size_t size, int tries = 512);
    ~AddressReuse();   // frees every block still taken
    AddressReuse(const AddressReuse&) = delete;
    AddressReuse& operator=(const AddressReuse&) = delete;

    bool Found() const { return m_bFound; }
    // Frees the block at the address, just before the new object is made.
    void HandBack();

private:
    void* m_pTaken = nullptr;   // the blocks taken on the way, each holding the address of the one before
    void* m_pFound = nullptr;   // until handed back
    bool m_bFound = false;
};
