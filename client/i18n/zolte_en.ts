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
        <source>或</source>
        <translation>or</translation>
    </message>
    <message>
        <source>使用 Google 登录或注册</source>
        <translation>Log in or register using Google</translation>
    </message>
    <message>
        <source>在系统浏览器中授权，无需填写 Zolte 邮箱验证码</source>
        <translation>Authorize in your system browser without entering a Zolte email code</translation>
    </message>
    <message>
        <source>使用 Google 登录</source>
        <translation>Sign in with Google</translation>
    </message>
    <message>
        <source>Google 已验证邮箱</source>
        <translation>Email verified by Google</translation>
    </message>
    <message>
        <source>我已阅读并同意以下协议</source>
        <translation>I have read and agree to the following terms</translation>
    </message>
    <message>
        <source>用户协议</source>
        <translation>User agreement</translation>
    </message>
    <message>
        <source>与</source>
        <translation>and</translation>
    </message>
    <message>
        <source>隐私政策</source>
        <translation>Privacy policy</translation>
    </message>
    <message>
        <source>正在完成注册…</source>
        <translation>Completing registration…</translation>
    </message>
    <message>
        <source>同意并进入工作台</source>
        <translation>Agree and open Studio</translation>
    </message>
    <message>
        <source>取消并返回</source>
        <translation>Cancel and return</translation>
    </message>
    <message>
        <source>等待 Google 授权</source>
        <translation>Waiting for Google permission</translation>
    </message>
    <message>
        <source>请在系统浏览器中选择 Google 账号并完成授权。</source>
        <translation>Select your Google account in the system browser and complete authorization.</translation>
    </message>
    <message>
        <source>重新打开浏览器</source>
        <translation>Reopen browser</translation>
    </message>
    <message>
        <source>实时 AI 影像工作台</source>
        <translation>Live AI video studio</translation>
    </message>
    <message>
        <source>把 AI 影像，
带进直播</source>
        <translation>AI video for
live streams</translation>
    </message>
    <message>
        <source>连接摄像头、选择参考形象，
在工作台预览并生成实时 AI 画面。</source>
        <translation>Connect a camera, choose a reference,
