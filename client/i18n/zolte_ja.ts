<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="zh_CN">
<context>
    <name>ZolteUI</name>
    <message>
        <source>Qt 独立版更新通道尚未发布版本</source>
        <translation>Qt 版の更新チャネルはまだバージョンを公開していません</translation>
    </message>
    <message>
        <source>参考图过大，请压缩图片或换一张后重试。</source>
        <translation>参照画像が大きすぎます。画像を圧縮するか別の画像に変えて再試行してください。</translation>
    </message>
    <message>
        <source>发现新版本 </source>
        <translation>新しいバージョンがあります: </translation>
    </message>
    <message>
        <source>图片处理失败，请重新选择</source>
        <translation>画像を処理できませんでした。選び直してください</translation>
    </message>
    <message>
        <source>安全连接校验失败，请检查网络或更新客户端后重试</source>
        <translation>安全な接続を確認できませんでした。ネットワークを確認するか、クライアントを更新してから再試行してください</translation>
    </message>
    <message>
        <source>安装前校验失败</source>
        <translation>インストール前の検証に失敗しました</translation>
    </message>
    <message>
        <source>密码至少 %1 位，须包含大写字母、小写字母和数字。</source>
        <translation>パスワードは %1 文字以上で、大文字・小文字・数字を含める必要があります。</translation>
    </message>
    <message>
        <source>已清除无法读取的已存密码，请重新输入。</source>
        <translation>保存されたパスワードを読み取れなかったため削除しました。もう一度入力してください。</translation>
    </message>
    <message>
        <source>当前可用积分不足 %1，请先充值后开始 AI</source>
        <translation>利用可能なポイントが %1 に足りません。チャージしてから AI を開始してください</translation>
    </message>
    <message>
        <source>当前已是最新版本</source>
        <translation>すでに最新バージョンです</translation>
    </message>
    <message>
        <source>操作较频繁，请稍后重试</source>
        <translation>操作が多すぎます。しばらくしてから再試行してください</translation>
    </message>
    <message>
        <source>无法保存更新文件</source>
        <translation>更新ファイルを保存できません</translation>
    </message>
    <message>
        <source>无法载入验证密钥</source>
        <translation>検証キーを読み込めません</translation>
    </message>
    <message>
        <source>更新信息无效</source>
        <translation>更新情報が無効です</translation>
    </message>
    <message>
        <source>更新信息过大</source>
        <translation>更新情報が大きすぎます</translation>
    </message>
    <message>
        <source>更新包不适用于 Qt 客户端</source>
        <translation>この更新パッケージは Qt クライアント用ではありません</translation>
    </message>
    <message>
        <source>更新地址无效</source>
        <translation>更新アドレスが無効です</translation>
    </message>
    <message>
        <source>更新密钥无效</source>
        <translation>更新キーが無効です</translation>
    </message>
    <message>
        <source>更新已取消</source>
        <translation>更新をキャンセルしました</translation>
    </message>
    <message>
        <source>更新已校验，安装会退出客户端</source>
        <translation>更新を検証しました。インストールするとクライアントを終了します</translation>
    </message>
    <message>
        <source>更新未完成或校验失败，请重试</source>
        <translation>更新が完了しなかったか検証に失敗しました。再試行してください</translation>
    </message>
    <message>
        <source>更新版本无效</source>
        <translation>更新バージョンが無効です</translation>
    </message>
    <message>
        <source>更新签名校验失败</source>
        <translation>更新の署名を検証できませんでした</translation>
    </message>
    <message>
        <source>更新签名格式无效</source>
        <translation>更新の署名形式が無効です</translation>
    </message>
    <message>
        <source>更新验证密钥缺失</source>
        <translation>更新の検証キーがありません</translation>
    </message>
    <message>
        <source>服务暂时不可用，请稍后重试</source>
        <translation>サービスは一時的に利用できません。しばらくしてから再試行してください</translation>
    </message>
    <message>
        <source>检查更新失败，请稍后重试</source>
        <translation>更新を確認できませんでした。しばらくしてから再試行してください</translation>
    </message>
    <message>
        <source>正在下载更新…</source>
        <translation>更新をダウンロードしています…</translation>
    </message>
    <message>
        <source>正在检查更新…</source>
        <translation>更新を確認しています…</translation>
    </message>
    <message>
        <source>登录已失效，请重新登录</source>
        <translation>サインインの有効期限が切れました。もう一度サインインしてください</translation>
    </message>
    <message>
        <source>请先阅读并同意用户协议和隐私政策。</source>
        <translation>先に利用規約とプライバシーポリシーを読み、同意してください。</translation>
    </message>
    <message>
        <source>请检查邮箱地址；该邮箱若已注册，请直接登录或找回密码。</source>
        <translation>メールアドレスを確認してください。登録済みの場合は、そのままサインインするかパスワードを再設定してください。</translation>
    </message>
    <message>
        <source>请求未完成，请检查网络后重试</source>
        <translation>リクエストを完了できませんでした。ネットワークを確認して再試行してください</translation>
    </message>
    <message>
        <source>账号已停用，请联系管理员</source>
        <translation>アカウントは停止されています。管理者に連絡してください</translation>
    </message>
    <message>
        <source>账号已在另一台设备登录</source>
        <translation>このアカウントは別のデバイスでサインインしました</translation>
    </message>
    <message>
        <source>账号或密码不正确</source>
        <translation>アカウントまたはパスワードが正しくありません</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>システムに合わせる</translation>
    </message>
    <message>
        <source>输入内容不符合要求，请检查必填项后重试</source>
        <translation>入力内容が要件を満たしていません。必須項目を確認して再試行してください</translation>
    </message>
    <message>
        <source>邮箱验证码不正确、已过期或已失效，请重新获取。</source>
        <translation>メール認証コードが正しくないか、期限切れまたは無効です。もう一度取得してください。</translation>
    </message>
    <message>
        <source>摄像头已就绪</source>
        <translation>カメラの準備ができました</translation>
    </message>
    <message>
        <source>摄像头暂时无法启动，请重试；仍失败请导出诊断并联系客服。</source>
        <translation>カメラを起動できません。もう一度お試しください。失敗が続く場合は診断情報を書き出してサポートにお問い合わせください。</translation>
    </message>
    <message>
        <source> 积分</source>
        <translation> ポイント</translation>
    </message>
    <message>
        <source>当前登录账号</source>
        <translation>ログイン中のアカウント</translation>
    </message>
    <message>
        <source>复制账号 ID</source>
        <translation>アカウント ID をコピー</translation>
    </message>
    <message>
        <source>账户积分总额（含会话预留）</source>
        <translation>ポイント合計（セッション予約分を含む）</translation>
    </message>
    <message>
        <source>快捷充值</source>
        <translation>すぐにチャージ</translation>
    </message>
    <message>
        <source>账户与安全</source>
        <translation>アカウントとセキュリティ</translation>
    </message>
    <message>
        <source>支付订单与积分明细</source>
        <translation>支払い注文とポイント履歴</translation>
    </message>
    <message>
        <source>退出登录</source>
        <translation>ログアウト</translation>
    </message>
    <message>
        <source>线路选择</source>
        <translation>接続ルート</translation>
    </message>
    <message>
        <source>请先停止 AI 并完成核账后再切换。</source>
        <translation>AI を停止し、精算が終わってから切り替えてください。</translation>
    </message>
    <message>
        <source>当前操作完成后可切换线路。</source>
        <translation>現在の操作が終わるとルートを切り替えられます。</translation>
    </message>
    <message>
        <source>线路一</source>
        <translation>ルート 1</translation>
    </message>
    <message>
        <source>海外线路</source>
        <translation>海外ルート</translation>
    </message>
    <message>
        <source>检查中…</source>
        <translation>確認中…</translation>
    </message>
    <message>
        <source>积分充值</source>
        <translation>ポイントをチャージ</translation>
    </message>
    <message>
        <source>支付订单</source>
        <translation>支払い注文</translation>
    </message>
    <message>
        <source>积分明细</source>
        <translation>ポイント履歴</translation>
    </message>
    <message>
        <source>请选择</source>
        <translation>選択してください</translation>
    </message>
    <message>
        <source>未命名选项</source>
        <translation>名前のない項目</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>前のページ</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>次のページ</translation>
    </message>
    <message>
        <source>准备本地画面</source>
        <translation>ローカル映像の準備</translation>
    </message>
    <message>
        <source>选择创作模式</source>
        <translation>作成モードを選ぶ</translation>
    </message>
    <message>
        <source>选择参考形象</source>
        <translation>参考画像を選ぶ</translation>
    </message>
    <message>
        <source>开始 AI 创作</source>
        <translation>AI 作成を開始</translation>
    </message>
    <message>
        <source>指引显示期间，本地预览暂时隐藏。关闭指引后恢复。请先准备摄像头，再调整镜像和画面旋转。</source>
        <translation>ガイドの表示中はローカルプレビューを一時的に隠し、閉じると戻ります。まずカメラを準備し、ミラーと映像の回転を調整してください。</translation>
    </message>
    <message>
        <source>在高亮区域选择需要的模式。当前默认模式可直接保留，点击下一步继续了解。</source>
        <translation>強調表示された部分で必要なモードを選んでください。既定のモードのままでもかまいません。「次へ」で続けます。</translation>
    </message>
    <message>
        <source>点击高亮卡片可导入参考图，也可以先点下一步完成导览，稍后再设置。</source>
        <translation>強調表示されたカードをクリックすると参考画像を読み込めます。「次へ」でガイドを終えて、後で設定してもかまいません。</translation>
    </message>
    <message>
        <source>完成指引后，确认摄像头预览和参考图，再点击高亮按钮开始。导览不会自动启动创作。</source>
        <translation>ガイドの後、カメラのプレビューと参考画像を確認してから、強調表示されたボタンで開始してください。ガイドが作成を自動で始めることはありません。</translation>
    </message>
    <message>
        <source>跳过使用指引</source>
        <translation>ガイドをスキップ</translation>
    </message>
    <message>
        <source>会话处理中，指引仅供查看。请关闭指引后，按当前状态操作。</source>
        <translation>セッションを処理中のため、ガイドは閲覧のみです。ガイドを閉じてから現在の状態に合わせて操作してください。</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>スキップ</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>前へ</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>次へ</translation>
    </message>
    <message>
        <source>请勿使用公众人物或明星头像。</source>
        <translation>公人や有名人の写真は使わないでください。</translation>
    </message>
    <message>
        <source>请使用本人或已获授权的清晰单人参考图，不使用他人未授权肖像。</source>
        <translation>ご本人または許可を得た方の、一人だけが写った鮮明な参考画像を使ってください。許可のない他人の肖像は使わないでください。</translation>
    </message>
    <message>
        <source>常用问题</source>
        <translation>よくある質問</translation>
    </message>
    <message>
        <source>摄像头与画面</source>
        <translation>カメラと映像</translation>
    </message>
    <message>
        <source>AI 连接</source>
        <translation>AI 接続</translation>
    </message>
    <message>
        <source>积分与支付</source>
        <translation>ポイントと支払い</translation>
    </message>
    <message>
        <source>开始 AI 前要准备什么？</source>
        <translation>AI を始める前に何を準備しますか？</translation>
    </message>
    <message>
        <source>先开启本地预览，确认画面正常。选择一张参考图，并检查账户积分。准备好后，点击「开始 AI 创作」。</source>
        <translation>まずローカルプレビューをオンにして映像を確認します。参考画像を 1 枚選び、ポイント残高を確認してください。準備ができたら「AI 作成を開始」をクリックします。</translation>
    </message>
    <message>
        <source>启动 AI 后黑屏或一直没有画面，怎么办？</source>
        <translation>AI を始めた後、画面が黒いまま・映像が出ない場合は？</translation>
    </message>
    <message>
        <source>先点击「停止 AI 创作」或「取消连接」，避免继续产生会话消耗。请勿长时间等待或反复启动测试。</source>
        <translation>まず「AI 作成を停止」または「接続をキャンセル」をクリックして、セッションの消費が続かないようにしてください。長く待ったり、何度も起動して試したりしないでください。</translation>
    </message>
    <message>
        <source>停止后，确认本地预览有画面，并检查摄像头、网络和参考图。参考图不合适可能导致启动失败，但黑屏也可能由连接或服务异常引起，换图不保证恢复。</source>
        <translation>停止した後、ローカルプレビューに映像があることを確認し、カメラ、ネットワーク、参考画像を確認してください。参考画像が不適切だと開始に失敗することがありますが、黒い画面は接続やサービスの異常でも起こるため、画像を替えても直るとは限りません。</translation>
    </message>
    <message>
        <source>请在「设置」中点击「导出诊断」，把账号 ID、问题发生时间和诊断文件交给客服；积分变动可在「账单」→「积分明细」查看。</source>
        <translation>「設定」で「診断をエクスポート」をクリックし、アカウント ID、問題が起きた時刻、診断ファイルをサポートにお送りください。ポイントの増減は「請求」→「ポイント履歴」で確認できます。</translation>
    </message>
    <message>
        <source>摄像头最低需要什么配置？</source>
        <translation>カメラの最低要件は？</translation>
    </message>
    <message>
        <source>建议使用 1280×720 或更高清的摄像头。若软件提示分辨率过低，请更换高清摄像头后重试。</source>
        <translation>1280×720 以上の解像度のカメラをお勧めします。解像度が低すぎると表示された場合は、高解像度のカメラに替えてから再度お試しください。</translation>
    </message>
    <message>
        <source>Windows 11 应该选择哪个虚拟摄像头？</source>
        <translation>Windows 11 ではどの仮想カメラを選べばよいですか？</translation>
    </message>
    <message>
        <source>优先选择 Zolte Camera win11版。</source>
        <translation>「Zolte Camera win11版」を優先して選んでください。</translation>
    </message>
    <message>
        <source>其他系统或需要兼容时，选择原有的 Zolte 摄像头，名称保持不变。</source>
        <translation>ほかのシステムや互換性が必要な場合は、従来の Zolte カメラを選んでください。名前は変わりません。</translation>
    </message>
    <message>
        <source>为什么其他软件中的显示范围不同？</source>
        <translation>ほかのアプリで表示される範囲が違うのはなぜですか？</translation>
    </message>
    <message>
        <source>其他软件或对方设备上的显示方式，由相应应用的采集和显示规则决定。可先检查该应用中的摄像头、画面比例和显示设置。</source>
        <translation>ほかのアプリや相手の端末での表示方法は、それぞれのアプリの取り込みと表示のルールで決まります。まずそのアプリのカメラ、画面比率、表示の設定を確認してください。</translation>
    </message>
    <message>
        <source>如何充值和查询积分使用记录？</source>
        <translation>ポイントのチャージと利用履歴の確認方法は？</translation>
    </message>
    <message>
        <source>打开「账单」即可选择套餐充值。在「支付订单」查看支付状态，在「积分明细」查询积分变动。</source>
        <translation>「請求」を開くとプランを選んでチャージできます。支払い状況は「支払い注文」、ポイントの増減は「ポイント履歴」で確認できます。</translation>
    </message>
    <message>
        <source>本地预览会消耗积分吗？</source>
        <translation>ローカルプレビューでポイントは消費されますか？</translation>
    </message>
    <message>
        <source>本地免费预览不消耗 AI 积分。AI 会话按 1 秒 / 积分计费，最终消耗以服务端结算账单为准。</source>
        <translation>無料のローカルプレビューでは AI ポイントは消費されません。AI セッションは 1 秒あたり 1 ポイントで課金され、最終的な消費はサーバーの精算に従います。</translation>
    </message>
    <message>
        <source>常见问题</source>
        <translation>よくある質問</translation>
    </message>
    <message>
        <source>关闭常见问题</source>
        <translation>よくある質問を閉じる</translation>
    </message>
    <message>
        <source>搜索问题，如摄像头、积分</source>
        <translation>質問を検索（例：カメラ、ポイント）</translation>
    </message>
    <message>
        <source>搜索常见问题</source>
        <translation>よくある質問を検索</translation>
    </message>
    <message>
        <source>参考图提醒</source>
        <translation>参考画像についての注意</translation>
    </message>
    <message>
        <source>收起答案</source>
        <translation>回答を閉じる</translation>
    </message>
    <message>
        <source>展开答案</source>
        <translation>回答を開く</translation>
    </message>
    <message>
        <source>查看使用指引</source>
        <translation>使い方ガイドを見る</translation>
    </message>
    <message>
        <source>导出诊断</source>
        <translation>診断をエクスポート</translation>
    </message>
    <message>
        <source>没有找到相关问题，请尝试其他关键词或联系客服。</source>
        <translation>該当する質問が見つかりません。別のキーワードを試すか、サポートにお問い合わせください。</translation>
    </message>
    <message>
        <source>没有找到答案？</source>
        <translation>答えが見つかりませんか？</translation>
    </message>
    <message>
        <source>查看官网教程</source>
        <translation>公式サイトのチュートリアル</translation>
    </message>
    <message>
        <source>联系客服</source>
        <translation>サポートに連絡</translation>
    </message>
    <message>
        <source>界面语言</source>
        <translation>表示言語</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>未能保存语言设置，请重试。</source>
        <translation>言語設定を保存できませんでした。もう一度お試しください。</translation>
    </message>
    <message>
        <source>下次启动：%1</source>
        <translation>次回起動時：%1</translation>
    </message>
    <message>
        <source>语言已保存，下次打开 Zolte 时生效。</source>
        <translation>言語を保存しました。次に Zolte を開いたときに反映されます。</translation>
    </message>
    <message>
        <source>使用指引</source>
        <translation>使い方ガイド</translation>
    </message>
    <message>
        <source>充值</source>
        <translation>チャージ</translation>
    </message>
    <message>
        <source>充值积分</source>
        <translation>ポイントをチャージ</translation>
    </message>
    <message>
        <source>查看更新</source>
        <translation>更新を見る</translation>
    </message>
    <message>
        <source>直播</source>
        <translation>ライブ</translation>
    </message>
    <message>
        <source>账单</source>
        <translation>請求</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>界面预览</source>
        <translation>画面プレビュー</translation>
    </message>
    <message>
        <source>↗ 官网</source>
        <translation>↗ 公式サイト</translation>
    </message>
    <message>
        <source>查看公告：</source>
        <translation>お知らせを見る：</translation>
    </message>
    <message>
        <source>本次登录隐藏公告</source>
        <translation>今回のログイン中はお知らせを隠す</translation>
    </message>
    <message>
        <source>摄像头</source>
        <translation>カメラ</translation>
    </message>
    <message>
        <source>虚拟摄像头</source>
        <translation>仮想カメラ</translation>
    </message>
    <message>
        <source>关于与更新</source>
        <translation>バージョン情報と更新</translation>
    </message>
    <message>
        <source>前往直播</source>
        <translation>ライブへ</translation>
    </message>
    <message>
        <source>客服与联系</source>
        <translation>サポートと連絡先</translation>
    </message>
    <message>
        <source>通知中心</source>
        <translation>通知センター</translation>
    </message>
    <message>
        <source>待安装</source>
        <translation>インストール待ち</translation>
    </message>
    <message>
        <source>下载中</source>
        <translation>ダウンロード中</translation>
    </message>
    <message>
        <source>有新版</source>
        <translation>新しいバージョン</translation>
    </message>
    <message>
        <source>语言 / Language</source>
        <translation>言語 / Language</translation>
    </message>
    <message>
        <source>当前界面：%1</source>
        <translation>現在の表示：%1</translation>
    </message>
    <message>
        <source>更改后，下次打开 Zolte 生效</source>
        <translation>変更は次に Zolte を開いたときに反映されます</translation>
    </message>
    <message>
        <source>%1 · 待生效</source>
        <translation>%1 · 反映待ち</translation>
    </message>
    <message>
        <source>%1 · 自动</source>
        <translation>%1 · 自動</translation>
    </message>
    <message>
        <source>☀ 浅色</source>
        <translation>☀ ライト</translation>
    </message>
    <message>
        <source>☾ 深色</source>
        <translation>☾ ダーク</translation>
    </message>
    <message>
        <source>我的账户</source>
        <translation>マイアカウント</translation>
    </message>
    <message>
        <source>修复bug</source>
        <translation>不具合の修正</translation>
    </message>
    <message>
        <source>更新会保留账户设置，原始素材文件不受影响。</source>
        <translation>更新後もアカウント設定は保たれ、元の素材ファイルには影響しません。</translation>
    </message>
    <message>
        <source>可先下载，AI 停止并完成核账后再安装。</source>
        <translation>先にダウンロードしておき、AI を停止して精算が終わってからインストールできます。</translation>
    </message>
    <message>
        <source>稍后</source>
        <translation>後で</translation>
    </message>
    <message>
        <source>正在下载…</source>
        <translation>ダウンロード中…</translation>
    </message>
    <message>
        <source>安装并重启</source>
        <translation>インストールして再起動</translation>
    </message>
    <message>
        <source>下载更新</source>
        <translation>更新をダウンロード</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>最小化</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>还原</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <source>请注册或登录账户后使用</source>
        <translation>登録またはサインインしてからご利用ください</translation>
    </message>
    <message>
        <source>尚未检查更新</source>
        <translation>まだ更新を確認していません</translation>
    </message>
    <message>
        <source>横屏</source>
        <translation>横向き</translation>
    </message>
    <message>
        <source>竖屏</source>
        <translation>縦向き</translation>
    </message>
    <message>
        <source>原方向</source>
        <translation>元の向き</translation>
    </message>
    <message>
        <source>右转</source>
        <translation>右に回転</translation>
    </message>
    <message>
        <source>倒转</source>
        <translation>上下反転</translation>
    </message>
    <message>
        <source>左转</source>
        <translation>左に回転</translation>
    </message>
    <message>
        <source>余额暂不可用，请稍后刷新</source>
        <translation>残高を取得できません。しばらくしてから更新してください</translation>
    </message>
    <message>
        <source>正在确认余额…</source>
        <translation>残高を確認しています…</translation>
    </message>
    <message>
        <source>当前可用积分不足 %1，请先充值</source>
        <translation>利用可能なポイントが %1 に足りません。先にチャージしてください</translation>
    </message>
    <message>
        <source>本次预计约 %1 秒，建议先充值</source>
        <translation>今回の見込みは約 %1 秒です。先にチャージすることをおすすめします</translation>
    </message>
    <message>
        <source>余额较少，建议先充值</source>
        <translation>残高が少なくなっています。先にチャージすることをおすすめします</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>コピーしました</translation>
    </message>
    <message>
        <source>复制未完成，请重试</source>
        <translation>コピーできませんでした。もう一度お試しください</translation>
    </message>
    <message>
        <source>最大化</source>
        <translation>最大化</translation>
    </message>
    <message>
        <source>或</source>
        <translation>または</translation>
    </message>
    <message>
        <source>使用 Google 登录或注册</source>
        <translation>Google でログインまたは登録</translation>
    </message>
    <message>
        <source>在系统浏览器中授权，无需填写 Zolte 邮箱验证码</source>
        <translation>システムのブラウザーで認証します。Zolte のメール認証コードは不要です</translation>
    </message>
    <message>
        <source>使用 Google 登录</source>
        <translation>Google でログイン</translation>
    </message>
    <message>
        <source>Google 已验证邮箱</source>
        <translation>Google が確認したメールアドレス</translation>
    </message>
    <message>
        <source>我已阅读并同意以下协议</source>
        <translation>以下の規約を読み、同意します</translation>
    </message>
    <message>
        <source>用户协议</source>
        <translation>利用規約</translation>
    </message>
    <message>
        <source>与</source>
        <translation>と</translation>
    </message>
    <message>
        <source>隐私政策</source>
        <translation>プライバシーポリシー</translation>
    </message>
    <message>
        <source>正在完成注册…</source>
        <translation>登録を完了しています…</translation>
    </message>
    <message>
        <source>同意并进入工作台</source>
        <translation>同意してスタジオへ</translation>
    </message>
    <message>
        <source>取消并返回</source>
        <translation>キャンセルして戻る</translation>
    </message>
    <message>
        <source>等待 Google 授权</source>
        <translation>Google の認証を待っています</translation>
    </message>
    <message>
        <source>请在系统浏览器中选择 Google 账号并完成授权。</source>
        <translation>システムのブラウザーで Google アカウントを選び、認証を完了してください。</translation>
    </message>
    <message>
        <source>重新打开浏览器</source>
        <translation>ブラウザーを再度開く</translation>
    </message>
    <message>
        <source>实时 AI 影像工作台</source>
        <translation>リアルタイム AI 映像スタジオ</translation>
    </message>
    <message>
        <source>把 AI 影像，
