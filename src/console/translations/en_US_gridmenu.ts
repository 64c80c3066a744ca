<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>CTableGraphicsView</name>
    <message>
        <source>Change TX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change RX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove TX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove RX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove All RX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove All TX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Combine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Split</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Wall Properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn OSD On</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn OSD Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CEC Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TX device (&apos;%1&apos;) already used in video wall of current scene.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to remove the all devices in current scene?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The video wall fails to be created.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
