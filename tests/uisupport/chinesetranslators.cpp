/*
 * Loads two translation files from the program's directory and installs each one that loads. A
 * flag for each translator records whether it is installed, so Remove takes out just those.
 */
#include "uisupport/chinesetranslators.h"

#include <QCoreApplication>

bool ChineseTranslators::Install()
{
    // Makes a repeated call start afresh, so that neither translator is reloaded or installed
    // again while still in use.
    Remove();
    const QString dir = QCoreApplication::applicationDirPath();
    m_bConsole = m_console.load(QStringLiteral("zh_CN.qm"), dir);
    if (m_bConsole)
        QCoreApplication::installTranslator(&m_console);
    else
        qWarning("no zh_CN.qm beside the program in %s", qPrintable(dir));
    m_bToolkit = m_toolkit.load(QStringLiteral("widgets_CN.qm"), dir);
    if (m_bToolkit)
        QCoreApplication::installTranslator(&m_toolkit);
    else
        qWarning("no widgets_CN.qm beside the program: the toolkit's own texts stay English");
    return m_bConsole;
}

void ChineseTranslators::Remove()
{
    if (m_bConsole)
        QCoreApplication::removeTranslator(&m_console);
    if (m_bToolkit)
        QCoreApplication::removeTranslator(&m_toolkit);
    m_bConsole = m_bToolkit = false;
}
