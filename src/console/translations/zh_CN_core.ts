<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CQXIDev</name>
    <message>
        <source>[%1]Device(&apos;%2&apos;) connecting...</source>
        <translation>[%1]设备('%2')正在连接...</translation>
    </message>
    <message>
        <source>Device(&apos;%1&apos;) operation time out.</source>
        <translation>设备('%1')操作超时。</translation>
    </message>
    <message>
        <source>Device(&apos;%1&apos;) connected.</source>
        <translation>设备('%1')已连接。</translation>
    </message>
    <message>
        <source>Device(&apos;%1&apos;) disconnected.</source>
        <translation>设备('%1')已断开连接。</translation>
    </message>
    <message>
        <source>Device(&apos;%1&apos;) succeed to send ir code.</source>
        <translation>设备('%1')发送红外码成功。</translation>
    </message>
    <message>
        <source>Device(&apos;%1&apos;) fails to send ir code.</source>
        <translation>设备('%1')发送红外码失败。</translation>
    </message>
    <message>
        <source>&apos;%1&apos; read param name=&apos;%2&apos;, value=&apos;%3&apos;</source>
        <translation>'%1' 读取参数 name='%2'，value='%3'</translation>
    </message>
</context>
<context>
    <name>CQXIDevMgr</name>
    <message>
        <source>%1 - %2</source>
        <translation>%1 - %2</translation>
    </message>
    <message>
        <source>Device(&apos;%1&apos;) send data %2 [%3]</source>
        <translation>设备('%1')发送数据%2 [%3]</translation>
    </message>
    <message>
        <source>succeed</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>失败</translation>
    </message>
    <message>
        <source>Device(&apos;%1&apos;) recv data [%2]</source>
        <translation>设备('%1')收到数据 [%2]</translation>
    </message>
    <message>
        <source>Scene(&apos;%1&apos;) is applying, failed to execute by schedule.</source>
        <translation>场景('%1')正在应用中，定时任务执行失败。</translation>
    </message>
    <message>
        <source>Scene(&apos;%1&apos;) execute by schedule...</source>
        <translation>场景('%1')正在按定时任务执行...</translation>
    </message>
    <message>
        <source>Search start...</source>
        <translation>开始搜索...</translation>
    </message>
    <message>
        <source>[%1]Start multicast on %2</source>
        <translation>[%1]开始在 %2 上组播</translation>
    </message>
    <message>
        <source>[%1] found device: Hostname=%2, IP=%3, Status=%4</source>
        <translation>[%1] 发现设备：主机名=%2，IP=%3，状态=%4</translation>
    </message>
    <message>
        <source>The search is complete.</source>
        <translation>搜索完成。</translation>
    </message>
    <message>
        <source>Device(&apos;%1&apos;) is updated.</source>
        <translation>设备('%1')已更新。</translation>
    </message>
    <message>
        <source>Device(&apos;%1&apos;) fails to be updated.</source>
        <translation>设备('%1')更新失败。</translation>
    </message>
    <message>
        <source>Device(&apos;%1&apos;) is verified.</source>
        <translation>设备('%1')已校验。</translation>
    </message>
    <message>
        <source>Device(&apos;%1&apos;) fails to be verified.</source>
        <translation>设备('%1')校验失败。</translation>
    </message>
    <message>
        <source>All devices are updated.</source>
        <translation>所有设备均已更新。</translation>
    </message>
    <message>
        <source>Layout(&apos;%1&apos;) cell(%2, %3): device(&apos;%4&apos;) is listed twice, the second is skipped.</source>
        <translation>场景('%1')单元格(%2, %3)：设备('%4')出现了两次，已跳过第二个。</translation>
    </message>
    <message>
        <source>Layout(&apos;%1&apos;) cell(%2, %3): more than %4 sources, device(&apos;%5&apos;) is skipped.</source>
        <translation>场景('%1')单元格(%2, %3)：信号源超过 %4 个，已跳过设备('%5')。</translation>
    </message>
    <message>
        <source>Layout(&apos;%1&apos;) is in the file twice, the second is skipped.</source>
        <translation>场景('%1')在文件中出现了两次，已跳过第二个。</translation>
    </message>
    <message>
        <source>Search warning: %1</source>
        <translation>搜索警告：%1</translation>
    </message>
    <message>
        <source>Search failed: %1</source>
        <translation>搜索失败：%1</translation>
    </message>
    <message>
        <source>The file %1 cannot be opened: %2.</source>
        <translation>无法打开文件 %1：%2。</translation>
    </message>
    <message>
        <source>The file %1 holds no project.</source>
        <translation>文件 %1 中没有工程。</translation>
    </message>
    <message>
        <source>The file %1 breaks off at line %2: %3.</source>
        <translation>文件 %1 在第 %2 行中断：%3。</translation>
    </message>
    <message>
        <source>the document ends early</source>
        <translation>文档提前结束</translation>
    </message>
    <message>
        <source>The file %1 holds %2 unit(s) of a product that the product table does not know: %3.</source>
        <translation>文件 %1 中有 %2 台设备的产品不在产品表中：%3。</translation>
    </message>
