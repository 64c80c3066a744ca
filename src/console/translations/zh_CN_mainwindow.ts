<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>About</name>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
</context>
<context>
    <name>CDevinfoWidget</name>
    <message>
        <source>Information</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>IP Controller</source>
        <translation>IP 控制器</translation>
    </message>
    <message>
        <source>Alias: </source>
        <translation>别名：</translation>
    </message>
    <message>
        <source>Devive Type: </source>
        <translation>设备类型：</translation>
    </message>
    <message>
        <source>Host Name: </source>
        <translation>主机名：</translation>
    </message>
    <message>
        <source>IP Address: </source>
        <translation>IP 地址：</translation>
    </message>
    <message>
        <source>SinkInfo: </source>
        <translation>显示设备信息：</translation>
    </message>
</context>
<context>
    <name>CLogWidget</name>
    <message>
        <source>Log</source>
        <translation>日志</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Telvora Console</source>
        <translation>Telvora Console</translation>
    </message>
    <message>
        <source>CB520</source>
        <translation>CB520</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>上传</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>RX</source>
        <translation>RX</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>场景</translation>
    </message>
    <message>
        <source>Create Layout</source>
        <translation>新建布局</translation>
    </message>
    <message>
        <source>Edit Layout</source>
        <translation>编辑布局</translation>
    </message>
    <message>
        <source>Remove Layout</source>
        <translation>删除布局</translation>
    </message>
    <message>
        <source>Sort item in the list</source>
        <translation>调整列表顺序</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Automatically apply </source>
        <translation>自动应用 </translation>
    </message>
    <message>
        <source>Set as active layout</source>
        <translation>设为当前布局</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>状态：</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>分组</translation>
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
        <source>Create VW</source>
        <translation>新建电视墙</translation>
    </message>
    <message>
        <source>Automatically apply</source>
        <translation>自动应用</translation>
    </message>
    <message>
        <source>Video Wall</source>
        <translation>电视墙</translation>
    </message>
    <message>
        <source>Edit VW</source>
        <translation>编辑电视墙</translation>
    </message>
    <message>
        <source>Delete VW</source>
        <translation>删除电视墙</translation>
    </message>
    <message>
        <source>All Groups</source>
        <translation>所有分组</translation>
    </message>
    <message>
        <source>Create Group</source>
        <translation>新建分组</translation>
    </message>
    <message>
        <source>Other Decives(TX/ControlBox)</source>
        <translation>其他设备（TX/控制盒）</translation>
    </message>
    <message>
        <source>Main Tool Bar</source>
        <translation>主工具栏</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>Import settings from a configuration file.</source>
        <translation>从配置文件导入设置。</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Export settings to a configuration file.</source>
        <translation>将设置导出到配置文件。</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>About version</source>
        <translation>关于版本</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>日志</translation>
    </message>
    <message>
        <source>Show operation log</source>
        <translation>显示操作日志</translation>
    </message>
    <message>
        <source>IR</source>
        <translation>红外</translation>
    </message>
    <message>
        <source>Remote control with infrared</source>
        <translation>红外遥控</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>串口</translation>
    </message>
    <message>
        <source>Send serial message</source>
        <translation>发送串口消息</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>Show device detail information</source>
        <translation>显示设备详细信息</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>计划任务</translation>
    </message>
    <message>
        <source>Execute scene on specified datetime</source>
        <translation>在指定时间执行场景</translation>
    </message>
    <message>
        <source>CEC</source>
        <translation>CEC</translation>
    </message>
    <message>
        <source>Remote control with CEC</source>
        <translation>CEC 遥控</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Language switching</source>
        <translation>切换语言</translation>
    </message>
    <message>
        <source>Standby</source>
        <translation>待机</translation>
    </message>
    <message>
        <source>Standby machine</source>
        <translation>设备待机</translation>
    </message>
    <message>
        <source>The schedule will not execute when program exit, sure to exit?</source>
        <translation>程序退出后计划任务将不会执行，确定要退出吗？</translation>
    </message>
    <message>
        <source>The project file %1 could not be read and is kept as it is. The project will be saved to %2 at exit.</source>
        <translation>无法读取工程文件 %1，该文件将保持原样。退出时工程将保存到 %2。</translation>
    </message>
    <message>
        <source>The project file %1 holds %2 unit(s) of a product that the product table does not know (%3); they are not shown and the file is kept as it is. The project will be saved to %4 at exit.</source>
        <translation>工程文件 %1 中有 %2 台设备的产品不在产品表中（%3）；这些设备不会显示，该文件将保持原样。退出时工程将保存到 %4。</translation>
    </message>
    <message>
        <source>The project could not be saved to %1: %2</source>
        <translation>无法将工程保存到 %1：%2</translation>
    </message>
    <message>
        <source>The view settings could not be saved to %1: %2</source>
        <translation>无法将视图设置保存到 %1：%2</translation>
    </message>
    <message>
        <source>The folder %1 cannot be written (%2). The project will not be saved there.</source>
        <translation>无法写入文件夹 %1（%2），工程将不会保存到该处。</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>An instance of this application has been run!</source>
        <translation>本程序已有一个实例在运行！</translation>
    </message>
    <message>
        <source>Program configure error!</source>
        <translation>程序配置错误！</translation>
    </message>
</context>
</TS>
