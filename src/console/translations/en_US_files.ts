<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CDlgChooseExpend</name>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select File Exported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>.QXI project file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>.TXT file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>English</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DevInfo file (*.qxi)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to import.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contains unknown device type,opration disabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imported successfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sceneinfo file (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Devinfo file (*.qxi)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exported successfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to export.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploaded file will overwrite dievice file, Do you want to continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloaded file will overwrite this project file, Do you want to continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get file faile.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current CB520 Address is not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download error.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
