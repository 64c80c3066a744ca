<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>About</name>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDevinfoWidget</name>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP Controller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alias: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Devive Type: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Host Name: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP Address: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SinkInfo: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CLogWidget</name>
    <message>
        <source>Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Telvora Console</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CB520</source>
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
    <message>
        <source>RX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scene</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort item in the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatically apply </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set as active layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group</source>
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
        <source>Create VW</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatically apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Wall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit VW</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete VW</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Groups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other Decives(TX/ControlBox)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main Tool Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import settings from a configuration file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export settings to a configuration file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show operation log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote control with infrared</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send serial message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show device detail information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Execute scene on specified datetime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CEC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote control with CEC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language switching</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standby</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standby machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The schedule will not execute when program exit, sure to exit?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The project file %1 could not be read and is kept as it is. The project will be saved to %2 at exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The project file %1 holds %2 unit(s) of a product that the product table does not know (%3); they are not shown and the file is kept as it is. The project will be saved to %4 at exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The project could not be saved to %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The view settings could not be saved to %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder %1 cannot be written (%2). The project will not be saved there.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>An instance of this application has been run!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program configure error!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
