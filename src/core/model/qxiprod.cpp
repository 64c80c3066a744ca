/*
 * Translates between the numeric codes of audio ports, unit parameters, modes and inputs and the
 * words used for them in options and values. The tables are read by position; ports and parameters
 * count from 1, which leaves 0 for "unknown" and for the end of a walk. ParseParamValue uses these
 * look-ups to turn an option and its text into a typed QVariant, and ParamValueToString turns such
 * a value back into text.
 */
#include "core/model/qxiprod.h"

#include <QCoreApplication>

#include <climits>

#include "common/booltext.h"
#include "core/model/prodidinfo.h"

namespace {

// Position plus 1 is the port type, so "mic" is 3. The count below must follow the array, because
// the name search and the walk both run by it.
const char* const kAudioPortNames[] = {"line-in", "line-out", "mic"};
const int kAudioPortCount = 3;

// ParamHasValue reports hasValue; ParamOption builds the bare option either way.
struct ParamWord {
    const char* name;
    bool hasValue;
};

// Indexed by parameter number - 1.
const ParamWord kParams[] = {
    {"hdcp-enable", true},       // 1  bool
    {"enc-rc-mode", true},       // 2  E_FPSMode
    {"cbr-avg-bitrate", true},   // 3  int
    {"vbr-max-bitrate", true},   // 4  int
    {"vbr-min-qp", true},        // 5  int
    {"vbr-max-qp", true},        // 6  int
    {"fixqp-iqp", true},         // 7  int
    {"fixqp-pqp", true},         // 8  int
    {"enc-gop", true},           // 9  int
    {"enc-fps", true},           // 10 int
    {"transport-type", true},    // 11 E_TrasportType
    {"suppressor-bypass", true}, // 12 bool
    {"suppressor-fix", false},   // 13 bool
    {"suppressor-reset", false}, // 14 text
    {"low-delay", true},         // 15 text
    {"hw-dip-enable", true},     // 16 text
    {"output-dip", true},        // 17 text
};
const int kParamCount = int(sizeof(kParams) / sizeof(kParams[0]));

// RcModeType2Name indexes this by the E_FPSMode value, so the order must follow that enumeration.
const char* const kRcModeNames[] = {"vbr", "cbr", "fixqp"};
const char* const kInputNames[] = {"HDMI", "CVBS", "VGA", "DVI-D", "YPbPr"};
const char* const kTransportNames[] = {"raw", "ts"};
// VideoModeName2Type compares lower-cased text with the first entry, which must therefore stay in
// lower case.
const char* const kVideoModeNames[] = {"high quality video", "low delay"};

template <int N>
QString WordAt(const char* const (&words)[N], int index)
{
    // N comes from the array itself, so the range test follows a table that grows. An index
    // outside gives a null string, as 2 does for the two transport names.
    return index >= 0 && index < N ? QString::fromLatin1(words[index]) : QString();
}

// Leading decimal integer: an optional sign and digits; 0 when there is none.
int LeadingInt(const QByteArray& text)
{
    int i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    qint64 v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + (text[i] - '0');
        // Capping in each step keeps a long run of digits from overflowing 64 bits. The cap is one
        // above INT_MAX so that "-2147483648" still comes out exactly; without the sign, the final
        // clamp makes it 2147483647.
        if (v > qint64(INT_MAX) + 1)
            v = qint64(INT_MAX) + 1;
    }
    if (negative)
        v = -v;
    return int(qBound<qint64>(INT_MIN, v, INT_MAX));
}

void RegisterAtStart()
{
    RegisterProdMetaTypes();
}

} // namespace

// Runs during static initialization, so the type names are registered before main when this is
// linked into the program.
Q_CONSTRUCTOR_FUNCTION(RegisterAtStart)

void RegisterProdMetaTypes()
{
    qRegisterMetaType<E_FPSMode>("E_FPSMode");
    qRegisterMetaType<E_TrasportType>("E_TrasportType");
    qRegisterMetaType<T_VolParam>("T_VolParam");
}

// ---- T_VolParam ----

T_VolParam::T_VolParam()
    : nMask(0), nGain(0), nLevel(0), bPhantomPower(false), bMute(false)
{
}

