<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CFormAll</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>文本标签</translation>
    </message>
</context>
<context>
    <name>CFormDevice</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>TX:NULL</source>
        <translation>TX:无</translation>
    </message>
    <message>
        <source>RX:</source>
        <translation>RX:</translation>
    </message>
    <message>
        <source>Change TX</source>
        <translation>更换TX</translation>
    </message>
    <message>
        <source>Remove TX</source>
        <translation>移除TX</translation>
    </message>
</context>
<context>
    <name>CFormGroupList</name>
    <message>
        <source>Create Group</source>
        <translation>创建分组</translation>
    </message>
    <message>
        <source>Create Video Wall</source>
        <translation>创建拼接墙</translation>
    </message>
    <message>
        <source>Edit Group</source>
        <translation>编辑分组</translation>
    </message>
    <message>
        <source>Delete Group</source>
        <translation>删除分组</translation>
    </message>
    <message>
        <source>Edit Video Wall</source>
        <translation>编辑拼接墙</translation>
    </message>
    <message>
        <source>Delete Video Wall</source>
        <translation>删除拼接墙</translation>
    </message>
    <message>
        <source>Change Group</source>
        <translation>更改分组</translation>
    </message>
    <message>
        <source>Select the node please.</source>
        <translation>请先选择节点。</translation>
    </message>
    <message>
        <source>Do you want to delete this group?</source>
        <translation>确定要删除该分组吗？</translation>
    </message>
    <message>
        <source>Do you want to delete this Video Wall?</source>
        <translation>确定要删除该拼接墙吗？</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected devices?</source>
        <translation>确定要删除所选设备吗？</translation>
    </message>
</context>
<context>
    <name>CFormOneKey</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>To all screens</source>
        <translation>发送到所有屏幕</translation>
    </message>
</context>
<context>
    <name>CFormVW</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>文本标签</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Are you sure you want to delete &apos;%1&apos;?</source>
        <translation>确定要删除“%1”吗？</translation>
    </message>
    <message>
        <source>The layout is the last one,if you delete,RX will be released,are you sure you want to delete &apos;%1&apos;?</source>
        <translation>这是最后一个布局，删除后RX将被释放，确定要删除“%1”吗？</translation>
    </message>
    <message>
        <source>Failed to apply.</source>
        <translation>应用失败。</translation>
    </message>
</context>
</TS>
