#pragma once
// Has the allocator hand a freed address to a new object of the same size, so that a test can show that what
// kept the old object's handle does not find the new one there. The plain build's allocator gives a freed
// block back for a later request of its size; the sanitized build holds freed blocks back (its quarantine),
// and then the address does not come back: the test is told so and skips, naming the reason.
//
//     QString why;   // after pOld was deleted
//     T* pNew = MakeAtFreedAddress(pOld, sizeof(T), [] { return new T(...); }, "unit", why);
//     if (!why.isEmpty()) QSKIP(qPrintable(why));

#include <QString>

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

// Calls make() once the block at `at` (freed, of `size` bytes) is the allocator's next one, and returns what it
// made; null, without calling make, when the address did not come back. why is then the reason for the test to
// skip with, as it is when the new object lies elsewhere; it is empty when the new object lies at `at`. what
// names the object in that reason ("unit", "region"). Nothing else may allocate between the old object's
// deletion and this call.
template <typename Make>
auto MakeAtFreedAddress(const void* at, std::size_t size, Make make, const char* what, QString& why)
    -> decltype(make())
{
    AddressReuse reuse(at, size);
    if (!reuse.Found()) {
        why = QStringLiteral("the allocator did not hand the freed %1's address out again (a sanitizer's "
                             "quarantine holds freed memory back)").arg(QLatin1String(what));
        return nullptr;
    }
    reuse.HandBack();
    auto pNew = make();
    why = static_cast<const void*>(pNew) == at
        ? QString()
        : QStringLiteral("the new %1 got another address than the freed one").arg(QLatin1String(what));
    return pNew;
}
