/*
 * Small helpers shared by the console's windows: message boxes, icons, layout lists in combo
 * boxes, signal blocking and the retiring of menus and widgets. The Msg functions all end in
 * ShowMessageBox, which logs the text, sets the captions and waits for the answer. Combo entries
 * store a layout's handle from CHandleRegistry rather than its pointer, so an entry that outlives
 * its layout reads as null. CloseMenuOnRemoval listens to the manager, so g_pDevMgr has to be set
 * before it is called. Everything here belongs to the GUI thread.
 */
#include "console/widgets/uihelpers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QHash>
#include <QMenu>
#include <QObject>
#include <QTextDocument>
#include <QWidget>

#include "common/tracecategory.h"
#include "console/widgets/handleregistry.h"
#include "core/layout/qxiscene.h"
#include "core/manager/qxidevmgr.h"
#include "core/unit/qxidev.h"

namespace {
QXI_TRACE_CATEGORY(lcBoxes, "roomdesk.console.boxes")
}

// The images are compiled into this static library: registering them from a file that every window links
// keeps the linker from dropping them.
static void InitConsoleResources()
{
    // This macro declares a function and must not be used inside a namespace, which is why its
    // wrapper stands outside the anonymous ones.
    Q_INIT_RESOURCE(roomdesk);
}

namespace {

// The constructor of the one static instance runs during static initialisation, so the images are
// registered before main asks for the window icon.
struct T_ResourceInit
{
    T_ResourceInit() { InitConsoleResources(); }
} s_resourceInit;

// The word is used in the log line only and is therefore not translated. NoIcon falls into the
// default.
const char* IconName(QMessageBox::Icon icon)
{
    switch (icon) {
    case QMessageBox::Question:
        return "question";
    case QMessageBox::Information:
        return "information";
    case QMessageBox::Warning:
        return "warning";
    case QMessageBox::Critical:
        return "critical";
    default:
        return "message";
    }
}

// One translation of each caption, in the common context, serves every box of the program.
void SetButtonCaptions(QMessageBox& box)
{
    // The macro only marks the captions for the translation tools. They are translated anew for
    // each box, so a translator installed later takes effect with the next box.
    static const struct {
        QMessageBox::StandardButton button;
        const char* caption;
    } kCaptions[] = {
        {QMessageBox::Ok, QT_TRANSLATE_NOOP("QObject", "OK")},
        {QMessageBox::Save, QT_TRANSLATE_NOOP("QObject", "Save")},
        {QMessageBox::SaveAll, QT_TRANSLATE_NOOP("QObject", "Save All")},
        {QMessageBox::Open, QT_TRANSLATE_NOOP("QObject", "Open")},
        {QMessageBox::Yes, QT_TRANSLATE_NOOP("QObject", "Yes")},
        {QMessageBox::YesToAll, QT_TRANSLATE_NOOP("QObject", "Yes To All")},
        {QMessageBox::No, QT_TRANSLATE_NOOP("QObject", "No")},
        {QMessageBox::NoToAll, QT_TRANSLATE_NOOP("QObject", "No To All")},
        {QMessageBox::Abort, QT_TRANSLATE_NOOP("QObject", "Abort")},
        {QMessageBox::Retry, QT_TRANSLATE_NOOP("QObject", "Retry")},
        {QMessageBox::Ignore, QT_TRANSLATE_NOOP("QObject", "Ignore")},
        {QMessageBox::Close, QT_TRANSLATE_NOOP("QObject", "Close")},
        {QMessageBox::Cancel, QT_TRANSLATE_NOOP("QObject", "Cancel")},
        {QMessageBox::Discard, QT_TRANSLATE_NOOP("QObject", "Discard")},
        {QMessageBox::Help, QT_TRANSLATE_NOOP("QObject", "Help")},
        {QMessageBox::Apply, QT_TRANSLATE_NOOP("QObject", "Apply")},
        {QMessageBox::Reset, QT_TRANSLATE_NOOP("QObject", "Reset")},
        {QMessageBox::RestoreDefaults, QT_TRANSLATE_NOOP("QObject", "Restore Defaults")},
    };
    for (const auto& c : kCaptions) {
        // button() gives null for a button the box does not have, so the whole table can be run
        // through whatever set was asked for. The box must have its buttons already.
        if (QAbstractButton* pButton = box.button(c.button))
            pButton->setText(QCoreApplication::translate("QObject", c.caption));
    }
}

} // namespace