// Takes four fields in the order gain, phantom power, level, mute. A "-" leaves its member and
// mask bit alone, so "12 - 80 -" sets only gain 12 and level 80. Bits are added but not cleared:
// reading into a used object merges the new fields into the old ones.
T_VolParam& T_VolParam::FromString(const QByteArray& text)
{
    const QList<QByteArray> fields = text.simplified().split(' ');
    if (fields.size() < 4)
        return *this;
    // All four fields are checked before the first is stored, so refused text changes nothing.
    // Fields after the fourth are ignored.
    for (int i = 0; i < 4; ++i)
        if (fields[i].isEmpty() || fields[i].size() > 7)
            return *this;

    const QByteArray absent("-");
    if (fields[0] != absent) {
        nMask |= MASK_GAIN;
        nGain = LeadingInt(fields[0]);
    }
    if (fields[1] != absent) {
        nMask |= MASK_PHANTOM_POWER;
        bPhantomPower = StringToBool(QString::fromLatin1(fields[1]), bPhantomPower);
    }
    if (fields[2] != absent) {
        nMask |= MASK_LEVEL;
        nLevel = LeadingInt(fields[2]);
    }
    if (fields[3] != absent) {
        nMask |= MASK_MUTE;
        bMute = StringToBool(QString::fromLatin1(fields[3]), bMute);
    }
    return *this;
}

// Writes the four fields in the order FromString reads them, with "-" for each one whose mask bit
// is not set.
QString T_VolParam::ToString() const
{
    const QString absent("-");
    QStringList out;
    out << ((nMask & MASK_GAIN) ? QString::number(nGain) : absent);
    out << ((nMask & MASK_PHANTOM_POWER) ? QString(bPhantomPower ? "y" : "n") : absent);
    out << ((nMask & MASK_LEVEL) ? QString::number(nLevel) : absent);
    out << ((nMask & MASK_MUTE) ? QString(bMute ? "y" : "n") : absent);
    return out.join(' ');
}

// ---- audio ports ----

int FirstAudioPortType()
{
    return 1;
}

int NextAudioPortType(int type)
{
    // A walk from FirstAudioPortType goes 1, 2, 3 and ends with 0.
    return type < kAudioPortCount ? type + 1 : 0;
}

QString AudioPortType2Name(int type)
{
    return WordAt(kAudioPortNames, type - 1);
}

// The match is exact, including case. ParseParamValue relies on the 0 to tell a parameter from an
// audio port.
int AudioPortName2Type(const QString& name)
{
    if (name.isEmpty())
        return 0;
    for (int i = 0; i < kAudioPortCount; ++i)
        if (name == QLatin1String(kAudioPortNames[i]))
            return i + 1;
    return 0;
}

QString AudioPortDisplayName(int type, int index)
{
    switch (type) {
    case 1:
        // Indexes count from 0, so this is the fourth line input, shown by its own name instead of
        // as "Line In 4".
        if (index == 3)
            return QCoreApplication::translate("QObject", "Mixer In");
        return QCoreApplication::translate("QObject", "Line In %1").arg(index + 1);
    case 2:
        if (index < 0)
            return QCoreApplication::translate("QObject", "Line Out");
        return QString("Line Out %1").arg(index + 1);
    case 3:
        if (index < 0)
            return QCoreApplication::translate("QObject", "All Mic");
        return QCoreApplication::translate("QObject", "Mic %1").arg(index + 1);
    default:
        return QString();
    }
}

QString AudioPortOption(int type, int index)
{
    const QString name = AudioPortType2Name(type);
    if (name.isEmpty())
        return QString();
    // The option counts channels from 1: type 2 with index 0 gives "--line-out=1", and index -1
    // gives "--line-out=0".
    return QString("--%1=%2").arg(name).arg(index + 1);
}

// ---- unit parameters ----

int NextParamType(int type)
{
    return type < kParamCount ? type + 1 : 0;
}

QString ParamType2Name(int type)
{
    if (type < 1 || type > kParamCount)
        return QString();
    return QString::fromLatin1(kParams[type - 1].name);
}

int ParamName2Type(const QString& name)
{
    if (name.isEmpty())
        return 0;
    for (int i = 0; i < kParamCount; ++i)
        if (name == QLatin1String(kParams[i].name))
            return i + 1;
    return 0;
}

QString ParamOption(int type)
{
    const QString name = ParamType2Name(type);
    // An unknown type gives a null string, not a bare "--".
    return name.isEmpty() ? QString() : QString("--%1").arg(name);
}

bool ParamHasValue(int type)
{
    if (type < 1 || type > kParamCount)
        return false;
    return kParams[type - 1].hasValue;
}

// ---- modes and inputs ----

QString RcModeType2Name(int mode)
{
    return WordAt(kRcModeNames, mode);
}

// Text that is neither "cbr" nor "fixqp", empty text included, reads as VBR, so a caller cannot
// detect a misspelt mode.
int RcModeName2Type(const QString& name)
{
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("cbr"))
        return E_FPSM_CBR;
    if (n == QLatin1String("fixqp"))
        return E_FPSM_FIXQP;
    return E_FPSM_VBR;
}

