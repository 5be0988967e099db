<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>ZolteUI</name>
    <message>
        <source>Qt 独立版更新通道尚未发布版本</source>
        <translation>The update channel of the Qt edition has not published a version yet</translation>
    </message>
    <message>
        <source>参考图过大，请压缩图片或换一张后重试。</source>
        <translation>The reference image is too large; compress it or choose another one and retry.</translation>
    </message>
    <message>
        <source>发现新版本 </source>
        <translation>New version found: </translation>
    </message>
    <message>
        <source>图片处理失败，请重新选择</source>
        <translation>Image processing failed; choose again.</translation>
    </message>
    <message>
        <source>安全连接校验失败，请检查网络或更新客户端后重试</source>
        <translation>The secure-connection check failed; check the network or update the client.</translation>
    </message>
    <message>
        <source>安装前校验失败</source>
        <translation>Verification before installing failed</translation>
    </message>
    <message>
        <source>密码至少 %1 位，须包含大写字母、小写字母和数字。</source>
        <translation>The password needs at least %1 characters, with upper-case and lower-case letters and digits.</translation>
    </message>
    <message>
        <source>已清除无法读取的已存密码，请重新输入。</source>
        <translation>The stored password could not be read and was cleared; enter it again.</translation>
    </message>
    <message>
        <source>当前可用积分不足 %1，请先充值后开始 AI</source>
        <translation>Fewer than %1 points are available; top up before starting AI.</translation>
    </message>
    <message>
        <source>当前已是最新版本</source>
        <translation>Already the latest version</translation>
    </message>
    <message>
        <source>操作较频繁，请稍后重试</source>
        <translation>Too many operations; try again later.</translation>
    </message>
    <message>
        <source>无法保存更新文件</source>
        <translation>The update file cannot be saved</translation>
    </message>
    <message>
        <source>无法载入验证密钥</source>
        <translation>The verification key cannot be loaded</translation>
    </message>
    <message>
        <source>更新信息无效</source>
        <translation>Update information invalid</translation>
    </message>
    <message>
        <source>更新信息过大</source>
        <translation>Update information too large</translation>
    </message>
    <message>
        <source>更新包不适用于 Qt 客户端</source>
        <translation>The update package is not for the Qt client</translation>
    </message>
    <message>
        <source>更新地址无效</source>
        <translation>Update address invalid</translation>
    </message>
    <message>
        <source>更新密钥无效</source>
        <translation>Update key invalid</translation>
    </message>
    <message>
        <source>更新已取消</source>
        <translation>Update cancelled</translation>
    </message>
    <message>
        <source>更新已校验，安装会退出客户端</source>
        <translation>Update verified; installing will close the client</translation>
    </message>
    <message>
        <source>更新未完成或校验失败，请重试</source>
        <translation>Update incomplete or verification failed, try again</translation>
    </message>
    <message>
        <source>更新版本无效</source>
        <translation>Update version invalid</translation>
    </message>
    <message>
        <source>更新签名校验失败</source>
        <translation>Update signature check failed</translation>
    </message>
    <message>
        <source>更新签名格式无效</source>
        <translation>Update signature format invalid</translation>
    </message>
    <message>
        <source>更新验证密钥缺失</source>
        <translation>Update verification key missing</translation>
    </message>
    <message>
        <source>服务暂时不可用，请稍后重试</source>
        <translation>The service is temporarily unavailable; try again later.</translation>
    </message>
    <message>
        <source>检查更新失败，请稍后重试</source>
        <translation>Checking for updates failed, try again later</translation>
    </message>
    <message>
        <source>正在下载更新…</source>
        <translation>Downloading the update…</translation>
    </message>
    <message>
        <source>正在检查更新…</source>
        <translation>Checking for updates…</translation>
    </message>
    <message>
        <source>登录已失效，请重新登录</source>
        <translation>The sign-in expired; sign in again.</translation>
    </message>
    <message>
        <source>请先阅读并同意用户协议和隐私政策。</source>
        <translation>Read and accept the user agreement and the privacy policy first.</translation>
    </message>
    <message>
        <source>请检查邮箱地址；该邮箱若已注册，请直接登录或找回密码。</source>
        <translation>Check the e-mail address; if it is already registered, sign in or recover the password.</translation>
    </message>
    <message>
        <source>请求未完成，请检查网络后重试</source>
        <translation>The request did not complete; check the network and retry.</translation>
    </message>
    <message>
        <source>账号已停用，请联系管理员</source>
        <translation>The account is suspended; contact the administrator.</translation>
    </message>
    <message>
        <source>账号已在另一台设备登录</source>
        <translation>The account signed in on another device.</translation>
    </message>
    <message>
        <source>账号或密码不正确</source>
        <translation>Wrong account or password.</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>Follow the system</translation>
    </message>
    <message>
        <source>输入内容不符合要求，请检查必填项后重试</source>
        <translation>The input does not meet the requirements; check the required fields and retry.</translation>
    </message>
    <message>
        <source>邮箱验证码不正确、已过期或已失效，请重新获取。</source>
        <translation>The e-mail verification code is wrong, expired or no longer valid; request a new one.</translation>
    </message>
    <message>
        <source>摄像头已就绪</source>
        <translation>Camera ready</translation>
    </message>
    <message>
        <source>摄像头暂时无法启动，请重试；仍失败请导出诊断并联系客服。</source>
        <translation>The camera cannot start for now; retry, and if it still fails, export the diagnostics and contact support.</translation>
    </message>
    <message>
        <source>请注册或登录账户后使用</source>
        <translation>Register or sign in to use this</translation>
    </message>
    <message>
        <source>尚未检查更新</source>
        <translation>Not checked for updates yet</translation>
    </message>
    <message>
        <source>横屏</source>
        <translation>Landscape</translation>
    </message>
    <message>
        <source>竖屏</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>原方向</source>
        <translation>As captured</translation>
    </message>
    <message>
        <source>右转</source>
        <translation>Turned right</translation>
    </message>
    <message>
        <source>倒转</source>
        <translation>Upside down</translation>
    </message>
    <message>
        <source>左转</source>
        <translation>Turned left</translation>
    </message>
    <message>
        <source>余额暂不可用，请稍后刷新</source>
        <translation>Balance unavailable; refresh later.</translation>
    </message>
    <message>
        <source>正在确认余额…</source>
        <translation>Confirming the balance…</translation>
    </message>
    <message>
        <source>当前可用积分不足 %1，请先充值</source>
        <translation>Fewer than %1 points are available; top up first.</translation>
    </message>
    <message>
        <source>本次预计约 %1 秒，建议先充值</source>
        <translation>About %1 seconds this time; consider topping up first.</translation>
    </message>
    <message>
        <source>余额较少，建议先充值</source>
        <translation>Low balance; consider topping up first.</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>Copied</translation>
    </message>
    <message>
        <source>复制未完成，请重试</source>
        <translation>Couldn't copy. Try again.</translation>
    </message>
</context>
</TS>
