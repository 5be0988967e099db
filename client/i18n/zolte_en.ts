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
    <message>
        <source>注册配置读取失败，请检查网络后重新进入注册页重试。</source>
        <translation>Couldn&apos;t load registration settings. Check your connection, then reopen registration and try again.</translation>
    </message>
    <message>
        <source>请先完成账号验证</source>
        <translation>Complete account verification first</translation>
    </message>
    <message>
        <source>已登录，但本机登录信息保存失败，请下次手动输入。</source>
        <translation>Signed in, but could not save your login details on this device. Enter them manually next time.</translation>
    </message>
    <message>
        <source>已退出登录</source>
        <translation>Signed out</translation>
    </message>
    <message>
        <source>注册配置尚未加载，请稍后重试或重新进入注册页。</source>
        <translation>Registration settings are not loaded yet. Try again later or reopen the registration page.</translation>
    </message>
    <message>
        <source>注册服务暂不可用，请稍后重试。</source>
        <translation>Registration is unavailable. Try again later.</translation>
    </message>
    <message>
        <source>请先填写有效邮箱</source>
        <translation>Enter a valid email address first</translation>
    </message>
    <message>
        <source>验证码已提交发送，请查看邮箱及垃圾邮件，5分钟内有效。</source>
        <translation>The code has been sent. Check your inbox and spam folder; it is valid for 5 minutes.</translation>
    </message>
    <message>
        <source>正在获取注册配置，请稍后重试。若仍未加载，请检查网络后重新进入注册页。</source>
        <translation>Loading the registration settings. Try again in a moment; if they still don&apos;t load, check your connection and reopen the registration page.</translation>
    </message>
    <message>
        <source>注册服务暂不可用，请稍后重试；已有账号可正常登录。</source>
        <translation>Registration is unavailable. Try again later; existing accounts can still sign in.</translation>
    </message>
    <message>
        <source>请先获取并输入六位邮箱验证码。</source>
        <translation>Request and enter the six-digit email code first.</translation>
    </message>
    <message>
        <source>请先阅读并勾选用户协议和隐私政策。</source>
        <translation>Read and accept the user agreement and privacy policy first.</translation>
    </message>
    <message>
        <source>密码找回暂未开放</source>
        <translation>Password reset unavailable</translation>
    </message>
    <message>
        <source>密码已重置，请重新登录</source>
        <translation>Password reset. Sign in again.</translation>
    </message>
    <message>
        <source>如该邮箱已注册，验证码将发送至邮箱，请检查收件箱或垃圾邮件（5分钟内有效）。</source>
        <translation>If this email address is registered, a code is on its way. Check your inbox or spam folder (valid for 5 minutes).</translation>
    </message>
    <message>
        <source>请先停止 AI 并完成核账</source>
        <translation>Stop AI and finish the settlement first</translation>
    </message>
    <message>
        <source>操作成功</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>密码已修改，请重新登录</source>
        <translation>Password changed. Sign in again.</translation>
    </message>
    <message>
        <source>正在结束会话，请核账完成后退出登录</source>
        <translation>Ending the session. Sign out once the settlement is finished.</translation>
    </message>
    <message>
        <source>Google 登录尚未开放，请使用邮箱登录。</source>
        <translation>Google sign-in isn&apos;t available yet. Sign in with email instead.</translation>
    </message>
    <message>
        <source>Google 授权地址校验失败，请稍后重试。</source>
        <translation>Could not verify the Google sign-in URL. Try again later.</translation>
    </message>
    <message>
        <source>未能打开默认浏览器，请点击重新打开浏览器。</source>
        <translation>Couldn&apos;t open your default browser. Select Reopen browser.</translation>
    </message>
    <message>
        <source>Google 登录已超时，请重新发起。</source>
        <translation>Google sign-in timed out. Start the sign-in process again.</translation>
    </message>
    <message>
        <source>连接暂不可用，正在等待恢复；也可以取消后使用邮箱登录。</source>
        <translation>The connection is temporarily unavailable. Waiting to reconnect. You can also cancel and sign in with email.</translation>
    </message>
    <message>
        <source>Google 登录结果不完整，请重试。</source>
        <translation>Google sign-in didn&apos;t finish. Try again.</translation>
    </message>
    <message>
        <source>Google 授权已取消或失效，请重新登录。</source>
        <translation>Google authorization was cancelled or expired. Sign in again.</translation>
    </message>
    <message>
        <source>用户协议</source>
        <translation>User agreement</translation>
    </message>
    <message>
        <source>隐私政策</source>
        <translation>Privacy policy</translation>
    </message>
    <message>
        <source>积分购买协议</source>
        <translation>Credit purchase terms</translation>
    </message>
    <message>
        <source>AI 内容使用规范</source>
        <translation>AI content usage rules</translation>
    </message>
    <message>
        <source>个人信息与第三方服务说明</source>
        <translation>Personal information and third-party services</translation>
    </message>
    <message>
        <source>以下为本地化阅读说明，完整简体中文原文附后。</source>
        <translation>Localized reading notes. The complete Simplified Chinese original follows.</translation>
    </message>
    <message>
        <source>正在浏览器核对推广来源…</source>
        <translation>Checking the referral in your browser…</translation>
    </message>
    <message>
        <source>已找到推广来源，注册成功后生效。</source>
        <translation>Referral found. It will apply when you complete registration.</translation>
    </message>
    <message>
        <source>可直接注册。</source>
        <translation>You can register now.</translation>
    </message>
    <message>
        <source>无法连接所选线路，仍使用当前线路。</source>
        <translation>Couldn&apos;t reach the selected route. Still using the current route.</translation>
    </message>
    <message>
        <source>无法保存线路，仍使用当前线路。</source>
        <translation>Couldn&apos;t save the route. Still using the current route.</translation>
    </message>
    <message>
        <source>线路已切换。</source>
        <translation>Route switched.</translation>
    </message>
    <message>
        <source>账号已复制</source>
        <translation>Account copied</translation>
    </message>
    <message>
        <source>已打开联系页面</source>
        <translation>Contact page opened</translation>
    </message>
    <message>
        <source>请在真实登录且 AI 已停止、核账完成后安装更新</source>
        <translation>Install the update while signed in, after AI has stopped and the settlement is finished</translation>
    </message>
    <message>
        <source>会话状态尚未确认，暂不能安装</source>
        <translation>The session state is not confirmed yet; the update cannot be installed now</translation>
    </message>
    <message>
        <source>诊断已导出，不含账号令牌或参考图片</source>
        <translation>Diagnostics exported, without the account token or reference images</translation>
    </message>
    <message>
        <source>余额数据暂不可用，请稍后刷新</source>
        <translation>Balance data is temporarily unavailable. Refresh later.</translation>
    </message>
    <message>
        <source>本地预览已开启</source>
        <translation>Local preview on</translation>
    </message>
    <message>
        <source>本地预览已关闭</source>
        <translation>Local preview off</translation>
    </message>
    <message>
        <source>本地预览未开启</source>
        <translation>Local preview not started</translation>
    </message>
    <message>
        <source>虚拟摄像头暂不可用，本地预览仍可使用</source>
        <translation>The virtual camera is unavailable for now; the local preview still works</translation>
    </message>
    <message>
        <source>虚拟输出未开启，请检查其他版本是否占用摄像头输出</source>
        <translation>Virtual output not on; check whether another version occupies the camera output</translation>
    </message>
    <message>
        <source>请打开 Windows 设置，在“隐私和安全性”中选择“摄像头”。</source>
        <translation>Open Windows Settings and choose “Camera” under “Privacy &amp; security”.</translation>
    </message>
    <message>
        <source>请先停止 AI 再调整摄像头</source>
        <translation>Stop the AI session before changing the camera</translation>
    </message>
    <message>
        <source>请先停止 AI，待摄像头释放后再打开本地预览</source>
        <translation>Stop the AI session and wait for the camera to be released before opening the local preview</translation>
    </message>
    <message>
        <source>摄像头准备中，请在本地画面出现后再开启虚拟输出</source>
        <translation>The camera is getting ready; turn on the virtual output once the local picture shows</translation>
    </message>
    <message>
        <source>当前画面为 %1 × %2，可继续本地预览。请换用支持 720p（1280 × 720）或更高分辨率的摄像头，再开始 AI 创作。</source>
        <translation>The current picture is %1 × %2; the local preview can go on. Use a camera with 720p (1280 × 720) or higher resolution before starting AI creation.</translation>
    </message>
    <message>
        <source>Windows 已阻止访问摄像头。请开启“摄像头访问权限”“允许应用访问摄像头”和“允许桌面应用访问摄像头”，返回后点击重试预览。</source>
        <translation>Windows blocked camera access. Turn on “Camera access”, “Let apps access your camera” and “Let desktop apps access your camera”, then come back and click Retry preview.</translation>
    </message>
    <message>
        <source>未检测到摄像头。连接摄像头后，点击重试预览。</source>
        <translation>No camera detected. Connect a camera, then click Retry preview.</translation>
    </message>
    <message>
        <source>本地摄像头未能打开。请检查连接、其他应用占用或 Windows 摄像头权限，再重试预览。</source>
        <translation>The local camera could not be opened. Check the connection, other applications using it or the Windows camera permissions, then retry the preview.</translation>
    </message>
    <message>
        <source>参考图已删除</source>
        <translation>Reference image deleted</translation>
    </message>
    <message>
        <source>图片无法读取或超过 20 MB</source>
        <translation>The image cannot be read or exceeds 20 MB</translation>
    </message>
    <message>
        <source>请选择 PNG、JPEG 或 WebP 图片</source>
        <translation>Choose a PNG, JPEG or WebP image</translation>
    </message>
    <message>
        <source>图片尺寸无效或过大</source>
        <translation>Invalid or too large image size</translation>
    </message>
    <message>
        <source>图片无法读取</source>
        <translation>The image cannot be read</translation>
    </message>
    <message>
        <source>选择参考图片</source>
        <translation>Choose a reference image</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.webp)</source>
        <translation>Images (*.png *.jpg *.jpeg *.webp)</translation>
    </message>
    <message>
        <source>参考图保存失败，请检查本机存储空间后重试</source>
        <translation>Saving the reference failed; check the disk space and retry</translation>
    </message>
    <message>
        <source>参考图选择未能保存，下次启动可能需要重新选择</source>
        <translation>The reference choice was not saved; it may have to be chosen again next time</translation>
    </message>
    <message>
        <source>请先停止 AI，再删除正在使用的参考图</source>
        <translation>Stop the AI session before deleting the reference image in use</translation>
    </message>
    <message>
        <source>参考图删除未完成，请检查本机文件权限后重试</source>
        <translation>The reference image was not deleted; check the local file permissions and retry</translation>
    </message>
    <message>
        <source>正在同步支付配置，请稍后切换币种</source>
        <translation>Payment settings are being synchronised; change the currency later.</translation>
    </message>
    <message>
        <source>此币种暂未开售</source>
        <translation>This currency is not on sale yet.</translation>
    </message>
    <message>
        <source>该套餐当前不可购买</source>
        <translation>This package cannot be bought now.</translation>
    </message>
    <message>
        <source>该支付方式当前不可用</source>
        <translation>The payment method is currently unavailable.</translation>
    </message>
    <message>
        <source>请在浏览器完成付款</source>
        <translation>Complete your payment in your browser.</translation>
    </message>
    <message>
        <source>请选择套餐重新充值</source>
        <translation>Choose a package to top up again.</translation>
    </message>
    <message>
        <source>已取消查询，保留上次结果</source>
        <translation>Search cancelled. Previous results kept.</translation>
    </message>
    <message>
        <source>日期请使用 YYYY-MM-DD，且开始日期不晚于结束日期</source>
        <translation>Use YYYY-MM-DD. The start date must not be later than the end date.</translation>
    </message>
    <message>
        <source>正在读取完整历史…</source>
        <translation>Loading complete history…</translation>
    </message>
    <message>
        <source>历史记录过多，请缩小查询范围后重试</source>
        <translation>Too many history records; narrow the range and try again.</translation>
    </message>
    <message>
        <source>记录已发生变化，请重新查询</source>
        <translation>The record has changed, please check again.</translation>
    </message>
    <message>
        <source>已读取 %1 / %2 条</source>
        <translation>Loaded %1 of %2 records</translation>
    </message>
    <message>
        <source>历史返回不完整，请重试</source>
        <translation>The history is not complete, please try again.</translation>
    </message>
    <message>
        <source>历史记录数量变化，请重试</source>
        <translation>The number of records has changed. Try again.</translation>
    </message>
    <message>
        <source>查询完成</source>
        <translation>Search complete</translation>
    </message>
    <message>
        <source>暂无成功充值记录，请选择套餐</source>
        <translation>No successful top-up yet; choose a package.</translation>
    </message>
    <message>
        <source>已选择最近套餐，请核对当前价格及支付方式</source>
        <translation>The latest package is selected; check the current price and payment method.</translation>
    </message>
    <message>
        <source>上次套餐已下架或不可购买，请重新选择</source>
        <translation>The last package is withdrawn or cannot be bought; choose again.</translation>
    </message>
    <message>
        <source>积分到账</source>
        <translation>Credits added</translation>
    </message>
    <message>
        <source>AI 消耗</source>
        <translation>AI usage</translation>
    </message>
    <message>
        <source>会话预留</source>
        <translation>Reserved credits</translation>
    </message>
    <message>
        <source>预留退回</source>
        <translation>Reserved credits released</translation>
    </message>
    <message>
        <source>积分到期</source>
        <translation>Credits expired</translation>
    </message>
    <message>
        <source>退款调整</source>
        <translation>Refund adjustment</translation>
    </message>
    <message>
        <source>积分变动</source>
        <translation>Credit changes</translation>
    </message>
    <message>
        <source>为本次 AI 会话临时预留，不是实际扣费</source>
        <translation>Held for this AI session. No charge has been made.</translation>
    </message>
    <message>
        <source>已按上游确认的实际使用时长结算</source>
        <translation>Charged for the confirmed usage time</translation>
    </message>
    <message>
        <source>未使用的预留积分已退回可用余额</source>
        <translation>Unused reserved credits have been released back to your available balance</translation>
    </message>
    <message>
        <source>积分已超过有效期</source>
        <translation>These credits have expired</translation>
    </message>
    <message>
        <source>积分已到账</source>
        <translation>Credits have been added</translation>
    </message>
    <message>
        <source>积分账户变动</source>
        <translation>Credit balance adjustment</translation>
    </message>
    <message>
        <source>本次会话已核验，未产生实际扣费</source>
        <translation>Session verified. No credits were charged.</translation>
    </message>
    <message>
        <source>请先阅读并同意积分购买协议</source>
        <translation>Read and agree to the Credit purchase terms first</translation>
    </message>
    <message>
        <source>最低充值 ¥100</source>
        <translation>Minimum ¥100</translation>
    </message>
    <message>
        <source>套餐或支付渠道已变化，请重新选择</source>
        <translation>The package or payment channel has changed, please re-select</translation>
    </message>
    <message>
        <source>套餐价格或活动已变化，请核对新金额后重新确认</source>
        <translation>The package price or promotion has changed. Check the new amount and confirm again.</translation>
    </message>
    <message>
        <source>当前活动价不可叠加优惠码，请清空优惠码后重试</source>
        <translation>Promo codes cannot be combined with this promotional price. Clear the code and try again.</translation>
    </message>
    <message>
        <source>支付渠道返回异常，请查询订单状态</source>
        <translation>Unexpected response from the payment channel; check the order status.</translation>
    </message>
    <message>
        <source>支付渠道返回异常</source>
        <translation>Unexpected response from the payment channel</translation>
    </message>
    <message>
        <source>收款信息核验失败，请查询订单状态</source>
        <translation>Verifying the receiving details failed; check the order status.</translation>
    </message>
    <message>
        <source>支付地址无效，请查询订单状态</source>
        <translation>The payment URL is invalid; check the order status.</translation>
    </message>
    <message>
        <source>支付地址无效</source>
        <translation>The payment address is invalid</translation>
    </message>
    <message>
        <source>浏览器未打开，订单已保留。可重试或复制付款链接。</source>
        <translation>Your browser didn&apos;t open. Your order is saved. Try again or copy the payment link.</translation>
    </message>
    <message>
        <source>Gate Pay 收银台已打开，请核对 USDT 金额后付款。</source>
        <translation>Gate Pay checkout is open. Check the USDT amount before paying.</translation>
    </message>
    <message>
        <source>支付宝收银台已打开，请在浏览器中完成付款。</source>
        <translation>Alipay checkout is open. Complete your payment in the browser.</translation>
    </message>
    <message>
        <source>Gate Pay 已打开，支付后将核验并更新积分</source>
        <translation>Gate Pay is open. We&apos;ll check your payment and update your credits afterward.</translation>
    </message>
    <message>
        <source>自定义充值</source>
        <translation>Custom recharge</translation>
    </message>
    <message>
        <source>支付配置暂未同步，已暂停新支付</source>
        <translation>Payment configuration is not synchronized, new payments are suspended.</translation>
    </message>
    <message>
        <source>此币种下原套餐暂未开售，请重新选择套餐。</source>
        <translation>The previous package is not offered in this currency; choose another package.</translation>
    </message>
    <message>
        <source>支付结果正在同步，请稍后查询</source>
        <translation>Syncing payment status. Check again later.</translation>
    </message>
    <message>
        <source>支付状态尚未确认，请稍后查询</source>
        <translation>Payment isn&apos;t confirmed yet. Check again later.</translation>
    </message>
    <message>
        <source>支付已确认，积分已到账</source>
        <translation>Payment confirmed and credits added</translation>
    </message>
    <message>
        <source>自动查询已暂停，可手动查询支付结果</source>
        <translation>Automatic checks are paused. You can check payment status manually.</translation>
    </message>
    <message>
        <source>正在提交关闭申请，结果以支付平台核验为准。</source>
        <translation>Submitting the close request; the result depends on the payment platform&apos;s verification.</translation>
    </message>
    <message>
        <source>订单已关闭。</source>
        <translation>This order is closed.</translation>
    </message>
    <message>
        <source>订单已支付，请以最新积分和支付结果为准。</source>
        <translation>This order is paid; rely on the latest point balance and payment result.</translation>
    </message>
    <message>
        <source>关闭中，请稍后查询订单状态；请勿重复付款。</source>
        <translation>Closing; check the order status later; do not pay again.</translation>
    </message>
    <message>
        <source>暂未确认关闭结果，将继续查询。原订单仍保留。</source>
        <translation>The close result is not confirmed yet and will be queried again; the order remains as it was.</translation>
    </message>
    <message>
        <source>AI 画面比例与输出方向不一致，请检查摄像头方向后重试</source>
        <translation>The AI picture&apos;s aspect does not match the output orientation; check the camera orientation and retry</translation>
    </message>
    <message>
        <source>；正在停止并核账</source>
        <translation>; stopping and settling the bill</translation>
    </message>
    <message>
        <source>AI 已连接，停止后以服务端核账为准</source>
        <translation>AI connected; after stopping, the server&apos;s settlement counts</translation>
    </message>
    <message>
        <source>画面中断，正在停止并核账</source>
        <translation>The picture was interrupted; stopping and settling the bill</translation>
    </message>
    <message>
        <source>本次连接未完成确认，已停止并核账，请稍后重试。</source>
        <translation>This connection was not confirmed; it was stopped and settled. Retry later.</translation>
    </message>
    <message>
        <source>连接中断，AI 已停止，账单核实中</source>
        <translation>Connection interrupted; AI stopped; verifying the bill</translation>
    </message>
    <message>
        <source>暂未收到 AI 画面，请重试</source>
        <translation>No AI picture received yet; retry</translation>
    </message>
    <message>
        <source>服务端正在核账</source>
        <translation>The server is settling the bill</translation>
    </message>
    <message>
        <source>媒体连接失败，正在核账</source>
        <translation>Media connection failed; settling the bill</translation>
    </message>
    <message>
        <source>摄像头未能及时发送，已停止并核账</source>
        <translation>The camera did not send in time; stopped and settled</translation>
    </message>
    <message>
        <source>切换过于频繁，请稍后重试。AI 仍在运行。</source>
        <translation>Switching too often; retry later. AI keeps running.</translation>
    </message>
    <message>
        <source>切换结果暂未确认，请留意画面变化。</source>
        <translation>The switch is not confirmed yet; watch the picture.</translation>
    </message>
    <message>
        <source>参考图过大，未能切换。请压缩图片或换一张；当前 AI 继续使用上一张参考图。</source>
        <translation>The reference image is too large and was not switched. Compress it or choose another; AI keeps using the previous reference image.</translation>
    </message>
    <message>
        <source>参考图无法用于在线切换，请换用较小的 PNG、JPEG 或 WebP 图片。</source>
        <translation>This reference image cannot be used for a live switch; use a smaller PNG, JPEG or WebP image.</translation>
    </message>
    <message>
        <source>参考方案切换失败，请调整后重试。</source>
        <translation>The reference switch failed; adjust and retry.</translation>
    </message>
    <message>
        <source>请先上传并选中参考图，再开始创作。</source>
        <translation>Upload and select a reference image first, then start.</translation>
    </message>
    <message>
        <source>请先开启本地预览，再开始 AI 创作。</source>
        <translation>Turn on the local preview first, then start AI.</translation>
    </message>
    <message>
        <source>正在等待摄像头画面，请稍后重试</source>
        <translation>Waiting for the camera picture; retry shortly</translation>
    </message>
    <message>
        <source>请开启摄像头预览并选择参考图</source>
        <translation>Turn on the camera preview and choose a reference image</translation>
    </message>
    <message>
        <source>正在确认摄像头支持的帧率，请稍后重试或重新选择设备</source>
        <translation>Confirming the camera&apos;s supported frame rates; retry shortly or choose the device again</translation>
    </message>
    <message>
        <source>正在准备虚拟摄像头，准备好后自动连接 AI</source>
        <translation>Preparing the virtual camera; AI connects by itself when it is ready</translation>
    </message>
    <message>
        <source>正在停止并核账</source>
        <translation>Stopping and settling the bill</translation>
    </message>
    <message>
        <source>本次 AI 连接未完成</source>
        <translation>This AI connection did not complete</translation>
    </message>
    <message>
        <source>已取消连接</source>
        <translation>Connection cancelled</translation>
    </message>
    <message>
        <source>正在停止 AI 并核账</source>
        <translation>Stopping AI and settling the bill</translation>
    </message>
    <message>
        <source>；会话已停止，账单已核验</source>
        <translation>; the session stopped and the bill is verified</translation>
    </message>
    <message>
        <source>；AI 已停止，账单核验中</source>
        <translation>; AI stopped, verifying the bill</translation>
    </message>
    <message>
        <source>会话已停止，实际扣费已核验</source>
        <translation>Session stopped; the actual charge is verified</translation>
    </message>
    <message>
        <source>画面已停止，正在核实实际扣费；未用预留将退回</source>
        <translation>The picture stopped; verifying the actual charge. Unused reserved credits will be returned</translation>
    </message>
    <message>
        <source>；账单已核验</source>
        <translation>; the bill is verified</translation>
    </message>
    <message>
        <source>；账单核验中</source>
        <translation>; verifying the bill</translation>
    </message>
    <message>
        <source>本次可用时长已结束，AI 已停止</source>
        <translation>This session&apos;s available time has run out; AI stopped</translation>
    </message>
    <message>
        <source>本次 AI 连接超时，已停止，正在核账。</source>
        <translation>This AI connection timed out and was stopped; settling the bill.</translation>
    </message>
    <message>
        <source>正在停止并核账后退出</source>
        <translation>Stopping and settling the bill, then quitting</translation>
    </message>
    <message>
        <source>正在发送参考方案…</source>
        <translation>Sending the reference plan…</translation>
    </message>
    <message>
        <source>参考方案已发送，正在确认切换…</source>
        <translation>Reference plan sent; confirming the switch…</translation>
    </message>
    <message>
        <source>参考方案已发送，画面稍后更新</source>
        <translation>Reference plan sent; the picture will update shortly</translation>
    </message>
    <message>
        <source>参考方案已切换</source>
        <translation>Reference plan switched</translation>
    </message>
</context>
</TS>
