<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CFormGroupList</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expand All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collapse All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name(Alias)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HostName</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>font: 9pt &apos;Courier New&apos;;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Wall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Host Name: %1
IP Address: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CFrameDevList</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore previous scene.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To tree</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save alias to devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>font: 9pt &apos;Courier New&apos;;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alias</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HostName</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Host Name: %1
IP Address: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The search is complete. %1 devices found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to save alias to devices?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected devices?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CUnitActions</name>
    <message>
        <source>Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>turn on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn On OSD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn Off OSD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset EDID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to restore default settings?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to restore default EDID for TX devices?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
