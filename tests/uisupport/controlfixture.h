#pragma once
// Units, layouts and a manager for the control dialogs' tests: the manager is published as g_pDevMgr for
// the fixture's life, with a product table whose products differ in the infrared, serial and CEC features,
// and every unit is listed and has a recording fake unit shell at 127.0.0.<octet>, port 24.
//   FTX  TX with infrared, RS-232 and CEC
//   PTX  TX without any of them
//   FRX  RX with infrared, RS-232 and CEC; shows FTX and PTX, several at once
//   PRX  RX without any of them; shows FTX and PTX
//   IRX  RX with infrared only; shows FTX and PTX
// A unit's host name is "<product>-<alias>", its alias the alias given.

#include <QString>
#include <QStringList>

#include "support/applyrig.h"

class CQXIScene;
class FakeUnit;

class ControlFixture
{
public:
    ControlFixture();
    ~ControlFixture();
    ControlFixture(const ControlFixture&) = delete;
    ControlFixture& operator=(const ControlFixture&) = delete;

    bool IsLoaded() const { return m_bLoaded; }
    CQXIDevMgr& Mgr() { return m_rig.Mgr(); }

    // A listed unit of the product; with bListen false nothing answers at its address (refused).
    CQXIDev* Unit(const QString& alias, const QString& product, int octet, bool bListen = true);
    FakeUnit* Fake(const QString& alias) const { return m_rig.Fake(alias); }
    QList<QByteArray> Commands(const QString& alias) const { return m_rig.Commands(alias); }

    // A layout of the manager's list with rows x cols cells; cells are filled with Place.
    CQXIScene* Layout(const QString& name, int rows, int cols);
    // Puts the unit into the cell; false (with the reason logged) when the layout refuses it.
    static bool Place(CQXIScene* pScene, int row, int col, CQXIDev* pDev);

    static QString ProductTable();

private:
    ApplyRig m_rig;
    bool m_bLoaded = false;
};

#include <QElapsedTimer>
#include <functional>

class QDialog;

// Catches the next modal dialog from the event loop (the caller then opens it), notes its title and text and
// rejects it, or hands it to act, which must close it.
class ModalCatcher
{
public:
    explicit ModalCatcher(int timeoutMs = 5000, std::function<void(QDialog*)> act = {});
    ~ModalCatcher();
    bool Seen() const { return m_bSeen; }
    QString Title() const { return m_strTitle; }
    QString Text() const { return m_strText; }
    QString ClassName() const { return m_strClass; }

private:
    class QTimer* m_pTimer;
    QElapsedTimer m_clock; // a member, so a catcher gone before its box leaves nothing behind
    bool m_bSeen = false;
    QString m_strTitle;
    QString m_strText;
    QString m_strClass;
};