// Returns the standard button that ended the box. exec() runs an event loop of its own, so units
// and layouts can be removed while the box is open: a caller must look them up again before using
// pointers it held earlier.
int ShowMessageBox(QMessageBox::Icon icon, QWidget* parent, const QString& title, const QString& text,
                   QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    qCDebug(lcBoxes).noquote() << QStringLiteral("message box (%1): %2").arg(QLatin1String(IconName(icon)), text);

    QMessageBox box(icon, title, text, buttons, parent,
                    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    // Names and addresses can hold angle brackets; with automatic detection Qt could take such
    // text for markup and hide part of it.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    SetButtonCaptions(box);
    // With NoButton the choice of the default is left to Qt.
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return box.exec();
}

QMessageBox::StandardButton MsgQuestion(QWidget* parent, const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton)
{
    // The cast holds because the box has standard buttons only, and for those exec() returns the
    // enum value.
    return static_cast<QMessageBox::StandardButton>(
        ShowMessageBox(QMessageBox::Question, parent, title, text, buttons, defaultButton));
}

int MsgInformation(QWidget* parent, const QString& title, const QString& text)
{
    return ShowMessageBox(QMessageBox::Information, parent, title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

int MsgCritical(QWidget* parent, const QString& title, const QString& text)
{
    return ShowMessageBox(QMessageBox::Critical, parent, title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

int MsgWarning(QWidget* parent, const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
               QMessageBox::StandardButton defaultButton)
{
    return ShowMessageBox(QMessageBox::Warning, parent, title, text, buttons, defaultButton);
}

// Qt shows a tool tip as rich text when it looks like markup. Text that does is escaped and
// wrapped in a paragraph that keeps its spaces and line breaks, so the operator sees the
// characters as typed; other text goes through unchanged.
QString PlainToolTip(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<p style=\"white-space:pre\">") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

QRegExp GetNameRegExp()
{
    // Both ends are anchored, so the whole name must match: 2 to 80 characters, none of them a
    // backslash, slash, colon, asterisk, question mark, double quote, angle bracket, bar or round
    // bracket. "TX 1" passes; "A" is too short and "a/b" holds a slash.
    return QRegExp(QStringLiteral("^[^\\\\/:*?\"<>|()]{2,80}$"), Qt::CaseSensitive, QRegExp::RegExp);
}

QIcon CachedIcon(const QString& path)
{
    // Entries stay until the process ends, and a path keeps the icon of its first request. There
    // is no lock, so call it from the GUI thread only.
    static QHash<QString, QIcon> icons;
    if (path.isEmpty())
        return QIcon();
    auto it = icons.find(path);
    if (it == icons.end())
        it = icons.insert(path, QIcon(path));
    return it.value();
}

// The text is written on every path, whether or not the caller needs it. With no default case, a
// compiler can warn when a new status is not handled.
QIcon GetSceneStatusIcon(E_SceneStatus status, QString& text)
{
    switch (status) {
    case E_SS_EDIT:
        text = QObject::tr("Edit");
        return QIcon(QStringLiteral(":/images/matrix_edit.ico"));
    case E_SS_UPDATED:
        text = QObject::tr("Updated");
        return QIcon(QStringLiteral(":/images/matrix_updated.ico"));
    case E_SS_APPLY_OK:
        text = QObject::tr("Applied successfully");
        return QIcon(QStringLiteral(":/images/matrix_apply_ok.ico"));
    case E_SS_APPLY_ERR:
        text = QObject::tr("Failed to apply");
        return QIcon(QStringLiteral(":/images/matrix_apply_err.ico"));
    }
    // Reached for a value outside the enum: clearing the text keeps the caller from showing what
    // its variable held before.
    text.clear();
    return QIcon();
}

// The layout must not be null, as it is read at once. The entry is a snapshot: a later change of
// name or status does not reach the combo box from here.
void AppendLayoutEntry(QComboBox* pCombo, CQXIScene* pScene)
{
    QString text;
    const QIcon icon = GetSceneStatusIcon(pScene->GetStatus(), text);
    pCombo->addItem(icon, pScene->GetLayoutName(), CHandleRegistry::Instance().LayoutHandle(pScene));
}

CQXIScene* LayoutOfEntry(const QComboBox* pCombo, int index)
{
    if (!pCombo || index < 0 || index >= pCombo->count())
        return nullptr;
    // Item data that is no number converts to 0, which names no layout. Layout() is asked, not
    // ListedLayout(), so the result may be a layout the manager no longer lists.
    return CHandleRegistry::Instance().Layout(pCombo->itemData(index).toInt());
}

// Signals stay blocked for the life of this object, so it belongs in the scope of the change to be
// kept quiet. Null is accepted and does nothing; any other object must outlive the blocker, which
// keeps a bare pointer.
CSignalBlocker::CSignalBlocker(QObject* pObject)
    : m_pObject(pObject)
{
    if (m_pObject)
        m_pObject->blockSignals(true);
}

CSignalBlocker::~CSignalBlocker()
{
    if (m_pObject)
        m_pObject->blockSignals(false);
}

void CloseMenuOnRemoval(QMenu* pMenu, const QList<const void*>& held)
{
    if (!pMenu || !g_pDevMgr || held.isEmpty())
        return;
    // The menu is the context object, so both connections end with it. The list is copied into the
    // lambdas and its addresses are only compared, never followed, so they may belong to objects
    // already gone.
    QObject::connect(g_pDevMgr, &CQXIDevMgr::OnDeviceNotify, pMenu,
                     [pMenu, held](CQXIDev* pDev, E_DeviceNotify eNotify) {
                         // Closing ends the menu's exec() without a choice, so no action runs for
                         // a unit that has just been removed.
                         if (eNotify == E_DN_REMOVE && held.contains(pDev))
                             pMenu->close();
                     });
    QObject::connect(g_pDevMgr, &CQXIDevMgr::OnSceneRemoved, pMenu, [pMenu, held](CQXIScene* pScene) {
        if (held.contains(pScene))
            pMenu->close();
    });
}

// Deletion is left to the event loop, so a widget may be retired from within one of its own
// signals or event handlers. Once its parent is cleared nothing else owns it, and the pointer must
// not be kept past the return to the event loop.
void RetireWidget(QWidget* pWidget)
{
    if (!pWidget)
        return;
    pWidget->hide();
    // Out of the window at once, so that nothing finds it among the window's children meanwhile.
    pWidget->setParent(nullptr);
    pWidget->deleteLater();
}
