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
        <translation>Discover a new version. </translation>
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
        <source> 积分</source>
        <translation> credits</translation>
    </message>
    <message>
        <source>当前登录账号</source>
        <translation>Signed-in account</translation>
    </message>
    <message>
        <source>复制账号 ID</source>
        <translation>Copy account ID</translation>
    </message>
    <message>
        <source>账户积分总额（含会话预留）</source>
        <translation>Total credits (including reserved session credits)</translation>
    </message>
    <message>
        <source>快捷充值</source>
        <translation>Quick top-up</translation>
    </message>
    <message>
        <source>账户与安全</source>
        <translation>Account &amp; security</translation>
    </message>
    <message>
        <source>支付订单与积分明细</source>
        <translation>Payment orders and credit history</translation>
    </message>
    <message>
        <source>退出登录</source>
        <translation>Sign out</translation>
    </message>
    <message>
        <source>线路选择</source>
        <translation>Connection route</translation>
    </message>
    <message>
        <source>请先停止 AI 并完成核账后再切换。</source>
        <translation>Stop AI and wait for billing to finish before switching.</translation>
    </message>
    <message>
        <source>当前操作完成后可切换线路。</source>
        <translation>Finish the current action before switching routes.</translation>
    </message>
    <message>
        <source>线路一</source>
        <translation>Route 1</translation>
    </message>
    <message>
        <source>海外线路</source>
        <translation>Overseas</translation>
    </message>
    <message>
        <source>检查中…</source>
        <translation>Checking…</translation>
    </message>
    <message>
        <source>积分充值</source>
        <translation>Buy credits</translation>
    </message>
    <message>
        <source>支付订单</source>
        <translation>Payment orders</translation>
    </message>
    <message>
        <source>积分明细</source>
        <translation>Credit history</translation>
    </message>
    <message>
        <source>请选择</source>
        <translation>Please choose</translation>
    </message>
    <message>
        <source>未命名选项</source>
        <translation>Unnamed Options</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>准备本地画面</source>
        <translation>Prepare local preview</translation>
    </message>
    <message>
        <source>选择创作模式</source>
        <translation>Creative mode</translation>
    </message>
    <message>
        <source>选择参考形象</source>
        <translation>Reference images</translation>
    </message>
    <message>
        <source>开始 AI 创作</source>
        <translation>Start AI</translation>
    </message>
    <message>
        <source>指引显示期间，本地预览暂时隐藏。关闭指引后恢复。请先准备摄像头，再调整镜像和画面旋转。</source>
        <translation>The local preview is hidden while this guide is open and returns when you close it. Prepare your camera, then adjust mirroring and rotation.</translation>
    </message>
    <message>
        <source>在高亮区域选择需要的模式。当前默认模式可直接保留，点击下一步继续了解。</source>
        <translation>Select a mode in the highlighted area. You can keep the default mode and click Next to continue.</translation>
    </message>
    <message>
        <source>点击高亮卡片可导入参考图，也可以先点下一步完成导览，稍后再设置。</source>
        <translation>Click the highlighted card to import a reference image, or click Next to finish the guide and set it up later.</translation>
    </message>
    <message>
        <source>完成指引后，确认摄像头预览和参考图，再点击高亮按钮开始。导览不会自动启动创作。</source>
        <translation>After the guide, check the camera preview and reference image, then click the highlighted button to start. The guide never starts AI automatically.</translation>
    </message>
    <message>
        <source>跳过使用指引</source>
        <translation>Skip guide</translation>
    </message>
    <message>
        <source>会话处理中，指引仅供查看。请关闭指引后，按当前状态操作。</source>
        <translation>The session is being processed. This guide is read-only. Close it to continue with the current session state.</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>Skip</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>请勿使用公众人物或明星头像。</source>
        <translation>Do not use images of public figures or celebrities.</translation>
    </message>
    <message>
        <source>请使用本人或已获授权的清晰单人参考图，不使用他人未授权肖像。</source>
        <translation>Use a clear image of one person: yourself or someone who has given permission. Do not use anyone’s likeness without permission.</translation>
    </message>
    <message>
        <source>常用问题</source>
        <translation>Popular questions</translation>
    </message>
    <message>
        <source>摄像头与画面</source>
        <translation>Camera and picture</translation>
    </message>
    <message>
        <source>AI 连接</source>
        <translation>AI connection</translation>
    </message>
    <message>
        <source>积分与支付</source>
        <translation>Credits and payments</translation>
    </message>
    <message>
        <source>开始 AI 前要准备什么？</source>
        <translation>What do I need before starting AI?</translation>
    </message>
    <message>
        <source>先开启本地预览，确认画面正常。选择一张参考图，并检查账户积分。准备好后，点击「开始 AI 创作」。</source>
        <translation>Turn on the local preview and check the picture. Select a reference image and check your credits. When ready, click “Start AI”.</translation>
    </message>
    <message>
        <source>启动 AI 后黑屏或一直没有画面，怎么办？</source>
        <translation>Black screen after starting AI?</translation>
    </message>
    <message>
        <source>先点击「停止 AI 创作」或「取消连接」，避免继续产生会话消耗。请勿长时间等待或反复启动测试。</source>
        <translation>Click “Stop AI” or “Cancel connection” first to avoid further session charges. Don’t leave it running or keep starting new test sessions.</translation>
    </message>
    <message>
        <source>停止后，确认本地预览有画面，并检查摄像头、网络和参考图。参考图不合适可能导致启动失败，但黑屏也可能由连接或服务异常引起，换图不保证恢复。</source>
        <translation>Once stopped, check that local preview works, then check your camera, network and reference image. An unsuitable reference image can block startup, but connection or service issues can also cause a black screen. Changing the image may not fix it.</translation>
    </message>
    <message>
        <source>请在「设置」中点击「导出诊断」，把账号 ID、问题发生时间和诊断文件交给客服；积分变动可在「账单」→「积分明细」查看。</source>
        <translation>Go to Settings and choose “Export diagnostics”. Send your account ID, when the problem happened and the diagnostic file to support. You can review credit changes in Billing → Credit history.</translation>
    </message>
    <message>
        <source>摄像头最低需要什么配置？</source>
        <translation>What are the minimum camera requirements?</translation>
    </message>
    <message>
        <source>建议使用 1280×720 或更高清的摄像头。若软件提示分辨率过低，请更换高清摄像头后重试。</source>
        <translation>Use a camera capable of at least 1280×720. If Zolte reports that the resolution is too low, switch to an HD camera and try again.</translation>
    </message>
    <message>
        <source>Windows 11 应该选择哪个虚拟摄像头？</source>
        <translation>Which virtual camera should I select on Windows 11?</translation>
    </message>
    <message>
        <source>优先选择 Zolte Camera win11版。</source>
        <translation>Select “Zolte Camera win11版” first.</translation>
    </message>
    <message>
        <source>其他系统或需要兼容时，选择原有的 Zolte 摄像头，名称保持不变。</source>
        <translation>On other systems, or when compatibility is needed, choose the original Zolte camera. Its device name is unchanged.</translation>
    </message>
    <message>
        <source>为什么其他软件中的显示范围不同？</source>
        <translation>Why does another app show a different part of the picture?</translation>
    </message>
    <message>
        <source>其他软件或对方设备上的显示方式，由相应应用的采集和显示规则决定。可先检查该应用中的摄像头、画面比例和显示设置。</source>
        <translation>Other apps and receiving devices apply their own capture and display rules. Check the camera, aspect ratio and display settings in that app.</translation>
    </message>
    <message>
        <source>如何充值和查询积分使用记录？</source>
        <translation>How do I buy credits and view usage?</translation>
    </message>
    <message>
        <source>打开「账单」即可选择套餐充值。在「支付订单」查看支付状态，在「积分明细」查询积分变动。</source>
        <translation>Open Billing to choose a credit package. View payment status under Payment orders and credit changes under Credit history.</translation>
    </message>
    <message>
        <source>本地预览会消耗积分吗？</source>
        <translation>Does the local preview use credits?</translation>
    </message>
    <message>
        <source>本地免费预览不消耗 AI 积分。AI 会话按 1 秒 / 积分计费，最终消耗以服务端结算账单为准。</source>
        <translation>The free local preview uses no AI credits. AI sessions cost 1 credit per second. Final usage is confirmed by the server settlement.</translation>
    </message>
    <message>
        <source>常见问题</source>
        <translation>FAQ</translation>
    </message>
    <message>
        <source>关闭常见问题</source>
        <translation>Close FAQ</translation>
    </message>
    <message>
        <source>搜索问题，如摄像头、积分</source>
        <translation>Search questions, e.g. camera or credits</translation>
    </message>
    <message>
        <source>搜索常见问题</source>
        <translation>Search FAQ</translation>
    </message>
    <message>
        <source>参考图提醒</source>
        <translation>Reference image reminder</translation>
    </message>
    <message>
        <source>收起答案</source>
        <translation>Collapse answer</translation>
    </message>
    <message>
        <source>展开答案</source>
        <translation>Expand answer</translation>
    </message>
    <message>
        <source>查看使用指引</source>
        <translation>Open quick guide</translation>
    </message>
    <message>
        <source>导出诊断</source>
        <translation>Export diagnostics</translation>
    </message>
    <message>
        <source>没有找到相关问题，请尝试其他关键词或联系客服。</source>
        <translation>No matching questions. Try another keyword or contact support.</translation>
    </message>
    <message>
        <source>没有找到答案？</source>
        <translation>Still need help?</translation>
    </message>
    <message>
        <source>查看官网教程</source>
        <translation>Website tutorials</translation>
    </message>
    <message>
        <source>联系客服</source>
        <translation>Contact support</translation>
    </message>
    <message>
        <source>界面语言</source>
        <translation>Interface language</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>未能保存语言设置，请重试。</source>
        <translation>Could not save the language setting. Try again.</translation>
    </message>
    <message>
        <source>下次启动：%1</source>
        <translation>Next launch: %1</translation>
    </message>
    <message>
        <source>语言已保存，下次打开 Zolte 时生效。</source>
        <translation>Language saved. It will apply when you reopen Zolte.</translation>
    </message>
    <message>
        <source>使用指引</source>
        <translation>Quick guide</translation>
    </message>
    <message>
        <source>充值</source>
        <translation>Top up</translation>
    </message>
    <message>
        <source>充值积分</source>
        <translation>Top up</translation>
    </message>
    <message>
        <source>查看更新</source>
        <translation>View the update.</translation>
    </message>
    <message>
        <source>直播</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>账单</source>
        <translation>Billing</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>界面预览</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>↗ 官网</source>
        <translation>↗ Website</translation>
    </message>
    <message>
        <source>查看公告：</source>
        <translation>View announcement </translation>
    </message>
    <message>
        <source>本次登录隐藏公告</source>
        <translation>Hide announcements for this sign-in</translation>
    </message>
    <message>
        <source>摄像头</source>
        <translation>The camera</translation>
    </message>
    <message>
        <source>虚拟摄像头</source>
        <translation>Virtual camera</translation>
    </message>
    <message>
        <source>关于与更新</source>
        <translation>About &amp; updates</translation>
    </message>
    <message>
        <source>前往直播</source>
        <translation>Go to Live</translation>
    </message>
    <message>
        <source>客服与联系</source>
        <translation>Support &amp; contact</translation>
    </message>
    <message>
        <source>通知中心</source>
        <translation>Notification center</translation>
    </message>
    <message>
        <source>待安装</source>
        <translation>Ready to install</translation>
    </message>
    <message>
        <source>下载中</source>
        <translation>Downloading</translation>
    </message>
    <message>
        <source>有新版</source>
        <translation>There is a new version.</translation>
    </message>
    <message>
        <source>语言 / Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>当前界面：%1</source>
        <translation>Current language: %1</translation>
    </message>
    <message>
        <source>更改后，下次打开 Zolte 生效</source>
        <translation>Changes apply the next time you open Zolte.</translation>
    </message>
    <message>
        <source>%1 · 待生效</source>
        <translation>%1 · Pending</translation>
    </message>
    <message>
        <source>%1 · 自动</source>
        <translation>%1 · Auto</translation>
    </message>
    <message>
        <source>☀ 浅色</source>
        <translation>☀ Light</translation>
    </message>
    <message>
        <source>☾ 深色</source>
        <translation>☾ Dark</translation>
    </message>
    <message>
        <source>我的账户</source>
        <translation>My account.</translation>
    </message>
    <message>
        <source>修复bug</source>
        <translation>Bug fixes</translation>
    </message>
    <message>
        <source>更新会保留账户设置，原始素材文件不受影响。</source>
        <translation>Updates will keep account settings, the original material file is not affected.</translation>
    </message>
    <message>
        <source>可先下载，AI 停止并完成核账后再安装。</source>
        <translation>You can download now. Install after AI has stopped and charge verification is complete.</translation>
    </message>
    <message>
        <source>稍后</source>
        <translation>later</translation>
    </message>
    <message>
        <source>正在下载…</source>
        <translation>is downloading...</translation>
    </message>
    <message>
        <source>安装并重启</source>
        <translation>Install and restart</translation>
    </message>
    <message>
        <source>下载更新</source>
        <translation>Download update</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>最小化</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>还原</source>
        <translation>Restore</translation>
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
        <translation>Couldn&apos;t copy. Try again.</translation>
    </message>
    <message>
        <source>最大化</source>
        <translation>Maximize</translation>
    </message>
</context>
</TS>