and preview AI video in real time.</translation>
    </message>
    <message>
        <source>摄像头输入</source>
        <translation>Camera input</translation>
    </message>
    <message>
        <source>查看本地画面与设备状态</source>
        <translation>View local camera video and device status</translation>
    </message>
    <message>
        <source>参考形象</source>
        <translation>Reference image</translation>
    </message>
    <message>
        <source>选择参考图片，准备创作形象</source>
        <translation>Select a reference image, prepare to create a image.</translation>
    </message>
    <message>
        <source>实时画面</source>
        <translation>Live video</translation>
    </message>
    <message>
        <source>查看 AI 输出与运行状态</source>
        <translation>View AI output and operating status</translation>
    </message>
    <message>
        <source>Zolte · 实时影像创作</source>
        <translation>Zolte · Real-time image creation</translation>
    </message>
    <message>
        <source>访问 Zolte 官网 ↗</source>
        <translation>Zolte website ↗</translation>
    </message>
    <message>
        <source>两次密码不一致</source>
        <translation>Passwords do not match.</translation>
    </message>
    <message>
        <source>账号</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>邮箱</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Enter password</translation>
    </message>
    <message>
        <source>确认密码</source>
        <translation>Confirm password</translation>
    </message>
    <message>
        <source>再次输入密码</source>
        <translation>Re-enter password</translation>
    </message>
    <message>
        <source>同意</source>
        <translation>I agree to</translation>
    </message>
    <message>
        <source>记住账号</source>
        <translation>Remember account</translation>
    </message>
    <message>
        <source>记住密码</source>
        <translation>Remember password</translation>
    </message>
    <message>
        <source>忘记密码</source>
        <translation>Forgot password</translation>
    </message>
    <message>
        <source>找回暂未开放</source>
        <translation>Reset unavailable</translation>
    </message>
    <message>
        <source>如果该账号可用，我们会发送验证信息。</source>
        <translation>If the account is available, we will send verification information.</translation>
    </message>
    <message>
        <source>密码找回暂未开放，请通过客服与联系获取帮助。</source>
        <translation>Password reset is not available yet. Open Support &amp; contact for help.</translation>
    </message>
    <message>
        <source>正在处理…</source>
        <translation>Processing…</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>Sign in</translation>
    </message>
    <message>
        <source>注册账号</source>
        <translation>Create account</translation>
    </message>
    <message>
        <source>发送验证信息</source>
        <translation>Send verification information.</translation>
    </message>
    <message>
        <source>密码找回暂未开放</source>
        <translation>Password reset unavailable</translation>
    </message>
    <message>
        <source>至少 %1 位，包含大写字母、小写字母和数字</source>
        <translation>At least %1 characters, including uppercase and lowercase letters and numbers</translation>
    </message>
    <message>
        <source>本机保存设置失败，请重试。</source>
        <translation>Couldn&apos;t save settings on this device. Try again.</translation>
    </message>
    <message>
        <source>还没有账号？立即注册</source>
        <translation>No account? Create one</translation>
    </message>
    <message>
        <source>返回登录</source>
        <translation>Back to sign-in</translation>
    </message>
    <message>
        <source>完成注册</source>
        <translation>Complete the registration.</translation>
    </message>
    <message>
        <source>确认账号并接受协议，即可进入工作台</source>
        <translation>Confirm your account and accept the terms to open Studio</translation>
    </message>
    <message>
        <source>请完成浏览器授权</source>
        <translation>Please complete the browser authorization.</translation>
    </message>
    <message>
        <source>授权完成后，请返回 Zolte</source>
        <translation>After the authorization is completed, please return to Zolte.</translation>
    </message>
    <message>
        <source>欢迎回来</source>
        <translation>Welcome back</translation>
    </message>
    <message>
        <source>登录后进入你的影像工作台</source>
        <translation>Sign in to open your studio.</translation>
    </message>
    <message>
        <source>创建你的账号</source>
        <translation>Create an account</translation>
    </message>
    <message>
        <source>创建账号，开始你的影像创作</source>
        <translation>Create an account to start making AI video.</translation>
    </message>
    <message>
        <source>验证账号后，重新设置登录密码</source>
        <translation>After verifying the account, re-set the login password.</translation>
    </message>
    <message>
        <source>设置新密码</source>
        <translation>Set a new password.</translation>
    </message>
    <message>
        <source>找回密码</source>
        <translation>Reset password</translation>
    </message>
    <message>
        <source>隐藏密码</source>
        <translation>Hide password</translation>
    </message>
    <message>
        <source>显示密码</source>
        <translation>Showing the password.</translation>
    </message>
    <message>
        <source>按 Alt+P 显示或隐藏密码</source>
        <translation>Press Alt+P to show or hide the password</translation>
    </message>
    <message>
        <source>邮箱验证码</source>
        <translation>Email code</translation>
    </message>
    <message>
        <source>六位邮箱验证码</source>
        <translation>6-digit email code</translation>
    </message>
    <message>
        <source>找回密码邮箱验证码，六位数字</source>
        <translation>6-digit email code for password reset</translation>
    </message>
    <message>
        <source>新密码</source>
        <translation>New password</translation>
    </message>
    <message>
        <source>重置密码</source>
        <translation>Reset password</translation>
    </message>
    <message>
        <source>六位数字</source>
        <translation>6 digits</translation>
    </message>
    <message>
        <source>邮箱验证码，六位数字</source>
        <translation>6-digit email verification code</translation>
    </message>
    <message>
        <source>发送中…</source>
        <translation>Sending…</translation>
    </message>
    <message>
        <source>重新发送（%1 秒）</source>
        <translation>Resend (%1 s)</translation>
    </message>
    <message>
        <source>发送验证码</source>
        <translation>Send code</translation>
    </message>
    <message>
        <source>验证码5分钟内有效，请勿向他人透露。</source>
        <translation>Your code expires in 5 min. Do not share it.</translation>
    </message>
    <message>
        <source>版本更新</source>
        <translation>Version updates</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>Check for updates</translation>
    </message>
    <message>
        <source>退出并安装</source>
        <translation>Exit and install</translation>
    </message>
    <message>
        <source>取消下载</source>
        <translation>Cancel the download.</translation>
    </message>
    <message>
        <source>界面外观</source>
        <translation>Interface appearance</translation>
    </message>
    <message>
        <source>浅色与深色随时切换</source>
        <translation>Switch between light and dark mode</translation>
    </message>
    <message>
        <source>切换为浅色</source>
        <translation>Use light mode</translation>
    </message>
    <message>
        <source>切换为深色</source>
        <translation>Use dark mode</translation>
    </message>
    <message>
        <source>当前语言</source>
        <translation>Current language</translation>
    </message>
    <message>
        <source>登录密码</source>
        <translation>Sign-in password</translation>
    </message>
    <message>
        <source>此账号使用 Google 登录</source>
        <translation>This account is logged in using Google.</translation>
    </message>
    <message>
        <source>修改后重新登录，保护账户安全</source>
        <translation>Re-log in after modification, protect your account safe</translation>
    </message>
    <message>
        <source>设置邮箱密码</source>
        <translation>Set password for email sign-in</translation>
    </message>
    <message>
        <source>修改密码</source>
        <translation>Modify the password.</translation>
    </message>
    <message>
        <source>登录会话</source>
        <translation>Sign-in sessions</translation>
    </message>
    <message>
        <source>查看当前会话及最近活跃时间</source>
        <translation>View current sessions and recent activity</translation>
    </message>
    <message>
        <source>查看会话</source>
        <translation>View sessions</translation>
    </message>
    <message>
        <source>未登录</source>
        <translation>Not signed in</translation>
    </message>
    <message>
        <source>账号 ID：</source>
        <translation>Account ID</translation>
    </message>
    <message>
        <source>复制账号</source>
        <translation>Copy account</translation>
    </message>
    <message>
        <source>选择本地摄像头</source>
        <translation>Local camera</translation>
    </message>
    <message>
        <source>选择连接到电脑的摄像头</source>
        <translation>Select the camera that connects to the computer.</translation>
    </message>
    <message>
        <source>实时预览</source>
        <translation>Live preview</translation>
    </message>
    <message>
        <source>正在打开摄像头…</source>
        <translation>Opening camera…</translation>
    </message>
    <message>
        <source>摄像头预览已开启</source>
        <translation>Camera Preview is Opened.</translation>
    </message>
    <message>
        <source>开启后可在工作台检查画面</source>
        <translation>Turn this on to check the picture in Studio</translation>
    </message>
    <message>
        <source>取消打开</source>
        <translation>Cancel opening</translation>
    </message>
    <message>
        <source>关闭预览</source>
        <translation>Stop preview</translation>
    </message>
    <message>
        <source>重试预览</source>
        <translation>Retry preview</translation>
    </message>
    <message>
        <source>开启预览</source>
        <translation>Start preview</translation>
    </message>
    <message>
        <source>镜像画面</source>
        <translation>Mirror image</translation>
    </message>
    <message>
        <source>按拍摄习惯调整左右方向</source>
        <translation>Adjust left and right to suit your camera setup</translation>
    </message>
    <message>
        <source>镜像已开启</source>
        <translation>Mirror on</translation>
    </message>
    <message>
        <source>镜像已关闭</source>
        <translation>Mirror off</translation>
    </message>
    <message>
        <source>画面方向</source>
        <translation>The direction of the picture</translation>
    </message>
    <message>
        <source>与摄像头实际摆放方向一致</source>
        <translation>Compatible with the camera’s actual direction.</translation>
    </message>
    <message>
        <source>此账号使用 Google 登录；如需邮箱密码，请退出后选择“忘记密码”完成验证。</source>
        <translation>This account uses Google sign-in. To set a password for email sign-in, sign out and select Forgot password.</translation>
    </message>
    <message>
        <source>此账号使用 Google 登录；邮箱找回服务尚未开放，请继续使用 Google 登录。</source>
        <translation>This account uses Google sign-in. Password recovery by email is not available yet. Continue signing in with Google.</translation>
    </message>
    <message>
        <source>画面与输入</source>
        <translation>Picture and input.</translation>
    </message>
    <message>
        <source>设备设置立即作用于当前预览</source>
        <translation>The device settings are immediately active on the current preview.</translation>
    </message>
    <message>
        <source>输出到其他应用</source>
        <translation>Output to other apps</translation>
    </message>
    <message>
        <source>在其他应用中选择对应的 Zolte 摄像头</source>
        <translation>Select the corresponding Zolte camera in other applications</translation>
    </message>
    <message>
        <source>管理登录密码与登录会话</source>
        <translation>Manage your sign-in password and sessions</translation>
    </message>
    <message>
        <source>关于 Zolte</source>
        <translation>About Zolte</translation>
    </message>
    <message>
        <source>版本 </source>
        <translation>The version </translation>
    </message>
    <message>
        <source>请先停止 AI，设备停止完成后可调整</source>
        <translation>Stop AI first, the device can be adjusted after it is finished.</translation>
    </message>
    <message>
        <source>本地预览与设备可调整，AI 仍需等待核账</source>
        <translation>Local preview and device settings are available. Wait for charge verification before starting AI again.</translation>
    </message>
    <message>
        <source>设备无画面时，请检查连接与其他应用占用</source>
        <translation>If there is no video, check the connection and whether another app is using the device.</translation>
    </message>
    <message>
        <source>未找到 Zolte 摄像头时，请先确认虚拟输出已开启，再检查安装组件。</source>
        <translation>When the Zolte camera is not found, first confirm that the virtual output is opened and then check the install component.</translation>
    </message>
    <message>
        <source>账户操作结果以平台确认为准</source>
        <translation>Account changes take effect after the platform confirms them</translation>
    </message>
    <message>
        <source>让设备与账户，保持你的习惯</source>
        <translation>Keep your device and account, keep your habits.</translation>
    </message>
    <message>
        <source>计费与退款</source>
        <translation>Billing &amp; refunds</translation>
    </message>
    <message>
        <source>设备系列</source>
        <translation>Device family</translation>
    </message>
    <message>
        <source>当前 AI 状态</source>
        <translation>The current state of AI.</translation>
    </message>
    <message>
        <source>正在运行</source>
        <translation>Running</translation>
    </message>
    <message>
        <source>尚未运行</source>
        <translation>Not running</translation>
    </message>
    <message>
        <source>正在处理会话</source>
        <translation>Processing session</translation>
    </message>
    <message>
        <source>原有摄像头</source>
        <translation>Original camera</translation>
    </message>
    <message>
        <source>Windows 11 可能同时显示两种输出接口，选择其中一个即可；系统可能在设备名称后附加说明。</source>
        <translation>Windows 11 may display two output interfaces at the same time, and one of them can be selected; the system may add an additional description after the device name.</translation>
    </message>
</context>
</TS>
