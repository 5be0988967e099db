<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="zh_CN">
<context>
    <name>ZolteUI</name>
    <message>
        <source>Qt 独立版更新通道尚未发布版本</source>
        <translation>Qt 獨立版更新通道尚未發布版本</translation>
    </message>
    <message>
        <source>参考图过大，请压缩图片或换一张后重试。</source>
        <translation>參考圖過大，請壓縮圖片或換一張後重試。</translation>
    </message>
    <message>
        <source>发现新版本 </source>
        <translation>發現新版本 </translation>
    </message>
    <message>
        <source>图片处理失败，请重新选择</source>
        <translation>圖片處理失敗，請重新選擇</translation>
    </message>
    <message>
        <source>安全连接校验失败，请检查网络或更新客户端后重试</source>
        <translation>安全連線校驗失敗，請檢查網路或更新用戶端後重試</translation>
    </message>
    <message>
        <source>安装前校验失败</source>
        <translation>安裝前校驗失敗</translation>
    </message>
    <message>
        <source>已清除无法读取的已存密码，请重新输入。</source>
        <translation>已清除無法讀取的已存密碼，請重新輸入。</translation>
    </message>
    <message>
        <source>当前已是最新版本</source>
        <translation>目前已是最新版本</translation>
    </message>
    <message>
        <source>操作较频繁，请稍后重试</source>
        <translation>操作較頻繁，請稍後重試</translation>
    </message>
    <message>
        <source>无法保存更新文件</source>
        <translation>無法儲存更新檔案</translation>
    </message>
    <message>
        <source>无法载入验证密钥</source>
        <translation>無法載入驗證金鑰</translation>
    </message>
    <message>
        <source>更新信息无效</source>
        <translation>更新資訊無效</translation>
    </message>
    <message>
        <source>更新信息过大</source>
        <translation>更新資訊過大</translation>
    </message>
    <message>
        <source>更新包不适用于 Qt 客户端</source>
        <translation>更新套件不適用於 Qt 用戶端</translation>
    </message>
    <message>
        <source>更新地址无效</source>
        <translation>更新位址無效</translation>
    </message>
    <message>
        <source>更新密钥无效</source>
        <translation>更新金鑰無效</translation>
    </message>
    <message>
        <source>更新已取消</source>
        <translation>更新已取消</translation>
    </message>
    <message>
        <source>更新已校验，安装会退出客户端</source>
        <translation>更新已校驗，安裝會結束用戶端</translation>
    </message>
    <message>
        <source>更新未完成或校验失败，请重试</source>
        <translation>更新未完成或校驗失敗，請重試</translation>
    </message>
    <message>
        <source>更新版本无效</source>
        <translation>更新版本無效</translation>
    </message>
    <message>
        <source>更新签名校验失败</source>
        <translation>更新簽章校驗失敗</translation>
    </message>
    <message>
        <source>更新签名格式无效</source>
        <translation>更新簽章格式無效</translation>
    </message>
    <message>
        <source>更新验证密钥缺失</source>
        <translation>缺少更新驗證金鑰</translation>
    </message>
    <message>
        <source>服务暂时不可用，请稍后重试</source>
        <translation>服務暫時無法使用，請稍後重試</translation>
    </message>
    <message>
        <source>检查更新失败，请稍后重试</source>
        <translation>檢查更新失敗，請稍後重試</translation>
    </message>
    <message>
        <source>正在下载更新…</source>
        <translation>正在下載更新…</translation>
    </message>
    <message>
        <source>正在检查更新…</source>
        <translation>正在檢查更新…</translation>
    </message>
    <message>
        <source>登录已失效，请重新登录</source>
        <translation>登入已失效，請重新登入</translation>
    </message>
    <message>
        <source>请先阅读并同意用户协议和隐私政策。</source>
        <translation>請先閱讀並同意使用者協議和隱私權政策。</translation>
    </message>
    <message>
        <source>请检查邮箱地址；该邮箱若已注册，请直接登录或找回密码。</source>
        <translation>請檢查電子郵件地址；該信箱若已註冊，請直接登入或找回密碼。</translation>
    </message>
    <message>
        <source>请求未完成，请检查网络后重试</source>
        <translation>請求未完成，請檢查網路後重試</translation>
    </message>
    <message>
        <source>账号已停用，请联系管理员</source>
        <translation>帳號已停用，請聯絡管理員</translation>
    </message>
    <message>
        <source>账号已在另一台设备登录</source>
        <translation>帳號已在另一台裝置登入</translation>
    </message>
    <message>
        <source>账号或密码不正确</source>
        <translation>帳號或密碼不正確</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>跟隨系統</translation>
    </message>
    <message>
        <source>输入内容不符合要求，请检查必填项后重试</source>
        <translation>輸入內容不符合要求，請檢查必填項後重試</translation>
    </message>
    <message>
        <source>邮箱验证码不正确、已过期或已失效，请重新获取。</source>
        <translation>電子郵件驗證碼不正確、已過期或已失效，請重新取得。</translation>
    </message>
    <message>
        <source>摄像头已就绪</source>
        <translation>攝影機已就緒</translation>
    </message>
    <message>
        <source>摄像头暂时无法启动，请重试；仍失败请导出诊断并联系客服。</source>
        <translation>攝影機暫時無法啟動，請重試；仍失敗請匯出診斷並聯絡客服。</translation>
    </message>
    <message>
        <source>当前登录账号</source>
        <translation>目前登入帳號</translation>
    </message>
    <message>
        <source>复制账号 ID</source>
        <translation>複製帳號 ID</translation>
    </message>
    <message>
        <source>账户积分总额（含会话预留）</source>
        <translation>帳戶積分總額（含會話預留）</translation>
    </message>
    <message>
        <source>快捷充值</source>
        <translation>快速儲值</translation>
    </message>
    <message>
        <source>账户与安全</source>
        <translation>帳戶與安全</translation>
    </message>
    <message>
        <source>支付订单与积分明细</source>
        <translation>支付訂單與積分明細</translation>
    </message>
    <message>
        <source>退出登录</source>
        <translation>登出</translation>
    </message>
    <message>
        <source>线路选择</source>
        <translation>線路選擇</translation>
    </message>
    <message>
        <source>请先停止 AI 并完成核账后再切换。</source>
        <translation>請先停止 AI 並完成核帳後再切換。</translation>
    </message>
    <message>
        <source>当前操作完成后可切换线路。</source>
        <translation>目前操作完成後可切換線路。</translation>
    </message>
    <message>
        <source>线路一</source>
        <translation>線路一</translation>
    </message>
    <message>
        <source>海外线路</source>
        <translation>海外線路</translation>
    </message>
    <message>
        <source>检查中…</source>
        <translation>檢查中…</translation>
    </message>
    <message>
        <source>积分充值</source>
        <translation>積分儲值</translation>
    </message>
    <message>
        <source>支付订单</source>
        <translation>支付訂單</translation>
    </message>
    <message>
        <source>积分明细</source>
        <translation>積分明細</translation>
    </message>
    <message>
        <source>请选择</source>
        <translation>請選擇</translation>
    </message>
    <message>
        <source>未命名选项</source>
        <translation>未命名選項</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>上一頁</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>下一頁</translation>
    </message>
    <message>
        <source>准备本地画面</source>
        <translation>準備本機畫面</translation>
    </message>
    <message>
        <source>选择创作模式</source>
        <translation>選擇創作模式</translation>
    </message>
    <message>
        <source>选择参考形象</source>
        <translation>選擇參考形象</translation>
    </message>
    <message>
        <source>开始 AI 创作</source>
        <translation>開始 AI 創作</translation>
    </message>
    <message>
        <source>指引显示期间，本地预览暂时隐藏。关闭指引后恢复。请先准备摄像头，再调整镜像和画面旋转。</source>
        <translation>指引顯示期間，本機預覽暫時隱藏，關閉指引後恢復。請先準備攝影機，再調整鏡像和畫面旋轉。</translation>
    </message>
    <message>
        <source>在高亮区域选择需要的模式。当前默认模式可直接保留，点击下一步继续了解。</source>
        <translation>在醒目區域選擇需要的模式。目前預設模式可直接保留，點擊下一步繼續了解。</translation>
    </message>
    <message>
        <source>点击高亮卡片可导入参考图，也可以先点下一步完成导览，稍后再设置。</source>
        <translation>點擊醒目卡片可匯入參考圖，也可以先點下一步完成導覽，稍後再設定。</translation>
    </message>
    <message>
        <source>完成指引后，确认摄像头预览和参考图，再点击高亮按钮开始。导览不会自动启动创作。</source>
        <translation>完成指引後，確認攝影機預覽和參考圖，再點擊醒目按鈕開始。導覽不會自動開始創作。</translation>
    </message>
    <message>
        <source>跳过使用指引</source>
        <translation>跳過使用指引</translation>
    </message>
    <message>
        <source>会话处理中，指引仅供查看。请关闭指引后，按当前状态操作。</source>
        <translation>會話處理中，指引僅供檢視。請關閉指引後，依目前狀態操作。</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>跳過</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>上一步</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>请勿使用公众人物或明星头像。</source>
        <translation>請勿使用公眾人物或明星頭像。</translation>
    </message>
    <message>
        <source>请使用本人或已获授权的清晰单人参考图，不使用他人未授权肖像。</source>
        <translation>請使用本人或已獲授權的清晰單人參考圖，不使用他人未經授權的肖像。</translation>
    </message>
    <message>
        <source>常用问题</source>
        <translation>常用問題</translation>
    </message>
    <message>
        <source>摄像头与画面</source>
        <translation>攝影機與畫面</translation>
    </message>
    <message>
        <source>AI 连接</source>
        <translation>AI 連線</translation>
    </message>
    <message>
        <source>积分与支付</source>
        <translation>積分與支付</translation>
    </message>
    <message>
        <source>开始 AI 前要准备什么？</source>
        <translation>開始 AI 前要準備什麼？</translation>
    </message>
    <message>
        <source>先开启本地预览，确认画面正常。选择一张参考图，并检查账户积分。准备好后，点击「开始 AI 创作」。</source>
        <translation>先開啟本機預覽，確認畫面正常。選擇一張參考圖，並檢查帳戶積分。準備好後，點擊「開始 AI 創作」。</translation>
    </message>
    <message>
        <source>启动 AI 后黑屏或一直没有画面，怎么办？</source>
        <translation>啟動 AI 後黑畫面或一直沒有畫面，怎麼辦？</translation>
    </message>
    <message>
        <source>先点击「停止 AI 创作」或「取消连接」，避免继续产生会话消耗。请勿长时间等待或反复启动测试。</source>
        <translation>先點擊「停止 AI 創作」或「取消連線」，避免繼續產生會話消耗。請勿長時間等待或反覆啟動測試。</translation>
    </message>
    <message>
        <source>停止后，确认本地预览有画面，并检查摄像头、网络和参考图。参考图不合适可能导致启动失败，但黑屏也可能由连接或服务异常引起，换图不保证恢复。</source>
        <translation>停止後，確認本機預覽有畫面，並檢查攝影機、網路和參考圖。參考圖不合適可能導致啟動失敗，但黑畫面也可能由連線或服務異常引起，換圖不保證恢復。</translation>
    </message>
    <message>
        <source>请在「设置」中点击「导出诊断」，把账号 ID、问题发生时间和诊断文件交给客服；积分变动可在「账单」→「积分明细」查看。</source>
        <translation>請在「設定」中點擊「匯出診斷」，將帳號 ID、問題發生時間和診斷檔案提供給客服；積分變動可在「帳單」→「積分明細」查看。</translation>
    </message>
    <message>
        <source>摄像头最低需要什么配置？</source>
        <translation>攝影機最低需要什麼配置？</translation>
    </message>
    <message>
        <source>建议使用 1280×720 或更高清的摄像头。若软件提示分辨率过低，请更换高清摄像头后重试。</source>
        <translation>建議使用 1280×720 或更高畫質的攝影機。若軟體提示解析度過低，請更換高畫質攝影機後重試。</translation>
    </message>
    <message>
        <source>Windows 11 应该选择哪个虚拟摄像头？</source>
        <translation>Windows 11 應該選擇哪個虛擬攝影機？</translation>
    </message>
    <message>
        <source>优先选择 Zolte Camera win11版。</source>
        <translation>優先選擇 Zolte Camera win11版。</translation>
    </message>
    <message>
        <source>其他系统或需要兼容时，选择原有的 Zolte 摄像头，名称保持不变。</source>
        <translation>其他系統或需要相容時，選擇原有的 Zolte 攝影機，名稱保持不變。</translation>
    </message>
    <message>
        <source>为什么其他软件中的显示范围不同？</source>
        <translation>為什麼其他軟體中的顯示範圍不同？</translation>
    </message>
    <message>
        <source>其他软件或对方设备上的显示方式，由相应应用的采集和显示规则决定。可先检查该应用中的摄像头、画面比例和显示设置。</source>
        <translation>其他軟體或對方裝置上的顯示方式，由相應應用程式的擷取和顯示規則決定。可先檢查該應用程式中的攝影機、畫面比例和顯示設定。</translation>
    </message>
    <message>
        <source>如何充值和查询积分使用记录？</source>
        <translation>如何儲值和查詢積分使用紀錄？</translation>
    </message>
    <message>
        <source>打开「账单」即可选择套餐充值。在「支付订单」查看支付状态，在「积分明细」查询积分变动。</source>
        <translation>開啟「帳單」即可選擇方案儲值。在「支付訂單」查看支付狀態，在「積分明細」查詢積分變動。</translation>
    </message>
    <message>
        <source>本地预览会消耗积分吗？</source>
        <translation>本機預覽會消耗積分嗎？</translation>
    </message>
    <message>
        <source>本地免费预览不消耗 AI 积分。AI 会话按 1 秒 / 积分计费，最终消耗以服务端结算账单为准。</source>
        <translation>本機免費預覽不消耗 AI 積分。AI 會話按 1 秒 / 積分計費，最終消耗以伺服器結算帳單為準。</translation>
    </message>
    <message>
        <source>常见问题</source>
        <translation>常見問題</translation>
    </message>
    <message>
        <source>关闭常见问题</source>
        <translation>關閉常見問題</translation>
    </message>
    <message>
        <source>搜索问题，如摄像头、积分</source>
        <translation>搜尋問題，如攝影機、積分</translation>
    </message>
    <message>
        <source>搜索常见问题</source>
        <translation>搜尋常見問題</translation>
    </message>
    <message>
        <source>参考图提醒</source>
        <translation>參考圖提醒</translation>
    </message>
    <message>
        <source>收起答案</source>
        <translation>收合答案</translation>
    </message>
    <message>
        <source>展开答案</source>
        <translation>展開答案</translation>
    </message>
    <message>
        <source>查看使用指引</source>
        <translation>查看使用指引</translation>
    </message>
    <message>
        <source>导出诊断</source>
        <translation>匯出診斷</translation>
    </message>
    <message>
        <source>没有找到相关问题，请尝试其他关键词或联系客服。</source>
        <translation>沒有找到相關問題，請嘗試其他關鍵字或聯絡客服。</translation>
    </message>
    <message>
        <source>没有找到答案？</source>
        <translation>沒有找到答案？</translation>
    </message>
    <message>
        <source>查看官网教程</source>
        <translation>查看官網教學</translation>
    </message>
    <message>
        <source>联系客服</source>
        <translation>聯絡客服</translation>
    </message>
    <message>
        <source>界面语言</source>
        <translation>介面語言</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>未能保存语言设置，请重试。</source>
        <translation>未能儲存語言設定，請重試。</translation>
    </message>
    <message>
        <source>下次启动：%1</source>
        <translation>下次啟動：%1</translation>
    </message>
    <message>
        <source>语言已保存，下次打开 Zolte 时生效。</source>
        <translation>語言已儲存，下次開啟 Zolte 時生效。</translation>
    </message>
    <message>
        <source>使用指引</source>
        <translation>使用指引</translation>
    </message>
    <message>
        <source>充值</source>
        <translation>儲值</translation>
    </message>
    <message>
        <source>充值积分</source>
        <translation>儲值積分</translation>
    </message>
    <message>
        <source>查看更新</source>
        <translation>查看更新</translation>
    </message>
    <message>
        <source>直播</source>
        <translation>直播</translation>
    </message>
    <message>
        <source>账单</source>
        <translation>帳單</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>界面预览</source>
        <translation>介面預覽</translation>
    </message>
    <message>
        <source>↗ 官网</source>
        <translation>↗ 官網</translation>
    </message>
    <message>
        <source>查看公告：</source>
        <translation>查看公告：</translation>
    </message>
    <message>
        <source>本次登录隐藏公告</source>
        <translation>本次登入隱藏公告</translation>
    </message>
    <message>
        <source>摄像头</source>
        <translation>攝影機</translation>
    </message>
    <message>
        <source>虚拟摄像头</source>
        <translation>虛擬攝影機</translation>
    </message>
    <message>
        <source>关于与更新</source>
        <translation>關於與更新</translation>
    </message>
    <message>
        <source>前往直播</source>
        <translation>前往直播</translation>
    </message>
    <message>
        <source>客服与联系</source>
        <translation>客服與聯絡</translation>
    </message>
    <message>
        <source>通知中心</source>
        <translation>通知中心</translation>
    </message>
    <message>
        <source>待安装</source>
        <translation>待安裝</translation>
    </message>
    <message>
        <source>下载中</source>
        <translation>下載中</translation>
    </message>
    <message>
        <source>有新版</source>
        <translation>有新版</translation>
    </message>
    <message>
        <source>语言 / Language</source>
        <translation>語言 / Language</translation>
    </message>
    <message>
        <source>当前界面：%1</source>
        <translation>目前介面：%1</translation>
    </message>
    <message>
        <source>更改后，下次打开 Zolte 生效</source>
        <translation>變更後，下次開啟 Zolte 生效</translation>
    </message>
    <message>
        <source>%1 · 待生效</source>
        <translation>%1 · 待生效</translation>
    </message>
    <message>
        <source>%1 · 自动</source>
        <translation>%1 · 自動</translation>
    </message>
    <message>
        <source>☀ 浅色</source>
        <translation>☀ 淺色</translation>
    </message>
    <message>
        <source>☾ 深色</source>
        <translation>☾ 深色</translation>
    </message>
    <message>
        <source>我的账户</source>
        <translation>我的帳戶</translation>
    </message>
    <message>
        <source>修复bug</source>
        <translation>修復錯誤</translation>
    </message>
    <message>
        <source>更新会保留账户设置，原始素材文件不受影响。</source>
        <translation>更新會保留帳戶設定，原始素材檔案不受影響。</translation>
    </message>
    <message>
        <source>可先下载，AI 停止并完成核账后再安装。</source>
        <translation>可先下載，AI 停止並完成核帳後再安裝。</translation>
    </message>
    <message>
        <source>稍后</source>
        <translation>稍後</translation>
    </message>
    <message>
        <source>正在下载…</source>
        <translation>正在下載…</translation>
    </message>
    <message>
        <source>安装并重启</source>
        <translation>安裝並重新啟動</translation>
    </message>
    <message>
        <source>下载更新</source>
        <translation>下載更新</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>最小化</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>还原</source>
        <translation>還原</translation>
    </message>
    <message>
        <source>请注册或登录账户后使用</source>
        <translation>請註冊或登入帳戶後使用</translation>
    </message>
    <message>
        <source>尚未检查更新</source>
        <translation>尚未檢查更新</translation>
    </message>
    <message>
        <source>横屏</source>
        <translation>橫向</translation>
    </message>
    <message>
        <source>竖屏</source>
        <translation>直向</translation>
    </message>
    <message>
        <source>原方向</source>
        <translation>原方向</translation>
    </message>
    <message>
        <source>右转</source>
        <translation>右轉</translation>
    </message>
    <message>
        <source>倒转</source>
        <translation>倒轉</translation>
    </message>
    <message>
        <source>左转</source>
        <translation>左轉</translation>
    </message>
    <message>
        <source>余额暂不可用，请稍后刷新</source>
        <translation>餘額暫時無法使用，請稍後重新整理</translation>
    </message>
    <message>
        <source>正在确认余额…</source>
        <translation>正在確認餘額…</translation>
    </message>
    <message>
        <source>余额较少，建议先充值</source>
        <translation>餘額較少，建議先儲值</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>已複製</translation>
    </message>
    <message>
        <source>复制未完成，请重试</source>
        <translation>複製未完成，請重試</translation>
    </message>
    <message>
        <source>最大化</source>
        <translation>最大化</translation>
    </message>
    <message>
        <source>或</source>
        <translation>或</translation>
    </message>
    <message>
        <source>使用 Google 登录或注册</source>
        <translation>使用 Google 登入或註冊</translation>
    </message>
    <message>
        <source>在系统浏览器中授权，无需填写 Zolte 邮箱验证码</source>
        <translation>在系統瀏覽器中授權，無需填寫 Zolte 電子郵件驗證碼</translation>
    </message>
    <message>
        <source>使用 Google 登录</source>
        <translation>使用 Google 登入</translation>
    </message>
    <message>
        <source>Google 已验证邮箱</source>
        <translation>Google 已驗證的電子郵件</translation>
    </message>
    <message>
        <source>我已阅读并同意以下协议</source>
        <translation>我已閱讀並同意以下協議</translation>
    </message>
    <message>
        <source>用户协议</source>
        <translation>使用者協議</translation>
    </message>
    <message>
        <source>与</source>
        <translation>與</translation>
    </message>
    <message>
        <source>隐私政策</source>
        <translation>隱私權政策</translation>
    </message>
    <message>
        <source>正在完成注册…</source>
        <translation>正在完成註冊…</translation>
    </message>
    <message>
        <source>同意并进入工作台</source>
        <translation>同意並進入工作台</translation>
    </message>
    <message>
        <source>取消并返回</source>
        <translation>取消並返回</translation>
    </message>
    <message>
        <source>等待 Google 授权</source>
        <translation>等待 Google 授權</translation>
    </message>
    <message>
        <source>请在系统浏览器中选择 Google 账号并完成授权。</source>
        <translation>請在系統瀏覽器中選擇 Google 帳號並完成授權。</translation>
    </message>
    <message>
        <source>重新打开浏览器</source>
        <translation>重新開啟瀏覽器</translation>
    </message>
    <message>
        <source>实时 AI 影像工作台</source>
        <translation>即時 AI 影像工作台</translation>
    </message>
    <message>
        <source>把 AI 影像，
