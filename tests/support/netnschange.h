#pragma once
// A temporary change to the private test namespace (addresses, link states), made with `ip` and undone when
// the object goes out of scope, so a failing test leaves the bed as it found it. Refuses to act outside the
// namespace that tests/netns-run made.

#include <QList>
#include <QStringList>

class CNetnsChange
{
public:
    CNetnsChange() = default;
    ~CNetnsChange();
    CNetnsChange(const CNetnsChange&) = delete;
    CNetnsChange& operator=(const CNetnsChange&) = delete;

    // Runs `ip <doArgs>`; at destruction, in reverse order, `ip <undoArgs>`. False when the command failed
    // or this is not the private test namespace (then nothing is run).
    bool Apply(const QStringList& doArgs, const QStringList& undoArgs);

    // Shorthands for the common changes.
    bool AddAddress(const QString& cidr, const QString& broadcast, const QString& interfaceName);
    bool SetLinkDown(const QString& interfaceName);

    static bool InsideTestNamespace();

private:
    static bool RunIp(const QStringList& args);
    QList<QStringList> m_undo;
};