带进直播</source>
        <translation>AI 映像を、
ライブ配信へ</translation>
    </message>
    <message>
        <source>连接摄像头、选择参考形象，
在工作台预览并生成实时 AI 画面。</source>
        <translation>カメラをつなぎ、参照画像を選んで、
スタジオでリアルタイムの AI 映像を確認します。</translation>
    </message>
    <message>
        <source>摄像头输入</source>
        <translation>カメラ入力</translation>
    </message>
    <message>
        <source>查看本地画面与设备状态</source>
        <translation>ローカル映像とデバイスの状態を確認</translation>
    </message>
    <message>
        <source>参考形象</source>
        <translation>参照画像</translation>
    </message>
    <message>
        <source>选择参考图片，准备创作形象</source>
        <translation>参照画像を選び、作成の準備をします</translation>
    </message>
    <message>
        <source>实时画面</source>
        <translation>リアルタイム映像</translation>
    </message>
    <message>
        <source>查看 AI 输出与运行状态</source>
        <translation>AI の出力と動作状態を確認</translation>
    </message>
    <message>
        <source>Zolte · 实时影像创作</source>
        <translation>Zolte · リアルタイム映像制作</translation>
    </message>
    <message>
        <source>访问 Zolte 官网 ↗</source>
        <translation>Zolte 公式サイト ↗</translation>
    </message>
    <message>
        <source>两次密码不一致</source>
        <translation>パスワードが一致しません。</translation>
    </message>
    <message>
        <source>账号</source>
        <translation>アカウント</translation>
    </message>
    <message>
        <source>邮箱</source>
        <translation>メールアドレス</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>パスワード</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>パスワードを入力</translation>
    </message>
    <message>
        <source>确认密码</source>
        <translation>パスワードの確認</translation>
    </message>
    <message>
        <source>再次输入密码</source>
        <translation>パスワードを再入力</translation>
    </message>
    <message>
        <source>同意</source>
        <translation>同意する：</translation>
    </message>
    <message>
        <source>记住账号</source>
        <translation>アカウントを記憶</translation>
    </message>
    <message>
        <source>记住密码</source>
        <translation>パスワードを記憶</translation>
    </message>
    <message>
        <source>忘记密码</source>
        <translation>パスワードを忘れた</translation>
    </message>
    <message>
        <source>找回暂未开放</source>
        <translation>再設定は利用できません</translation>
    </message>
    <message>
        <source>如果该账号可用，我们会发送验证信息。</source>
        <translation>アカウントが有効な場合は、確認情報をお送りします。</translation>
    </message>
    <message>
        <source>密码找回暂未开放，请通过客服与联系获取帮助。</source>
        <translation>パスワードの再設定はまだ利用できません。サポートと連絡先からお問い合わせください。</translation>
    </message>
    <message>
        <source>正在处理…</source>
        <translation>処理中…</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>ログイン</translation>
    </message>
    <message>
        <source>注册账号</source>
        <translation>アカウントを作成</translation>
    </message>
    <message>
        <source>发送验证信息</source>
        <translation>確認情報を送信</translation>
    </message>
    <message>
        <source>密码找回暂未开放</source>
        <translation>パスワードの再設定は利用できません</translation>
    </message>
    <message>
        <source>至少 %1 位，包含大写字母、小写字母和数字</source>
        <translation>%1 文字以上、大文字・小文字・数字を含む</translation>
    </message>
    <message>
        <source>本机保存设置失败，请重试。</source>
        <translation>この端末に設定を保存できませんでした。もう一度お試しください。</translation>
    </message>
    <message>
        <source>还没有账号？立即注册</source>
        <translation>アカウントをお持ちでない方は登録</translation>
    </message>
    <message>
        <source>返回登录</source>
        <translation>ログインに戻る</translation>
    </message>
    <message>
        <source>完成注册</source>
        <translation>登録を完了</translation>
    </message>
    <message>
        <source>确认账号并接受协议，即可进入工作台</source>
        <translation>アカウントを確認して規約に同意すると、スタジオに入れます</translation>
    </message>
    <message>
        <source>请完成浏览器授权</source>
        <translation>ブラウザーで認証を完了してください</translation>
    </message>
    <message>
        <source>授权完成后，请返回 Zolte</source>
        <translation>認証が終わったら Zolte に戻ってください</translation>
    </message>
    <message>
        <source>欢迎回来</source>
        <translation>おかえりなさい</translation>
    </message>
    <message>
        <source>登录后进入你的影像工作台</source>
        <translation>ログインしてスタジオを開きます</translation>
    </message>
    <message>
        <source>创建你的账号</source>
        <translation>アカウントを作成</translation>
    </message>
    <message>
        <source>创建账号，开始你的影像创作</source>
        <translation>アカウントを作成して映像制作を始めましょう</translation>
    </message>
    <message>
        <source>验证账号后，重新设置登录密码</source>
        <translation>アカウントを確認してから、ログインパスワードを再設定します</translation>
    </message>
    <message>
        <source>设置新密码</source>
        <translation>新しいパスワードを設定</translation>
    </message>
    <message>
        <source>找回密码</source>
        <translation>パスワードの再設定</translation>
    </message>
    <message>
        <source>隐藏密码</source>
        <translation>パスワードを隠す</translation>
    </message>
    <message>
        <source>显示密码</source>
        <translation>パスワードを表示</translation>
    </message>
    <message>
        <source>按 Alt+P 显示或隐藏密码</source>
        <translation>Alt+P でパスワードの表示・非表示を切り替え</translation>
    </message>
    <message>
        <source>邮箱验证码</source>
        <translation>メール認証コード</translation>
    </message>
    <message>
        <source>六位邮箱验证码</source>
        <translation>6 桁のメール認証コード</translation>
    </message>
    <message>
        <source>找回密码邮箱验证码，六位数字</source>
        <translation>パスワード再設定用の 6 桁のメール認証コード</translation>
    </message>
    <message>
        <source>新密码</source>
        <translation>新しいパスワード</translation>
    </message>
    <message>
        <source>重置密码</source>
        <translation>パスワードを再設定</translation>
    </message>
    <message>
        <source>六位数字</source>
        <translation>6 桁の数字</translation>
    </message>
    <message>
        <source>邮箱验证码，六位数字</source>
        <translation>6 桁のメール認証コード</translation>
    </message>
    <message>
        <source>发送中…</source>
        <translation>送信中…</translation>
    </message>
    <message>
        <source>重新发送（%1 秒）</source>
        <translation>再送信（%1 秒）</translation>
    </message>
    <message>
        <source>发送验证码</source>
        <translation>コードを送信</translation>
    </message>
    <message>
        <source>验证码5分钟内有效，请勿向他人透露。</source>
        <translation>コードの有効期限は 5 分です。他人に教えないでください。</translation>
    </message>
    <message>
        <source>版本更新</source>
        <translation>バージョン更新</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>更新を確認</translation>
    </message>
    <message>
        <source>退出并安装</source>
        <translation>終了してインストール</translation>
    </message>
    <message>
        <source>取消下载</source>
        <translation>ダウンロードをキャンセル</translation>
    </message>
    <message>
        <source>界面外观</source>
        <translation>外観</translation>
    </message>
    <message>
        <source>浅色与深色随时切换</source>
        <translation>ライトとダークをいつでも切り替え</translation>
    </message>
    <message>
        <source>切换为浅色</source>
        <translation>ライトに切り替え</translation>
    </message>
    <message>
        <source>切换为深色</source>
        <translation>ダークに切り替え</translation>
    </message>
    <message>
        <source>当前语言</source>
        <translation>現在の言語</translation>
    </message>
    <message>
        <source>登录密码</source>
        <translation>ログインパスワード</translation>
    </message>
    <message>
        <source>此账号使用 Google 登录</source>
        <translation>このアカウントは Google でログインします</translation>
    </message>
    <message>
        <source>修改后重新登录，保护账户安全</source>
        <translation>変更後は再ログインが必要です。アカウントを安全に保ちます</translation>
    </message>
    <message>
        <source>设置邮箱密码</source>
        <translation>メールログイン用のパスワードを設定</translation>
    </message>
    <message>
        <source>修改密码</source>
        <translation>パスワードを変更</translation>
    </message>
    <message>
        <source>登录会话</source>
        <translation>ログインセッション</translation>
    </message>
    <message>
        <source>查看当前会话及最近活跃时间</source>
        <translation>現在のセッションと最近の利用時刻を確認</translation>
    </message>
    <message>
        <source>查看会话</source>
        <translation>セッションを表示</translation>
    </message>
    <message>
        <source>未登录</source>
        <translation>未ログイン</translation>
    </message>
    <message>
        <source>账号 ID：</source>
        <translation>アカウント ID：</translation>
    </message>
    <message>
        <source>复制账号</source>
        <translation>アカウントをコピー</translation>
    </message>
    <message>
        <source>选择本地摄像头</source>
        <translation>ローカルカメラ</translation>
    </message>
    <message>
        <source>选择连接到电脑的摄像头</source>
        <translation>パソコンに接続したカメラを選択</translation>
    </message>
    <message>
        <source>实时预览</source>
        <translation>リアルタイムプレビュー</translation>
    </message>
    <message>
        <source>正在打开摄像头…</source>
        <translation>カメラを起動しています…</translation>
    </message>
    <message>
        <source>摄像头预览已开启</source>
        <translation>カメラのプレビューはオンです</translation>
    </message>
    <message>
        <source>开启后可在工作台检查画面</source>
        <translation>オンにするとスタジオで映像を確認できます</translation>
    </message>
    <message>
        <source>取消打开</source>
        <translation>起動をキャンセル</translation>
    </message>
    <message>
        <source>关闭预览</source>
        <translation>プレビューを停止</translation>
    </message>
    <message>
        <source>重试预览</source>
        <translation>プレビューを再試行</translation>
    </message>
    <message>
        <source>开启预览</source>
        <translation>プレビューを開始</translation>
    </message>
    <message>
        <source>镜像画面</source>
        <translation>左右反転</translation>
    </message>
    <message>
        <source>按拍摄习惯调整左右方向</source>
        <translation>撮影スタイルに合わせて左右を調整</translation>
    </message>
    <message>
        <source>镜像已开启</source>
        <translation>反転オン</translation>
    </message>
    <message>
        <source>镜像已关闭</source>
        <translation>反転オフ</translation>
    </message>
    <message>
        <source>画面方向</source>
        <translation>映像の向き</translation>
    </message>
    <message>
        <source>与摄像头实际摆放方向一致</source>
        <translation>カメラの実際の向きに合わせます</translation>
    </message>
    <message>
        <source>此账号使用 Google 登录；如需邮箱密码，请退出后选择“忘记密码”完成验证。</source>
        <translation>このアカウントは Google でログインします。メール用のパスワードが必要な場合は、ログアウトして「パスワードを忘れた」から確認を完了してください。</translation>
    </message>
    <message>
        <source>此账号使用 Google 登录；邮箱找回服务尚未开放，请继续使用 Google 登录。</source>
        <translation>このアカウントは Google でログインします。メールでの再設定はまだ利用できないため、引き続き Google でログインしてください。</translation>
    </message>
    <message>
        <source>画面与输入</source>
        <translation>映像と入力</translation>
    </message>
    <message>
        <source>设备设置立即作用于当前预览</source>
        <translation>デバイスの設定はすぐに現在のプレビューに反映されます</translation>
    </message>
    <message>
        <source>输出到其他应用</source>
        <translation>他のアプリへ出力</translation>
    </message>
    <message>
        <source>在其他应用中选择对应的 Zolte 摄像头</source>
        <translation>他のアプリで対応する Zolte カメラを選択します</translation>
    </message>
    <message>
        <source>管理登录密码与登录会话</source>
        <translation>ログインパスワードとログインセッションを管理</translation>
    </message>
    <message>
        <source>关于 Zolte</source>
        <translation>Zolte について</translation>
    </message>
    <message>
        <source>版本 </source>
        <translation>バージョン </translation>
    </message>
    <message>
        <source>请先停止 AI，设备停止完成后可调整</source>
        <translation>先に AI を停止してください。デバイスの停止後に調整できます</translation>
    </message>
    <message>
        <source>本地预览与设备可调整，AI 仍需等待核账</source>
        <translation>ローカルプレビューとデバイスは調整できます。AI は精算の確認を待っています</translation>
    </message>
    <message>
        <source>设备无画面时，请检查连接与其他应用占用</source>
        <translation>映像が出ないときは、接続と他のアプリによる使用を確認してください</translation>
    </message>
    <message>
        <source>未找到 Zolte 摄像头时，请先确认虚拟输出已开启，再检查安装组件。</source>
        <translation>Zolte カメラが見つからないときは、仮想出力がオンか確認してから、インストールされたコンポーネントを確認してください。</translation>
    </message>
    <message>
        <source>账户操作结果以平台确认为准</source>
        <translation>アカウントの変更はプラットフォームの確認後に反映されます</translation>
    </message>
    <message>
        <source>让设备与账户，保持你的习惯</source>
        <translation>デバイスとアカウントを、いつものあなたに</translation>
    </message>
    <message>
        <source>计费与退款</source>
        <translation>料金と返金</translation>
    </message>
    <message>
        <source>设备系列</source>
        <translation>デバイスファミリー</translation>
    </message>
    <message>
        <source>当前 AI 状态</source>
        <translation>現在の AI の状態</translation>
    </message>
    <message>
        <source>正在运行</source>
        <translation>実行中</translation>
    </message>
    <message>
        <source>尚未运行</source>
        <translation>未実行</translation>
    </message>
    <message>
        <source>正在处理会话</source>
        <translation>セッションを処理中</translation>
    </message>
    <message>
        <source>原有摄像头</source>
        <translation>従来のカメラ</translation>
    </message>
    <message>
        <source>Windows 11 可能同时显示两种输出接口，选择其中一个即可；系统可能在设备名称后附加说明。</source>
        <translation>Windows 11 では 2 種類の出力が同時に表示されることがあります。どちらか一方を選べば十分です。デバイス名の後に説明が付くことがあります。</translation>
    </message>
</context>
</TS>