带进直播</source>
        <translation>把 AI 影像，
帶進直播</translation>
    </message>
    <message>
        <source>连接摄像头、选择参考形象，
在工作台预览并生成实时 AI 画面。</source>
        <translation>連接攝影機、選擇參考形象，
在工作台預覽並生成即時 AI 畫面。</translation>
    </message>
    <message>
        <source>摄像头输入</source>
        <translation>攝影機輸入</translation>
    </message>
    <message>
        <source>查看本地画面与设备状态</source>
        <translation>查看本機畫面與裝置狀態</translation>
    </message>
    <message>
        <source>参考形象</source>
        <translation>參考形象</translation>
    </message>
    <message>
        <source>选择参考图片，准备创作形象</source>
        <translation>選擇參考圖片，準備創作形象</translation>
    </message>
    <message>
        <source>实时画面</source>
        <translation>即時畫面</translation>
    </message>
    <message>
        <source>查看 AI 输出与运行状态</source>
        <translation>查看 AI 輸出與執行狀態</translation>
    </message>
    <message>
        <source>Zolte · 实时影像创作</source>
        <translation>Zolte · 即時影像創作</translation>
    </message>
    <message>
        <source>访问 Zolte 官网 ↗</source>
        <translation>前往 Zolte 官網 ↗</translation>
    </message>
    <message>
        <source>两次密码不一致</source>
        <translation>兩次密碼不一致</translation>
    </message>
    <message>
        <source>账号</source>
        <translation>帳號</translation>
    </message>
    <message>
        <source>邮箱</source>
        <translation>電子郵件</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>密碼</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>請輸入密碼</translation>
    </message>
    <message>
        <source>确认密码</source>
        <translation>確認密碼</translation>
    </message>
    <message>
        <source>再次输入密码</source>
        <translation>再次輸入密碼</translation>
    </message>
    <message>
        <source>同意</source>
        <translation>同意</translation>
    </message>
    <message>
        <source>记住账号</source>
        <translation>記住帳號</translation>
    </message>
    <message>
        <source>记住密码</source>
        <translation>記住密碼</translation>
    </message>
    <message>
        <source>忘记密码</source>
        <translation>忘記密碼</translation>
    </message>
    <message>
        <source>找回暂未开放</source>
        <translation>找回暫未開放</translation>
    </message>
    <message>
        <source>如果该账号可用，我们会发送验证信息。</source>
        <translation>如果該帳號可用，我們會傳送驗證資訊。</translation>
    </message>
    <message>
        <source>密码找回暂未开放，请通过客服与联系获取帮助。</source>
        <translation>密碼找回暫未開放，請透過客服與聯絡取得協助。</translation>
    </message>
    <message>
        <source>正在处理…</source>
        <translation>正在處理…</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>登入</translation>
    </message>
    <message>
        <source>注册账号</source>
        <translation>註冊帳號</translation>
    </message>
    <message>
        <source>发送验证信息</source>
        <translation>傳送驗證資訊</translation>
    </message>
    <message>
        <source>密码找回暂未开放</source>
        <translation>密碼找回暫未開放</translation>
    </message>
    <message>
        <source>本机保存设置失败，请重试。</source>
        <translation>本機儲存設定失敗，請重試。</translation>
    </message>
    <message>
        <source>还没有账号？立即注册</source>
        <translation>還沒有帳號？立即註冊</translation>
    </message>
    <message>
        <source>返回登录</source>
        <translation>返回登入</translation>
    </message>
    <message>
        <source>完成注册</source>
        <translation>完成註冊</translation>
    </message>
    <message>
        <source>确认账号并接受协议，即可进入工作台</source>
        <translation>確認帳號並接受協議，即可進入工作台</translation>
    </message>
    <message>
        <source>请完成浏览器授权</source>
        <translation>請完成瀏覽器授權</translation>
    </message>
    <message>
        <source>授权完成后，请返回 Zolte</source>
        <translation>授權完成後，請返回 Zolte</translation>
    </message>
    <message>
        <source>欢迎回来</source>
        <translation>歡迎回來</translation>
    </message>
    <message>
        <source>登录后进入你的影像工作台</source>
        <translation>登入後進入你的影像工作台</translation>
    </message>
    <message>
        <source>创建你的账号</source>
        <translation>建立你的帳號</translation>
    </message>
    <message>
        <source>创建账号，开始你的影像创作</source>
        <translation>建立帳號，開始你的影像創作</translation>
    </message>
    <message>
        <source>验证账号后，重新设置登录密码</source>
        <translation>驗證帳號後，重新設定登入密碼</translation>
    </message>
    <message>
        <source>设置新密码</source>
        <translation>設定新密碼</translation>
    </message>
    <message>
        <source>找回密码</source>
        <translation>找回密碼</translation>
    </message>
    <message>
        <source>隐藏密码</source>
        <translation>隱藏密碼</translation>
    </message>
    <message>
        <source>显示密码</source>
        <translation>顯示密碼</translation>
    </message>
    <message>
        <source>按 Alt+P 显示或隐藏密码</source>
        <translation>按 Alt+P 顯示或隱藏密碼</translation>
    </message>
    <message>
        <source>邮箱验证码</source>
        <translation>電子郵件驗證碼</translation>
    </message>
    <message>
        <source>六位邮箱验证码</source>
        <translation>六位電子郵件驗證碼</translation>
    </message>
    <message>
        <source>找回密码邮箱验证码，六位数字</source>
        <translation>找回密碼電子郵件驗證碼，六位數字</translation>
    </message>
    <message>
        <source>新密码</source>
        <translation>新密碼</translation>
    </message>
    <message>
        <source>重置密码</source>
        <translation>重設密碼</translation>
    </message>
    <message>
        <source>六位数字</source>
        <translation>六位數字</translation>
    </message>
    <message>
        <source>邮箱验证码，六位数字</source>
        <translation>電子郵件驗證碼，六位數字</translation>
    </message>
    <message>
        <source>发送中…</source>
        <translation>傳送中…</translation>
    </message>
    <message>
        <source>发送验证码</source>
        <translation>傳送驗證碼</translation>
    </message>
    <message>
        <source>验证码5分钟内有效，请勿向他人透露。</source>
        <translation>驗證碼 5 分鐘內有效，請勿向他人透露。</translation>
    </message>
    <message>
        <source>版本更新</source>
        <translation>版本更新</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>檢查更新</translation>
    </message>
    <message>
        <source>退出并安装</source>
        <translation>結束並安裝</translation>
    </message>
    <message>
        <source>取消下载</source>
        <translation>取消下載</translation>
    </message>
    <message>
        <source>界面外观</source>
        <translation>介面外觀</translation>
    </message>
    <message>
        <source>浅色与深色随时切换</source>
        <translation>淺色與深色隨時切換</translation>
    </message>
    <message>
        <source>切换为浅色</source>
        <translation>切換為淺色</translation>
    </message>
    <message>
        <source>切换为深色</source>
        <translation>切換為深色</translation>
    </message>
    <message>
        <source>当前语言</source>
        <translation>目前語言</translation>
    </message>
    <message>
        <source>登录密码</source>
        <translation>登入密碼</translation>
    </message>
    <message>
        <source>此账号使用 Google 登录</source>
        <translation>此帳號使用 Google 登入</translation>
    </message>
    <message>
        <source>修改后重新登录，保护账户安全</source>
        <translation>修改後重新登入，保護帳戶安全</translation>
    </message>
    <message>
        <source>设置邮箱密码</source>
        <translation>設定電子郵件密碼</translation>
    </message>
    <message>
        <source>修改密码</source>
        <translation>修改密碼</translation>
    </message>
    <message>
        <source>登录会话</source>
        <translation>登入工作階段</translation>
    </message>
    <message>
        <source>查看当前会话及最近活跃时间</source>
        <translation>查看目前工作階段及最近活躍時間</translation>
    </message>
    <message>
        <source>查看会话</source>
        <translation>查看工作階段</translation>
    </message>
    <message>
        <source>未登录</source>
        <translation>未登入</translation>
    </message>
    <message>
        <source>账号 ID：</source>
        <translation>帳號 ID：</translation>
    </message>
    <message>
        <source>复制账号</source>
        <translation>複製帳號</translation>
    </message>
    <message>
        <source>选择本地摄像头</source>
        <translation>選擇本機攝影機</translation>
    </message>
    <message>
        <source>选择连接到电脑的摄像头</source>
        <translation>選擇連接到電腦的攝影機</translation>
    </message>
    <message>
        <source>实时预览</source>
        <translation>即時預覽</translation>
    </message>
    <message>
        <source>正在打开摄像头…</source>
        <translation>正在開啟攝影機…</translation>
    </message>
    <message>
        <source>摄像头预览已开启</source>
        <translation>攝影機預覽已開啟</translation>
    </message>
    <message>
        <source>开启后可在工作台检查画面</source>
        <translation>開啟後可在工作台檢查畫面</translation>
    </message>
    <message>
        <source>取消打开</source>
        <translation>取消開啟</translation>
    </message>
    <message>
        <source>关闭预览</source>
        <translation>關閉預覽</translation>
    </message>
    <message>
        <source>重试预览</source>
        <translation>重試預覽</translation>
    </message>
    <message>
        <source>开启预览</source>
        <translation>開啟預覽</translation>
    </message>
    <message>
        <source>镜像画面</source>
        <translation>鏡像畫面</translation>
    </message>
    <message>
        <source>按拍摄习惯调整左右方向</source>
        <translation>依拍攝習慣調整左右方向</translation>
    </message>
    <message>
        <source>镜像已开启</source>
        <translation>鏡像已開啟</translation>
    </message>
    <message>
        <source>镜像已关闭</source>
        <translation>鏡像已關閉</translation>
    </message>
    <message>
        <source>画面方向</source>
        <translation>畫面方向</translation>
    </message>
    <message>
        <source>与摄像头实际摆放方向一致</source>
        <translation>與攝影機實際擺放方向一致</translation>
    </message>
    <message>
        <source>此账号使用 Google 登录；如需邮箱密码，请退出后选择“忘记密码”完成验证。</source>
        <translation>此帳號使用 Google 登入；如需電子郵件密碼，請登出後選擇「忘記密碼」完成驗證。</translation>
    </message>
    <message>
        <source>此账号使用 Google 登录；邮箱找回服务尚未开放，请继续使用 Google 登录。</source>
        <translation>此帳號使用 Google 登入；電子郵件找回服務尚未開放，請繼續使用 Google 登入。</translation>
    </message>
    <message>
        <source>画面与输入</source>
        <translation>畫面與輸入</translation>
    </message>
    <message>
        <source>设备设置立即作用于当前预览</source>
        <translation>裝置設定立即作用於目前預覽</translation>
    </message>
    <message>
        <source>输出到其他应用</source>
        <translation>輸出到其他應用程式</translation>
    </message>
    <message>
        <source>在其他应用中选择对应的 Zolte 摄像头</source>
        <translation>在其他應用程式中選擇對應的 Zolte 攝影機</translation>
    </message>
    <message>
        <source>管理登录密码与登录会话</source>
        <translation>管理登入密碼與登入工作階段</translation>
    </message>
    <message>
        <source>关于 Zolte</source>
        <translation>關於 Zolte</translation>
    </message>
    <message>
        <source>版本 </source>
        <translation>版本 </translation>
    </message>
    <message>
        <source>请先停止 AI，设备停止完成后可调整</source>
        <translation>請先停止 AI，裝置停止完成後可調整</translation>
    </message>
    <message>
        <source>本地预览与设备可调整，AI 仍需等待核账</source>
        <translation>本機預覽與裝置可調整，AI 仍需等待核帳</translation>
    </message>
    <message>
        <source>设备无画面时，请检查连接与其他应用占用</source>
        <translation>裝置無畫面時，請檢查連線與其他應用程式佔用</translation>
    </message>
    <message>
        <source>未找到 Zolte 摄像头时，请先确认虚拟输出已开启，再检查安装组件。</source>
        <translation>找不到 Zolte 攝影機時，請先確認虛擬輸出已開啟，再檢查安裝元件。</translation>
    </message>
    <message>
        <source>账户操作结果以平台确认为准</source>
        <translation>帳戶操作結果以平台確認為準</translation>
    </message>
    <message>
        <source>让设备与账户，保持你的习惯</source>
        <translation>讓裝置與帳戶，保持你的習慣</translation>
    </message>
    <message>
        <source>计费与退款</source>
        <translation>計費與退款</translation>
    </message>
    <message>
        <source>设备系列</source>
        <translation>裝置系列</translation>
    </message>
    <message>
        <source>当前 AI 状态</source>
        <translation>目前 AI 狀態</translation>
    </message>
    <message>
        <source>正在运行</source>
        <translation>正在執行</translation>
    </message>
    <message>
        <source>尚未运行</source>
        <translation>尚未執行</translation>
    </message>
    <message>
        <source>正在处理会话</source>
        <translation>正在處理工作階段</translation>
    </message>
    <message>
        <source>原有摄像头</source>
        <translation>原有攝影機</translation>
    </message>
    <message>
        <source>Windows 11 可能同时显示两种输出接口，选择其中一个即可；系统可能在设备名称后附加说明。</source>
        <translation>Windows 11 可能同時顯示兩種輸出介面，選擇其中一個即可；系統可能在裝置名稱後附加說明。</translation>
    </message>
    <message>
        <source>注册配置读取失败，请检查网络后重新进入注册页重试。</source>
        <translation>註冊設定讀取失敗，請檢查網路後重新進入註冊頁重試。</translation>
    </message>
    <message>
        <source>请先完成账号验证</source>
        <translation>請先完成帳號驗證</translation>
    </message>
    <message>
        <source>已登录，但本机登录信息保存失败，请下次手动输入。</source>
        <translation>已登入，但本機登入資訊儲存失敗，請下次手動輸入。</translation>
    </message>
    <message>
        <source>已退出登录</source>
        <translation>已登出</translation>
    </message>
    <message>
        <source>注册配置尚未加载，请稍后重试或重新进入注册页。</source>
        <translation>註冊設定尚未載入，請稍後重試或重新進入註冊頁。</translation>
    </message>
    <message>
        <source>注册服务暂不可用，请稍后重试。</source>
        <translation>註冊服務暫不可用，請稍後重試。</translation>
    </message>
    <message>
        <source>请先填写有效邮箱</source>
        <translation>請先填寫有效的電子郵件</translation>
    </message>
    <message>
        <source>验证码已提交发送，请查看邮箱及垃圾邮件，5分钟内有效。</source>
        <translation>驗證碼已送出，請查看信箱及垃圾郵件，5 分鐘內有效。</translation>
    </message>
    <message>
        <source>正在获取注册配置，请稍后重试。若仍未加载，请检查网络后重新进入注册页。</source>
        <translation>正在取得註冊設定，請稍後重試。若仍未載入，請檢查網路後重新進入註冊頁。</translation>
    </message>
    <message>
        <source>注册服务暂不可用，请稍后重试；已有账号可正常登录。</source>
        <translation>註冊服務暫不可用，請稍後重試；已有帳號可正常登入。</translation>
    </message>
    <message>
        <source>请先获取并输入六位邮箱验证码。</source>
        <translation>請先取得並輸入六位電子郵件驗證碼。</translation>
    </message>
    <message>
        <source>请先阅读并勾选用户协议和隐私政策。</source>
        <translation>請先閱讀並勾選使用者協議和隱私權政策。</translation>
    </message>
    <message>
        <source>密码已重置，请重新登录</source>
        <translation>密碼已重設，請重新登入</translation>
    </message>
    <message>
        <source>如该邮箱已注册，验证码将发送至邮箱，请检查收件箱或垃圾邮件（5分钟内有效）。</source>
        <translation>如該電子郵件已註冊，驗證碼將寄至信箱，請檢查收件匣或垃圾郵件（5 分鐘內有效）。</translation>
    </message>
    <message>
        <source>请先停止 AI 并完成核账</source>
        <translation>請先停止 AI 並完成核帳</translation>
    </message>
    <message>
        <source>操作成功</source>
        <translation>操作成功</translation>
    </message>
    <message>
        <source>密码已修改，请重新登录</source>
        <translation>密碼已修改，請重新登入</translation>
    </message>
    <message>
        <source>正在结束会话，请核账完成后退出登录</source>
        <translation>正在結束工作階段，請核帳完成後登出</translation>
    </message>
    <message>
        <source>Google 登录尚未开放，请使用邮箱登录。</source>
        <translation>Google 登入尚未開放，請使用電子郵件登入。</translation>
    </message>
    <message>
        <source>Google 授权地址校验失败，请稍后重试。</source>
        <translation>Google 授權網址驗證失敗，請稍後重試。</translation>
    </message>
    <message>
        <source>未能打开默认浏览器，请点击重新打开浏览器。</source>
        <translation>無法開啟預設瀏覽器，請點擊重新開啟瀏覽器。</translation>
    </message>
    <message>
        <source>Google 登录已超时，请重新发起。</source>
        <translation>Google 登入已逾時，請重新發起。</translation>
    </message>
    <message>
        <source>连接暂不可用，正在等待恢复；也可以取消后使用邮箱登录。</source>
        <translation>連線暫不可用，正在等待恢復；也可以取消後使用電子郵件登入。</translation>
    </message>
    <message>
        <source>Google 登录结果不完整，请重试。</source>
        <translation>Google 登入結果不完整，請重試。</translation>
    </message>
    <message>
        <source>Google 授权已取消或失效，请重新登录。</source>
        <translation>Google 授權已取消或失效，請重新登入。</translation>
    </message>
    <message>
        <source>积分购买协议</source>
        <translation>積分購買協議</translation>
    </message>
    <message>
        <source>AI 内容使用规范</source>
        <translation>AI 內容使用規範</translation>
    </message>
    <message>
        <source>个人信息与第三方服务说明</source>
        <translation>個人資料與第三方服務說明</translation>
    </message>
    <message>
        <source>以下为本地化阅读说明，完整简体中文原文附后。</source>
        <translation>以下為在地化閱讀說明，完整簡體中文原文附後。</translation>
    </message>
    <message>
        <source>正在浏览器核对推广来源…</source>
        <translation>正在瀏覽器核對推廣來源…</translation>
    </message>
    <message>
        <source>已找到推广来源，注册成功后生效。</source>
        <translation>已找到推廣來源，註冊成功後生效。</translation>
    </message>
    <message>
        <source>可直接注册。</source>
        <translation>可直接註冊。</translation>
    </message>
    <message>
        <source>无法连接所选线路，仍使用当前线路。</source>
        <translation>無法連線所選線路，仍使用目前線路。</translation>
    </message>
    <message>
        <source>无法保存线路，仍使用当前线路。</source>
        <translation>無法儲存線路，仍使用目前線路。</translation>
    </message>
    <message>
        <source>线路已切换。</source>
        <translation>線路已切換。</translation>
    </message>
    <message>
        <source>账号已复制</source>
        <translation>帳號已複製</translation>
    </message>
    <message>
        <source>已打开联系页面</source>
        <translation>已開啟聯絡頁面</translation>
    </message>
    <message>
        <source>请在真实登录且 AI 已停止、核账完成后安装更新</source>
        <translation>請在實際登入且 AI 已停止、核帳完成後安裝更新</translation>
    </message>
    <message>
        <source>会话状态尚未确认，暂不能安装</source>
        <translation>工作階段狀態尚未確認，暫不能安裝</translation>
    </message>
    <message>
        <source>诊断已导出，不含账号令牌或参考图片</source>
        <translation>診斷已匯出，不含帳號權杖或參考圖片</translation>
    </message>
    <message>
        <source>余额数据暂不可用，请稍后刷新</source>
        <translation>餘額資料暫不可用，請稍後重新整理</translation>
    </message>
    <message>
        <source>本地预览已开启</source>
        <translation>本機預覽已開啟</translation>
    </message>
    <message>
        <source>本地预览已关闭</source>
        <translation>本機預覽已關閉</translation>
    </message>
    <message>
        <source>本地预览未开启</source>
        <translation>本機預覽未開啟</translation>
    </message>
    <message>
        <source>虚拟摄像头暂不可用，本地预览仍可使用</source>
        <translation>虛擬攝影機暫時無法使用，本機預覽仍可使用</translation>
    </message>
    <message>
        <source>虚拟输出未开启，请检查其他版本是否占用摄像头输出</source>
        <translation>虛擬輸出未開啟，請檢查是否有其他版本佔用攝影機輸出</translation>
    </message>
    <message>
        <source>请打开 Windows 设置，在“隐私和安全性”中选择“摄像头”。</source>
        <translation>請開啟 Windows 設定，在「隱私權與安全性」中選擇「相機」。</translation>
    </message>
    <message>
        <source>请先停止 AI 再调整摄像头</source>
        <translation>請先停止 AI 再調整攝影機</translation>
    </message>
    <message>
        <source>请先停止 AI，待摄像头释放后再打开本地预览</source>
        <translation>請先停止 AI，待攝影機釋放後再開啟本機預覽</translation>
    </message>
    <message>
        <source>摄像头准备中，请在本地画面出现后再开启虚拟输出</source>
        <translation>攝影機準備中，請在本機畫面出現後再開啟虛擬輸出</translation>
    </message>
    <message>
        <source>当前画面为 %1 × %2，可继续本地预览。请换用支持 720p（1280 × 720）或更高分辨率的摄像头，再开始 AI 创作。</source>
        <translation>目前畫面為 %1 × %2，可繼續本機預覽。請改用支援 720p（1280 × 720）或更高解析度的攝影機，再開始 AI 創作。</translation>
    </message>
    <message>
        <source>Windows 已阻止访问摄像头。请开启“摄像头访问权限”“允许应用访问摄像头”和“允许桌面应用访问摄像头”，返回后点击重试预览。</source>
        <translation>Windows 已封鎖攝影機存取。請開啟「相機存取」「允許應用程式存取您的相機」和「允許桌面應用程式存取您的相機」，返回後點擊重試預覽。</translation>
    </message>
    <message>
        <source>未检测到摄像头。连接摄像头后，点击重试预览。</source>
        <translation>未偵測到攝影機。連接攝影機後，點擊重試預覽。</translation>
    </message>
    <message>
        <source>本地摄像头未能打开。请检查连接、其他应用占用或 Windows 摄像头权限，再重试预览。</source>
        <translation>本機攝影機未能開啟。請檢查連接、其他應用程式佔用或 Windows 攝影機權限，再重試預覽。</translation>
    </message>
    <message>
        <source>参考图已删除</source>
        <translation>參考圖已刪除</translation>
    </message>
    <message>
        <source>图片无法读取或超过 20 MB</source>
        <translation>圖片無法讀取或超過 20 MB</translation>
    </message>
    <message>
        <source>请选择 PNG、JPEG 或 WebP 图片</source>
        <translation>請選擇 PNG、JPEG 或 WebP 圖片</translation>
    </message>
    <message>
        <source>图片尺寸无效或过大</source>
        <translation>圖片尺寸無效或過大</translation>
    </message>
    <message>
        <source>图片无法读取</source>
        <translation>圖片無法讀取</translation>
    </message>
    <message>
        <source>选择参考图片</source>
        <translation>選擇參考圖片</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.webp)</source>
        <translation>圖片 (*.png *.jpg *.jpeg *.webp)</translation>
    </message>
    <message>
        <source>参考图保存失败，请检查本机存储空间后重试</source>
        <translation>參考圖儲存失敗，請檢查本機儲存空間後重試</translation>
    </message>
    <message>
        <source>参考图选择未能保存，下次启动可能需要重新选择</source>
        <translation>參考圖選擇未能儲存，下次啟動可能需要重新選擇</translation>
    </message>
    <message>
        <source>请先停止 AI，再删除正在使用的参考图</source>
        <translation>請先停止 AI，再刪除正在使用的參考圖</translation>
    </message>
    <message>
        <source>参考图删除未完成，请检查本机文件权限后重试</source>
        <translation>參考圖刪除未完成，請檢查本機檔案權限後重試</translation>
    </message>
    <message>
        <source>正在同步支付配置，请稍后切换币种</source>
        <translation>正在同步支付設定，請稍後切換幣種</translation>
    </message>
    <message>
        <source>此币种暂未开售</source>
        <translation>此幣種暫未開售</translation>
    </message>
    <message>
        <source>该套餐当前不可购买</source>
        <translation>該方案目前無法購買</translation>
    </message>
    <message>
        <source>该支付方式当前不可用</source>
        <translation>該支付方式目前無法使用</translation>
    </message>
    <message>
        <source>请在浏览器完成付款</source>
        <translation>請在瀏覽器完成付款</translation>
    </message>
    <message>
        <source>请选择套餐重新充值</source>
        <translation>請選擇方案重新儲值</translation>
    </message>
    <message>
        <source>已取消查询，保留上次结果</source>
        <translation>已取消查詢，保留上次結果</translation>
    </message>
    <message>
        <source>日期请使用 YYYY-MM-DD，且开始日期不晚于结束日期</source>
        <translation>日期請使用 YYYY-MM-DD，且開始日期不晚於結束日期</translation>
    </message>
    <message>
        <source>正在读取完整历史…</source>
        <translation>正在讀取完整歷史…</translation>
    </message>
    <message>
        <source>历史记录过多，请缩小查询范围后重试</source>
        <translation>歷史記錄過多，請縮小查詢範圍後重試</translation>
    </message>
    <message>
        <source>记录已发生变化，请重新查询</source>
        <translation>記錄已發生變化，請重新查詢</translation>
    </message>
    <message>
        <source>历史返回不完整，请重试</source>
        <translation>歷史回傳不完整，請重試</translation>
    </message>
    <message>
        <source>历史记录数量变化，请重试</source>
        <translation>歷史記錄數量變化，請重試</translation>
    </message>
    <message>
        <source>查询完成</source>
        <translation>查詢完成</translation>
    </message>
    <message>
        <source>暂无成功充值记录，请选择套餐</source>
        <translation>暫無成功儲值記錄，請選擇方案</translation>
    </message>
    <message>
        <source>已选择最近套餐，请核对当前价格及支付方式</source>
        <translation>已選擇最近方案，請核對目前價格及支付方式</translation>
    </message>
    <message>
        <source>上次套餐已下架或不可购买，请重新选择</source>
        <translation>上次方案已下架或無法購買，請重新選擇</translation>
    </message>
    <message>
        <source>积分到账</source>
        <translation>積分入帳</translation>
    </message>
    <message>
        <source>AI 消耗</source>
        <translation>AI 消耗</translation>
    </message>
    <message>
        <source>会话预留</source>
        <translation>工作階段預留</translation>
    </message>
    <message>
        <source>预留退回</source>
        <translation>預留退回</translation>
    </message>
    <message>
        <source>积分到期</source>
        <translation>積分到期</translation>
    </message>
    <message>
        <source>退款调整</source>
        <translation>退款調整</translation>
    </message>
    <message>
        <source>积分变动</source>
        <translation>積分變動</translation>
    </message>
    <message>
        <source>为本次 AI 会话临时预留，不是实际扣费</source>
        <translation>為本次 AI 工作階段暫時預留，並非實際扣點</translation>
    </message>
    <message>
        <source>已按上游确认的实际使用时长结算</source>
        <translation>已按上游確認的實際使用時長結算</translation>
    </message>
    <message>
        <source>未使用的预留积分已退回可用余额</source>
        <translation>未使用的預留積分已退回可用餘額</translation>
    </message>
    <message>
        <source>积分已超过有效期</source>
        <translation>積分已超過有效期限</translation>
    </message>
    <message>
        <source>积分已到账</source>
        <translation>積分已入帳</translation>
    </message>
    <message>
        <source>积分账户变动</source>
        <translation>積分帳戶變動</translation>
    </message>
    <message>
        <source>本次会话已核验，未产生实际扣费</source>
        <translation>本次工作階段已核驗，未產生實際扣點</translation>
    </message>
    <message>
        <source>请先阅读并同意积分购买协议</source>
        <translation>請先閱讀並同意積分購買協議</translation>
    </message>
    <message>
        <source>最低充值 ¥100</source>
        <translation>最低儲值 ¥100</translation>
    </message>
    <message>
        <source>套餐或支付渠道已变化，请重新选择</source>
        <translation>方案或支付管道已變化，請重新選擇</translation>
    </message>
    <message>
        <source>套餐价格或活动已变化，请核对新金额后重新确认</source>
        <translation>方案價格或活動已變化，請核對新金額後重新確認</translation>
    </message>
    <message>
        <source>当前活动价不可叠加优惠码，请清空优惠码后重试</source>
        <translation>目前活動價不可疊加優惠碼，請清空優惠碼後重試</translation>
    </message>
    <message>
        <source>支付渠道返回异常，请查询订单状态</source>
        <translation>支付管道回傳異常，請查詢訂單狀態</translation>
    </message>
    <message>
        <source>支付渠道返回异常</source>
        <translation>支付管道回傳異常</translation>
    </message>
    <message>
        <source>收款信息核验失败，请查询订单状态</source>
        <translation>收款資訊核驗失敗，請查詢訂單狀態</translation>
    </message>
    <message>
        <source>支付地址无效，请查询订单状态</source>
        <translation>支付網址無效，請查詢訂單狀態</translation>
    </message>
    <message>
        <source>支付地址无效</source>
        <translation>支付網址無效</translation>
    </message>
    <message>
        <source>浏览器未打开，订单已保留。可重试或复制付款链接。</source>
        <translation>瀏覽器未開啟，訂單已保留。可重試或複製付款連結。</translation>
    </message>
    <message>
        <source>Gate Pay 收银台已打开，请核对 USDT 金额后付款。</source>
        <translation>Gate Pay 收銀台已開啟，請核對 USDT 金額後付款。</translation>
    </message>
    <message>
        <source>支付宝收银台已打开，请在浏览器中完成付款。</source>
        <translation>支付寶收銀台已開啟，請在瀏覽器中完成付款。</translation>
    </message>
    <message>
        <source>Gate Pay 已打开，支付后将核验并更新积分</source>
        <translation>Gate Pay 已開啟，付款後將核驗並更新積分</translation>
    </message>
    <message>
        <source>自定义充值</source>
        <translation>自訂儲值</translation>
    </message>
    <message>
        <source>支付配置暂未同步，已暂停新支付</source>
        <translation>支付設定暫未同步，已暫停新支付</translation>
    </message>
    <message>
        <source>此币种下原套餐暂未开售，请重新选择套餐。</source>
        <translation>此幣種下原方案暫未開售，請重新選擇方案。</translation>
    </message>
    <message>
        <source>支付结果正在同步，请稍后查询</source>
        <translation>支付結果正在同步，請稍後查詢</translation>
    </message>
    <message>
        <source>支付状态尚未确认，请稍后查询</source>
        <translation>支付狀態尚未確認，請稍後查詢</translation>
    </message>
    <message>
        <source>支付已确认，积分已到账</source>
        <translation>支付已確認，積分已入帳</translation>
    </message>
    <message>
        <source>自动查询已暂停，可手动查询支付结果</source>
        <translation>自動查詢已暫停，可手動查詢支付結果</translation>
    </message>
    <message>
        <source>正在提交关闭申请，结果以支付平台核验为准。</source>
        <translation>正在提交關閉申請，結果以支付平台核驗為準。</translation>
    </message>
    <message>
        <source>订单已关闭。</source>
        <translation>訂單已關閉。</translation>
    </message>
    <message>
        <source>订单已支付，请以最新积分和支付结果为准。</source>
        <translation>訂單已支付，請以最新積分和支付結果為準。</translation>
    </message>
    <message>
        <source>关闭中，请稍后查询订单状态；请勿重复付款。</source>
        <translation>關閉中，請稍後查詢訂單狀態；請勿重複付款。</translation>
    </message>
    <message>
        <source>暂未确认关闭结果，将继续查询。原订单仍保留。</source>
        <translation>暫未確認關閉結果，將繼續查詢。原訂單仍保留。</translation>
    </message>
    <message>
        <source>联系方式暂时无法获取，请刷新重试。</source>
        <translation>聯絡方式暫時無法取得，請重新整理後重試。</translation>
    </message>
    <message>
        <source>正在获取联系方式…</source>
        <translation>正在取得聯絡方式…</translation>
    </message>
    <message>
        <source>暂未配置联系方式</source>
        <translation>尚未設定聯絡方式</translation>
    </message>
    <message>
        <source>刷新联系方式</source>
        <translation>重新整理聯絡方式</translation>
    </message>
    <message>
        <source>联系与帮助</source>
        <translation>聯絡與協助</translation>
    </message>
    <message>
        <source>服务时间：</source>
        <translation>服務時間：</translation>
    </message>
    <message>
        <source>二维码加载失败</source>
        <translation>QR 碼載入失敗</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>複製</translation>
    </message>
    <message>
        <source>联系</source>
        <translation>聯絡</translation>
    </message>
    <message>
        <source>上一项</source>
        <translation>上一項</translation>
    </message>
    <message>
        <source>下一项</source>
        <translation>下一項</translation>
    </message>
    <message>
        <source>处理中</source>
        <translation>處理中</translation>
    </message>
    <message>
        <source>已回复</source>
        <translation>已回覆</translation>
    </message>
    <message>
        <source>已关闭</source>
        <translation>已關閉</translation>
    </message>
    <message>
        <source>待处理</source>
        <translation>待處理</translation>
    </message>
    <message>
        <source>当前暂不接收新反馈，仍可查看历史或联系方式</source>
        <translation>目前暫不接收新回饋，仍可查看紀錄或聯絡方式</translation>
    </message>
    <message>
        <source>请说明遇到的问题，客服会在此回复</source>
        <translation>請說明遇到的問題，客服會在此回覆</translation>
    </message>
    <message>
        <source>请说明合作方向与具体需求</source>
        <translation>請說明合作方向與具體需求</translation>
    </message>
    <message>
        <source>请说明发生经过和希望的处理方式</source>
        <translation>請說明事情經過和希望的處理方式</translation>
    </message>
    <message>
        <source>请说明操作步骤、实际结果和期望结果</source>
        <translation>請說明操作步驟、實際結果和預期結果</translation>
    </message>
    <message>
        <source>问题标题</source>
        <translation>問題標題</translation>
    </message>
    <message>
        <source>标题（2–80字）</source>
        <translation>標題（2–80字）</translation>
    </message>
    <message>
        <source>联系方式（选填，方便进一步沟通）</source>
        <translation>聯絡方式（選填，方便進一步溝通）</translation>
    </message>
    <message>
        <source>重试确认提交</source>
        <translation>重試確認提交</translation>
    </message>
    <message>
        <source>下一步：确认内容</source>
        <translation>下一步：確認內容</translation>
    </message>
    <message>
        <source>核对后提交，账号与客户端版本会自动关联</source>
        <translation>核對後提交，帳號與用戶端版本會自動關聯</translation>
    </message>
    <message>
        <source>标题：</source>
        <translation>標題：</translation>
    </message>
    <message>
        <source>联系方式：</source>
        <translation>聯絡方式：</translation>
    </message>
    <message>
        <source>未填写</source>
        <translation>未填寫</translation>
    </message>
    <message>
        <source>返回修改</source>
        <translation>返回修改</translation>
    </message>
    <message>
        <source>正在提交…</source>
        <translation>正在提交…</translation>
    </message>
    <message>
        <source>确认提交</source>
        <translation>確認提交</translation>
    </message>
    <message>
        <source>若提交未确认，请重试同一请求，或到我的反馈核对。</source>
        <translation>若提交未確認，請重試同一請求，或到我的回饋核對。</translation>
    </message>
    <message>
        <source>正在读取…</source>
        <translation>正在讀取…</translation>
    </message>
    <message>
        <source>更新于 </source>
        <translation>更新於 </translation>
    </message>
    <message>
        <source>客服回复</source>
        <translation>客服回覆</translation>
    </message>
    <message>
        <source>客户提交</source>
        <translation>客戶提交</translation>
    </message>
    <message>
        <source>上一条</source>
        <translation>上一則</translation>
    </message>
    <message>
        <source>下一条</source>
        <translation>下一則</translation>
    </message>
    <message>
        <source>返回详情</source>
        <translation>返回詳情</translation>
    </message>
    <message>
        <source>返回列表</source>
        <translation>返回列表</translation>
    </message>
    <message>
        <source>提交补充</source>
        <translation>提交補充</translation>
    </message>
    <message>
        <source>补充说明</source>
        <translation>補充說明</translation>
    </message>
    <message>
        <source>全部状态</source>
        <translation>全部狀態</translation>
    </message>
    <message>
        <source>暂无反馈记录</source>
        <translation>暫無回饋紀錄</translation>
    </message>
    <message>
        <source>客服咨询</source>
        <translation>客服諮詢</translation>
    </message>
    <message>
        <source>商务合作</source>
        <translation>商務合作</translation>
    </message>
    <message>
        <source>投诉建议</source>
        <translation>投訴建議</translation>
    </message>
    <message>
        <source>产品反馈</source>
        <translation>產品回饋</translation>
    </message>
    <message>
        <source>请填写至少2字的标题和5字的具体说明</source>
        <translation>請填寫至少2字的標題和5字的具體說明</translation>
    </message>
    <message>
        <source>请填写至少2字的补充说明</source>
        <translation>請填寫至少2字的補充說明</translation>
    </message>
    <message>
        <source>在线反馈</source>
        <translation>線上回饋</translation>
    </message>
    <message>
        <source>我的反馈</source>
        <translation>我的回饋</translation>
    </message>
    <message>
        <source>反馈详情</source>
        <translation>回饋詳情</translation>
    </message>
    <message>
        <source>提交成功</source>
        <translation>提交成功</translation>
    </message>
    <message>
        <source>填写问题</source>
        <translation>填寫問題</translation>
    </message>
    <message>
        <source>核对提交</source>
        <translation>核對提交</translation>
    </message>
    <message>
        <source>回复在「我的反馈」查看</source>
        <translation>回覆在「我的回饋」查看</translation>
    </message>
    <message>
        <source>已提交，等待处理</source>
        <translation>已提交，等待處理</translation>
    </message>
    <message>
        <source>反馈编号：</source>
        <translation>回饋編號：</translation>
    </message>
    <message>
        <source>客服回复后，可在“我的反馈”中查看。</source>
        <translation>客服回覆後，可在「我的回饋」中查看。</translation>
    </message>
    <message>
        <source>查看这条反馈</source>
        <translation>查看這則回饋</translation>
    </message>
    <message>
        <source>填写新的反馈</source>
        <translation>填寫新的回饋</translation>
    </message>
    <message>
        <source>超过2000字，本次输入未写入</source>
        <translation>超過2000字，本次輸入未寫入</translation>
    </message>
    <message>
        <source>填写具体情况，长内容会自动分成可编辑页</source>
        <translation>填寫具體情況，長內容會自動分成可編輯頁</translation>
    </message>
    <message>
        <source> / 2000 字</source>
        <translation> / 2000 字</translation>
    </message>
    <message>
        <source>在线客服</source>
        <translation>線上客服</translation>
    </message>
    <message>
        <source>关注我们</source>
        <translation>關注我們</translation>
    </message>
    <message>
        <source>联系我们</source>
        <translation>聯絡我們</translation>
    </message>
    <message>
        <source>正在加载联系方式…</source>
        <translation>正在載入聯絡方式…</translation>
    </message>
    <message>
        <source>联系方式读取失败，请点击刷新重试。</source>
        <translation>聯絡方式讀取失敗，請點擊重新整理重試。</translation>
    </message>
    <message>
        <source>暂未配置关注或社群联系方式。</source>
        <translation>尚未設定關注或社群聯絡方式。</translation>
    </message>
    <message>
        <source>联系方式暂未配置，请稍后查看。</source>
        <translation>聯絡方式尚未設定，請稍後查看。</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>重新整理</translation>
    </message>
    <message>
        <source>客服</source>
        <translation>客服</translation>
    </message>
    <message>
        <source>商务合作咨询</source>
        <translation>商務合作諮詢</translation>
    </message>
    <message>
        <source>填写投诉 / 建议</source>
        <translation>填寫投訴 / 建議</translation>
    </message>
    <message>
        <source>扫码关注 / 加入交流群</source>
        <translation>掃碼關注 / 加入交流群</translation>
    </message>
    <message>
        <source>产品优化 / Bug 反馈</source>
        <translation>產品優化 / Bug 回饋</translation>
    </message>
    <message>
        <source>关闭客服面板</source>
        <translation>關閉客服面板</translation>
    </message>
    <message>
        <source>服务时间以客服回复为准</source>
        <translation>服務時間以客服回覆為準</translation>
    </message>
    <message>
        <source>服务中心</source>
        <translation>服務中心</translation>
    </message>
    <message>
        <source>在线填写</source>
        <translation>線上填寫</translation>
    </message>
    <message>
        <source>联系方式</source>
        <translation>聯絡方式</translation>
    </message>
    <message>
        <source>正在停止并核账后退出</source>
        <translation>正在停止並核帳後結束</translation>
    </message>
    <message>
        <source>联系与反馈</source>
        <translation>聯絡與回饋</translation>
    </message>
    <message>
        <source>服务说明</source>
        <translation>服務說明</translation>
    </message>
    <message>
        <source>修改登录密码</source>
        <translation>修改登入密碼</translation>
    </message>
    <message>
        <source>当前会话</source>
        <translation>目前工作階段</translation>
    </message>
    <message>
        <source>正在准备支付</source>
        <translation>正在準備付款</translation>
    </message>
    <message>
        <source>正在关闭订单</source>
        <translation>正在關閉訂單</translation>
    </message>
    <message>
        <source>支付成功</source>
        <translation>付款成功</translation>
    </message>
    <message>
        <source>订单已关闭</source>
        <translation>訂單已關閉</translation>
    </message>
    <message>
        <source>正在确认支付结果</source>
        <translation>正在確認付款結果</translation>
    </message>
    <message>
        <source>暂未确认支付结果</source>
        <translation>尚未確認付款結果</translation>
    </message>
    <message>
        <source>支付方式暂不可用</source>
        <translation>付款方式暫時無法使用</translation>
    </message>
    <message>
        <source>付款待核对</source>
        <translation>付款待核對</translation>
    </message>
    <message>
        <source>USDT 转账</source>
        <translation>USDT 轉帳</translation>
    </message>
    <message>
        <source>微信扫码支付</source>
        <translation>微信掃碼付款</translation>
    </message>
    <message>
        <source>Gate Pay 支付</source>
        <translation>Gate Pay 付款</translation>
    </message>
    <message>
        <source>支付宝支付</source>
        <translation>支付寶付款</translation>
    </message>
    <message>
        <source>以下为简体中文原文。</source>
        <translation>以下為簡體中文原文。</translation>
    </message>
    <message>
        <source>刷新通知</source>
        <translation>重新整理通知</translation>
    </message>
    <message>
        <source>暂无公告</source>
        <translation>暫無公告</translation>
    </message>
    <message>
        <source>平台发布通知后会在这里展示。</source>
        <translation>平台發布通知後會在這裡顯示。</translation>
    </message>
    <message>
        <source>修改密码后需要重新登录。</source>
        <translation>修改密碼後需要重新登入。</translation>
    </message>
    <message>
        <source>当前密码</source>
        <translation>目前密碼</translation>
    </message>
    <message>
        <source>确认新密码</source>
        <translation>確認新密碼</translation>
    </message>
    <message>
        <source>保存新密码</source>
        <translation>儲存新密碼</translation>
    </message>
    <message>
        <source>Gate Pay 官方收银台</source>
        <translation>Gate Pay 官方收銀台</translation>
    </message>
    <message>
        <source>支付宝收银台</source>
        <translation>支付寶收銀台</translation>
    </message>
    <message>
        <source>应付金额待确认</source>
        <translation>應付金額待確認</translation>
    </message>
    <message>
        <source>积分套餐</source>
        <translation>積分方案</translation>
    </message>
    <message>
        <source>支付已确认，积分以服务端入账结果为准。</source>
        <translation>付款已確認，積分以伺服器入帳結果為準。</translation>
    </message>
    <message>
        <source>本次订单已关闭，可重新发起充值。</source>
        <translation>本次訂單已關閉，可重新發起儲值。</translation>
    </message>
    <message>
        <source>正在关闭订单，支付结果仍在核验，请勿重复付款。</source>
        <translation>正在關閉訂單，付款結果仍在核驗，請勿重複付款。</translation>
    </message>
    <message>
        <source>正在获取支付信息，请稍候…</source>
        <translation>正在取得付款資訊，請稍候…</translation>
    </message>
    <message>
        <source>付款时间已结束，正在核实订单状态。</source>
        <translation>付款時間已結束，正在核實訂單狀態。</translation>
    </message>
    <message>
        <source>支付结果暂未确认，请查询订单状态后重试。</source>
        <translation>付款結果尚未確認，請查詢訂單狀態後重試。</translation>
    </message>
    <message>
        <source>该支付方式暂不可用，已有支付仍可查询结果。</source>
        <translation>此付款方式暫時無法使用，已有付款仍可查詢結果。</translation>
    </message>
    <message>
        <source>请使用微信扫一扫完成付款。</source>
        <translation>請使用微信掃一掃完成付款。</translation>
    </message>
    <message>
        <source>请在浏览器中的 Gate Pay 官方收银台完成付款，以本订单锁定的 USDT 金额为准。</source>
        <translation>請在瀏覽器中的 Gate Pay 官方收銀台完成付款，以本訂單鎖定的 USDT 金額為準。</translation>
    </message>
    <message>
        <source>请在浏览器中的支付宝收银台完成付款。</source>
        <translation>請在瀏覽器中的支付寶收銀台完成付款。</translation>
    </message>
    <message>
        <source>关闭此窗口不会中断核验，可在支付订单中查询结果。</source>
        <translation>關閉此視窗不會中斷核驗，可在付款訂單中查詢結果。</translation>
    </message>
    <message>
        <source>关闭此窗口不取消订单，请在支付订单中查询结果。</source>
        <translation>關閉此視窗不會取消訂單，請在付款訂單中查詢結果。</translation>
    </message>
    <message>
        <source>关闭此窗口不取消订单，可在支付订单中继续支付。支付结果以平台核验为准。</source>
        <translation>關閉此視窗不會取消訂單，可在付款訂單中繼續付款。付款結果以平台核驗為準。</translation>
    </message>
    <message>
        <source>✓ 支付已确认</source>
        <translation>✓ 付款已確認</translation>
    </message>
    <message>
        <source>正在获取收银台…</source>
        <translation>正在取得收銀台…</translation>
    </message>
    <message>
        <source>订单关闭中</source>
        <translation>訂單關閉中</translation>
    </message>
    <message>
        <source>订单金额 </source>
        <translation>訂單金額 </translation>
    </message>
    <message>
        <source> · 应付 USDT 以付款单为准</source>
        <translation> · 應付 USDT 以付款單為準</translation>
    </message>
    <message>
        <source>已恢复待支付订单 · </source>
        <translation>已恢復待付款訂單 · </translation>
    </message>
    <message>
        <source>剩余 </source>
        <translation>剩餘 </translation>
    </message>
    <message>
        <source>积分有效期：</source>
        <translation>積分有效期：</translation>
    </message>
    <message>
        <source>订单号：</source>
        <translation>訂單編號：</translation>
    </message>
    <message>
        <source>重新充值</source>
        <translation>重新儲值</translation>
    </message>
    <message>
        <source>正在查询…</source>
        <translation>正在查詢…</translation>
    </message>
    <message>
        <source>查询支付结果</source>
        <translation>查詢付款結果</translation>
    </message>
    <message>
        <source>复制付款链接</source>
        <translation>複製付款連結</translation>
    </message>
    <message>
        <source>重新打开收银台</source>
        <translation>重新開啟收銀台</translation>
    </message>
    <message>
        <source>重试支付</source>
        <translation>重試付款</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>暫停</translation>
    </message>
    <message>
        <source>最近活跃：</source>
        <translation>最近活躍：</translation>
    </message>
    <message>
        <source>到期时间：</source>
        <translation>到期時間：</translation>
    </message>
    <message>
        <source>本单应到账数量</source>
        <translation>本單應到帳數量</translation>
    </message>
    <message>
        <source>应到账数量（已减识别优惠）</source>
        <translation>應到帳數量（已減識別優惠）</translation>
    </message>
    <message>
        <source>应到账 </source>
        <translation>應到帳 </translation>
    </message>
    <message>
        <source>套餐金额</source>
        <translation>方案金額</translation>
    </message>
    <message>
        <source>识别优惠</source>
        <translation>識別優惠</translation>
    </message>
    <message>
        <source>网络  ·  TRON（TRC20）</source>
        <translation>網路  ·  TRON（TRC20）</translation>
    </message>
    <message>
        <source>已恢复付款单 · </source>
        <translation>已恢復付款單 · </translation>
    </message>
    <message>
        <source>付款单剩余 </source>
        <translation>付款單剩餘 </translation>
    </message>
    <message>
        <source>复制应到账数量</source>
        <translation>複製應到帳數量</translation>
    </message>
    <message>
        <source>支付已确认，积分以服务器入账结果为准。</source>
        <translation>付款已確認，積分以伺服器入帳結果為準。</translation>
    </message>
    <message>
        <source>这笔付款正在核对，请勿再次转账；可查询后续处理结果。</source>
        <translation>這筆付款正在核對，請勿再次轉帳；可查詢後續處理結果。</translation>
    </message>
    <message>
        <source>付款单已关闭，请勿继续转账。超时到账需要核对。</source>
        <translation>付款單已關閉，請勿繼續轉帳。逾時到帳需要核對。</translation>
    </message>
    <message>
        <source>正在准备付款单，请稍候…</source>
        <translation>正在準備付款單，請稍候…</translation>
    </message>
    <message>
        <source>正在核实并关闭付款单，请勿转账。</source>
        <translation>正在核實並關閉付款單，請勿轉帳。</translation>
    </message>
    <message>
        <source>付款单已到期，请勿继续转账。到账结果仍会核验。</source>
        <translation>付款單已到期，請勿繼續轉帳。到帳結果仍會核驗。</translation>
    </message>
    <message>
        <source>付款结果暂未确认，请先查询订单，请勿重复转账。</source>
        <translation>付款結果尚未確認，請先查詢訂單，請勿重複轉帳。</translation>
    </message>
    <message>
        <source>此收款方式暂不可用，已有付款仍可查询结果。</source>
        <translation>此收款方式暫時無法使用，已有付款仍可查詢結果。</translation>
    </message>
    <message>
        <source>付款信息尚未完整确认，请查询后重试。</source>
        <translation>付款資訊尚未完整確認，請查詢後重試。</translation>
    </message>
    <message>
        <source>请使用支持 TRON（TRC20）的钱包转账。</source>
        <translation>請使用支援 TRON（TRC20）的錢包轉帳。</translation>
    </message>
    <message>
        <source>少付、多付或超时到账需要核对；不要重复转账或自行补差。</source>
        <translation>少付、多付或逾時到帳需要核對；不要重複轉帳或自行補差。</translation>
    </message>
    <message>
        <source>少付、多付或超时到账需要核对；请勿重复转账或自行补差。</source>
        <translation>少付、多付或逾時到帳需要核對；請勿重複轉帳或自行補差。</translation>
    </message>
    <message>
        <source>该金额曾使用，到账后需人工核对。</source>
        <translation>該金額曾使用，到帳後需人工核對。</translation>
    </message>
    <message>
        <source>TRC20 收款地址</source>
        <translation>TRC20 收款地址</translation>
    </message>
    <message>
        <source>复制地址</source>
        <translation>複製地址</translation>
    </message>
    <message>
        <source>请确保实际到账恰好为 </source>
        <translation>請確保實際到帳恰好為 </translation>
    </message>
    <message>
        <source> USDT，保留全部 3 位小数，不要取整。手续费 / 链上能量由您另付；若平台从金额中扣费，请相应增加转出数量。仅限 TRC20 网络。</source>
        <translation> USDT，保留全部 3 位小數，不要取整。手續費 / 鏈上能量由您另付；若平台從金額中扣費，請相應增加轉出數量。僅限 TRC20 網路。</translation>
    </message>
    <message>
        <source> · 订单号：</source>
        <translation> · 訂單編號：</translation>
    </message>
    <message>
        <source>关闭窗口不取消订单、不重置期限；可在「支付订单」中查看。</source>
        <translation>關閉視窗不會取消訂單，也不會重設期限；可在「付款訂單」中查看。</translation>
    </message>
    <message>
        <source>关闭窗口</source>
        <translation>關閉視窗</translation>
    </message>
    <message>
        <source>查询到账结果</source>
        <translation>查詢到帳結果</translation>
    </message>
    <message>
        <source>待核对</source>
        <translation>待核對</translation>
    </message>
    <message>
        <source>请勿转账</source>
        <translation>請勿轉帳</translation>
    </message>
    <message>
        <source>等待确认</source>
        <translation>等待確認</translation>
    </message>
    <message>
        <source>TRC20 收款地址二维码，仅包含地址</source>
        <translation>TRC20 收款地址 QR 碼，僅包含地址</translation>
    </message>
    <message>
        <source>二维码仅含地址，金额请按右侧完整数量填写</source>
        <translation>QR 碼僅含地址，金額請按右側完整數量填寫</translation>
    </message>
    <message>
        <source>余额同步中</source>
        <translation>餘額同步中</translation>
    </message>
    <message>
        <source>实付 / 赠送构成待同步</source>
        <translation>實付 / 贈送構成待同步</translation>
    </message>
    <message>
        <source>预计可用 </source>
        <translation>預計可用 </translation>
    </message>
    <message>
        <source> · 待同步</source>
        <translation> · 待同步</translation>
    </message>
    <message>
        <source>预计时长待同步</source>
        <translation>預計時長待同步</translation>
    </message>
    <message>
        <source>账户积分</source>
        <translation>帳戶積分</translation>
    </message>
    <message>
        <source>账户积分 </source>
        <translation>帳戶積分 </translation>
    </message>
    <message>
        <source>1 秒 / 积分</source>
        <translation>1 秒 / 積分</translation>
    </message>
    <message>
        <source>关闭输出</source>
        <translation>關閉輸出</translation>
    </message>
    <message>
        <source>虚拟输出</source>
        <translation>虛擬輸出</translation>
    </message>
    <message>
        <source>关闭虚拟摄像头</source>
        <translation>關閉虛擬攝影機</translation>
    </message>
    <message>
        <source>关闭本地预览</source>
        <translation>關閉本機預覽</translation>
    </message>
    <message>
        <source>开启本地预览</source>
        <translation>開啟本機預覽</translation>
    </message>
    <message>
        <source>镜像</source>
        <translation>鏡像</translation>
    </message>
    <message>
        <source>画面旋转</source>
        <translation>畫面旋轉</translation>
    </message>
    <message>
        <source>摄像头旋转</source>
        <translation>攝影機旋轉</translation>
    </message>
    <message>
        <source>顺时针旋转90°</source>
        <translation>順時針旋轉90°</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>恢復預設</translation>
    </message>
    <message>
        <source>恢复摄像头原方向</source>
        <translation>恢復攝影機原方向</translation>
    </message>
    <message>
        <source>本地</source>
        <translation>本機</translation>
    </message>
    <message>
        <source>AI 输出</source>
        <translation>AI 輸出</translation>
    </message>
    <message>
        <source>系统权限设置</source>
        <translation>系統權限設定</translation>
    </message>
    <message>
        <source>打开 Windows 的摄像头权限页面</source>
        <translation>開啟 Windows 的攝影機權限頁面</translation>
    </message>
    <message>
        <source>创作工作台</source>
        <translation>創作工作台</translation>
    </message>
    <message>
        <source>本地小窗</source>
        <translation>本機小窗</translation>
    </message>
    <message>
        <source>查看自己的本地摄像头画面，仅自己可见；不会进入 AI 画面或虚拟摄像头输出</source>
        <translation>查看自己的本機攝影機畫面，僅自己可見；不會進入 AI 畫面或虛擬攝影機輸出</translation>
    </message>
    <message>
        <source>● AI 运行中</source>
        <translation>● AI 執行中</translation>
    </message>
    <message>
        <source>连接中</source>
        <translation>連線中</translation>
    </message>
    <message>
        <source>核账中</source>
        <translation>核帳中</translation>
    </message>
    <message>
        <source>正在停止</source>
        <translation>正在停止</translation>
    </message>
    <message>
        <source>摄像头分辨率过低</source>
        <translation>攝影機解析度過低</translation>
    </message>
    <message>
        <source>暂不可开始</source>
        <translation>暫不可開始</translation>
    </message>
    <message>
        <source>● 已就绪</source>
        <translation>● 已就緒</translation>
    </message>
    <message>
        <source>待准备</source>
        <translation>待準備</translation>
    </message>
    <message>
        <source>%1 小时 %2 分 %3 秒</source>
        <translation>%1 小時 %2 分 %3 秒</translation>
    </message>
    <message>
        <source>%1 分 %2 秒</source>
        <translation>%1 分 %2 秒</translation>
    </message>
    <message>
        <source>停止中</source>
        <translation>停止中</translation>
    </message>
    <message>
        <source>待核账</source>
        <translation>待核帳</translation>
    </message>
    <message>
        <source>创作设置</source>
        <translation>創作設定</translation>
    </message>
    <message>
        <source>点击导入图片</source>
        <translation>點擊匯入圖片</translation>
    </message>
    <message>
        <source>停止 AI 创作</source>
        <translation>停止 AI 創作</translation>
    </message>
    <message>
        <source>取消连接</source>
        <translation>取消連線</translation>
    </message>
    <message>
        <source>等待核账</source>
        <translation>等待核帳</translation>
    </message>
    <message>
        <source>正在停止…</source>
        <translation>正在停止…</translation>
    </message>
    <message>
        <source>当前无法开始 AI 创作，请先确认账户积分。</source>
        <translation>目前無法開始 AI 創作，請先確認帳戶積分。</translation>
    </message>
    <message>
        <source>等待设备数据</source>
        <translation>等待裝置資料</translation>
    </message>
    <message>
        <source>帧率待检测</source>
        <translation>影格率待偵測</translation>
    </message>
    <message>
        <source>AI回流待连接</source>
        <translation>AI 回流待連線</translation>
    </message>
    <message>
        <source>虚拟输出 </source>
        <translation>虛擬輸出 </translation>
    </message>
    <message>
        <source>AI回流 </source>
        <translation>AI 回流 </translation>
    </message>
    <message>
        <source>当前摄像头参数 </source>
        <translation>目前攝影機參數 </translation>
    </message>
    <message>
        <source>画面，从这里开始</source>
        <translation>畫面，從這裡開始</translation>
    </message>
    <message>
        <source>开启摄像头，预览你的实时画面</source>
        <translation>開啟攝影機，預覽你的即時畫面</translation>
    </message>
    <message>
        <source>主体替换</source>
        <translation>主體替換</translation>
    </message>
    <message>
        <source>虚拟试衣</source>
        <translation>虛擬試衣</translation>
    </message>
    <message>
        <source>背景替换</source>
        <translation>背景替換</translation>
    </message>
    <message>
        <source>风格迁移</source>
        <translation>風格遷移</translation>
    </message>
    <message>
        <source>双击已选图片可替换 · 支持 JPG / PNG</source>
        <translation>雙擊已選圖片可替換 · 支援 JPG / PNG</translation>
    </message>
    <message>
        <source>AI 运行时不能删除当前选中的参考图，请先停止。</source>
        <translation>AI 執行時不能刪除目前選中的參考圖，請先停止。</translation>
    </message>
    <message>
        <source>参考图 </source>
        <translation>參考圖 </translation>
    </message>
    <message>
        <source>选择参考图 </source>
        <translation>選擇參考圖 </translation>
    </message>
    <message>
        <source>参考图完整显示；删除只影响本地参考图，不改变虚拟摄像头输出</source>
        <translation>參考圖完整顯示；刪除只影響本機參考圖，不改變虛擬攝影機輸出</translation>
    </message>
    <message>
        <source>删除参考图 </source>
        <translation>刪除參考圖 </translation>
    </message>
    <message>
        <source>仅删除此本地参考图</source>
        <translation>僅刪除此本機參考圖</translation>
    </message>
    <message>
        <source>删除本地参考图</source>
        <translation>刪除本機參考圖</translation>
    </message>
    <message>
        <source>连接状态</source>
        <translation>連線狀態</translation>
    </message>
    <message>
        <source>本次时长</source>
        <translation>本次時長</translation>
    </message>
    <message>
        <source>正在准备 AI 画面…</source>
        <translation>正在準備 AI 畫面…</translation>
    </message>
    <message>
        <source>本次时长 </source>
        <translation>本次時長 </translation>
    </message>
    <message>
        <source>本次结算</source>
        <translation>本次結算</translation>
    </message>
    <message>
        <source>本次结算 </source>
        <translation>本次結算 </translation>
    </message>
    <message>
        <source>从首帧显示到停止的时长，扣费以服务端结算为准</source>
        <translation>從首影格顯示到停止的時長，扣費以伺服器結算為準</translation>
    </message>
    <message>
        <source>AI 画面比例与输出方向不一致，请检查摄像头方向后重试</source>
        <translation>AI 畫面比例與輸出方向不一致，請檢查攝影機方向後重試</translation>
    </message>
    <message>
        <source>；正在停止并核账</source>
        <translation>；正在停止並核帳</translation>
    </message>
    <message>
        <source>AI 已连接，停止后以服务端核账为准</source>
        <translation>AI 已連線，停止後以伺服器核帳為準</translation>
    </message>
    <message>
        <source>画面中断，正在停止并核账</source>
        <translation>畫面中斷，正在停止並核帳</translation>
    </message>
    <message>
        <source>画面中断</source>
        <translation>畫面中斷</translation>
    </message>
    <message>
        <source>本次连接未完成确认，已停止并核账，请稍后重试。</source>
        <translation>本次連線未完成確認，已停止並核帳，請稍後重試。</translation>
    </message>
    <message>
        <source>连接中断，AI 已停止，账单核实中</source>
        <translation>連線中斷，AI 已停止，帳單核實中</translation>
    </message>
    <message>
        <source>连接中断，AI 已停止</source>
        <translation>連線中斷，AI 已停止</translation>
    </message>
    <message>
        <source>暂未收到 AI 画面，请重试</source>
        <translation>暫未收到 AI 畫面，請重試</translation>
    </message>
    <message>
        <source>服务端正在核账</source>
        <translation>伺服器正在核帳</translation>
    </message>
    <message>
        <source>媒体连接失败，正在核账</source>
        <translation>媒體連線失敗，正在核帳</translation>
    </message>
    <message>
        <source>媒体连接失败</source>
        <translation>媒體連線失敗</translation>
    </message>
    <message>
        <source>摄像头未能及时发送，已停止并核账</source>
        <translation>攝影機未能及時傳送，已停止並核帳</translation>
    </message>
    <message>
        <source>切换过于频繁，请稍后重试。AI 仍在运行。</source>
        <translation>切換過於頻繁，請稍後重試。AI 仍在執行。</translation>
    </message>
    <message>
        <source>切换结果暂未确认，请留意画面变化。</source>
        <translation>切換結果暫未確認，請留意畫面變化。</translation>
    </message>
    <message>
        <source>参考图过大，未能切换。请压缩图片或换一张；当前 AI 继续使用上一张参考图。</source>
        <translation>參考圖過大，未能切換。請壓縮圖片或換一張；目前 AI 繼續使用上一張參考圖。</translation>
    </message>
    <message>
        <source>参考图无法用于在线切换，请换用较小的 PNG、JPEG 或 WebP 图片。</source>
        <translation>參考圖無法用於線上切換，請改用較小的 PNG、JPEG 或 WebP 圖片。</translation>
    </message>
    <message>
        <source>参考方案切换失败，请调整后重试。</source>
        <translation>參考方案切換失敗，請調整後重試。</translation>
    </message>
    <message>
        <source>请先上传并选中参考图，再开始创作。</source>
        <translation>請先上傳並選取參考圖，再開始創作。</translation>
    </message>
    <message>
        <source>请先开启本地预览，再开始 AI 创作。</source>
        <translation>請先開啟本機預覽，再開始 AI 創作。</translation>
    </message>
    <message>
        <source>正在等待摄像头画面，请稍后重试</source>
        <translation>正在等待攝影機畫面，請稍後重試</translation>
    </message>
    <message>
        <source>请开启摄像头预览并选择参考图</source>
        <translation>請開啟攝影機預覽並選擇參考圖</translation>
    </message>
    <message>
        <source>正在确认摄像头支持的帧率，请稍后重试或重新选择设备</source>
        <translation>正在確認攝影機支援的影格率，請稍後重試或重新選擇裝置</translation>
    </message>
    <message>
        <source>正在准备虚拟摄像头，准备好后自动连接 AI</source>
        <translation>正在準備虛擬攝影機，準備好後自動連線 AI</translation>
    </message>
    <message>
        <source>正在停止并核账</source>
        <translation>正在停止並核帳</translation>
    </message>
    <message>
        <source>本次 AI 连接未完成</source>
        <translation>本次 AI 連線未完成</translation>
    </message>
    <message>
        <source>已取消连接</source>
        <translation>已取消連線</translation>
    </message>
    <message>
        <source>正在停止 AI 并核账</source>
        <translation>正在停止 AI 並核帳</translation>
    </message>
    <message>
        <source>；会话已停止，账单已核验</source>
        <translation>；工作階段已停止，帳單已核驗</translation>
    </message>
    <message>
        <source>；AI 已停止，账单核验中</source>
        <translation>；AI 已停止，帳單核驗中</translation>
    </message>
    <message>
        <source>会话已停止，实际扣费已核验</source>
        <translation>工作階段已停止，實際扣點已核驗</translation>
    </message>
    <message>
        <source>画面已停止，正在核实实际扣费；未用预留将退回</source>
        <translation>畫面已停止，正在核實實際扣點；未用預留將退回</translation>
    </message>
    <message>
        <source>；账单已核验</source>
        <translation>；帳單已核驗</translation>
    </message>
    <message>
        <source>；账单核验中</source>
        <translation>；帳單核驗中</translation>
    </message>
    <message>
        <source>本次可用时长已结束，AI 已停止</source>
        <translation>本次可用時長已結束，AI 已停止</translation>
    </message>
    <message>
        <source>本次 AI 连接超时，已停止，正在核账。</source>
        <translation>本次 AI 連線逾時，已停止，正在核帳。</translation>
    </message>
    <message>
        <source>正在发送参考方案…</source>
        <translation>正在傳送參考方案…</translation>
    </message>
    <message>
        <source>参考方案已发送，正在确认切换…</source>
        <translation>參考方案已傳送，正在確認切換…</translation>
    </message>
    <message>
        <source>参考方案已发送，画面稍后更新</source>
        <translation>參考方案已傳送，畫面稍後更新</translation>
    </message>
    <message>
        <source>参考方案已切换</source>
        <translation>參考方案已切換</translation>
    </message>
    <message>
        <source>可用积分</source>
        <translation>可用積分</translation>
    </message>
    <message>
        <source>已充值积分</source>
        <translation>已儲值積分</translation>
    </message>
    <message>
        <source>赠送积分</source>
        <translation>贈送積分</translation>
    </message>
    <message>
        <source>刷新账户</source>
        <translation>重新整理帳戶</translation>
    </message>
    <message>
        <source>正在创建订单，请稍候…</source>
        <translation>正在建立訂單，請稍候…</translation>
    </message>
    <message>
        <source>界面预览不可支付</source>
        <translation>介面預覽不可支付</translation>
    </message>
    <message>
        <source>积分购买暂未开放</source>
        <translation>積分購買暫未開放</translation>
    </message>
    <message>
        <source>请选择可购买的套餐</source>
        <translation>請選擇可購買的方案</translation>
    </message>
    <message>
        <source>请选择可用的支付方式</source>
        <translation>請選擇可用的支付方式</translation>
    </message>
    <message>
        <source>限时优惠</source>
        <translation>限時優惠</translation>
    </message>
    <message>
        <source>约 </source>
        <translation>約 </translation>
    </message>
    <message>
        <source> 分钟</source>
        <translation> 分鐘</translation>
    </message>
    <message>
        <source>支付宝</source>
        <translation>支付寶</translation>
    </message>
    <message>
        <source>微信支付</source>
        <translation>微信支付</translation>
    </message>
    <message>
        <source>暂未开放</source>
        <translation>暫未開放</translation>
    </message>
    <message>
        <source>暂不可用</source>
        <translation>暫不可用</translation>
    </message>
    <message>
        <source>USDT 付款单</source>
        <translation>USDT 付款單</translation>
    </message>
    <message>
        <source>充值到账</source>
        <translation>儲值到帳</translation>
    </message>
    <message>
        <source>AI 实际消耗</source>
        <translation>AI 實際消耗</translation>
    </message>
    <message>
        <source>会话预留（非扣费）</source>
        <translation>會話預留（非扣費）</translation>
    </message>
    <message>
        <source>未用预留退回</source>
        <translation>未用預留退回</translation>
    </message>
    <message>
        <source>退款</source>
        <translation>退款</translation>
    </message>
    <message>
        <source>明细说明待同步</source>
        <translation>明細說明待同步</translation>
    </message>
    <message>
        <source>明细 #</source>
        <translation>明細 #</translation>
    </message>
    <message>
        <source>上个月</source>
        <translation>上個月</translation>
    </message>
    <message>
        <source>yyyy年M月</source>
        <translation>yyyy年M月</translation>
    </message>
    <message>
        <source>下个月</source>
        <translation>下個月</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>今天</source>
        <translation>今天</translation>
    </message>
    <message>
        <source>关闭待支付订单？</source>
        <translation>關閉待支付訂單？</translation>
    </message>
    <message>
        <source>结束付款单后请勿继续转账。链上地址仍可收款，晚到账需要核对；若已付款，请先查询。</source>
        <translation>結束付款單後請勿繼續轉帳。鏈上地址仍可收款，晚到帳需要核對；若已付款，請先查詢。</translation>
    </message>
    <message>
        <source>关闭后此订单将不能继续付款；若已付款，请先查询支付结果。</source>
        <translation>關閉後此訂單將不能繼續付款；若已付款，請先查詢支付結果。</translation>
    </message>
    <message>
        <source>保留订单</source>
        <translation>保留訂單</translation>
    </message>
    <message>
        <source>关闭订单</source>
        <translation>關閉訂單</translation>
    </message>
    <message>
        <source>日历</source>
        <translation>日曆</translation>
    </message>
    <message>
        <source>筛选记录</source>
        <translation>篩選記錄</translation>
    </message>
    <message>
        <source>日期范围（YYYY-MM-DD）</source>
        <translation>日期範圍（YYYY-MM-DD）</translation>
    </message>
    <message>
        <source>开始日期</source>
        <translation>開始日期</translation>
    </message>
    <message>
        <source>选择开始日期</source>
        <translation>選擇開始日期</translation>
    </message>
    <message>
        <source>结束日期</source>
        <translation>結束日期</translation>
    </message>
    <message>
        <source>选择结束日期</source>
        <translation>選擇結束日期</translation>
    </message>
    <message>
        <source>订单状态与支付渠道</source>
        <translation>訂單狀態與支付管道</translation>
    </message>
    <message>
        <source>积分变动类型</source>
        <translation>積分變動類型</translation>
    </message>
    <message>
        <source>付款币种</source>
        <translation>付款幣種</translation>
    </message>
    <message>
        <source>查询失败会保留上次结果，可调整条件后重试。</source>
        <translation>查詢失敗會保留上次結果，可調整條件後重試。</translation>
    </message>
    <message>
        <source>清除条件</source>
        <translation>清除條件</translation>
    </message>
    <message>
        <source>应用筛选</source>
        <translation>套用篩選</translation>
    </message>
    <message>
        <source>待支付</source>
        <translation>待支付</translation>
    </message>
    <message>
        <source>支付已确认</source>
        <translation>支付已確認</translation>
    </message>
    <message>
        <source>已过期</source>
        <translation>已過期</translation>
    </message>
    <message>
        <source>已退款</source>
        <translation>已退款</translation>
    </message>
    <message>
        <source>到账待核对</source>
        <translation>到帳待核對</translation>
    </message>
    <message>
        <source>关闭中</source>
        <translation>關閉中</translation>
    </message>
    <message>
        <source>关闭待重试</source>
        <translation>關閉待重試</translation>
    </message>
    <message>
        <source>关闭结果待确认</source>
        <translation>關閉結果待確認</translation>
    </message>
    <message>
        <source>订单号 </source>
        <translation>訂單號 </translation>
    </message>
    <message>
        <source>查状态</source>
        <translation>查狀態</translation>
    </message>
    <message>
        <source>继续支付</source>
        <translation>繼續支付</translation>
    </message>
    <message>
        <source>正在关闭…</source>
        <translation>正在關閉…</translation>
    </message>
    <message>
        <source>重试关闭</source>
        <translation>重試關閉</translation>
    </message>
    <message>
        <source>已支付</source>
        <translation>已支付</translation>
    </message>
    <message>
        <source>已到账</source>
        <translation>已到帳</translation>
    </message>
    <message>
        <source>全部类型</source>
        <translation>全部類型</translation>
    </message>
    <message>
        <source>消耗</source>
        <translation>消耗</translation>
    </message>
    <message>
        <source>预留</source>
        <translation>預留</translation>
    </message>
    <message>
        <source>释放</source>
        <translation>釋放</translation>
    </message>
    <message>
        <source>到期</source>
        <translation>到期</translation>
    </message>
    <message>
        <source>全部渠道</source>
        <translation>全部管道</translation>
    </message>
    <message>
        <source>微信</source>
        <translation>微信</translation>
    </message>
    <message>
        <source>全部币种</source>
        <translation>全部幣種</translation>
    </message>
    <message>
        <source>人民币 CNY</source>
        <translation>人民幣 CNY</translation>
    </message>
    <message>
        <source>美元 USD</source>
        <translation>美元 USD</translation>
    </message>
    <message>
        <source>其他渠道</source>
        <translation>其他管道</translation>
    </message>
    <message>
        <source>全部时间</source>
        <translation>全部時間</translation>
    </message>
    <message>
        <source>近 7 天</source>
        <translation>近 7 天</translation>
    </message>
    <message>
        <source>近 30 天</source>
        <translation>近 30 天</translation>
    </message>
    <message>
        <source>本月</source>
        <translation>本月</translation>
    </message>
    <message>
        <source>自定义日期</source>
        <translation>自訂日期</translation>
    </message>
    <message>
        <source>搜索订单号 / 套餐</source>
        <translation>搜尋訂單號 / 方案</translation>
    </message>
    <message>
        <source>搜索明细号 / 说明</source>
        <translation>搜尋明細號 / 說明</translation>
    </message>
    <message>
        <source>筛选</source>
        <translation>篩選</translation>
    </message>
    <message>
        <source>查询中…</source>
        <translation>查詢中…</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>查詢</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>重設</translation>
    </message>
    <message>
        <source>没有符合条件的记录</source>
        <translation>沒有符合條件的記錄</translation>
    </message>
    <message>
        <source>调整日期和筛选条件后再试</source>
        <translation>調整日期和篩選條件後再試</translation>
    </message>
    <message>
        <source>清除筛选</source>
        <translation>清除篩選</translation>
    </message>
    <message>
        <source>读取中…</source>
        <translation>讀取中…</translation>
    </message>
    <message>
        <source>订单确认</source>
        <translation>訂單確認</translation>
    </message>
    <message>
        <source>请选择套餐</source>
        <translation>請選擇方案</translation>
    </message>
    <message>
        <source>到账积分</source>
        <translation>到帳積分</translation>
    </message>
    <message>
        <source> 充值 + </source>
        <translation> 儲值 + </translation>
    </message>
    <message>
        <source> 赠送</source>
        <translation> 贈送</translation>
    </message>
    <message>
        <source>选择后查看积分构成</source>
        <translation>選擇後查看積分構成</translation>
    </message>
    <message>
        <source>有效期</source>
        <translation>有效期</translation>
    </message>
    <message>
        <source>充值金额</source>
        <translation>儲值金額</translation>
    </message>
    <message>
        <source>优惠码</source>
        <translation>優惠碼</translation>
    </message>
    <message>
        <source>选填</source>
        <translation>選填</translation>
    </message>
    <message>
        <source>活动价不可叠加优惠码</source>
        <translation>活動價不可疊加優惠碼</translation>
    </message>
    <message>
        <source>优惠码（选填）</source>
        <translation>優惠碼（選填）</translation>
    </message>
    <message>
        <source>订单金额</source>
        <translation>訂單金額</translation>
    </message>
    <message>
        <source>1 USD = 1 USDT，到账量见付款单</source>
        <translation>1 USD = 1 USDT，到帳量見付款單</translation>
    </message>
    <message>
        <source>1 USD = 1 USDT · 准确应到账数量见付款单</source>
        <translation>1 USD = 1 USDT · 準確應到帳數量見付款單</translation>
    </message>
    <message>
        <source>同意积分购买协议</source>
        <translation>同意積分購買協議</translation>
    </message>
    <message>
        <source>我已阅读并同意</source>
        <translation>我已閱讀並同意</translation>
    </message>
    <message>
        <source>《积分购买协议》</source>
        <translation>《積分購買協議》</translation>
    </message>
    <message>
        <source>正在创建订单…</source>
        <translation>正在建立訂單…</translation>
    </message>
    <message>
        <source>生成付款单</source>
        <translation>產生付款單</translation>
    </message>
    <message>
        <source>去支付</source>
        <translation>去支付</translation>
    </message>
    <message>
        <source>当前币种未开售</source>
        <translation>當前幣種未開售</translation>
    </message>
    <message>
        <source>自选金额，不享受优惠</source>
        <translation>自選金額，不享受優惠</translation>
    </message>
    <message>
        <source>暂不可购买</source>
        <translation>暫不可購買</translation>
    </message>
    <message>
        <source>选择套餐</source>
        <translation>選擇方案</translation>
    </message>
    <message>
        <source>暂无美元套餐，请稍后查看或切换人民币</source>
        <translation>暫無美元方案，請稍後查看或切換人民幣</translation>
    </message>
    <message>
        <source>暂无可购买套餐，请稍后重试</source>
        <translation>暫無可購買方案，請稍後重試</translation>
    </message>
    <message>
        <source>支付方式</source>
        <translation>支付方式</translation>
    </message>
    <message numerus="yes">
        <source>每人限购 %n 次</source>
        <translation>
            <numerusform>每人限購 %n 次</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 积分</source>
        <translation>
            <numerusform>%1 積分</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>共 %n 条</source>
        <translation>
            <numerusform>共 %n 筆</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>每页 %n 条</source>
        <translation>
            <numerusform>每頁 %n 筆</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 个月</source>
        <translation>
            <numerusform>%n 個月</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>至少 %n 位，包含大写字母、小写字母和数字</source>
        <translation>
            <numerusform>至少 %n 位，包含大寫字母、小寫字母和數字</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 实付积分</source>
        <translation>
            <numerusform>%n 實付積分</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 赠送积分</source>
        <translation>
            <numerusform>%n 贈送積分</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 个月（自付款起）</source>
        <translation>
            <numerusform>%n 個月（自付款起）</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>实付 %1 积分</source>
        <translation>
            <numerusform>實付 %1 積分</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>赠送 %1 积分</source>
        <translation>
            <numerusform>贈送 %1 積分</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>重新发送（%n 秒）</source>
        <translation>
            <numerusform>重新傳送（%n 秒）</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 / %n 条消息</source>
        <translation>
            <numerusform>%1 / %n 則訊息</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 页</source>
        <translation>
            <numerusform>%n 頁</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 / %n 页</source>
        <translation>
            <numerusform>%1 / %n 頁</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>密码至少 %n 位，须包含大写字母、小写字母和数字。</source>
        <translation>
            <numerusform>密碼至少 %n 位，須包含大寫字母、小寫字母和數字。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>已读取 %1 / %n 条</source>
        <translation>
            <numerusform>已讀取 %1 / %n 筆</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>当前可用积分不足 %n，请先充值后开始 AI</source>
        <translation>
            <numerusform>目前可用積分不足 %n，請先儲值後開始 AI</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>当前可用积分不足 %n，请先充值</source>
        <translation>
            <numerusform>目前可用積分不足 %n，請先儲值</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>本次预计约 %n 秒，建议先充值</source>
        <translation>
            <numerusform>本次預計約 %n 秒，建議先儲值</numerusform>
        </translation>
    </message>
</context>
</TS>
