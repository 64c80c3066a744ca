// The language menu, the two translators, the stored choice and the lock of language.ini.

#include "console/window/mainwindow.h"
#include "ui_mainwindow.h"

#include <QActionGroup>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QLoggingCategory>
#include <QMenu>
#include <QSettings>
#include <QTranslator>

#include "platform/settingsstore.h"

Q_DECLARE_LOGGING_CATEGORY(lcMainWindow)

namespace {

QString ProgramFile(const char* name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name);
}

} // namespace

void MainWindow::popMenu()
{
    m_pLanguageMenu = new QMenu(this);
    m_pLanguageMenu->setObjectName(QStringLiteral("languageMenu"));
    // The entry names its language in that language, whatever the interface shows.
    const QString chinese = QString(QChar(0x4E2D)) + QChar(0x6587);
    m_pActionChinese = m_pLanguageMenu->addAction(chinese, this, &MainWindow::slotChangeChinese);
    m_pActionChinese->setObjectName(QStringLiteral("actionChinese"));
    m_pActionChinese->setCheckable(true);
    m_pActionEnglish = m_pLanguageMenu->addAction(tr("English"), this, &MainWindow::slotChangeEnglish);
    m_pActionEnglish->setObjectName(QStringLiteral("actionEnglish"));
    m_pActionEnglish->setCheckable(true);
    // Nothing answers the request: right-clicking the window, its tool bar or a dock title shows no menu.
    setContextMenuPolicy(Qt::CustomContextMenu);
    auto* pGroup = new QActionGroup(m_pLanguageMenu);
    pGroup->setExclusive(true);
    pGroup->addAction(m_pActionChinese);
    pGroup->addAction(m_pActionEnglish);
}

void MainWindow::slotLanguageSwitch()
{
    // Under the tool-bar button; at the cursor when the button is not there (the action fired otherwise).
    QPoint pos = QCursor::pos();
    if (QWidget* pButton = ui->mainToolBar->widgetForAction(ui->actionLanguage))
        pos = pButton->mapToGlobal(QPoint(0, pButton->height()));
    m_pLanguageMenu->exec(pos);
}

void MainWindow::slotchangeLanguage()
{
    m_pTranslator = new QTranslator;
    m_pWidgetTranslator = new QTranslator;
    if (CSettingsStore::IsRegistered()) {
        if (m_pTranslator->load(ProgramFile("zh_CN.qm")))
            QCoreApplication::installTranslator(m_pTranslator);
        if (m_pWidgetTranslator->load(ProgramFile("widgets_CN.qm")))
            QCoreApplication::installTranslator(m_pWidgetTranslator);
        ApplyFormTexts();
        m_pActionChinese->setChecked(true);
        qCDebug(lcMainWindow) << "language at start: Chinese";
    } else {
        ApplyFormTexts();
        m_pActionEnglish->setChecked(true);
    }
}

void MainWindow::slotChangeChinese()
{
    SwitchLanguage(true);
}

void MainWindow::slotChangeEnglish()
{
    SwitchLanguage(false);
}

void MainWindow::SwitchLanguage(bool bChinese)
{
    // Taking a translator out tells every window to re-apply its texts; installing one that did not load
    // would not, and installing one twice would list it twice. So: out first, then in only what loaded.
    QCoreApplication::removeTranslator(m_pTranslator);
    QCoreApplication::removeTranslator(m_pWidgetTranslator);
    if (m_pTranslator->load(ProgramFile(bChinese ? "zh_CN.qm" : "en_US.qm")))
        QCoreApplication::installTranslator(m_pTranslator);
    if (m_pWidgetTranslator->load(ProgramFile(bChinese ? "widgets_CN.qm" : "widgets_US.qm")))
        QCoreApplication::installTranslator(m_pWidgetTranslator);
    ApplyFormTexts();
    (bChinese ? m_pActionChinese : m_pActionEnglish)->setChecked(true);
    if (!CSettingsStore::SetRegistered(bChinese))
        qCWarning(lcMainWindow) << "the language choice could not be stored";
    // The selector's entries carry status texts of the old language.
    if (!m_strCurOwner.isEmpty())
        slotRefreshSceneComoboBox();
    qCDebug(lcMainWindow) << "language switched to" << (bChinese ? "Chinese" : "English");
}

void MainWindow::SetPageTitle(QGroupBox* pBox, const QString& name)
{
    m_pageTitles.insert(pBox, name);
    pBox->setTitle(name);
}

void MainWindow::ApplyFormTexts()
{
    ui->retranslateUi(this);
    // The form gives the page boxes its own titles; where a page showed a name, it goes on showing it.
    for (auto it = m_pageTitles.cbegin(); it != m_pageTitles.cend(); ++it)
        it.key()->setTitle(it.value());
    // The title comes from the program's version information, not from the form.
    if (!m_strTitle.isEmpty())
        setWindowTitle(m_strTitle);
    if (m_pActionEnglish)
        m_pActionEnglish->setText(tr("English"));
}

void MainWindow::ApplyLanguageLock()
{
    QSettings ini(ProgramFile("language.ini"), QSettings::IniFormat);
    if (ini.value(QStringLiteral("change"), 0).toUInt() != 1)
        return;
    ui->actionLanguage->setVisible(false);
    const uint language = ini.value(QStringLiteral("language"), 0).toUInt();
    qCDebug(lcMainWindow) << "language locked by language.ini:" << language;
    if (language == 0)
        slotChangeEnglish();
    else if (language == 1)
        slotChangeChinese();
}

void MainWindow::changeEvent(QEvent* event)
{
    // Only the language matters here; the base class sees no change event.
    if (event->type() == QEvent::LanguageChange)
        ApplyFormTexts();
}
