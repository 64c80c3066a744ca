/*
 * Looks the text up in two short word lists and returns the caller's default when neither holds
 * it, which is also the result for empty text.
 */
#include "common/booltext.h"

bool StringToBool(const QString& text, bool defaultValue)
{
    static const char* const trueWords[] = {"true", "yes", "y", "1"};
    static const char* const falseWords[] = {"false", "no", "n", "0"};
    for (const char* w : trueWords)
        if (text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0)
            return true;
    for (const char* w : falseWords)
        if (text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0)
            return false;
    return defaultValue;
}
