#pragma once
// Chinese for a picture program, loaded as the console loads it: the console's own texts from zh_CN.qm and
// the toolkit's (standard buttons of boxes and button rows, file dialogs) from widgets_CN.qm, both from
// beside the program. Installed until Remove or the object's end.

#include <QTranslator>

class ChineseTranslators
{
public:
    ChineseTranslators() = default;
    ~ChineseTranslators() { Remove(); }
    ChineseTranslators(const ChineseTranslators&) = delete;
    ChineseTranslators& operator=(const ChineseTranslators&) = delete;

    // False, with a warning, when zh_CN.qm does not load; without widgets_CN.qm (no qttranslations5-l10n
    // at build time) the toolkit's texts stay English, as in the console, and a warning says so.
    bool Install();
    void Remove();

private:
    QTranslator m_console;
    QTranslator m_toolkit;
    bool m_bConsole = false;
    bool m_bToolkit = false;
};
