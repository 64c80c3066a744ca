<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>CDlgHttpManage</name>
    <message>
        <source>Http Massage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploading...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>error!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100%</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgMapSettings</name>
    <message>
        <source>Background Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload Background Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Path:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size: 1920X1080</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memory Size: &lt; 10 (M)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload Progress:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background Image Display Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Background Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OSD Display Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display OSD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Background Map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background map (*.bmp)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Map failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Map failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload Progress: %1%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload error.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgStandbyCtrl</name>
    <message>
        <source>Standby Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RX List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synchronize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read &quot;Standby.xml&quot; in the working folder: nothing was sent.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
