/*
 * Pins down how audio, encoder and transport settings are turned into names, option text and typed
 * values, and how they are read back. Nearly all checks are table-driven: a slot ending in _data
 * fills rows, and the slot of the same name runs once per row and fetches its columns by name.
 * Small helpers build a T_VolParam, print it field by field and choose a reading function by word,
 * so that rows stay plain data. The expected fallbacks for unknown, empty or out-of-range input
 * are part of the contract under test.
 */
#include <QtTest>

#include "core/model/prodidinfo.h"
#include "core/model/qxiprod.h"
#include "support/volparamfixture.h"


namespace {

// Translates every text, so untranslated ones stand out.
class ShoutingTranslator : public QTranslator
{
public:
    // Context, disambiguation and plural count are ignored, so a lookup from whatever context
    // comes back in capitals: "Mixer In" becomes "MIXER IN". A result still in mixed case did not
    // pass through the translator.
    QString translate(const char*, const char* sourceText, const char*, int) const override
    {
        return QString::fromLatin1(sourceText).toUpper();
    }
    // A QTranslator with no file loaded reports itself empty, and installTranslator returns false
    // for an empty one. Without this override the QVERIFY around the installation would fail.
    bool isEmpty() const override { return false; }
};

// The mask says which fields are present: 1 is gain, 2 phantom power, 4 level and 8 mute, the
// order in which the text form lists them. So 15 means all four, and 1 | 8 means gain and mute
// with the other two arguments held but hidden.
T_VolParam Vol(quint32 mask, int gain, bool phantom, int level, bool mute)
{
    return VolParam(mask, gain, phantom, level, mute);
}

// The name-to-number readings, by the word the test tables name them with.
using Reader = int (*)(const QString&);
// The keys must match the first column of the tables below. "input" has no entry because input
// names are read into code strings, not numbers. The transport reader is wrapped in a lambda that
// casts its result to int; having no captures, the lambda converts to the plain function pointer
// the map holds.
const QMap<QString, Reader>& Readers()
{
    static const QMap<QString, Reader> readers{
        {"port", AudioPortName2Type},
        {"param", ParamName2Type},
        {"rc", RcModeName2Type},
        {"video", VideoModeName2Type},
        {"transport", [](const QString& name) { return int(T_ProdIdInfo::TrasportName2Type(name)); }},
    };
    return readers;
}

// Unlike ToString, this prints fields whose mask bit is clear. With mask 9, gain 18, level -20 and
// mute on, ToString gives "18 - - y", while this also shows level=-20, so a change to a hidden
// value cannot slip through a comparison.
QString Dump(const T_VolParam& v)
{
    return QString("mask=%1 gain=%2 phantom=%3 level=%4 mute=%5")
        .arg(v.nMask).arg(v.nGain).arg(v.bPhantomPower).arg(v.nLevel).arg(v.bMute);
}

} // namespace

// Carries audio settings through a queued, name-based connection, as the unit's signals do.
class VolSender : public QObject
{
    Q_OBJECT
signals:
    // A queued connection copies its arguments into an event, which requires the three types to be
    // known to the meta-type system. The type names must also stay as the SIGNAL text in the test
    // spells them; const and & are dropped when signatures are normalised.
    void Changed(const T_VolParam& vol, E_FPSMode mode, E_TrasportType transport);
};


