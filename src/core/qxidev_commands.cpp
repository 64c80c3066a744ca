/*
 * Gives the command, setting and query methods of CQXIDev bodies that ignore their arguments, send
 * nothing and return false at once. They change no state and emit no signal, so a caller has only
 * the return value to go by.
 */
#include "qxidev.h"

// Interim bodies: the unit commands replace them.
bool CQXIDev::SetParamInt(const QString&, int, bool) { return false; }
bool CQXIDev::SetParam(const QString&, const QString&, bool) { return false; }
bool CQXIDev::SetOption(const QString&, const QString&, QString, bool) { return false; }
bool CQXIDev::SetConfig(const QString&, bool) { return false; }
bool CQXIDev::SetOsd(bool) { return false; }
bool CQXIDev::SendSerialMsg(const QString&, bool, bool, int, int, char, int) { return false; }
bool CQXIDev::SendCecCmd(bool) { return false; }
bool CQXIDev::SetEncBackupInfo(const QString&) { return false; }
bool CQXIDev::SetAudioDelay(const QString&) { return false; }
bool CQXIDev::QueryAudioDelay() { return false; }
bool CQXIDev::SetMute(bool) { return false; }
// The result carries no mute state. A status text reaches listeners by another path,
// slotOnGetMuteStatus, which emits OnGetMuteSettings.
bool CQXIDev::QueryMute() { return false; }
bool CQXIDev::QueryBackgroundImageDisplay() { return false; }
bool CQXIDev::SetBackgroundImageDisplay(bool) { return false; }
bool CQXIDev::QueryOsdDisplay() { return false; }
bool CQXIDev::SetOsdDisplay(bool) { return false; }
bool CQXIDev::ApplyNameToDev() { return false; }
bool CQXIDev::ApplyToDev(CQXIDev::IPMode, QString, QString) { return false; }
bool CQXIDev::ResetDefault() { return false; }
bool CQXIDev::ResetEdid() { return false; }
bool CQXIDev::Reboot() { return false; }
bool CQXIDev::SetVideoInput(const QString&, const QString&, const QString&, bool) { return false; }
bool CQXIDev::SetOutputPort(const QString&, bool) { return false; }
bool CQXIDev::SetConfigParam(int, const QVariant&, bool) { return false; }
bool CQXIDev::SetVolParam(int, int, const T_VolParam&, bool) { return false; }
// The record passed by reference is not written, so after false it still holds what the caller put
// there.
bool CQXIDev::GetVolParam(int, int, T_VolParam&) { return false; }
