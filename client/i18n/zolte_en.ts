<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>ZolteUI</name>
    <message>
        <source>Qt 独立版更新通道尚未发布版本</source>
        <translation>Qt Independent Update Channel has not yet released version</translation>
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
        <source>已清除无法读取的已存密码，请重新输入。</source>
        <translation>The stored password that has been deleted and cannot be read, please re-introduce it.</translation>
    </message>
    <message>
        <source>当前已是最新版本</source>
        <translation>It is now the latest version.</translation>
    </message>
    <message>
        <source>操作较频繁，请稍后重试</source>
        <translation>Too many operations; try again later.</translation>
    </message>
    <message>
        <source>无法保存更新文件</source>
        <translation>Not able to save updates.</translation>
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
        <translation>Update is cancelled.</translation>
    </message>
    <message>
        <source>更新已校验，安装会退出客户端</source>
        <translation>Update verified. Installation will close the client.</translation>
    </message>
    <message>
        <source>更新未完成或校验失败，请重试</source>
        <translation>Update failed or test failed, please try again.</translation>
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
        <translation>Couldn&apos;t check for updates. Try again later.</translation>
    </message>
    <message>
        <source>正在下载更新…</source>
        <translation>The update is being downloaded...</translation>
    </message>
    <message>
        <source>正在检查更新…</source>
        <translation>We are checking up...</translation>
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
        <translation>System default</translation>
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
        <translation>View the update</translation>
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
        <translation>Interface preview</translation>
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
        <translation>There is a new version</translation>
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
        <translation>My account</translation>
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
        <translation>Later</translation>
    </message>
    <message>
        <source>正在下载…</source>
        <translation>Is downloading...</translation>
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
        <translation>Updates not checked yet</translation>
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
        <translation>Original</translation>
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
        <translation>Balance temporarily unavailable. Refresh later.</translation>
    </message>
    <message>
        <source>正在确认余额…</source>
        <translation>Checking balance…</translation>
    </message>
    <message>
        <source>余额较少，建议先充值</source>
        <translation>Your balance is low. Consider topping up first.</translation>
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
        <translation>Send verification information</translation>
    </message>
    <message>
        <source>密码找回暂未开放</source>
        <translation>Password reset unavailable</translation>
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
        <translation>Complete the registration</translation>
    </message>
    <message>
        <source>确认账号并接受协议，即可进入工作台</source>
        <translation>Confirm your account and accept the terms to open Studio</translation>
    </message>
    <message>
        <source>请完成浏览器授权</source>
        <translation>Please complete the browser authorization</translation>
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
        <translation>Set a new password</translation>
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
        <translation>Showing the password</translation>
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
        <translation>Cancel the download</translation>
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
        <translation>Modify the password</translation>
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
        <translation>Account ID: </translation>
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
        <translation>Picture and input</translation>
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
        <translation>The current state of AI</translation>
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
        <translation>Registration settings have not loaded. Try again later or reopen registration.</translation>
    </message>
    <message>
        <source>注册服务暂不可用，请稍后重试。</source>
        <translation>Registration service is not available, please try again later.</translation>
    </message>
    <message>
        <source>请先填写有效邮箱</source>
        <translation>Enter a valid email address first</translation>
    </message>
    <message>
        <source>验证码已提交发送，请查看邮箱及垃圾邮件，5分钟内有效。</source>
        <translation>A code has been requested. Check your inbox and spam folder. It is valid for 5 minutes.</translation>
    </message>
    <message>
        <source>正在获取注册配置，请稍后重试。若仍未加载，请检查网络后重新进入注册页。</source>
        <translation>Loading registration settings. Try again shortly. If they still do not load, check your network and reopen registration.</translation>
    </message>
    <message>
        <source>注册服务暂不可用，请稍后重试；已有账号可正常登录。</source>
        <translation>Registration service is not available for a while, please try again later; the already available account can be logged in properly.</translation>
    </message>
    <message>
        <source>请先获取并输入六位邮箱验证码。</source>
        <translation>Get a 6-digit email code and enter it first.</translation>
    </message>
    <message>
        <source>请先阅读并勾选用户协议和隐私政策。</source>
        <translation>Read and select the User agreement and Privacy policy first.</translation>
    </message>
    <message>
        <source>密码已重置，请重新登录</source>
        <translation>The password is re-set, please re-log in.</translation>
    </message>
    <message>
        <source>如该邮箱已注册，验证码将发送至邮箱，请检查收件箱或垃圾邮件（5分钟内有效）。</source>
        <translation>If this email is registered, a code will be sent to it. Check your inbox and spam folder. The code is valid for 5 minutes.</translation>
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
        <translation>Sign in to your account and wait until AI has stopped and the final charge is confirmed before installing updates.</translation>
    </message>
    <message>
        <source>会话状态尚未确认，暂不能安装</source>
        <translation>The session status is not confirmed. Installation is not available yet.</translation>
    </message>
    <message>
        <source>诊断已导出，不含账号令牌或参考图片</source>
        <translation>Diagnostics exported without account tokens or reference images</translation>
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
        <translation>Open Windows Settings, then select Camera under Privacy &amp; security.</translation>
    </message>
    <message>
        <source>请先停止 AI 再调整摄像头</source>
        <translation>Stop AI and then adjust the camera.</translation>
    </message>
    <message>
        <source>请先停止 AI，待摄像头释放后再打开本地预览</source>
        <translation>Stop AI first. Wait for the camera to be released before starting local preview.</translation>
    </message>
    <message>
        <source>摄像头准备中，请在本地画面出现后再开启虚拟输出</source>
        <translation>Preparing the camera. Turn on virtual output after the local preview appears.</translation>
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
        <translation>The reference is deleted.</translation>
    </message>
    <message>
        <source>图片无法读取或超过 20 MB</source>
        <translation>Images cannot be read or more than 20 MB</translation>
    </message>
    <message>
        <source>请选择 PNG、JPEG 或 WebP 图片</source>
        <translation>Select PNG, JPEG or WebP image</translation>
    </message>
    <message>
        <source>图片尺寸无效或过大</source>
        <translation>The image size is invalid or too large</translation>
    </message>
    <message>
        <source>图片无法读取</source>
        <translation>The picture cannot be read.</translation>
    </message>
    <message>
        <source>选择参考图片</source>
        <translation>Choose reference images</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.webp)</source>
        <translation>Image (*.png *.jpg *.jpeg *.webp)</translation>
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
        <translation>First stop AI and then delete the reference chart that is being used.</translation>
    </message>
    <message>
        <source>参考图删除未完成，请检查本机文件权限后重试</source>
        <translation>Could not remove the reference image. Check local file permissions and try again.</translation>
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
        <translation>Could not verify the receiving details. Check the order status.</translation>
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
        <source>联系方式暂时无法获取，请刷新重试。</source>
        <translation>Contact details are temporarily unavailable. Refresh and try again.</translation>
    </message>
    <message>
        <source>正在获取联系方式…</source>
        <translation>Loading contact details…</translation>
    </message>
    <message>
        <source>暂未配置联系方式</source>
        <translation>No contact details configured</translation>
    </message>
    <message>
        <source>刷新联系方式</source>
        <translation>Refresh contact details</translation>
    </message>
    <message>
        <source>联系与帮助</source>
        <translation>Contact and help</translation>
    </message>
    <message>
        <source>服务时间：</source>
        <translation>Time of service: </translation>
    </message>
    <message>
        <source>二维码加载失败</source>
        <translation>Could not load the QR code</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>联系</source>
        <translation>Contact</translation>
    </message>
    <message>
        <source>上一项</source>
        <translation>Previous item</translation>
    </message>
    <message>
        <source>下一项</source>
        <translation>Next item</translation>
    </message>
    <message>
        <source>处理中</source>
        <translation>In processing</translation>
    </message>
    <message>
        <source>已回复</source>
        <translation>Replied</translation>
    </message>
    <message>
        <source>已关闭</source>
        <translation>Has been closed</translation>
    </message>
    <message>
        <source>待处理</source>
        <translation>Pending</translation>
    </message>
    <message>
        <source>当前暂不接收新反馈，仍可查看历史或联系方式</source>
        <translation>New feedback is temporarily closed. You can still view previous feedback and contact details.</translation>
    </message>
    <message>
        <source>请说明遇到的问题，客服会在此回复</source>
        <translation>Describe your issue. Support will reply here.</translation>
    </message>
    <message>
        <source>请说明合作方向与具体需求</source>
        <translation>Please explain the direction and specific needs of cooperation.</translation>
    </message>
    <message>
        <source>请说明发生经过和希望的处理方式</source>
        <translation>Describe what happened and how you would like it resolved</translation>
    </message>
    <message>
        <source>请说明操作步骤、实际结果和期望结果</source>
        <translation>Please describe the operating steps, actual results and expected results.</translation>
    </message>
    <message>
        <source>问题标题</source>
        <translation>The issue title</translation>
    </message>
    <message>
        <source>标题（2–80字）</source>
        <translation>Title (2–80 characters)</translation>
    </message>
    <message>
        <source>联系方式（选填，方便进一步沟通）</source>
        <translation>Contact details (optional, for follow-up)</translation>
    </message>
    <message>
        <source>重试确认提交</source>
        <translation>Retry submission confirmation</translation>
    </message>
    <message>
        <source>下一步：确认内容</source>
        <translation>Next: Confirming the content</translation>
    </message>
    <message>
        <source>核对后提交，账号与客户端版本会自动关联</source>
        <translation>Review and submit. Your account and client version will be linked automatically.</translation>
    </message>
    <message>
        <source>标题：</source>
        <translation>Title: </translation>
    </message>
    <message>
        <source>联系方式：</source>
        <translation>Contact details: </translation>
    </message>
    <message>
        <source>未填写</source>
        <translation>Not provided</translation>
    </message>
    <message>
        <source>返回修改</source>
        <translation>Back to edit</translation>
    </message>
    <message>
        <source>正在提交…</source>
        <translation>Is submitted...</translation>
    </message>
    <message>
        <source>确认提交</source>
        <translation>Confirmation of submission</translation>
    </message>
    <message>
        <source>若提交未确认，请重试同一请求，或到我的反馈核对。</source>
        <translation>If submission is not confirmed, retry the same request or check My feedback.</translation>
    </message>
    <message>
        <source>正在读取…</source>
        <translation>Loading…</translation>
    </message>
    <message>
        <source>更新于 </source>
        <translation>Updated </translation>
    </message>
    <message>
        <source>客服回复</source>
        <translation>Support reply</translation>
    </message>
    <message>
        <source>客户提交</source>
        <translation>Customer submission</translation>
    </message>
    <message>
        <source>上一条</source>
        <translation>Previous message</translation>
    </message>
    <message>
        <source>下一条</source>
        <translation>Next message</translation>
    </message>
    <message>
        <source>返回详情</source>
        <translation>Back to details</translation>
    </message>
    <message>
        <source>返回列表</source>
        <translation>Return to List</translation>
    </message>
    <message>
        <source>提交补充</source>
        <translation>Submit additional details</translation>
    </message>
    <message>
        <source>补充说明</source>
        <translation>Additional Explanation</translation>
    </message>
    <message>
        <source>全部状态</source>
        <translation>All statuses</translation>
    </message>
    <message>
        <source>暂无反馈记录</source>
        <translation>No feedback yet</translation>
    </message>
    <message>
        <source>客服咨询</source>
        <translation>Support inquiry</translation>
    </message>
    <message>
        <source>商务合作</source>
        <translation>Commercial Cooperation</translation>
    </message>
    <message>
        <source>投诉建议</source>
        <translation>Complaints and suggestions</translation>
    </message>
    <message>
        <source>产品反馈</source>
        <translation>Product feedback</translation>
    </message>
    <message>
        <source>请填写至少2字的标题和5字的具体说明</source>
        <translation>Enter a title of at least 2 characters and a description of at least 5 characters.</translation>
    </message>
    <message>
        <source>请填写至少2字的补充说明</source>
        <translation>Enter at least 2 characters for your additional note.</translation>
    </message>
    <message>
        <source>在线反馈</source>
        <translation>Online feedback</translation>
    </message>
    <message>
        <source>我的反馈</source>
        <translation>My feedback</translation>
    </message>
    <message>
        <source>反馈详情</source>
        <translation>Feedback details</translation>
    </message>
    <message>
        <source>提交成功</source>
        <translation>Sent</translation>
    </message>
    <message>
        <source>填写问题</source>
        <translation>Describe your issue</translation>
    </message>
    <message>
        <source>核对提交</source>
        <translation>Verification of submission</translation>
    </message>
    <message>
        <source>回复在「我的反馈」查看</source>
        <translation>View replies under My feedback</translation>
    </message>
    <message>
        <source>已提交，等待处理</source>
        <translation>Submitted, waiting for processing</translation>
    </message>
    <message>
        <source>反馈编号：</source>
        <translation>Feedback ID: </translation>
    </message>
    <message>
        <source>客服回复后，可在“我的反馈”中查看。</source>
        <translation>After support replies, view the response under My feedback.</translation>
    </message>
    <message>
        <source>查看这条反馈</source>
        <translation>View this feedback</translation>
    </message>
    <message>
        <source>填写新的反馈</source>
        <translation>New feedback</translation>
    </message>
    <message>
        <source>超过2000字，本次输入未写入</source>
        <translation>The text exceeds 2000 characters. Your latest input was not saved.</translation>
    </message>
    <message>
        <source>填写具体情况，长内容会自动分成可编辑页</source>
        <translation>Fill out the specific situation, the long content will be automatically divided into edited pages.</translation>
    </message>
    <message>
        <source> / 2000 字</source>
        <translation> / 2000 characters</translation>
    </message>
    <message>
        <source>在线客服</source>
        <translation>Online customer service</translation>
    </message>
    <message>
        <source>关注我们</source>
        <translation>Follow us</translation>
    </message>
    <message>
        <source>联系我们</source>
        <translation>Contact us</translation>
    </message>
    <message>
        <source>正在加载联系方式…</source>
        <translation>Loading contact details…</translation>
    </message>
    <message>
        <source>联系方式读取失败，请点击刷新重试。</source>
        <translation>Could not load contact details. Select Refresh to try again.</translation>
    </message>
    <message>
        <source>暂未配置关注或社群联系方式。</source>
        <translation>No social or community contact details are configured yet.</translation>
    </message>
    <message>
        <source>联系方式暂未配置，请稍后查看。</source>
        <translation>No contact details yet. Check again later.</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>客服</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>商务合作咨询</source>
        <translation>Business Cooperation Consultancy</translation>
    </message>
    <message>
        <source>填写投诉 / 建议</source>
        <translation>Fill out complaints / suggestions</translation>
    </message>
    <message>
        <source>扫码关注 / 加入交流群</source>
        <translation>Scan to follow us or join the community</translation>
    </message>
    <message>
        <source>产品优化 / Bug 反馈</source>
        <translation>Product Optimization / Bug Feedback</translation>
    </message>
    <message>
        <source>关闭客服面板</source>
        <translation>Closing the customer service panel</translation>
    </message>
    <message>
        <source>服务时间以客服回复为准</source>
        <translation>Service hours are subject to confirmation by support</translation>
    </message>
    <message>
        <source>服务中心</source>
        <translation>Service Center</translation>
    </message>
    <message>
        <source>在线填写</source>
        <translation>Fill in online</translation>
    </message>
    <message>
        <source>联系方式</source>
        <translation>Method of contact</translation>
    </message>
    <message>
        <source>正在停止并核账后退出</source>
        <translation>Stopping and settling the bill, then quitting</translation>
    </message>
    <message>
        <source>联系与反馈</source>
        <translation>Contact and feedback</translation>
    </message>
    <message>
        <source>服务说明</source>
        <translation>Service Description</translation>
    </message>
    <message>
        <source>修改登录密码</source>
        <translation>Change password</translation>
    </message>
    <message>
        <source>当前会话</source>
        <translation>Current session</translation>
    </message>
    <message>
        <source>正在准备支付</source>
        <translation>Preparing payment</translation>
    </message>
    <message>
        <source>正在关闭订单</source>
        <translation>Closing order</translation>
    </message>
    <message>
        <source>支付成功</source>
        <translation>Payment Successful</translation>
    </message>
    <message>
        <source>订单已关闭</source>
        <translation>Order is closed</translation>
    </message>
    <message>
        <source>正在确认支付结果</source>
        <translation>Checking payment status</translation>
    </message>
    <message>
        <source>暂未确认支付结果</source>
        <translation>Not confirmed the payment result</translation>
    </message>
    <message>
        <source>支付方式暂不可用</source>
        <translation>Payment method temporarily unavailable</translation>
    </message>
    <message>
        <source>付款待核对</source>
        <translation>Payment pending verification</translation>
    </message>
    <message>
        <source>USDT 转账</source>
        <translation>USDT transfer</translation>
    </message>
    <message>
        <source>微信扫码支付</source>
        <translation>Scan with WeChat</translation>
    </message>
    <message>
        <source>Gate Pay 支付</source>
        <translation>Pay with Gate Pay</translation>
    </message>
    <message>
        <source>支付宝支付</source>
        <translation>Alipay payment</translation>
    </message>
    <message>
        <source>以下为简体中文原文。</source>
        <translation>The original document is in Simplified Chinese.</translation>
    </message>
    <message>
        <source>刷新通知</source>
        <translation>Refresh notifications</translation>
    </message>
    <message>
        <source>暂无公告</source>
        <translation>No announcement</translation>
    </message>
    <message>
        <source>平台发布通知后会在这里展示。</source>
        <translation>Platform announcements will appear here.</translation>
    </message>
    <message>
        <source>修改密码后需要重新登录。</source>
        <translation>You need to re-log in after changing the password.</translation>
    </message>
    <message>
        <source>当前密码</source>
        <translation>Current password</translation>
    </message>
    <message>
        <source>确认新密码</source>
        <translation>Confirm new password</translation>
    </message>
    <message>
        <source>保存新密码</source>
        <translation>Save password</translation>
    </message>
    <message>
        <source>Gate Pay 官方收银台</source>
        <translation>Official Gate Pay checkout</translation>
    </message>
    <message>
        <source>支付宝收银台</source>
        <translation>Alipay checkout</translation>
    </message>
    <message>
        <source>应付金额待确认</source>
        <translation>Payment amount pending confirmation</translation>
    </message>
    <message>
        <source>积分套餐</source>
        <translation>Credit package</translation>
    </message>
    <message>
        <source>支付已确认，积分以服务端入账结果为准。</source>
        <translation>Payment confirmed. Credits are subject to the server&apos;s crediting result.</translation>
    </message>
    <message>
        <source>本次订单已关闭，可重新发起充值。</source>
        <translation>This order is closed. You can start a new purchase.</translation>
    </message>
    <message>
        <source>正在关闭订单，支付结果仍在核验，请勿重复付款。</source>
        <translation>Closing order. Payment is still being checked. Do not pay again.</translation>
    </message>
    <message>
        <source>正在获取支付信息，请稍候…</source>
        <translation>You are getting the payment information, please wait a little.</translation>
    </message>
    <message>
        <source>付款时间已结束，正在核实订单状态。</source>
        <translation>The payment time has ended and the order status is being verified.</translation>
    </message>
    <message>
        <source>支付结果暂未确认，请查询订单状态后重试。</source>
        <translation>The payment results are not confirmed for the moment, please check the order status after re-examination.</translation>
    </message>
    <message>
        <source>该支付方式暂不可用，已有支付仍可查询结果。</source>
        <translation>This payment method is temporarily unavailable. You can still check previous payments.</translation>
    </message>
    <message>
        <source>请使用微信扫一扫完成付款。</source>
        <translation>Scan with WeChat to complete payment.</translation>
    </message>
    <message>
        <source>请在浏览器中的 Gate Pay 官方收银台完成付款，以本订单锁定的 USDT 金额为准。</source>
        <translation>Complete payment in the official Gate Pay checkout in your browser. Pay the USDT amount locked to this order.</translation>
    </message>
    <message>
        <source>请在浏览器中的支付宝收银台完成付款。</source>
        <translation>Complete payment in Alipay checkout in your browser.</translation>
    </message>
    <message>
        <source>关闭此窗口不会中断核验，可在支付订单中查询结果。</source>
        <translation>Closing this window will not interrupt verification. Check the result under Payment orders.</translation>
    </message>
    <message>
        <source>关闭此窗口不取消订单，请在支付订单中查询结果。</source>
        <translation>Closing this window does not cancel the order. Check the result under Payment orders.</translation>
    </message>
    <message>
        <source>关闭此窗口不取消订单，可在支付订单中继续支付。支付结果以平台核验为准。</source>
        <translation>Closing this window keeps the order open. Resume payment from Payment orders. The platform confirms the final payment status.</translation>
    </message>
    <message>
        <source>✓ 支付已确认</source>
        <translation>Payment is confirmed.</translation>
    </message>
    <message>
        <source>正在获取收银台…</source>
        <translation>Opening checkout…</translation>
    </message>
    <message>
        <source>订单关闭中</source>
        <translation>Closing order…</translation>
    </message>
    <message>
        <source>订单金额 </source>
        <translation>Order total: </translation>
    </message>
    <message>
        <source> · 应付 USDT 以付款单为准</source>
        <translation> · USDT amount shown on the payment request applies</translation>
    </message>
    <message>
        <source>已恢复待支付订单 · </source>
        <translation>Pending order restored · </translation>
    </message>
    <message>
        <source>剩余 </source>
        <translation>The remaining </translation>
    </message>
    <message>
        <source>积分有效期：</source>
        <translation>Credit validity: </translation>
    </message>
    <message>
        <source>订单号：</source>
        <translation>The order number: </translation>
    </message>
    <message>
        <source>重新充值</source>
        <translation>Start a new top-up</translation>
    </message>
    <message>
        <source>正在查询…</source>
        <translation>Checking…</translation>
    </message>
    <message>
        <source>查询支付结果</source>
        <translation>Check payment status</translation>
    </message>
    <message>
        <source>复制付款链接</source>
        <translation>Copy payment link</translation>
    </message>
    <message>
        <source>重新打开收银台</source>
        <translation>Reopen checkout</translation>
    </message>
    <message>
        <source>重试支付</source>
        <translation>Retry payment</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>suspended</translation>
    </message>
    <message>
        <source>最近活跃：</source>
        <translation>Recently active: </translation>
    </message>
    <message>
        <source>到期时间：</source>
        <translation>The expiry time: </translation>
    </message>
    <message>
        <source>本单应到账数量</source>
        <translation>Exact amount for this order</translation>
    </message>
    <message>
        <source>应到账数量（已减识别优惠）</source>
        <translation>Amount we must receive (after discount)</translation>
    </message>
    <message>
        <source>应到账 </source>
        <translation>Amount to be received </translation>
    </message>
    <message>
        <source>套餐金额</source>
        <translation>Package price</translation>
    </message>
    <message>
        <source>识别优惠</source>
        <translation>Discount</translation>
    </message>
    <message>
        <source>网络  ·  TRON（TRC20）</source>
        <translation>Network · TRON (TRC20)</translation>
    </message>
    <message>
        <source>已恢复付款单 · </source>
        <translation>Payment instructions restored · </translation>
    </message>
    <message>
        <source>付款单剩余 </source>
        <translation>Time to pay: </translation>
    </message>
    <message>
        <source>复制应到账数量</source>
        <translation>Copy exact amount</translation>
    </message>
    <message>
        <source>支付已确认，积分以服务器入账结果为准。</source>
        <translation>Payment confirmed. Credits depend on the server&apos;s final result.</translation>
    </message>
    <message>
        <source>这笔付款正在核对，请勿再次转账；可查询后续处理结果。</source>
        <translation>This payment is checked, please do not transfer again; the results of the subsequent processing can be consulted.</translation>
    </message>
    <message>
        <source>付款单已关闭，请勿继续转账。超时到账需要核对。</source>
        <translation>This payment request is closed. Do not send any more funds. Late deposits need verification.</translation>
    </message>
    <message>
        <source>正在准备付款单，请稍候…</source>
        <translation>Preparing payment request. Please wait…</translation>
    </message>
    <message>
        <source>正在核实并关闭付款单，请勿转账。</source>
        <translation>Verifying and closing the payment request. Do not transfer funds.</translation>
    </message>
    <message>
        <source>付款单已到期，请勿继续转账。到账结果仍会核验。</source>
        <translation>Payment bills have ended, please do not continue transfer. the results will still be verified.</translation>
    </message>
    <message>
        <source>付款结果暂未确认，请先查询订单，请勿重复转账。</source>
        <translation>The payment results are not confirmed for the moment, please first check the order, please do not repeat the transfer.</translation>
    </message>
    <message>
        <source>此收款方式暂不可用，已有付款仍可查询结果。</source>
        <translation>This receiving method is temporarily unavailable. You can still check previous payments.</translation>
    </message>
    <message>
        <source>付款信息尚未完整确认，请查询后重试。</source>
        <translation>Payment information is not fully confirmed. Check the payment status and try again.</translation>
    </message>
    <message>
        <source>请使用支持 TRON（TRC20）的钱包转账。</source>
        <translation>Transfer from a wallet that supports TRON (TRC20).</translation>
    </message>
    <message>
        <source>少付、多付或超时到账需要核对；不要重复转账或自行补差。</source>
        <translation>Underpayments, overpayments and late deposits require verification. Do not send another transfer or add the difference yourself.</translation>
    </message>
    <message>
        <source>少付、多付或超时到账需要核对；请勿重复转账或自行补差。</source>
        <translation>Underpayments, overpayments and late deposits require verification. Do not send another transfer or add the difference yourself.</translation>
    </message>
    <message>
        <source>该金额曾使用，到账后需人工核对。</source>
        <translation>This amount was used before. Deposits require manual verification.</translation>
    </message>
    <message>
        <source>TRC20 收款地址</source>
        <translation>TRC20 deposit address</translation>
    </message>
    <message>
        <source>复制地址</source>
        <translation>Copy address</translation>
    </message>
    <message>
        <source>请确保实际到账恰好为 </source>
        <translation>Make sure the amount received is exactly </translation>
    </message>
    <message>
        <source> USDT，保留全部 3 位小数，不要取整。手续费 / 链上能量由您另付；若平台从金额中扣费，请相应增加转出数量。仅限 TRC20 网络。</source>
        <translation> USDT. Use all 3 decimal places without rounding. Pay fees and network energy separately. If your platform deducts fees from the transfer, increase the amount accordingly. TRC20 only.</translation>
    </message>
    <message>
        <source> · 订单号：</source>
        <translation> · Order number </translation>
    </message>
    <message>
        <source>关闭窗口不取消订单、不重置期限；可在「支付订单」中查看。</source>
        <translation>Closing this window does not cancel the order or reset the deadline. View it under Payment orders.</translation>
    </message>
    <message>
        <source>关闭窗口</source>
        <translation>Close window</translation>
    </message>
    <message>
        <source>查询到账结果</source>
        <translation>Check deposit status</translation>
    </message>
    <message>
        <source>待核对</source>
        <translation>Pending verification</translation>
    </message>
    <message>
        <source>请勿转账</source>
        <translation>Please don’t transfer.</translation>
    </message>
    <message>
        <source>等待确认</source>
        <translation>Waiting for confirmation.</translation>
    </message>
    <message>
        <source>TRC20 收款地址二维码，仅包含地址</source>
        <translation>TRC20 QR code containing the address only</translation>
    </message>
    <message>
        <source>二维码仅含地址，金额请按右侧完整数量填写</source>
        <translation>The QR code contains only the address. Enter the exact amount shown on the right.</translation>
    </message>
    <message>
        <source>余额同步中</source>
        <translation>Syncing balance</translation>
    </message>
    <message>
        <source>实付 / 赠送构成待同步</source>
        <translation>Purchased and bonus credit breakdown pending sync</translation>
    </message>
    <message>
        <source>预计可用 </source>
        <translation>Estimated </translation>
    </message>
    <message>
        <source> · 待同步</source>
        <translation> · Pending sync</translation>
    </message>
    <message>
        <source>预计时长待同步</source>
        <translation>Estimated duration pending sync</translation>
    </message>
    <message>
        <source>账户积分</source>
        <translation>Account credits</translation>
    </message>
    <message>
        <source>账户积分 </source>
        <translation>Account credits </translation>
    </message>
    <message>
        <source>1 秒 / 积分</source>
        <translation>1 credit / second</translation>
    </message>
    <message>
        <source>关闭输出</source>
        <translation>Stop output</translation>
    </message>
    <message>
        <source>虚拟输出</source>
        <translation>Virtual output</translation>
    </message>
    <message>
        <source>关闭虚拟摄像头</source>
        <translation>Disable virtual camera</translation>
    </message>
    <message>
        <source>关闭本地预览</source>
        <translation>Stop preview</translation>
    </message>
    <message>
        <source>开启本地预览</source>
        <translation>Start preview</translation>
    </message>
    <message>
        <source>镜像</source>
        <translation>Mirror</translation>
    </message>
    <message>
        <source>画面旋转</source>
        <translation>The picture turns</translation>
    </message>
    <message>
        <source>摄像头旋转</source>
        <translation>Camera rotation</translation>
    </message>
    <message>
        <source>顺时针旋转90°</source>
        <translation>Rotate 90° clockwise</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>恢复摄像头原方向</source>
        <translation>Restore the camera direction</translation>
    </message>
    <message>
        <source>本地</source>
        <translation>Local</translation>
    </message>
    <message>
        <source>AI 输出</source>
        <translation>AI output</translation>
    </message>
    <message>
        <source>系统权限设置</source>
        <translation>System permissions</translation>
    </message>
    <message>
        <source>打开 Windows 的摄像头权限页面</source>
        <translation>Open the camera permissions page for Windows</translation>
    </message>
    <message>
        <source>创作工作台</source>
        <translation>Studio</translation>
    </message>
    <message>
        <source>本地小窗</source>
        <translation>Local view</translation>
    </message>
    <message>
        <source>查看自己的本地摄像头画面，仅自己可见；不会进入 AI 画面或虚拟摄像头输出</source>
        <translation>View your local camera video, visible only to you. It is not included in the AI video or virtual camera output.</translation>
    </message>
    <message>
        <source>● AI 运行中</source>
        <translation>● AI is running</translation>
    </message>
    <message>
        <source>连接中</source>
        <translation>In connection</translation>
    </message>
    <message>
        <source>核账中</source>
        <translation>Verifying charge</translation>
    </message>
    <message>
        <source>正在停止</source>
        <translation>Stopping</translation>
    </message>
    <message>
        <source>摄像头分辨率过低</source>
        <translation>Camera resolution too low</translation>
    </message>
    <message>
        <source>暂不可开始</source>
        <translation>Cannot start yet</translation>
    </message>
    <message>
        <source>● 已就绪</source>
        <translation>• Ready</translation>
    </message>
    <message>
        <source>待准备</source>
        <translation>Not ready</translation>
    </message>
    <message>
        <source>%1 小时 %2 分 %3 秒</source>
        <translation>%1 h %2 min %3 s</translation>
    </message>
    <message>
        <source>%1 分 %2 秒</source>
        <translation>%1 min %2 s</translation>
    </message>
    <message>
        <source>停止中</source>
        <translation>Stopping</translation>
    </message>
    <message>
        <source>待核账</source>
        <translation>Pending</translation>
    </message>
    <message>
        <source>创作设置</source>
        <translation>Creation settings</translation>
    </message>
    <message>
        <source>点击导入图片</source>
        <translation>Import image</translation>
    </message>
    <message>
        <source>停止 AI 创作</source>
        <translation>Stop AI</translation>
    </message>
    <message>
        <source>取消连接</source>
        <translation>Cancel connection</translation>
    </message>
    <message>
        <source>等待核账</source>
        <translation>Waiting for settlement</translation>
    </message>
    <message>
        <source>正在停止…</source>
        <translation>Stopping…</translation>
    </message>
    <message>
        <source>当前无法开始 AI 创作，请先确认账户积分。</source>
        <translation>Can&apos;t start AI yet. Check your credit balance first.</translation>
    </message>
    <message>
        <source>等待设备数据</source>
        <translation>Waiting for equipment data</translation>
    </message>
    <message>
        <source>帧率待检测</source>
        <translation>Frame rate not measured yet</translation>
    </message>
    <message>
        <source>AI回流待连接</source>
        <translation>Waiting for AI video connection</translation>
    </message>
    <message>
        <source>虚拟输出 </source>
        <translation>Virtual output: </translation>
    </message>
    <message>
        <source>AI回流 </source>
        <translation>AI return: </translation>
    </message>
    <message>
        <source>当前摄像头参数 </source>
        <translation>Camera input: </translation>
    </message>
    <message>
        <source>画面，从这里开始</source>
        <translation>Your video starts here</translation>
    </message>
    <message>
        <source>开启摄像头，预览你的实时画面</source>
        <translation>Open the camera and pre-view your real-time image.</translation>
    </message>
    <message>
        <source>主体替换</source>
        <translation>Replace subject</translation>
    </message>
    <message>
        <source>虚拟试衣</source>
        <translation>Virtual try-on</translation>
    </message>
    <message>
        <source>背景替换</source>
        <translation>Replace backdrop</translation>
    </message>
    <message>
        <source>风格迁移</source>
        <translation>Style transfer</translation>
    </message>
    <message>
        <source>双击已选图片可替换 · 支持 JPG / PNG</source>
        <translation>Double-click a selected image to replace it · JPG / PNG</translation>
    </message>
    <message>
        <source>AI 运行时不能删除当前选中的参考图，请先停止。</source>
        <translation>Stop AI before deleting the selected reference image.</translation>
    </message>
    <message>
        <source>参考图 </source>
        <translation>Reference </translation>
    </message>
    <message>
        <source>选择参考图 </source>
        <translation>Select reference image </translation>
    </message>
    <message>
        <source>参考图完整显示；删除只影响本地参考图，不改变虚拟摄像头输出</source>
        <translation>The full reference image is shown. Removing it affects only the local reference image, not the virtual camera output.</translation>
    </message>
    <message>
        <source>删除参考图 </source>
        <translation>Remove reference image </translation>
    </message>
    <message>
        <source>仅删除此本地参考图</source>
        <translation>Remove only this local reference image</translation>
    </message>
    <message>
        <source>删除本地参考图</source>
        <translation>Remove local reference image</translation>
    </message>
    <message>
        <source>连接状态</source>
        <translation>Connection status</translation>
    </message>
    <message>
        <source>本次时长</source>
        <translation>Session time</translation>
    </message>
    <message>
        <source>正在准备 AI 画面…</source>
        <translation>Preparing AI video…</translation>
    </message>
    <message>
        <source>本次时长 </source>
        <translation>Session time </translation>
    </message>
    <message>
        <source>本次结算</source>
        <translation>Session charge</translation>
    </message>
    <message>
        <source>本次结算 </source>
        <translation>Session charge </translation>
    </message>
    <message>
        <source>从首帧显示到停止的时长，扣费以服务端结算为准</source>
        <translation>Time from the first visible frame until you stop. Final charges appear in billing.</translation>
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
        <source>画面中断</source>
        <translation>The picture was interrupted</translation>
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
        <source>连接中断，AI 已停止</source>
        <translation>Connection interrupted; AI stopped</translation>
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
        <source>媒体连接失败</source>
        <translation>Media connection failed</translation>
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
        <translation>Import and select a reference image before starting AI.</translation>
    </message>
    <message>
        <source>请先开启本地预览，再开始 AI 创作。</source>
        <translation>Start local preview before starting AI.</translation>
    </message>
    <message>
        <source>正在等待摄像头画面，请稍后重试</source>
        <translation>Looking for the camera, please try again later.</translation>
    </message>
    <message>
        <source>请开启摄像头预览并选择参考图</source>
        <translation>Open the camera preview and select the reference map.</translation>
    </message>
    <message>
        <source>正在确认摄像头支持的帧率，请稍后重试或重新选择设备</source>
        <translation>Checking supported camera frame rates. Try again later or select the device again.</translation>
    </message>
    <message>
        <source>正在准备虚拟摄像头，准备好后自动连接 AI</source>
        <translation>Preparing the virtual camera. AI will connect automatically when it is ready.</translation>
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
        <translation>Connection canceled</translation>
    </message>
    <message>
        <source>正在停止 AI 并核账</source>
        <translation>Stopping AI and verifying the charge…</translation>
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
    <message>
        <source>可用积分</source>
        <translation>Available credits</translation>
    </message>
    <message>
        <source>已充值积分</source>
        <translation>Paid credits</translation>
    </message>
    <message>
        <source>赠送积分</source>
        <translation>Bonus credits</translation>
    </message>
    <message>
        <source>刷新账户</source>
        <translation>Refresh balance</translation>
    </message>
    <message>
        <source>正在创建订单，请稍候…</source>
        <translation>Creating your order. Please wait…</translation>
    </message>
    <message>
        <source>界面预览不可支付</source>
        <translation>Payment is not available in the interface preview</translation>
    </message>
    <message>
        <source>积分购买暂未开放</source>
        <translation>Credit purchases are not available yet</translation>
    </message>
    <message>
        <source>请选择可购买的套餐</source>
        <translation>Choose an available credit package</translation>
    </message>
    <message>
        <source>请选择可用的支付方式</source>
        <translation>Please select the available payment method.</translation>
    </message>
    <message>
        <source>限时优惠</source>
        <translation>Limited-time offer</translation>
    </message>
    <message>
        <source>约 </source>
        <translation>Approx. </translation>
    </message>
    <message>
        <source> 分钟</source>
        <translation> min</translation>
    </message>
    <message>
        <source>支付宝</source>
        <translation>Alipay</translation>
    </message>
    <message>
        <source>微信支付</source>
        <translation>WeChat Pay</translation>
    </message>
    <message>
        <source>暂未开放</source>
        <translation>Unavailable</translation>
    </message>
    <message>
        <source>暂不可用</source>
        <translation>Temporarily unavailable</translation>
    </message>
    <message>
        <source>USDT 付款单</source>
        <translation>USDT payment request</translation>
    </message>
    <message>
        <source>充值到账</source>
        <translation>Purchased credits added</translation>
    </message>
    <message>
        <source>AI 实际消耗</source>
        <translation>Actual AI usage</translation>
    </message>
    <message>
        <source>会话预留（非扣费）</source>
        <translation>Session credits reserved (not charged)</translation>
    </message>
    <message>
        <source>未用预留退回</source>
        <translation>Unused reserved credits returned</translation>
    </message>
    <message>
        <source>退款</source>
        <translation>Refund</translation>
    </message>
    <message>
        <source>明细说明待同步</source>
        <translation>Entry description pending sync</translation>
    </message>
    <message>
        <source>明细 #</source>
        <translation>Entry #</translation>
    </message>
    <message>
        <source>上个月</source>
        <translation>Previous month</translation>
    </message>
    <message>
        <source>yyyy年M月</source>
        <translation>MMMM yyyy</translation>
    </message>
    <message>
        <source>下个月</source>
        <translation>Next month</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>今天</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>关闭待支付订单？</source>
        <translation>Close the unpaid order?</translation>
    </message>
    <message>
        <source>结束付款单后请勿继续转账。链上地址仍可收款，晚到账需要核对；若已付款，请先查询。</source>
        <translation>Do not transfer funds after closing the payment request. The blockchain address can still receive funds, so late deposits need verification. If you have already paid, check the payment status first.</translation>
    </message>
    <message>
        <source>关闭后此订单将不能继续付款；若已付款，请先查询支付结果。</source>
        <translation>Closing this order prevents further payment. If you already paid, check the payment status first.</translation>
    </message>
    <message>
        <source>保留订单</source>
        <translation>Keep order</translation>
    </message>
    <message>
        <source>关闭订单</source>
        <translation>Close order</translation>
    </message>
    <message>
        <source>日历</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <source>筛选记录</source>
        <translation>Filter records</translation>
    </message>
    <message>
        <source>日期范围（YYYY-MM-DD）</source>
        <translation>Date range (YYYY-MM-DD)</translation>
    </message>
    <message>
        <source>开始日期</source>
        <translation>Start date</translation>
    </message>
    <message>
        <source>选择开始日期</source>
        <translation>Choose the start date</translation>
    </message>
    <message>
        <source>结束日期</source>
        <translation>End date</translation>
    </message>
    <message>
        <source>选择结束日期</source>
        <translation>Choose the end date</translation>
    </message>
    <message>
        <source>订单状态与支付渠道</source>
        <translation>Order status and payment channels</translation>
    </message>
    <message>
        <source>积分变动类型</source>
        <translation>Credit transaction type</translation>
    </message>
    <message>
        <source>付款币种</source>
        <translation>Payment currency</translation>
    </message>
    <message>
        <source>查询失败会保留上次结果，可调整条件后重试。</source>
        <translation>The query failure will retain the last result and can be re-tested after the conditions are adjusted.</translation>
    </message>
    <message>
        <source>清除条件</source>
        <translation>Clear filters</translation>
    </message>
    <message>
        <source>应用筛选</source>
        <translation>Apply filters</translation>
    </message>
    <message>
        <source>待支付</source>
        <translation>Awaiting payment</translation>
    </message>
    <message>
        <source>支付已确认</source>
        <translation>Payment is confirmed.</translation>
    </message>
    <message>
        <source>已过期</source>
        <translation>Expired</translation>
    </message>
    <message>
        <source>已退款</source>
        <translation>Refunded</translation>
    </message>
    <message>
        <source>到账待核对</source>
        <translation>Deposit pending verification</translation>
    </message>
    <message>
        <source>关闭中</source>
        <translation>Closing</translation>
    </message>
    <message>
        <source>关闭待重试</source>
        <translation>Closure retry pending</translation>
    </message>
    <message>
        <source>关闭结果待确认</source>
        <translation>Closure pending confirmation</translation>
    </message>
    <message>
        <source>订单号 </source>
        <translation>Order number </translation>
    </message>
    <message>
        <source>查状态</source>
        <translation>Check status</translation>
    </message>
    <message>
        <source>继续支付</source>
        <translation>Resume payment</translation>
    </message>
    <message>
        <source>正在关闭…</source>
        <translation>Closing…</translation>
    </message>
    <message>
        <source>重试关闭</source>
        <translation>Retry closing</translation>
    </message>
    <message>
        <source>已支付</source>
        <translation>Paid</translation>
    </message>
    <message>
        <source>已到账</source>
        <translation>Credited</translation>
    </message>
    <message>
        <source>全部类型</source>
        <translation>All types</translation>
    </message>
    <message>
        <source>消耗</source>
        <translation>Usage</translation>
    </message>
    <message>
        <source>预留</source>
        <translation>Reserved</translation>
    </message>
    <message>
        <source>释放</source>
        <translation>Released</translation>
    </message>
    <message>
        <source>到期</source>
        <translation>Expired</translation>
    </message>
    <message>
        <source>全部渠道</source>
        <translation>All the channels</translation>
    </message>
    <message>
        <source>微信</source>
        <translation>WeChat</translation>
    </message>
    <message>
        <source>全部币种</source>
        <translation>All currencies</translation>
    </message>
    <message>
        <source>人民币 CNY</source>
        <translation>Chinese yuan (CNY)</translation>
    </message>
    <message>
        <source>美元 USD</source>
        <translation>US dollar (USD)</translation>
    </message>
    <message>
        <source>其他渠道</source>
        <translation>Other channels</translation>
    </message>
    <message>
        <source>全部时间</source>
        <translation>All time</translation>
    </message>
    <message>
        <source>近 7 天</source>
        <translation>Last 7 days</translation>
    </message>
    <message>
        <source>近 30 天</source>
        <translation>Last 30 days</translation>
    </message>
    <message>
        <source>本月</source>
        <translation>This month</translation>
    </message>
    <message>
        <source>自定义日期</source>
        <translation>Custom dates</translation>
    </message>
    <message>
        <source>搜索订单号 / 套餐</source>
        <translation>Search for order number / package</translation>
    </message>
    <message>
        <source>搜索明细号 / 说明</source>
        <translation>Search entry ID or description</translation>
    </message>
    <message>
        <source>筛选</source>
        <translation>Filters</translation>
    </message>
    <message>
        <source>查询中…</source>
        <translation>Searching…</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>没有符合条件的记录</source>
        <translation>No matching records</translation>
    </message>
    <message>
        <source>调整日期和筛选条件后再试</source>
        <translation>Adjust the date range or filters, then try again</translation>
    </message>
    <message>
        <source>清除筛选</source>
        <translation>Clear filters</translation>
    </message>
    <message>
        <source>读取中…</source>
        <translation>Loading…</translation>
    </message>
    <message>
        <source>订单确认</source>
        <translation>Order summary</translation>
    </message>
    <message>
        <source>请选择套餐</source>
        <translation>Choose a package</translation>
    </message>
    <message>
        <source>到账积分</source>
        <translation>Credits you&apos;ll receive</translation>
    </message>
    <message>
        <source> 充值 + </source>
        <translation> paid + </translation>
    </message>
    <message>
        <source> 赠送</source>
        <translation> bonus</translation>
    </message>
    <message>
        <source>选择后查看积分构成</source>
        <translation>Select a package to view the credit breakdown</translation>
    </message>
    <message>
        <source>有效期</source>
        <translation>Validity</translation>
    </message>
    <message>
        <source>充值金额</source>
        <translation>Recharge amount</translation>
    </message>
    <message>
        <source>优惠码</source>
        <translation>Promo code</translation>
    </message>
    <message>
        <source>选填</source>
        <translation>Optional</translation>
    </message>
    <message>
        <source>活动价不可叠加优惠码</source>
        <translation>Promo codes cannot be combined with this promotional price</translation>
    </message>
    <message>
        <source>优惠码（选填）</source>
        <translation>Promo code (optional)</translation>
    </message>
    <message>
        <source>订单金额</source>
        <translation>Order total</translation>
    </message>
    <message>
        <source>1 USD = 1 USDT，到账量见付款单</source>
        <translation>1 USD = 1 USDT · Exact amount shown on payment request</translation>
    </message>
    <message>
        <source>1 USD = 1 USDT · 准确应到账数量见付款单</source>
        <translation>1 USD = 1 USDT · See the payment request for the exact amount to be received</translation>
    </message>
    <message>
        <source>同意积分购买协议</source>
        <translation>Agreement to purchase points</translation>
    </message>
    <message>
        <source>我已阅读并同意</source>
        <translation>I have read and agree to</translation>
    </message>
    <message>
        <source>《积分购买协议》</source>
        <translation>Purchase terms</translation>
    </message>
    <message>
        <source>正在创建订单…</source>
        <translation>We are making orders...</translation>
    </message>
    <message>
        <source>生成付款单</source>
        <translation>Create payment request</translation>
    </message>
    <message>
        <source>去支付</source>
        <translation>Continue to payment</translation>
    </message>
    <message>
        <source>当前币种未开售</source>
        <translation>Not offered in this currency</translation>
    </message>
    <message>
        <source>自选金额，不享受优惠</source>
        <translation>Choose an amount. No discounts.</translation>
    </message>
    <message>
        <source>暂不可购买</source>
        <translation>Temporarily unavailable for purchase</translation>
    </message>
    <message>
        <source>选择套餐</source>
        <translation>Choose a package</translation>
    </message>
    <message>
        <source>暂无美元套餐，请稍后查看或切换人民币</source>
        <translation>No USD packages are available. Check later or switch to CNY.</translation>
    </message>
    <message>
        <source>暂无可购买套餐，请稍后重试</source>
        <translation>No packages are available. Try again later.</translation>
    </message>
    <message>
        <source>支付方式</source>
        <translation>Payment method</translation>
    </message>
    <message numerus="yes">
        <source>每人限购 %n 次</source>
        <translation>
            <numerusform>Purchase limit per person %n time</numerusform>
            <numerusform>Purchase limit per person %n times</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 积分</source>
        <translation>
            <numerusform>%1 credit</numerusform>
            <numerusform>%1 credits</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>共 %n 条</source>
        <translation>
            <numerusform>Total %n record</numerusform>
            <numerusform>Total %n records</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>每页 %n 条</source>
        <translation>
            <numerusform>Per page %n record</numerusform>
            <numerusform>Per page %n records</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 个月</source>
        <translation>
            <numerusform>%n month</numerusform>
            <numerusform>%n months</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>至少 %n 位，包含大写字母、小写字母和数字</source>
        <translation>
            <numerusform>At least %n character, including uppercase and lowercase letters and numbers</numerusform>
            <numerusform>At least %n characters, including uppercase and lowercase letters and numbers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 实付积分</source>
        <translation>
            <numerusform>%n purchased credit</numerusform>
            <numerusform>%n purchased credits</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 赠送积分</source>
        <translation>
            <numerusform>%n bonus credit</numerusform>
            <numerusform>%n bonus credits</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 个月（自付款起）</source>
        <translation>
            <numerusform>%n month from payment</numerusform>
            <numerusform>%n months from payment</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>实付 %1 积分</source>
        <translation>
            <numerusform>Purchased %1 credit</numerusform>
            <numerusform>Purchased %1 credits</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>赠送 %1 积分</source>
        <translation>
            <numerusform>Bonus %1 credit</numerusform>
            <numerusform>Bonus %1 credits</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>重新发送（%n 秒）</source>
        <translation>
            <numerusform>Resend (%n s)</numerusform>
            <numerusform>Resend (%n s)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 / %n 条消息</source>
        <translation>
            <numerusform>%1 / %n message</numerusform>
            <numerusform>%1 / %n messages</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 页</source>
        <translation>
            <numerusform>Page %n</numerusform>
            <numerusform>Page %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 / %n 页</source>
        <translation>
            <numerusform>Page %1 of %n</numerusform>
            <numerusform>Page %1 of %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>密码至少 %n 位，须包含大写字母、小写字母和数字。</source>
        <translation>
            <numerusform>Use at least %n character with uppercase and lowercase letters and numbers.</numerusform>
            <numerusform>Use at least %n characters with uppercase and lowercase letters and numbers.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>已读取 %1 / %n 条</source>
        <translation>
            <numerusform>Loaded %1 of %n record</numerusform>
            <numerusform>Loaded %1 of %n records</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>当前可用积分不足 %n，请先充值后开始 AI</source>
        <translation>
            <numerusform>At least %n available credit is required. Top up before starting AI.</numerusform>
            <numerusform>At least %n available credits are required. Top up before starting AI.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>当前可用积分不足 %n，请先充值</source>
        <translation>
            <numerusform>At least %n available credit is required. Please top up.</numerusform>
            <numerusform>At least %n available credits are required. Please top up.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>本次预计约 %n 秒，建议先充值</source>
        <translation>
            <numerusform>About %n second is available. Consider topping up first.</numerusform>
            <numerusform>About %n seconds are available. Consider topping up first.</numerusform>
        </translation>
    </message>
</context>
</TS>
