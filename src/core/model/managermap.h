#pragma once
// Which object answers for a manager's units and layouts. They hold only a manager pointer and must not
// include the manager, so each seam (the product look-ups, the layouts' host) registers the object that
// answers for a manager here while that object lives, and they look it up by the pointer they hold.

#include <QHash>

class CQXIDevMgr;

template <class T>
class CManagerMap
{
public:
    // Null for a null manager or one with no object registered (gone, or never made).
    static T* Find(const CQXIDevMgr* pMgr) { return pMgr ? Entries().value(pMgr, nullptr) : nullptr; }

    static void Add(const CQXIDevMgr* pMgr, T* pObject)
    {
        if (pMgr)
            Entries().insert(pMgr, pObject);
    }

    // Only pObject's own entry goes: a later object of the same manager keeps its own.
    static void Remove(const CQXIDevMgr* pMgr, const T* pObject)
    {
        const auto it = Entries().constFind(pMgr);
        if (it != Entries().constEnd() && it.value() == pObject)
            Entries().erase(it);
    }

private:
    // Managers are made, asked and destroyed on the one thread of the core.
    static QHash<const CQXIDevMgr*, T*>& Entries()
    {
        static QHash<const CQXIDevMgr*, T*> s_entries;
        return s_entries;
    }
};