// Qt Test runs the slots in the order they are declared, and metaTypesRegisteredBeforeUse has to
// stay first. Later slots call qMetaTypeId and QVariant::fromValue, which can register a type on
// their own and would hide a missing registration.
class TestQxiProd : public QObject
{
    Q_OBJECT

private slots:
    // QMetaType::type looks a name up without registering it. The three lookups therefore come
    // before the spy, the queued connect and QVariant::fromValue, which may register the types as
    // a side effect.
    void metaTypesRegisteredBeforeUse()
    {
        // Nothing in this program has asked for these types yet: registration must already have happened.
        QVERIFY(QMetaType::type("T_VolParam") != QMetaType::UnknownType);
        QVERIFY(QMetaType::type("E_FPSMode") != QMetaType::UnknownType);
        QVERIFY(QMetaType::type("E_TrasportType") != QMetaType::UnknownType);

        VolSender sender;
        // The string form makes the spy find the signal and its argument types by name at run
        // time, the way a string-based connection does, rather than through template types.
        QSignalSpy spy(&sender, SIGNAL(Changed(T_VolParam, E_FPSMode, E_TrasportType)));
        QVERIFY(spy.isValid());
        QList<QVariant> received;
        connect(&sender, &VolSender::Changed, this,
                [&](const T_VolParam& v, E_FPSMode m, E_TrasportType t) {
                    received << QVariant::fromValue(v) << QVariant::fromValue(m) << QVariant::fromValue(t);
                },
                Qt::QueuedConnection);
        // Neither enum value is the one numbered 0 in the name tables (vbr and raw), so an
        // argument lost on the way and replaced by a zero value would be noticed.
        emit sender.Changed(Vol(15, 12, true, -3, false), E_FPSM_FIXQP, E_TT_TS);
        // Nothing has been received when emit returns, because the queued call waits for the event
        // loop. This macro runs the loop until the lambda has stored its three values, so the
        // reads by index below need it first.
        QTRY_COMPARE(received.size(), 3);
        QCOMPARE(received[0].value<T_VolParam>().ToString(), QString("12 y -3 n"));
        QCOMPARE(received[1].value<E_FPSMode>(), E_FPSM_FIXQP);
        QCOMPARE(received[2].value<E_TrasportType>(), E_TT_TS);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy[0][0].value<T_VolParam>().nGain, 12);
    }

    // For both successor functions 0 means "no more", and NextParamType also takes 0 as the place
    // to start from.
    void iterationEnds()
    {
        QList<int> ports;
        for (int t = FirstAudioPortType(); t != 0; t = NextAudioPortType(t))
            ports << t;
        QCOMPARE(ports, QList<int>({1, 2, 3}));

        int count = 0;
        int last = 0;
        // The limit of 100 keeps a successor function that never returns 0 from hanging the test.
        // Comparing with last + 1 proves that the walk has no gaps or repeats: 1, 2 and so on up
        // to 17.
        for (int t = NextParamType(0); t != 0 && count < 100; t = NextParamType(t)) {
            QCOMPARE(t, last + 1);
            last = t;
            ++count;
        }
        QCOMPARE(count, 17);
        QCOMPARE(NextParamType(17), 0);
        QCOMPARE(NextAudioPortType(3), 0);
    }

    void params_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("hasValue");

        // The last three rows lie just outside the valid range 1 to 17 and expect an empty name.
        // Among the named parameters, 13 and 14 are the two that take no value.
        const struct { int type; const char* name; bool hasValue; } rows[] = {
            {1, "hdcp-enable", true},      {2, "enc-rc-mode", true},        {3, "cbr-avg-bitrate", true},
            {4, "vbr-max-bitrate", true},  {5, "vbr-min-qp", true},         {6, "vbr-max-qp", true},
            {7, "fixqp-iqp", true},        {8, "fixqp-pqp", true},          {9, "enc-gop", true},
            {10, "enc-fps", true},         {11, "transport-type", true},    {12, "suppressor-bypass", true},
            {13, "suppressor-fix", false}, {14, "suppressor-reset", false}, {15, "low-delay", true},
            {16, "hw-dip-enable", true},   {17, "output-dip", true},
            {0, "", false},                {18, "", false},                 {-1, "", false},
        };
        for (const auto& r : rows)
            QTest::newRow(qPrintable(QString::number(r.type))) << r.type << QString(r.name) << r.hasValue;
    }

    void params()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(bool, hasValue);
        QCOMPARE(ParamType2Name(type), name);
        // A number without a name must give an empty option, not a bare "--". Type 9 gives
        // "--enc-gop", while 0, 18 and -1 give nothing.
        QCOMPARE(ParamOption(type), name.isEmpty() ? QString() : "--" + name);
        QCOMPARE(ParamHasValue(type), hasValue);
        // Reading back makes sense just for named rows: 0, 18 and -1 share the empty name, which
        // reads as 0. The match is exact, so neither capitals nor the leading dashes of the option
        // form are accepted.
        if (!name.isEmpty()) {
            QCOMPARE(ParamName2Type(name), type);
            QCOMPARE(ParamName2Type(name.toUpper()), 0);
            QCOMPARE(ParamName2Type("--" + name), 0);
        }
    }

    void namesToNumbers_data()
    {
        // Which reading, the text given, the number expected.
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");

        // Port and parameter names are matched exactly, and 0 means "not found". "Mic" and " mic"
        // both fail on a single character.
        QTest::newRow("port line-in") << "port" << "line-in" << 1;
        QTest::newRow("port line-out") << "port" << "line-out" << 2;
        QTest::newRow("port mic") << "port" << "mic" << 3;
        QTest::newRow("port is case-sensitive") << "port" << "Mic" << 0;
        QTest::newRow("port not trimmed") << "port" << " mic" << 0;
        QTest::newRow("port empty") << "port" << "" << 0;
        QTest::newRow("param empty") << "param" << "" << 0;
        QTest::newRow("param unknown") << "param" << "ethaddr" << 0;

        // Rate control names are trimmed and read in either case. Unknown and empty text give 0,
        // which is also the number of vbr, so callers cannot tell a bad name from vbr by the
        // result.
        QTest::newRow("rc cbr padded, capitals") << "rc" << " CBR " << 1;
        QTest::newRow("rc fixqp") << "rc" << "FixQP" << 2;
        QTest::newRow("rc vbr") << "rc" << "vbr" << 0;
        QTest::newRow("rc unknown") << "rc" << "abc" << 0;
        QTest::newRow("rc empty") << "rc" << "" << 0;

        // One text gives 0 here and the other rows fall to 1, low delay. The whole phrase is
        // needed: "high quality" without its last word already reads as 1.
        QTest::newRow("video high quality padded") << "video" << "  High Quality Video\t" << 0;
        QTest::newRow("video low delay capitals") << "video" << "LOW DELAY" << 1;
        QTest::newRow("video empty") << "video" << "" << 1;
        QTest::newRow("video other") << "video" << "high quality" << 1;

        // The fallback is 1, the number of ts, and not 0 as for rate control. "udp" and empty text
        // therefore both read as ts.
        QTest::newRow("transport raw") << "transport" << "raw" << 0;
        QTest::newRow("transport raw padded capitals") << "transport" << " RAW " << 0;
        QTest::newRow("transport ts") << "transport" << "ts" << 1;
        QTest::newRow("transport other") << "transport" << "udp" << 1;
        QTest::newRow("transport empty") << "transport" << "" << 1;
    }

    void namesToNumbers()
    {
        QFETCH(QString, reading);
        QFETCH(QString, text);
        QFETCH(int, expected);
        // QMap::value gives a null function pointer for a missing key, and calling it would crash
        // the program. This check turns a misspelt word in the table into a failed row instead.
        QVERIFY(Readers().contains(reading));
        QCOMPARE(Readers().value(reading)(text), expected);
    }

    void numbersToNames_data()
    {
        QTest::addColumn<QString>("writing");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("expected");

        // The position in a list is the number under test, and the closing empty string is the
        // first number past the last name. For rc, 2 gives "fixqp" and 3 gives nothing. Ports
        // count from 1, so their list also opens with an empty string.
        const struct { const char* writing; QList<const char*> words; } tables[] = {
            {"port", {"", "line-in", "line-out", "mic", ""}},  // from 0
            {"rc", {"vbr", "cbr", "fixqp", ""}},
            {"input", {"HDMI", "CVBS", "VGA", "DVI-D", "YPbPr", ""}},
            {"transport", {"raw", "ts", ""}},
            {"video", {"high quality video", "low delay", ""}},
        };
        for (const auto& t : tables) {
            // One more row per list, for the number just below the range, which must give empty
            // text too.
            QTest::newRow(qPrintable(QString("%1 -1").arg(t.writing))) << QString(t.writing) << -1 << QString();
            for (int i = 0; i < t.words.size(); ++i)
                QTest::newRow(qPrintable(QString("%1 %2").arg(t.writing).arg(i)))
                    << QString(t.writing) << i << QString(t.words[i]);
        }
    }

    void numbersToNames()
    {
        QFETCH(QString, writing);
        QFETCH(int, number);
        QFETCH(QString, expected);
        // No row expects this text, so a word in the table without a branch below fails, even
        // where the expected name is empty.
        QString got = "unset";
        if (writing == "port")
            got = AudioPortType2Name(number);
        else if (writing == "rc")
            got = RcModeType2Name(number);
        else if (writing == "input")
            got = InputType2Name(number);
        else if (writing == "transport")
            got = TrasportType2Name(number);
        else if (writing == "video")
            got = VideoModeType2Name(number);
        // Input names are checked in this direction only, since Readers has no entry for them.
        // Empty results are not read back either: rc 3 has no name, and empty text would read as
        // 0.
        QCOMPARE(got, expected);
        // Every name reads back as its number.
        if (!expected.isEmpty() && Readers().contains(writing))
            QCOMPARE(Readers().value(writing)(expected), number);
    }

    void inputCodes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::newRow("hdmi") << "HDMI" << "000";
        QTest::newRow("cvbs") << "cvbs" << "100";
        QTest::newRow("vga") << "Vga" << "010";
        QTest::newRow("dvi-d padded") << " DVI-D " << "001";
        QTest::newRow("ypbpr") << "YPbPr" << "011";
        // Known inputs have three-digit codes and the fallback has two, so "01" stays distinct
        // from the "001" of DVI-D as long as codes are handled as text and not as numbers.
        QTest::newRow("unknown has two digits") << "sdi" << "01";
        QTest::newRow("empty") << "" << "01";
        QTest::newRow("dvi without -d") << "dvi" << "01";
    }

    void inputCodes()
    {
        QFETCH(QString, name);
        QFETCH(QString, code);
        QCOMPARE(InputTypeName2Code(name), code);
    }

    void audioPortOption_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("option");
        // Indexes count from 0 but the option counts from 1, so index 1 is written as 2. Index -1
        // stands for the whole group and becomes 0 by the same step. A type outside 1 to 3 gives
        // no option.
        QTest::newRow("line-in 0") << 1 << 0 << "--line-in=1";
        QTest::newRow("line-out 1") << 2 << 1 << "--line-out=2";
        QTest::newRow("all mics") << 3 << -1 << "--mic=0";
        QTest::newRow("no type") << 0 << 0 << "";
        QTest::newRow("beyond mic") << 4 << 0 << "";
    }

    void audioPortOption()
    {
        QFETCH(int, type);
        QFETCH(int, index);
        QFETCH(QString, option);
        QCOMPARE(AudioPortOption(type, index), option);
    }

    void audioPortDisplayName_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("translated");  // under a translator that turns every text to capitals

        // The number shown is the index plus one. Index 3 of line-in has a name of its own, yet it
        // still takes up a place: index 4 is "Line In 5", not "Line In 4".
        QTest::newRow("line-in 0") << 1 << 0 << "Line In 1" << "LINE IN 1";
        QTest::newRow("line-in 2") << 1 << 2 << "Line In 3" << "LINE IN 3";
        QTest::newRow("mixer") << 1 << 3 << "Mixer In" << "MIXER IN";
        QTest::newRow("line-in 4") << 1 << 4 << "Line In 5" << "LINE IN 5";
        // Index -1 names the group as a whole, and the wording differs by type: plain "Line Out"
        // here, but "All Mic" for microphones. This group name is translated, although the
        // numbered line-out below it is not.
        QTest::newRow("all line-out") << 2 << -1 << "Line Out" << "LINE OUT";
        QTest::newRow("line-out 0 never translated") << 2 << 0 << "Line Out 1" << "Line Out 1";
        QTest::newRow("all mics") << 3 << -1 << "All Mic" << "ALL MIC";
        QTest::newRow("mic 1") << 3 << 1 << "Mic 2" << "MIC 2";
        QTest::newRow("no type") << 0 << 0 << "" << "";
        QTest::newRow("unknown type") << 7 << 3 << "" << "";
    }

    void audioPortDisplayName()
    {
        QFETCH(int, type);
        QFETCH(int, index);
        QFETCH(QString, english);
        QFETCH(QString, translated);
        QCOMPARE(AudioPortDisplayName(type, index), english);

        ShoutingTranslator tr;
        QVERIFY(QCoreApplication::installTranslator(&tr));
        // The name has to be fetched while the translator is installed, but it is compared after
        // removal, because a failing QCOMPARE leaves the function at once and would skip the
        // removal.
        const QString got = AudioPortDisplayName(type, index);
        QCoreApplication::removeTranslator(&tr);
        QCOMPARE(got, translated);
    }

    void volToString_data()
    {
        QTest::addColumn<T_VolParam>("vol");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << T_VolParam() << "- - - -";
        QTest::newRow("all") << Vol(15, 12, true, -3, false) << "12 y -3 n";
        QTest::newRow("gain only, others ignored") << Vol(1, 6, true, -3, true) << "6 - - -";
        QTest::newRow("phantom off") << Vol(2, 6, false, 0, true) << "- n - -";
        // Presence is decided by the mask and not by the value: a level of 0 with its bit set is
        // written as 0, and a dash is kept for an absent field.
        QTest::newRow("level zero") << Vol(4, 0, false, 0, false) << "- - 0 -";
        QTest::newRow("mute on") << Vol(8, 0, false, 0, true) << "- - - y";
        // 0xF0 sets four bits above the known ones, so nothing is written although the fields hold
        // values.
        QTest::newRow("unknown bits ignored") << Vol(0xF0, 1, true, 1, true) << "- - - -";
    }

    void volToString()
    {
        QFETCH(T_VolParam, vol);
        QFETCH(QString, text);
        QCOMPARE(vol.ToString(), text);
        // Written text reads back as the same present fields.
        T_VolParam back;
        back.FromString(text.toLatin1());
        // Bits above the four known ones are not written and so cannot come back: 0xF0 & 15 is 0.
        // Values under a clear bit are lost as well, which is why the texts are compared here and
        // not the dumps.
        QCOMPARE(back.nMask, vol.nMask & 15u);
        QCOMPARE(back.ToString(), text);
    }

    void volFromString_data()
    {
        QTest::addColumn<T_VolParam>("before");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<T_VolParam>("after");

        const T_VolParam empty;
        // Phantom power and level hold values although their bits are clear, so a row can show
        // whether parsing disturbs a field that the text leaves out.
        const T_VolParam held = Vol(1 | 8, 18, true, -20, true);

        QTest::newRow("all fields") << empty << QByteArray("12 y -3 n") << Vol(15, 12, true, -3, false);
        QTest::newRow("four dashes change nothing") << held << QByteArray("- - - -") << held;
        QTest::newRow("three fields change nothing") << held << QByteArray("12 y -3") << held;
        QTest::newRow("empty text changes nothing") << held << QByteArray() << held;
        // One overlong field among the first four rejects the text as a whole; the valid "y", "-3"
        // and "n" are not applied either. Seven characters is the longest field accepted, and the
        // limit does not reach a fifth field.
        QTest::newRow("eight-character field spoils all") << held << QByteArray("12345678 y -3 n") << held;
        QTest::newRow("seven characters are fine") << empty << QByteArray("1234567 n -3 n")
                                                   << Vol(15, 1234567, false, -3, false);
        QTest::newRow("long fifth field ignored") << empty << QByteArray("1 n 2 n extra-long-field")
                                                  << Vol(15, 1, false, 2, false);
        // Present fields are merged into what is there: mask 9 gains bit 2 and becomes 11, phantom
        // power turns off, and gain, level and mute keep their values.
        QTest::newRow("bits are added") << held << QByteArray("- n - -") << Vol(1 | 2 | 8, 18, false, -20, true);
        // Reading stops at the first character that is not part of the number, so "+5dB" is 5 and
        // "-7x" is -7. A dash alone means absent, which leaves the mask at 1 | 4.
        QTest::newRow("leading integer") << empty << QByteArray("+5dB - -7x -") << Vol(1 | 4, 5, false, -7, false);
        // A field with no digits still counts as present, so it overwrites the gain of 18 with 0.
        // A bad flag behaves differently: in the next row its bit is set but the old value stays.
        QTest::newRow("no digits give 0") << held << QByteArray("abc - - -") << Vol(1 | 8, 0, true, -20, true);
        QTest::newRow("unreadable flag keeps value") << held << QByteArray("- maybe - maybe")
                                                     << Vol(1 | 2 | 8, 18, true, -20, true);
        QTest::newRow("flag words") << empty << QByteArray("- YES - true") << Vol(2 | 8, 0, true, 0, true);
        QTest::newRow("extra blanks and tabs") << empty << QByteArray("  3 \t y   4  n\r\n") << Vol(15, 3, true, 4, false);
    }

    void volFromString()
    {
        QFETCH(T_VolParam, before);
        QFETCH(QByteArray, text);
        QFETCH(T_VolParam, after);
        T_VolParam v = before;
        T_VolParam& r = v.FromString(text);
        // Addresses are compared because a returned copy would have equal contents and pass a
        // comparison by value.
        QCOMPARE(&r, &v);
        QCOMPARE(Dump(v), Dump(after));
    }

    void parseParamValue_data()
    {
        QTest::addColumn<QByteArray>("option");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");  // ParamValueToString of the result

        // The type column holds meta-type ids. The ids of the project's own types are assigned at
        // run time, so they are asked for here; 0 in a row means an invalid QVariant.
        const int bytes = QMetaType::QByteArray;
        const int fps = qMetaTypeId<E_FPSMode>();
        const int transport = qMetaTypeId<E_TrasportType>();
        const int vol = qMetaTypeId<T_VolParam>();
        const QByteArray longName = "--" + QByteArray(64, 'a');
        const QByteArray name63 = "--" + QByteArray(63, 'a');

        // The name alone fixes the result type. Unreadable or empty text for a number still gives
        // a valid int of 0, so a caller cannot see from the type that the input was bad.
        QTest::newRow("gop") << QByteArray("--enc-gop") << QByteArray("30") << int(QMetaType::Int) << "30";
        QTest::newRow("bitrate padded") << QByteArray("--cbr-avg-bitrate") << QByteArray(" 4000 ") << int(QMetaType::Int) << "4000";
        QTest::newRow("fps not a number") << QByteArray("--enc-fps") << QByteArray("abc") << int(QMetaType::Int) << "0";
        QTest::newRow("qp empty") << QByteArray("--vbr-min-qp") << QByteArray() << int(QMetaType::Int) << "0";
        QTest::newRow("hdcp y") << QByteArray("--hdcp-enable") << QByteArray("y") << int(QMetaType::Bool) << "true";
        QTest::newRow("hdcp NO") << QByteArray("--hdcp-enable") << QByteArray("NO") << int(QMetaType::Bool) << "false";
        QTest::newRow("bypass unreadable") << QByteArray("--suppressor-bypass") << QByteArray("on") << int(QMetaType::Bool) << "false";
        // ParamHasValue is false for this parameter, but a value that is supplied is still read as
        // a bool.
        QTest::newRow("fix 1") << QByteArray("--suppressor-fix") << QByteArray("1") << int(QMetaType::Bool) << "true";
        QTest::newRow("rc mode") << QByteArray("--enc-rc-mode") << QByteArray(" CBR ") << fps << "cbr";
        QTest::newRow("rc mode unknown") << QByteArray("--enc-rc-mode") << QByteArray("x") << fps << "vbr";
        QTest::newRow("transport raw") << QByteArray("--transport-type") << QByteArray("RAW") << transport << "raw";
        QTest::newRow("transport other") << QByteArray("--transport-type") << QByteArray("rtp") << transport << "ts";
        QTest::newRow("line-in port") << QByteArray("--line-in=1") << QByteArray("12 y -3 n") << vol << "12 y -3 n";
        // Two fields are too few for FromString, which then changes nothing, so the result is a
        // valid but empty T_VolParam and not an invalid variant.
        QTest::newRow("mic, unreadable") << QByteArray("--mic=0") << QByteArray("1 2") << vol << "- - - -";
        QTest::newRow("line-out bare") << QByteArray("--line-out") << QByteArray("- - 5 y") << vol << "- - 5 y";
        // The name stops at the equals sign, and what follows it is not taken as the value: the
        // result is 25 from the value argument, not 3.
        QTest::newRow("name ends at =") << QByteArray("--enc-gop=3") << QByteArray("25") << int(QMetaType::Int) << "25";
        // One trimming rule for replies and files: blanks at the ends go, Unicode ones too.
        QTest::newRow("text trimmed") << QByteArray("--low-delay") << QByteArray(" 1 ") << bytes << "1";
        // The literal is split after \xa0 because a hex escape swallows every hex digit that
        // follows, and the letter a is one. The blank between a and b is inside the text and
        // stays.
        QTest::newRow("text, Unicode blanks trimmed")
            << QByteArray("--low-delay") << QByteArray("\xc2\xa0" "a b\xc2\x85\xe2\x80\xa8") << bytes << "a b";
        // Text that is empty after trimming gives an invalid variant, unlike the number and flag
        // parameters, which fall back to 0 or false.
        QTest::newRow("text of Unicode blanks only") << QByteArray("--foo") << QByteArray("\xe2\x80\xa8") << 0 << "";
        // A lone 0xA0 byte is not a no-break space in UTF-8, so only the plain spaces at the ends
        // are removed.
        QTest::newRow("text not UTF-8 keeps its bytes")
            << QByteArray("--foo") << QByteArray(" \xff\xa0 ") << bytes << QString::fromUtf8("\xff\xa0");
        QTest::newRow("text empty") << QByteArray("--output-dip") << QByteArray() << 0 << "";
        QTest::newRow("unknown name") << QByteArray("--foo") << QByteArray(" bar ") << bytes << "bar";
        QTest::newRow("63-character name") << name63 << QByteArray(" v ") << bytes << "v";
        QTest::newRow("64-character name is none") << longName << QByteArray(" v ") << bytes << "v";
        QTest::newRow("no leading --") << QByteArray("ethaddr") << QByteArray("  00:11:22:33:44:55 ") << bytes << "00:11:22:33:44:55";
        // Without the double dash the name is not recognised as an option, so the same "30" that
        // is an int for --enc-gop stays as bytes.
        QTest::newRow("single dash") << QByteArray("-enc-gop") << QByteArray("30") << bytes << "30";
        QTest::newRow("nothing after --") << QByteArray("--") << QByteArray(" x ") << bytes << "x";
        QTest::newRow("only = after --") << QByteArray("--=1") << QByteArray(" x ") << bytes << "x";
        QTest::newRow("bare, empty value") << QByteArray("ethaddr") << QByteArray() << 0 << "";
        QTest::newRow("bare, blank value") << QByteArray("ethaddr") << QByteArray("   ") << 0 << "";
    }

    void parseParamValue()
    {
        QFETCH(QByteArray, option);
        QFETCH(QByteArray, value);
        QFETCH(int, type);
        QFETCH(QString, text);
        const QVariant v = ParseParamValue(option, value);
        // userType gives the actual id of a custom type, where QVariant::type would report the
        // same UserType for all three of the project's types.
        QCOMPARE(v.userType(), type);
        QCOMPARE(v.isValid(), type != 0);
        QCOMPARE(ParamValueToString(v), text);
    }

    void storedTextReadsBack()
    {
        // The project file stores a parameter as ParamValueToString and reads it with ParseParamValue.
        const QList<QPair<QByteArray, QByteArray>> samples = {
            {"--hdcp-enable", "yes"}, {"--enc-rc-mode", "fixqp"}, {"--enc-gop", "-12"},
            {"--transport-type", "raw"}, {"--line-in=2", "- n 9 -"}, {"--hw-dip-enable", "0101"},
        };
        for (const auto& s : samples) {
            // The first reading may bring the text into a standard form, as "y" becomes "true".
            // The second reading is therefore compared with the stored text and not with the
            // sample.
            const QVariant first = ParseParamValue(s.first, s.second);
            const QString stored = ParamValueToString(first);
            const QVariant again = ParseParamValue(s.first, stored.toUtf8());
            QCOMPARE(again.userType(), first.userType());
            QCOMPARE(ParamValueToString(again), stored);
        }
    }

    void paramValueToString_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        // Invalid variants and null bytes both become empty text. For a text parameter such as
        // --output-dip, that empty text reads back as an invalid variant.
        QTest::newRow("invalid") << QVariant() << "";
        QTest::newRow("null bytes") << QVariant(QByteArray()) << "";
        QTest::newRow("bool") << QVariant(false) << "false";
        QTest::newRow("int") << QVariant(-7) << "-7";
        QTest::newRow("text") << QVariant(QString("abc")) << "abc";
        QTest::newRow("fps fixqp") << QVariant::fromValue(E_FPSM_FIXQP) << "fixqp";
        // 3 is the one value E_FPSMode can hold that names no mode (beyond it a cast is undefined).
        QTest::newRow("fps without a name") << QVariant::fromValue(E_FPSMode(3)) << "";
        QTest::newRow("transport ts") << QVariant::fromValue(E_TT_TS) << "ts";
        QTest::newRow("vol") << QVariant::fromValue(Vol(8, 0, false, 0, true)) << "- - - y";
    }

    void paramValueToString()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QCOMPARE(ParamValueToString(value), text);
    }
};

// Creates a QCoreApplication without a GUI, which is enough for the event loop and the translator
// used above. The moc output is included after it because classes with Q_OBJECT are defined in
// this source file.
QTEST_GUILESS_MAIN(TestQxiProd)
#include "tst_qxiprod.moc"
