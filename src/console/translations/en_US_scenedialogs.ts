<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>CDlgSceneEdit</name>
    <message>
        <source>Video Wall Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layout Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>         Note:The name only support letters (A - Z,a - z),
         numbers (0-9).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Row:        </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Column:     </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Windowing Layout</source>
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
        <source>Eidt Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a Video wall name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name &apos;-&apos; error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name &apos; &apos; error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a layout name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name &quot;%1&quot; exists. Use another name.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgVWEdit</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Wall Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note:The name only support letters (A - Za - z), 
numbers (0-9).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Row:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Col:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group:</source>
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
        <source>Create Video Wall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Video Wall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a video wall name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name &apos;-&apos; error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name &apos; &apos; error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name &quot;%1&quot; exists. Use another name.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
