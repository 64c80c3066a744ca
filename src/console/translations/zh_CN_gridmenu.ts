<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>CTableGraphicsView</name>
    <message>
        <source>Change TX</source>
        <translation>更换TX</translation>
    </message>
    <message>
        <source>Change RX</source>
        <translation>更换RX</translation>
    </message>
    <message>
        <source>Remove TX</source>
        <translation>移除TX</translation>
    </message>
    <message>
        <source>Remove RX</source>
        <translation>移除RX</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>Remove All RX</source>
        <translation>移除全部RX</translation>
    </message>
    <message>
        <source>Remove All TX</source>
        <translation>移除全部TX</translation>
    </message>
    <message>
        <source>Combine</source>
        <translation>合并</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>拆分</translation>
    </message>
    <message>
        <source>Video Wall Properties</source>
        <translation>视频墙属性</translation>
    </message>
    <message>
        <source>Turn OSD On</source>
        <translation>打开OSD</translation>
    </message>
    <message>
        <source>Turn OSD Off</source>
        <translation>关闭OSD</translation>
    </message>
    <message>
        <source>Remote Control</source>
        <translation>红外遥控</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>串口</translation>
    </message>
    <message>
        <source>CEC Control</source>
        <translation>CEC控制</translation>
    </message>
    <message>
        <source>TX device (&apos;%1&apos;) already used in video wall of current scene.</source>
        <translation>TX设备（&apos;%1&apos;）已在当前布局的视频墙中使用。</translation>
    </message>
    <message>
        <source>Are you sure you want to remove the all devices in current scene?</source>
        <translation>确定要移除当前布局中的所有设备吗？</translation>
    </message>
    <message>
        <source>The video wall fails to be created.</source>
        <translation>视频墙创建失败。</translation>
    </message>
</context>
</TS>