QString InputType2Name(int type)
{
    return WordAt(kInputNames, type);
}

QString InputTypeName2Code(const QString& name)
{
    static const struct { const char* name; const char* code; } codes[] = {
        {"hdmi", "000"}, {"cvbs", "100"}, {"vga", "010"}, {"dvi-d", "001"}, {"ypbpr", "011"},
    };
    // Lower-casing lets the names of InputType2Name, such as "DVI-D", be passed in as they are.
    const QString n = name.trimmed().toLower();
    for (const auto& c : codes)
        if (n == QLatin1String(c.name))
            return QString::fromLatin1(c.code);
    return QStringLiteral("01");
}

QString TrasportType2Name(int type)
{
    return WordAt(kTransportNames, type);
}

QString VideoModeType2Name(int mode)
{
    return WordAt(kVideoModeNames, mode);
}

int VideoModeName2Type(const QString& name)
{
    // Everything except the first name reads as 1, empty text included.
    return name.trimmed().toLower() == QLatin1String(kVideoModeNames[0]) ? 0 : 1;
}

// ---- typed values ----

QByteArray TrimParamValue(const QByteArray& utf8)
{
    // Text that is no valid UTF-8 keeps its bytes: only the ASCII blanks at its ends go.
    const QString text = QString::fromUtf8(utf8);
    // fromUtf8 puts replacement characters where bytes are invalid, so encoding the text again
    // gives different bytes and reveals them.
    if (text.toUtf8() != utf8)
        return utf8.trimmed();
    return text.trimmed().toUtf8();
}

// The option's name picks the type of the result: an audio port gives a T_VolParam, a known
// parameter a bool, int, enumeration or bytes, and anything else the trimmed bytes. Empty text for
// an untyped option gives an invalid QVariant.
QVariant ParseParamValue(const QByteArray& option, const QByteArray& rawValue)
{
    const QByteArray value = TrimParamValue(rawValue);
    QByteArray name;
    if (option.startsWith("--")) {
        name = option.mid(2);
        const int eq = name.indexOf('=');
        // Cuts off the channel, so "--mic=2" is looked up as "mic".
        if (eq >= 0)
            name.truncate(eq);
        if (name.size() > 63)
            name.clear();
    }

    // Options without "--", with nothing after it, or with a name over 63 bytes end here and keep
    // their value as plain bytes.
    if (name.isEmpty()) {
        const QByteArray trimmed = value.trimmed();
        return trimmed.isEmpty() ? QVariant() : QVariant(trimmed);
    }

    const QString nameText = QString::fromLatin1(name);
    if (AudioPortName2Type(nameText) != 0) {
        T_VolParam vol;
        vol.FromString(value);
        // Text that FromString refuses still gives a valid variant, with an empty mask; written
        // back it reads "- - - -".
        return QVariant::fromValue(vol);
    }

    const int type = ParamName2Type(nameText);
    // The case labels are positions in kParams plus 1, so moving a row there means changing them
    // here too.
    switch (type) {
    case 1:
    case 12:
    case 13:
        return QVariant(StringToBool(QString::fromUtf8(value), false));
    case 2:
        return QVariant::fromValue(E_FPSMode(RcModeName2Type(QString::fromUtf8(value))));
    case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10: {
        bool ok = false;
        const int n = value.trimmed().toInt(&ok, 10);
        // Unlike LeadingInt, the whole text must be a number in range: "30" gives 30, but "30x"
        // gives 0.
        return QVariant(ok ? n : 0);
    }
    case 11:
        return QVariant::fromValue(T_ProdIdInfo::TrasportName2Type(QString::fromUtf8(value)));
    default:
        // Parameters 14 to 17 and names outside the table (type 0) stay bytes.
        return value.isEmpty() ? QVariant() : QVariant(value);
    }
}

QString ParamValueToString(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    // The program's own types are tested first because the general conversions below do not know
    // their option words, such as "cbr" or the four volume fields.
    const int t = value.userType();
    if (t == qMetaTypeId<T_VolParam>())
        return value.value<T_VolParam>().ToString();
    if (t == qMetaTypeId<E_FPSMode>())
        return RcModeType2Name(value.value<E_FPSMode>());
    if (t == qMetaTypeId<E_TrasportType>())
        return TrasportType2Name(value.value<E_TrasportType>());
    if (value.canConvert<QString>())
        return value.toString();
    if (value.canConvert<int>())
        return QString::number(value.toInt());
    return value.toString();
}
