<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>CDlgCreateGroup</name>
    <message>
        <source>Create Group</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgRankLayout</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgRxChangeGroup</name>
    <message>
        <source>Change Group</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgSceneEdit</name>
    <message>
        <source>Scene</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgSchedule</name>
    <message>
        <source>Schedule</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgVWEdit</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
