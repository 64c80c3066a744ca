<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CDlgVideoVallProp</name>
    <message>
        <source>Logic Screen Properites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Basic Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Single Host Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mutli Host Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bezel and Gap Compensation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OW:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OH:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VW:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VH:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show OSD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Devices:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal Shift (N x 8 pixels)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical Shift (Host: N pixels  Client: N x 8 pixels)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal Scale Up (N pixels/column_count):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical Scale Up (N pixels/row_count):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tearing Delay (us):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Wall [%1]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[TX] %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[RX] %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a video wall name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name &apos;%1&apos; exists. Use another name.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CGpCellItem</name>
    <message>
        <source>TX:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TX: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TX Num: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RX: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RX device (&apos;%1&apos;) exists in the current videw wall.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RX (&apos;%1&apos;) exists in the Video Wall (&apos;%2&apos;),Please remove it first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A cell shows at most 16 TX devices: remove one before adding another.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TX device (&apos;%1&apos;) exists in the current video wall.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