</context>
<context>
    <name>CQXIScene</name>
    <message>
        <source>Device(&apos;%1&apos;) fails to be connected. The operation is interrupted.</source>
        <translation>设备('%1')连接失败，操作已中断。</translation>
    </message>
    <message>
        <source>Device(&apos;%1&apos;) is applied.</source>
        <translation>设备('%1')已应用。</translation>
    </message>
    <message>
        <source>Device(&apos;%1&apos;) fails to be applied.</source>
        <translation>设备('%1')应用失败。</translation>
    </message>
    <message>
        <source>Device(&apos;%1&apos;) fails to be connected.</source>
        <translation>设备('%1')连接失败。</translation>
    </message>
    <message>
        <source>Scene(&apos;%1&apos;) is applied.</source>
        <translation>场景('%1')已应用。</translation>
    </message>
    <message>
        <source>Scene(&apos;%1&apos;) fails to be applied.</source>
        <translation>场景('%1')应用失败。</translation>
    </message>
    <message>
        <source>Scene(&apos;%1&apos;) is applied with errors encountered.</source>
        <translation>场景('%1')已应用，但出现错误。</translation>
    </message>
    <message>
        <source>Apply scene ...</source>
        <translation>正在应用场景 ...</translation>
    </message>
    <message>
        <source>Update Cell link ...</source>
        <translation>正在更新单元格连接 ...</translation>
    </message>
    <message>
        <source>Stop link ...</source>
        <translation>正在停止连接 ...</translation>
    </message>
    <message>
        <source>Apply VideoWall To 1x1 ...</source>
        <translation>正在将视频墙恢复为 1x1 ...</translation>
    </message>
    <message>
        <source>Apply VideoWall Device Setup ...</source>
        <translation>正在应用视频墙设备设置 ...</translation>
    </message>
    <message>
        <source>No multicast IP address is available for device(&apos;%1&apos;), operation abort.</source>
        <translation>设备('%1')没有可用的组播 IP 地址，操作中止。</translation>
    </message>
    <message>
        <source>Video wall(&apos;%1&apos;) fails to be applied because only one TX device can be in one cell. The operation is interrupted.</source>
        <translation>视频墙('%1')应用失败：一个单元格中只能有一个 TX 设备，操作已中断。</translation>
    </message>
    <message>
        <source>Video wall(&apos;%1&apos;) fails to be applied because no TX or RX device is configured. The operation is interrupted.</source>
        <translation>视频墙('%1')应用失败：未配置 TX 或 RX 设备，操作已中断。</translation>
    </message>
    <message>
        <source>castVWSwitchRX: msg_b_reconnect VW (&apos;%1&apos;)</source>
        <translation>castVWSwitchRX：msg_b_reconnect 视频墙 ('%1')</translation>
    </message>
    <message>
        <source>castMatriRX: msg_b_reconnect Matrix (&apos;%1&apos;)</source>
        <translation>castMatriRX：msg_b_reconnect 矩阵 ('%1')</translation>
    </message>
    <message>
        <source>castMatriRX: msg_b_reconnect Split (&apos;%1&apos;)</source>
        <translation>castMatriRX：msg_b_reconnect 拆分 ('%1')</translation>
    </message>
    <message>
        <source>Device(&apos;%1&apos;) does not support video wall function.</source>
        <translation>设备('%1')不支持视频墙功能。</translation>
    </message>
    <message>
        <source>Device (&apos;%1&apos;) does not support video wall with multi host mode.</source>
        <translation>设备('%1')不支持多主机模式的视频墙。</translation>
    </message>
    <message>
        <source>Device (&apos;%1&apos;) can&apos;t make video wall with &apos;%2&apos;.</source>
        <translation>设备('%1')无法与'%2'组成视频墙。</translation>
    </message>
    <message>
        <source>Device (&apos;%1&apos;) can&apos;t make link with &apos;%2&apos;.</source>
        <translation>设备('%1')无法与'%2'建立连接。</translation>
    </message>
    <message>
        <source>Device(&apos;%1&apos;) does not support mulchannel video.</source>
        <translation>设备('%1')不支持多通道视频。</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Mixer In</source>
        <translation>混音输入</translation>
    </message>
    <message>
        <source>Line In %1</source>
        <translation>线路输入 %1</translation>
    </message>
    <message>
        <source>Line Out</source>
        <translation>线路输出</translation>
    </message>
    <message>
        <source>All Mic</source>
        <translation>全部麦克风</translation>
    </message>
    <message>
        <source>Mic %1</source>
        <translation>麦克风 %1</translation>
    </message>
</context>
</TS>
