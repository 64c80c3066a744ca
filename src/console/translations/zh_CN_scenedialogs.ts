<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>CDlgSceneEdit</name>
    <message>
        <source>Video Wall Name:</source>
        <translation>视频墙名称：</translation>
    </message>
    <message>
        <source>Screen layout</source>
        <translation>屏幕布局</translation>
    </message>
    <message>
        <source>Layout Name:</source>
        <translation>布局名称：</translation>
    </message>
    <message>
        <source>         Note:The name only support letters (A - Z,a - z),
         numbers (0-9).</source>
        <translation>         注意：名称只支持字母（A - Z，a - z）、
         数字（0-9）。</translation>
    </message>
    <message>
        <source>Row:        </source>
        <translation>行数：</translation>
    </message>
    <message>
        <source>Column:     </source>
        <translation>列数：</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>位置：</translation>
    </message>
    <message>
        <source>Group:</source>
        <translation>分组：</translation>
    </message>
    <message>
        <source>Windowing Layout</source>
        <translation>开窗布局</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Eidt Layout</source>
        <translation>编辑布局</translation>
    </message>
    <message>
        <source>Create Layout</source>
        <translation>创建布局</translation>
    </message>
    <message>
        <source>Enter a Video wall name.</source>
        <translation>请输入视频墙名称。</translation>
    </message>
    <message>
        <source>Name &apos;-&apos; error.</source>
        <translation>名称中不能含有“-”。</translation>
    </message>
    <message>
        <source>Name &apos; &apos; error.</source>
        <translation>名称中不能含有空格。</translation>
    </message>
    <message>
        <source>Enter a layout name.</source>
        <translation>请输入布局名称。</translation>
    </message>
    <message>
        <source>Name &quot;%1&quot; exists. Use another name.</source>
        <translation>名称“%1”已存在，请使用其他名称。</translation>
    </message>
</context>
<context>
    <name>CDlgVWEdit</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Video Wall Name:</source>
        <translation>视频墙名称：</translation>
    </message>
    <message>
        <source>Note:The name only support letters (A - Za - z), 
numbers (0-9).</source>
        <translation>注意：名称只支持字母（A - Z，a - z）、
数字（0-9）。</translation>
    </message>
    <message>
        <source>Row:</source>
        <translation>行：</translation>
    </message>
    <message>
        <source>Col:</source>
        <translation>列：</translation>
    </message>
    <message>
        <source>Group:</source>
        <translation>分组：</translation>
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
        <source>Create Video Wall</source>
        <translation>创建视频墙</translation>
    </message>
    <message>
        <source>Edit Video Wall</source>
        <translation>编辑视频墙</translation>
    </message>
    <message>
        <source>Enter a video wall name.</source>
        <translation>请输入视频墙名称。</translation>
    </message>
    <message>
        <source>Name &apos;-&apos; error.</source>
        <translation>名称中不能含有“-”。</translation>
    </message>
    <message>
        <source>Name &apos; &apos; error.</source>
        <translation>名称中不能含有空格。</translation>
    </message>
    <message>
        <source>Name &quot;%1&quot; exists. Use another name.</source>
        <translation>名称“%1”已存在，请使用其他名称。</translation>
    </message>
</context>
</TS>
