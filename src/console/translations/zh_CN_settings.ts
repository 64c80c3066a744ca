<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>CAudioDelayGroupBox</name>
    <message>
        <source>Audio delay</source>
        <translation>音频延时</translation>
    </message>
    <message>
        <source>MS(0~500)</source>
        <translation>毫秒(0~500)</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Failed to apply settings to devices.</source>
        <translation>设置应用到设备失败。</translation>
    </message>
</context>
<context>
    <name>CDlgDevEdit</name>
    <message>
        <source>Device config</source>
        <translation>设备配置</translation>
    </message>
    <message>
        <source>Devices:</source>
        <translation>设备：</translation>
    </message>
    <message>
        <source>Host Name ID:</source>
        <translation>主机名 ID：</translation>
    </message>
    <message>
        <source>Alias:</source>
        <translation>别名：</translation>
    </message>
    <message>
        <source>IP Address Settings</source>
        <translation>IP 地址设置</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>Static</source>
        <translation>静态</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>IP 地址：</translation>
    </message>
    <message>
        <source>Subnet Mask:</source>
        <translation>子网掩码：</translation>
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
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Failed to apply settings to devices.</source>
        <translation>设置应用到设备失败。</translation>
    </message>
    <message>
        <source>apply to device failed.</source>
        <translation>应用到设备失败。</translation>
    </message>
</context>
<context>
    <name>CDlgSuppressor</name>
    <message>
        <source>Howling detect</source>
        <translation>啸叫检测</translation>
    </message>
    <message>
        <source>System has entered the AFS detection state, you can adjust the audio devices now, click Clear button to reset the AFS state or click Lock button after getting the desired audio effects.</source>
        <translation>系统已进入啸叫检测状态，现在可以调整音频设备；点击“清除”按钮重置啸叫抑制状态，或在获得满意的音效后点击“锁定”按钮。</translation>
    </message>
    <message>
        <source>Clear All Acoustic Feedback Parameters</source>
        <translation>清除所有啸叫抑制参数</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>锁定</translation>
    </message>
    <message>
        <source>Please confirm %1 !</source>
        <translation>请确认%1！</translation>
    </message>
    <message>
        <source>Fails to connect device.</source>
        <translation>连接设备失败。</translation>
    </message>
