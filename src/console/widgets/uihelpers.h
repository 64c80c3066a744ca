#pragma once
// Small helpers every window of the console uses: the program's message boxes, plain tool tips, a widget retired
// through the event loop, pointers kept in variants, menus closed on a removal, the name rule of aliases and
// layout names, cached icons, the layout status icons, the layout selector's entries and a scoped signal
// blocker.

#include <QIcon>
#include <QList>
#include <QMessageBox>
#include <QRegExp>
#include <QString>
#include <QVariant>

#include "core/model/qxidefs.h"

class CQXIScene;
class QComboBox;
class QMenu;
class QObject;
class QWidget;

// Builds a modal box with translated captions on every standard button, runs it and returns the button with
// which it was closed. The text is shown as plain text (it may carry names from outside). The kind of box and
// its text are traced to the debug output.
int ShowMessageBox(QMessageBox::Icon icon, QWidget* parent, const QString& title, const QString& text,
                   QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton);

QMessageBox::StandardButton MsgQuestion(QWidget* parent, const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
                                        QMessageBox::StandardButton defaultButton = QMessageBox::No);
int MsgInformation(QWidget* parent, const QString& title, const QString& text);
int MsgCritical(QWidget* parent, const QString& title, const QString& text);
int MsgWarning(QWidget* parent, const QString& title, const QString& text,
               QMessageBox::StandardButtons buttons = QMessageBox::Ok,
               QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// A tool tip that shows text exactly as given. A tool tip takes text that looks like markup for markup, so
// such text (a unit's or host's name, a file's value) is escaped into a tip that keeps its spaces and lines;
// text that does not look like markup stays as it is.
QString PlainToolTip(const QString& text);

// Hides a widget, takes it out of its window and deletes it through the event loop: it may be the one whose
// handler is running (a tile whose menu is open while a removal rebuilds its page). Signals that reach it are
// the caller's to disconnect, as only the caller knows their senders.
void RetireWidget(QWidget* pWidget);

// The pointer a variant holds, as it is (null for a variant of another type). value<T*>() of a QObject type
// casts it through its meta object, which reads an object that may have been deleted meanwhile.
template <typename T> T* StoredPtr(const QVariant& v)
{
    return v.userType() == qMetaTypeId<T*>() ? *static_cast<T* const*>(v.constData()) : nullptr;
}

// Closes the menu when the manager removes one of these units or layouts while it is open: its entries act on
// the selection as it is when one is chosen, and must not act on what took the removed one's place.
void CloseMenuOnRemoval(QMenu* pMenu, const QList<const void*>& held);

// 2 to 80 characters, none of \ / : * ? " < > | ( ). Shorter text is intermediate while typing.
QRegExp GetNameRegExp();

// The icon of a picture, read and decoded once per path (a QIcon made from a file decodes the picture anew);
// an empty path gives a null icon. Rows set their icon again at every refresh.
QIcon CachedIcon(const QString& path);

// Icon and text of a layout status; any other value gives a null icon and an empty text.
QIcon GetSceneStatusIcon(E_SceneStatus status, QString& text);

// An entry of a layout selector (the main window's, which the order dialog refills): the layout's name after
// its wall's, its status icon, and its handle. LayoutOfEntry gives the entry's layout while it exists, listed or
// not, and null once it is gone, also when a new layout has taken its address; it never reads the object.
void AppendLayoutEntry(QComboBox* pCombo, CQXIScene* pScene);
CQXIScene* LayoutOfEntry(const QComboBox* pCombo, int index);

// Blocks an object's signals for the guard's lifetime. The destructor always unblocks, whatever the state
// was before: of two nested guards on one object, the inner one already unblocks it.
class CSignalBlocker
{
public:
    explicit CSignalBlocker(QObject* pObject);
    ~CSignalBlocker();
    CSignalBlocker(const CSignalBlocker&) = delete;
    CSignalBlocker& operator=(const CSignalBlocker&) = delete;

private:
    QObject* m_pObject;
};
