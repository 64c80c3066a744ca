#pragma once
// The fixed words with which the console and its units name encoder, audio and video settings, and the
// conversions between those words, numbers and typed parameter values. All functions are stateless.

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QVariant>

// Encoder rate-control mode.
enum E_FPSMode {
    E_FPSM_VBR = 0,
    E_FPSM_CBR = 1,
    E_FPSM_FIXQP = 2
};

// Stream transport.
enum E_TrasportType {
    E_TT_RAW = 0,
    E_TT_TS = 1
};

// Audio setting of one port. Only the fields whose bit is set in nMask are present.
struct T_VolParam
{
    enum {
        MASK_GAIN = 1,
        MASK_PHANTOM_POWER = 2,
        MASK_LEVEL = 4,
        MASK_MUTE = 8
    };

    quint32 nMask;
    int nGain;
    int nLevel;            // dB
    bool bPhantomPower;
    bool bMute;

    T_VolParam();

    // Reads "gain phantom level mute" ("-" for an absent field); adds the bits of the fields given.
    // A text that does not hold four fields of at most 7 characters leaves the record unchanged.
    T_VolParam& FromString(const QByteArray& text);
    // "12 y -3 n"; absent fields as "-".
    QString ToString() const;
};

Q_DECLARE_METATYPE(E_FPSMode)
Q_DECLARE_METATYPE(E_TrasportType)
Q_DECLARE_METATYPE(T_VolParam)

// Registers the three types above by name (queued connections, QSignalSpy). Runs by itself at program
// start; calling it again is harmless.
void RegisterProdMetaTypes();

// Audio port types: 1 line-in, 2 line-out, 3 mic; 0 is none.
int FirstAudioPortType();
int NextAudioPortType(int type);
QString AudioPortType2Name(int type);
int AudioPortName2Type(const QString& name);
QString AudioPortDisplayName(int type, int index);
QString AudioPortOption(int type, int index);

// Unit parameters 1 to 17; 0 is none.
int NextParamType(int type);
QString ParamType2Name(int type);
int ParamName2Type(const QString& name);
QString ParamOption(int type);
bool ParamHasValue(int type);

QString RcModeType2Name(int mode);
int RcModeName2Type(const QString& name);
QString InputType2Name(int type);
QString InputTypeName2Code(const QString& name);
QString TrasportType2Name(int type);
QString VideoModeType2Name(int mode);
int VideoModeName2Type(const QString& name);

// The one trimming rule for a parameter's value text, for a unit's reply and a project file alike: blanks
// at either end go, Unicode ones (U+00A0, U+0085, U+2028, ...) as well as ASCII ones, as an XML reader's
// QString::trimmed takes them.
QByteArray TrimParamValue(const QByteArray& utf8);

// Typed value of a unit's option reply or a project-file attribute (trimmed by TrimParamValue first), and
// back to text.
QVariant ParseParamValue(const QByteArray& option, const QByteArray& value);
QString ParamValueToString(const QVariant& value);