</context>
<context>
    <name>CDlgVideoConfig</name>
    <message>
        <source>Video Settings</source>
        <translation>视频设置</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>基本</translation>
    </message>
    <message>
        <source>Video Input</source>
        <translation>视频输入</translation>
    </message>
    <message>
        <source>HDMI Video Output</source>
        <translation>HDMI 视频输出</translation>
    </message>
    <message>
        <source>Force Resolution:</source>
        <translation>强制分辨率：</translation>
    </message>
    <message>
        <source>Video Output</source>
        <translation>视频输出</translation>
    </message>
    <message>
        <source>Select &quot;Enable DIP&quot;,Effective hardware DIP,Else,Invalid.</source>
        <translation>选择“启用 DIP”时硬件 DIP 开关生效，否则无效。</translation>
    </message>
    <message>
        <source>Enable DIP</source>
        <translation>启用 DIP</translation>
    </message>
    <message>
        <source>Disable DIP</source>
        <translation>禁用 DIP</translation>
    </message>
    <message>
        <source>Select mode:</source>
        <translation>选择模式：</translation>
    </message>
    <message>
        <source>VGA Video Output</source>
        <translation>VGA 视频输出</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>高级</translation>
    </message>
    <message>
        <source>Modify Advanced Parameters</source>
        <translation>修改高级参数</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>编码档次</translation>
    </message>
    <message>
        <source>Rate Control</source>
        <translation>码率控制</translation>
    </message>
    <message>
        <source>Avg Bitrate(Kbps):</source>
        <translation>平均码率(Kbps)：</translation>
    </message>
    <message>
        <source>Max Bitrate(Kbps)</source>
        <translation>最大码率(Kbps)</translation>
    </message>
    <message>
        <source>Min QP</source>
        <translation>最小 QP</translation>
    </message>
    <message>
        <source>Max QP</source>
        <translation>最大 QP</translation>
    </message>
    <message>
        <source>IQP</source>
        <translation>IQP</translation>
    </message>
    <message>
        <source>PQP</source>
        <translation>PQP</translation>
    </message>
    <message>
        <source>GOP</source>
        <translation>GOP</translation>
    </message>
    <message>
        <source>FPS</source>
        <translation>帧率</translation>
    </message>
    <message>
        <source>Transport Type</source>
        <translation>传输类型</translation>
    </message>
    <message>
        <source>Low delay settings</source>
        <translation>低延时设置</translation>
    </message>
    <message>
        <source>Vo mode</source>
        <translation>输出模式</translation>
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
        <source>H.264 High Profile</source>
        <translation>H.264 高档次</translation>
    </message>
    <message>
        <source>H.264 Main Profile</source>
        <translation>H.264 主档次</translation>
    </message>
    <message>
        <source>H.264 Baseline Profile</source>
        <translation>H.264 基本档次</translation>
    </message>
    <message>
        <source>Select an video input to apply!</source>
        <translation>请选择要应用的视频输入！</translation>
    </message>
    <message>
        <source>Failed to Input settings to devices.</source>
        <translation>输入设置应用到设备失败。</translation>
    </message>
    <message>
        <source>Failed to HDMI settings to devices.</source>
        <translation>HDMI 设置应用到设备失败。</translation>
    </message>
    <message>
        <source>Failed to DIP settings to devices.</source>
        <translation>DIP 设置应用到设备失败。</translation>
    </message>
    <message>
        <source>Failed to CVBS settings to devices.</source>
        <translation>CVBS 设置应用到设备失败。</translation>
    </message>
    <message>
        <source>Failed to DVI-I settings to devices.</source>
        <translation>DVI-I 设置应用到设备失败。</translation>
    </message>
    <message>
        <source>Failed to VGA settings to devices.</source>
        <translation>VGA 设置应用到设备失败。</translation>
    </message>
    <message>
        <source>Failed to DVI-D settings to devices.</source>
        <translation>DVI-D 设置应用到设备失败。</translation>
    </message>
    <message>
        <source>Failed to YPbPr settings to devices.</source>
        <translation>YPbPr 设置应用到设备失败。</translation>
    </message>
    <message>
        <source>Failed to apply settings to devices.</source>
        <translation>设置应用到设备失败。</translation>
    </message>
    <message>
        <source>apply to device failed.</source>
        <translation>应用到设备失败。</translation>
    </message>
</context>
<context>
    <name>CDlgVolumeConfig</name>
    <message>
        <source>Audio Settings</source>
        <translation>音频设置</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>基本</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>高级</translation>
    </message>
    <message>
        <source>AFS Settings</source>
        <translation>啸叫抑制设置</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>禁用</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Learn Acoustic Feedback Parameters</source>
        <translation>学习啸叫抑制参数</translation>
    </message>
    <message>
        <source>Learn</source>
        <translation>学习</translation>
    </message>
    <message>
        <source>Clear All Acoustic Feedback Parameters</source>
        <translation>清除所有啸叫抑制参数</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Fails to connect device.</source>
        <translation>连接设备失败。</translation>
    </message>
    <message>
        <source>Sure to %1 ?</source>
        <translation>确定要%1吗？</translation>
    </message>
</context>
<context>
    <name>CGainGroupBox</name>
    <message>
        <source>Gain</source>
        <translation>增益</translation>
    </message>
    <message>
        <source>PPWR</source>
        <translation>幻象</translation>
    </message>
</context>
<context>
    <name>CVolumeGroupBox</name>
    <message>
        <source>Volume</source>
        <translation>音量</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>静音</translation>
    </message>
</context>
</TS>
