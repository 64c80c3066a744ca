<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CDlgChooseExpend</name>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Select File Exported</source>
        <translation>选择导出的文件</translation>
    </message>
    <message>
        <source>.QXI project file</source>
        <translation>.QXI 工程文件</translation>
    </message>
    <message>
        <source>.TXT file</source>
        <translation>.TXT 文件</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一步</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>DevInfo file (*.qxi)</source>
        <translation>设备信息文件 (*.qxi)</translation>
    </message>
    <message>
        <source>Failed to import.</source>
        <translation>导入失败。</translation>
    </message>
    <message>
        <source>Contains unknown device type,opration disabled.</source>
        <translation>包含未知类型的设备，相关操作已禁用。</translation>
    </message>
    <message>
        <source>Imported successfully.</source>
        <translation>导入成功。</translation>
    </message>
    <message>
        <source>Sceneinfo file (*.txt)</source>
        <translation>场景信息文件 (*.txt)</translation>
    </message>
    <message>
        <source>Devinfo file (*.qxi)</source>
        <translation>设备信息文件 (*.qxi)</translation>
    </message>
    <message>
        <source>Exported successfully.</source>
        <translation>导出成功。</translation>
    </message>
    <message>
        <source>Failed to export.</source>
        <translation>导出失败。</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Uploaded file will overwrite dievice file, Do you want to continue?</source>
        <translation>上传的文件将覆盖设备上的文件，是否继续？</translation>
    </message>
    <message>
        <source>Downloaded file will overwrite this project file, Do you want to continue?</source>
        <translation>下载的文件将覆盖当前工程文件，是否继续？</translation>
    </message>
    <message>
        <source>Get file faile.</source>
        <translation>获取文件失败。</translation>
    </message>
    <message>
        <source>Current CB520 Address is not found</source>
        <translation>未找到当前 CB520 的地址</translation>
    </message>
    <message>
        <source>Download error.</source>
        <translation>下载出错。</translation>
    </message>
</context>
</TS>
