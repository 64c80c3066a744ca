<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CDlgVideoVallProp</name>
    <message>
        <source>Logic Screen Properites</source>
        <translation>逻辑屏属性</translation>
    </message>
    <message>
        <source>Basic Settings</source>
        <translation>基本设置</translation>
    </message>
    <message>
        <source>Single Host Mode</source>
        <translation>单主机模式</translation>
    </message>
    <message>
        <source>Mutli Host Mode</source>
        <translation>多主机模式</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>名称：</translation>
    </message>
    <message>
        <source>Bezel and Gap Compensation</source>
        <translation>边框与拼缝补偿</translation>
    </message>
    <message>
        <source>OW:</source>
        <translation>OW：</translation>
    </message>
    <message>
        <source>OH:</source>
        <translation>OH：</translation>
    </message>
    <message>
        <source>VW:</source>
        <translation>VW：</translation>
    </message>
    <message>
        <source>VH:</source>
        <translation>VH：</translation>
    </message>
    <message>
        <source>Show OSD</source>
        <translation>显示 OSD</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Advanced Settings</source>
        <translation>高级设置</translation>
    </message>
    <message>
        <source>Devices:</source>
        <translation>设备：</translation>
    </message>
    <message>
        <source>Horizontal Shift (N x 8 pixels)</source>
        <translation>水平偏移（N x 8 像素）</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>Vertical Shift (Host: N pixels  Client: N x 8 pixels)</source>
        <translation>垂直偏移（主机：N 像素  客户端：N x 8 像素）</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>上</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>下</translation>
    </message>
    <message>
        <source>Horizontal Scale Up (N pixels/column_count):</source>
        <translation>水平放大（N 像素/列数）：</translation>
    </message>
    <message>
        <source>Vertical Scale Up (N pixels/row_count):</source>
        <translation>垂直放大（N 像素/行数）：</translation>
    </message>
    <message>
        <source>Tearing Delay (us):</source>
        <translation>撕裂延迟（微秒）：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Video Wall [%1]</source>
        <translation>视频墙 [%1]</translation>
    </message>
    <message>
        <source>[TX] %1</source>
        <translation>[TX] %1</translation>
    </message>
    <message>
        <source>[RX] %1</source>
        <translation>[RX] %1</translation>
    </message>
    <message>
        <source>Enter a video wall name.</source>
        <translation>请输入视频墙名称。</translation>
    </message>
    <message>
        <source>Name &apos;%1&apos; exists. Use another name.</source>
        <translation>名称“%1”已存在，请使用其他名称。</translation>
    </message>
</context>
<context>
    <name>CGpCellItem</name>
    <message>
        <source>TX:</source>
        <translation>TX:</translation>
    </message>
    <message>
        <source>TX: %1</source>
        <translation>TX: %1</translation>
    </message>
    <message>
        <source>TX Num: %1</source>
        <translation>TX 数量: %1</translation>
    </message>
    <message>
        <source>RX: %1</source>
        <translation>RX: %1</translation>
    </message>
    <message>
        <source>RX device (&apos;%1&apos;) exists in the current videw wall.</source>
        <translation>RX 设备（&apos;%1&apos;）已在当前视频墙中。</translation>
    </message>
    <message>
        <source>RX (&apos;%1&apos;) exists in the Video Wall (&apos;%2&apos;),Please remove it first.</source>
        <translation>RX（&apos;%1&apos;）已在视频墙（&apos;%2&apos;）中，请先将其移除。</translation>
    </message>
    <message>
        <source>A cell shows at most 16 TX devices: remove one before adding another.</source>
        <translation>一个单元格最多显示 16 台 TX 设备：请先移除一台再添加。</translation>
    </message>
    <message>
        <source>TX device (&apos;%1&apos;) exists in the current video wall.</source>
        <translation>TX 设备（&apos;%1&apos;）已在当前视频墙中。</translation>
    </message>
</context>
</TS>
