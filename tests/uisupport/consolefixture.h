#pragma once
// Widget-test fixtures of the device lists: a fixture manager published as g_pDevMgr, and a driver that
// answers the program's modal message boxes.

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "support/projectfixture.h"

class CQXIScene;

// A ProjectFixture whose manager is the program-wide one for the fixture's lifetime; its own online check
// stays quiet, so that only the test starts searches.
class ConsoleFixture : public ProjectFixture
{
public:
    ConsoleFixture();
    ~ConsoleFixture();

    // A unit of the host name's product with address, MAC and online flag set.
    CQXIDev* AddOnlineUnit(const QString& hostName, const QString& alias, const QString& ip, bool bOnline = true);
    // A video wall named name in the group, made through a layout "name-1".
    CQXIScene* AddWall(const QString& name, const QString& group, int sequence);
};

// Answers every modal QMessageBox that opens while it lives: clicks the given button, or, with NoButton,
// presses Enter (the default button). Records each box it saw.
class BoxAnswerer : public QObject
{
    Q_OBJECT
public:
    struct T_Box
    {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        QString text;
        QStringList buttons;   // captions in the box's order
        QString defaultButton; // caption of the default button, empty when none
    };

    explicit BoxAnswerer(QMessageBox::StandardButton answer = QMessageBox::NoButton, QObject* parent = nullptr);

    QList<T_Box> Boxes() const { return m_boxes; }
    int Count() const { return m_boxes.size(); }

private:
    void Poll();

    QMessageBox::StandardButton m_answer;
    QTimer m_timer;
    QList<T_Box> m_boxes;
};

// Turns down every modal dialog or box that opens while it lives (a box by its No button) and records the
// class name of each, in order.
class ModalRefuser : public QObject
{
    Q_OBJECT
public:
    explicit ModalRefuser(QObject* parent = nullptr);

    QStringList Opened() const { return m_opened; }
    void Clear() { m_opened.clear(); }

private:
    void Poll();

    QTimer m_timer;
    QStringList m_opened;
};
