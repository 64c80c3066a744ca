#pragma once
// Test bed of the unit settings dialogs: a manager (published as g_pDevMgr while the fixture lives) with a
// product table of encoders, decoders and audio units, units of those products listed in the device list, and
// a recording fake unit behind each unit's address (127.0.0.x, port 24).
//   ENC    TX, inputs "hdmi,VGA1,cvbs|auto" (channel 1, channel 2), HDMI output resolutions, vo_mode
//   DEC    RX, every DVI-I list, a separate VGA output, vo_mode
//   CVB    RX, only the DVI-I output's CVBS list
//   PLAIN  TX, no input and no resolution list (a dialog that has nothing to send)
//   AUD    RX, audio 2 line-in, 2 line-out, 2 mic; gain on line-in and mic, phantom power on mic
//   RVB30, RVA10  the same audio channels under the ids that change the audio dialog's grid
//   ADL    RX with the audio-delay flag (and channels, which the dialog must ignore)
//   GMIC   RX, gain flags on line-in (no channel) and mic (2 channels)
// Controllers ("CB520-...") have no product record.

#include <QByteArray>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "support/applyrig.h"

#include <functional>

class CQXIDev;
class CQXIDevMgr;
class FakeUnit;

class SettingsFixture
{
public:
    SettingsFixture();
    ~SettingsFixture();
    SettingsFixture(const SettingsFixture&) = delete;
    SettingsFixture& operator=(const SettingsFixture&) = delete;

    bool IsLoaded() const { return m_rig.IsLoaded(); }
    CQXIDevMgr& Mgr() { return m_rig.Mgr(); }

    // A listed unit "<product>-<id>" (id defaults to the alias; it may carry ":<channel>") at 127.0.0.<octet>
    // with a fake unit there, which refuses every connection when bListen is false.
    CQXIDev* Unit(const QString& alias, const QString& product, int octet, const QString& id = QString(),
                  bool bListen = true);
    // A listed CB520 controller at 127.0.0.<octet>.
    CQXIDev* Controller(const QString& alias, int octet);
    FakeUnit* Fake(const QString& alias) const { return m_rig.Fake(alias); }
    // Shell lines the unit's fake received, in order.
    QList<QByteArray> Commands(const QString& alias) const { return m_rig.Commands(alias); }

    static QString ProductTable();

private:
    ApplyRig m_rig;
    CQXIDevMgr* m_pPrevMgr;
};

// Answers every modal message box that opens while it lives (polled every 10 ms through
// QApplication::activeModalWidget()) with the given button, and records the box texts in order.
class SettingsBoxAnswerer : public QObject
{
    Q_OBJECT
public:
    explicit SettingsBoxAnswerer(QMessageBox::StandardButton answer = QMessageBox::Ok);
    void SetAnswer(QMessageBox::StandardButton answer) { m_answer = answer; }
    const QStringList& Texts() const { return m_texts; }
    // Something to run while a box is open, before it is answered (the box is passed in).
    std::function<void(QMessageBox*)> onOpen;

private:
    void Poll();
    QTimer m_timer;
    QMessageBox::StandardButton m_answer;
    QStringList m_texts;
};
