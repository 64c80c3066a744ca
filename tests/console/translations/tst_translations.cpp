// Every text of the program has a finished Chinese translation. lupdate reads all the program's sources into
// temporary copies of the committed zh_CN_*.ts files; a text counts as translated when some area's copy
// holds a finished translation for it, so areas may be added without touching this test.

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

// One message element as ReadTs collects it. It counts as unfinished until both its text and its
// state prove otherwise.
struct Message
{
    QString context;
    QString source;
    QString comment;
    bool finished = false;
};

// Serves as map key and as report line, so the same message gets the same key in each copy:
// context "Dlg", source "Open" and comment "menu" give "Dlg | Open (menu)".
QString Key(const Message& m)
{
    return m.context + QLatin1String(" | ") + m.source
        + (m.comment.isEmpty() ? QString() : QLatin1String(" (") + m.comment + QLatin1Char(')'));
}

// The messages of a .ts file; false when the file is no readable .ts document.
bool ReadTs(const QString& path, QList<Message>& out, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            // A context's name comes before its messages, so it holds for each message up to the
            // next name element.
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            Message m;
            m.context = context;
            bool translated = false;
            bool open = false;
            // Ends on the message's own end tag. Each branch must consume its child element whole,
            // or the loop would stop early.
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("source")) {
                    m.source = xml.readElementText();
                } else if (xml.name() == QLatin1String("comment")) {
                    m.comment = xml.readElementText();
                } else if (xml.name() == QLatin1String("translation")) {
                    // A finished translation carries no type attribute; a value such as
                    // "unfinished" marks it as still open.
                    open = !xml.attributes().value(QLatin1String("type")).isEmpty();
                    // Plural forms: every form must be filled.
                    QString text;
                    bool forms = false;
                    bool allForms = true;
                    // Read by hand because readElementText() fails on child elements such as
                    // numerusform. The loop stops on the translation's end tag, where the outer
                    // loop can go on.
                    while (!xml.atEnd()) {
                        xml.readNext();
                        if (xml.isCharacters())
                            text += xml.text();
                        else if (xml.isStartElement() && xml.name() == QLatin1String("numerusform")) {
                            forms = true;
                            // The read stands first in the condition so that a form is consumed
                            // even after an empty one.
                            allForms = !xml.readElementText().isEmpty() && allForms;
                        } else if (xml.isEndElement() && xml.name() == QLatin1String("translation"))
                            break;
                    }
                    // With plural forms the text may hold just the white space between them, so
                    // only the forms decide: "a" and "" give false.
                    translated = forms ? allForms : !text.isEmpty();
                } else {
                    xml.skipCurrentElement();
                }
            }
            m.finished = translated && !open;
            out << m;
        }
    }
    // atEnd() is also true after a parse error, so a broken file is told from a complete one here.
    // Messages read before the break stay in out.
    if (xml.hasError()) {
        error = xml.errorString();
        return false;
    }
    return true;
}

// Prefers the tool of the Qt installation in use; the bare name leaves the search to PATH.
QString Lupdate()
{
    const QString tool = QLibraryInfo::location(QLibraryInfo::BinariesPath) + QStringLiteral("/lupdate");
    return QFileInfo(tool).isExecutable() ? tool : QStringLiteral("lupdate");
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void everyTextHasFinishedChinese();
};

void TestTranslations::everyTextHasFinishedChinese()
{
    const QString sourceDir = QStringLiteral(QXI_SOURCE_DIR "/src");
    const QDir tsDir(QStringLiteral(QXI_SOURCE_DIR "/src/console/translations"));
    const QStringList areas = tsDir.entryList({QStringLiteral("zh_CN_*.ts")}, QDir::Files, QDir::Name);
    QVERIFY2(!areas.isEmpty(), qPrintable(tsDir.path()));

    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QStringList copies;
    for (const QString& area : areas) {
        const QString copy = tmp.filePath(area);
        QVERIFY(QFile::copy(tsDir.filePath(area), copy));
        // QFile::copy takes the permissions along, and lupdate must be able to write to copies of
        // read-only sources.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        copies << copy;
    }

    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    // Without -no-obsolete, entries for texts gone from the sources would stay in the copies and
    // be judged too.
    lupdate.start(Lupdate(), QStringList{QStringLiteral("-silent"), QStringLiteral("-no-obsolete"),
                                         QStringLiteral("-locations"), QStringLiteral("none"), sourceDir,
                                         QStringLiteral("-ts")}
                                 + copies);
    QVERIFY2(lupdate.waitForStarted(15000), qPrintable(lupdate.errorString()));
    QVERIFY(lupdate.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(lupdate.readAll());
    // The exit code means something only after a normal exit, so the status is tested first.
    QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0, qPrintable(output));

    // After the run every copy lists every text; the areas a text does not belong to hold it unfinished.
    QMap<QString, bool> texts;
    for (const QString& copy : copies) {
        QList<Message> messages;
        QString error;
        QVERIFY2(ReadTs(copy, messages, error), qPrintable(QFileInfo(copy).fileName() + QLatin1String(": ") + error));
        // One finished copy is enough, in whatever order they come: false, true, false ends as
        // true.
        for (const Message& m : messages)
            texts[Key(m)] = texts.value(Key(m)) || m.finished;
    }
    // An empty map would leave nothing missing and let the test pass without checking a text.
    QVERIFY2(!texts.isEmpty(), "lupdate found no text in the sources");

    QStringList missing;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        if (!it.value())
            missing << it.key();
    }
    // Listed before the check, since a failing QVERIFY2 leaves the function at once.
    for (const QString& text : missing)
        qWarning().noquote() << "no finished Chinese translation:" << text;
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("%1 text(s) without a finished Chinese translation").arg(missing.size())));
}

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
