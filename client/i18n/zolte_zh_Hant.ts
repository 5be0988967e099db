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
        <source>密码至少 %1 位，须包含大写字母、小写字母和数字。</source>
        <translation>密碼至少 %1 位，須包含大寫字母、小寫字母和數字。</translation>
    </message>
    <message>
        <source>已清除无法读取的已存密码，请重新输入。</source>
        <translation>已清除無法讀取的已存密碼，請重新輸入。</translation>
    </message>
    <message>
        <source>当前可用积分不足 %1，请先充值后开始 AI</source>
        <translation>目前可用積分不足 %1，請先儲值後開始 AI</translation>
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
        <source> 积分</source>
        <translation> 積分</translation>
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
        <source>当前可用积分不足 %1，请先充值</source>
        <translation>目前可用積分不足 %1，請先儲值</translation>
    </message>
    <message>
        <source>本次预计约 %1 秒，建议先充值</source>
        <translation>本次預計約 %1 秒，建議先儲值</translation>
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
        <source>至少 %1 位，包含大写字母、小写字母和数字</source>
        <translation>至少 %1 位，包含大寫字母、小寫字母和數字</translation>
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
        <source>重新发送（%1 秒）</source>
        <translation>重新傳送（%1 秒）</translation>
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
</context>
</TS>
