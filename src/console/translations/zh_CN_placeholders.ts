<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>CDlgCreateGroup</name>
    <message>
        <source>Create Group</source>
        <translation>创建分组</translation>
    </message>
</context>
<context>
    <name>CDlgRankLayout</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
</context>
<context>
    <name>CDlgRxChangeGroup</name>
    <message>
        <source>Change Group</source>
        <translation>更改分组</translation>
    </message>
</context>
<context>
    <name>CDlgSceneEdit</name>
    <message>
        <source>Scene</source>
        <translation>场景</translation>
    </message>
</context>
<context>
    <name>CDlgSchedule</name>
    <message>
        <source>Schedule</source>
        <translation>定时任务</translation>
    </message>
</context>
<context>
    <name>CDlgVWEdit</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
</context>
</TS>
