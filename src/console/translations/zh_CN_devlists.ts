<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CFormGroupList</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>Expand All</source>
        <translation>全部展开</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Collapse All</source>
        <translation>全部折叠</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>To List</source>
        <translation>切换到列表</translation>
    </message>
    <message>
        <source>Name(Alias)</source>
        <translation>名称(别名)</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>HostName</source>
        <translation>主机名</translation>
    </message>
    <message>
        <source>font: 9pt &apos;Courier New&apos;;</source>
        <translation>font: 9pt &apos;Courier New&apos;;</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>分组</translation>
    </message>
    <message>
        <source>Video Wall</source>
        <translation>拼接墙</translation>
    </message>
    <message>
        <source>Host Name: %1
IP Address: %2</source>
        <translation>主机名：%1
IP地址：%2</translation>
    </message>
</context>
<context>
    <name>CFrameDevList</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Restore previous scene.</source>
        <translation>恢复之前的场景。</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>恢复</translation>
    </message>
    <message>
        <source>To tree</source>
        <translation>切换到树</translation>
    </message>
    <message>
        <source>Save alias to devices</source>
        <translation>保存别名到设备</translation>
    </message>
    <message>
        <source>font: 9pt &apos;Courier New&apos;;</source>
        <translation>font: 9pt &apos;Courier New&apos;;</translation>
    </message>
    <message>
        <source>Alias</source>
        <translation>别名</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>HostName</source>
        <translation>主机名</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Host Name: %1
IP Address: %2</source>
        <translation>主机名：%1
IP地址：%2</translation>
    </message>
    <message>
        <source>The search is complete. %1 devices found.</source>
        <translation>搜索完成，共找到 %1 台设备。</translation>
    </message>
    <message>
        <source>Are you sure you want to save alias to devices?</source>
        <translation>确定要把别名保存到设备吗？</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected devices?</source>
        <translation>确定要删除选中的设备吗？</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>上传</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>下载</translation>
    </message>
</context>
<context>
    <name>CUnitActions</name>
    <message>
        <source>Config</source>
        <translation>配置</translation>
    </message>
    <message>
        <source>Video Settings</source>
        <translation>视频设置</translation>
    </message>
    <message>
        <source>Audio Settings</source>
        <translation>音频设置</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>turn on</source>
        <translation>取消静音</translation>
    </message>
    <message>
        <source>mute</source>
        <translation>静音</translation>
    </message>
    <message>
        <source>Turn On OSD</source>
        <translation>打开OSD</translation>
    </message>
    <message>
        <source>Turn Off OSD</source>
        <translation>关闭OSD</translation>
    </message>
    <message>
        <source>Background settings</source>
        <translation>背景设置</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>恢复出厂设置</translation>
    </message>
    <message>
        <source>Reset EDID</source>
        <translation>恢复默认EDID</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>重启</translation>
    </message>
    <message>
        <source>Are you sure you want to restore default settings?</source>
        <translation>确定要恢复默认设置吗？</translation>
    </message>
    <message>
        <source>Are you sure you want to restore default EDID for TX devices?</source>
        <translation>确定要恢复发送端设备的默认EDID吗？</translation>
    </message>
</context>
</TS>
