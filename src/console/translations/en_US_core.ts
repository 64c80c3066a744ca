<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CQXIDev</name>
    <message>
        <source>[%1]Device(&apos;%2&apos;) connecting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device(&apos;%1&apos;) operation time out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device(&apos;%1&apos;) connected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device(&apos;%1&apos;) disconnected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device(&apos;%1&apos;) succeed to send ir code.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device(&apos;%1&apos;) fails to send ir code.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; read param name=&apos;%2&apos;, value=&apos;%3&apos;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CQXIDevMgr</name>
    <message>
        <source>%1 - %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device(&apos;%1&apos;) send data %2 [%3]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>succeed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device(&apos;%1&apos;) recv data [%2]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scene(&apos;%1&apos;) is applying, failed to execute by schedule.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scene(&apos;%1&apos;) execute by schedule...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search start...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[%1]Start multicast on %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[%1] found device: Hostname=%2, IP=%3, Status=%4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The search is complete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device(&apos;%1&apos;) is updated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device(&apos;%1&apos;) fails to be updated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device(&apos;%1&apos;) is verified.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device(&apos;%1&apos;) fails to be verified.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All devices are updated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layout(&apos;%1&apos;) cell(%2, %3): device(&apos;%4&apos;) is listed twice, the second is skipped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layout(&apos;%1&apos;) cell(%2, %3): more than %4 sources, device(&apos;%5&apos;) is skipped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layout(&apos;%1&apos;) is in the file twice, the second is skipped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search warning: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 cannot be opened: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 holds no project.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 breaks off at line %2: %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the document ends early</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 holds %2 unit(s) of a product that the product table does not know: %3.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CQXIScene</name>
    <message>
        <source>Device(&apos;%1&apos;) fails to be connected. The operation is interrupted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device(&apos;%1&apos;) is applied.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device(&apos;%1&apos;) fails to be applied.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device(&apos;%1&apos;) fails to be connected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scene(&apos;%1&apos;) is applied.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scene(&apos;%1&apos;) fails to be applied.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scene(&apos;%1&apos;) is applied with errors encountered.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply scene ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Cell link ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop link ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply VideoWall To 1x1 ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply VideoWall Device Setup ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No multicast IP address is available for device(&apos;%1&apos;), operation abort.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video wall(&apos;%1&apos;) fails to be applied because only one TX device can be in one cell. The operation is interrupted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video wall(&apos;%1&apos;) fails to be applied because no TX or RX device is configured. The operation is interrupted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>castVWSwitchRX: msg_b_reconnect VW (&apos;%1&apos;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>castMatriRX: msg_b_reconnect Matrix (&apos;%1&apos;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>castMatriRX: msg_b_reconnect Split (&apos;%1&apos;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device(&apos;%1&apos;) does not support video wall function.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device (&apos;%1&apos;) does not support video wall with multi host mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device (&apos;%1&apos;) can&apos;t make video wall with &apos;%2&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device (&apos;%1&apos;) can&apos;t make link with &apos;%2&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device(&apos;%1&apos;) does not support mulchannel video.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Mixer In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line In %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Mic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mic %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
