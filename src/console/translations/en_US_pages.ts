<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CFormAll</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CFormDevice</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TX:NULL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RX:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change TX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove TX</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CFormGroupList</name>
    <message>
        <source>Create Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Video Wall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Video Wall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Video Wall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the node please.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to delete this group?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to delete this Video Wall?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected devices?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CFormOneKey</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To all screens</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CFormVW</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Are you sure you want to delete &apos;%1&apos;?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The layout is the last one,if you delete,RX will be released,are you sure you want to delete &apos;%1&apos;?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to apply.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
