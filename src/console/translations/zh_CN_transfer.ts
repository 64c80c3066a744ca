<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>CDlgHttpManage</name>
    <message>
        <source>Http Massage</source>
        <translation>HTTP 消息</translation>
    </message>
    <message>
        <source>Uploading...</source>
        <translation>正在上传...</translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation>正在下载...</translation>
    </message>
    <message>
        <source>0%</source>
        <translation>0%</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>error!</source>
        <translation>错误！</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
</context>
<context>
    <name>CDlgMapSettings</name>
    <message>
        <source>Background Settings</source>
        <translation>背景设置</translation>
    </message>
    <message>
        <source>Upload Background Image</source>
        <translation>上传背景图片</translation>
    </message>
    <message>
        <source>File Path:</source>
        <translation>文件路径：</translation>
    </message>
    <message>
        <source>Select Image</source>
        <translation>选择图片</translation>
    </message>
    <message>
        <source>Size: 1920X1080</source>
        <translation>尺寸：1920X1080</translation>
    </message>
    <message>
        <source>Memory Size: &lt; 10 (M)</source>
        <translation>文件大小：&lt; 10 (M)</translation>
    </message>
    <message>
        <source>Upload Progress:</source>
        <translation>上传进度：</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>上传</translation>
    </message>
    <message>
        <source>Background Image Display Settings</source>
        <translation>背景图片显示设置</translation>
    </message>
    <message>
        <source>Display Background Image</source>
        <translation>显示背景图片</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>OSD Display Settings</source>
        <translation>OSD 显示设置</translation>
    </message>
    <message>
        <source>Display OSD</source>
        <translation>显示 OSD</translation>
    </message>
    <message>
        <source>Select Background Map</source>
        <translation>选择背景图片</translation>
    </message>
    <message>
        <source>Background map (*.bmp)</source>
        <translation>背景图片 (*.bmp)</translation>
    </message>
    <message>
        <source>Open Map failed</source>
        <translation>打开图片失败</translation>
    </message>
    <message>
        <source>Open Map failed!</source>
        <translation>打开图片失败！</translation>
    </message>
    <message>
        <source>Upload failed.</source>
        <translation>上传失败。</translation>
    </message>
    <message>
        <source>Upload Progress: %1%</source>
        <translation>上传进度：%1%</translation>
    </message>
    <message>
        <source>Upload error.</source>
        <translation>上传出错。</translation>
    </message>
</context>
<context>
    <name>CDlgStandbyCtrl</name>
    <message>
        <source>Standby Project</source>
        <translation>备用工程</translation>
    </message>
    <message>
        <source>RX List</source>
        <translation>RX 列表</translation>
    </message>
    <message>
        <source>Synchronize</source>
        <translation>同步</translation>
    </message>
    <message>
        <source>Cannot read &quot;Standby.xml&quot; in the working folder: nothing was sent.</source>
        <translation>无法读取工作目录中的“Standby.xml”：未发送任何内容。</translation>
    </message>
</context>
</TS>
