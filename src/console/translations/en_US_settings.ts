<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>CAudioDelayGroupBox</name>
    <message>
        <source>Audio delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MS(0~500)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to apply settings to devices.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgDevEdit</name>
    <message>
        <source>Device config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Devices:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Host Name ID:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alias:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP Address Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Static</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subnet Mask:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to apply settings to devices.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>apply to device failed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgSuppressor</name>
    <message>
        <source>Howling detect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System has entered the AFS detection state, you can adjust the audio devices now, click Clear button to reset the AFS state or click Lock button after getting the desired audio effects.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear All Acoustic Feedback Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please confirm %1 !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fails to connect device.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgVideoConfig</name>
    <message>
        <source>Video Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Basic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDMI Video Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Force Resolution:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select &quot;Enable DIP&quot;,Effective hardware DIP,Else,Invalid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable DIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable DIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select mode:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VGA Video Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify Advanced Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rate Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Avg Bitrate(Kbps):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max Bitrate(Kbps)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min QP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max QP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IQP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PQP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GOP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FPS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transport Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low delay settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vo mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H.264 High Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H.264 Main Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H.264 Baseline Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select an video input to apply!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to Input settings to devices.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to HDMI settings to devices.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to DIP settings to devices.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to CVBS settings to devices.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to DVI-I settings to devices.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to VGA settings to devices.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to DVI-D settings to devices.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to YPbPr settings to devices.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to apply settings to devices.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>apply to device failed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgVolumeConfig</name>
    <message>
        <source>Audio Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Basic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AFS Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Learn Acoustic Feedback Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Learn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear All Acoustic Feedback Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fails to connect device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sure to %1 ?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CGainGroupBox</name>
    <message>
        <source>Gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PPWR</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CVolumeGroupBox</name>
    <message>
        <source>Volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mute</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
