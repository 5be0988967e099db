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
        <source>已清除无法读取的已存密码，请重新输入。</source>
        <translation>保存されたパスワードを読み取れなかったため削除しました。もう一度入力してください。</translation>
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
        <source>当前登录账号</source>
        <translation>ログイン中のアカウント</translation>
    </message>
    <message>
        <source>复制账号 ID</source>
        <translation>アカウント ID をコピー</translation>
    </message>
    <message>
        <source>账户积分总额（含会话预留）</source>
        <translation>クレジット合計（セッション予約分を含む）</translation>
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
        <translation>支払い注文とクレジット履歴</translation>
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
        <translation>クレジットをチャージ</translation>
    </message>
    <message>
        <source>支付订单</source>
        <translation>支払い注文</translation>
    </message>
    <message>
        <source>积分明细</source>
        <translation>クレジット履歴</translation>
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
        <translation>クレジットと支払い</translation>
    </message>
    <message>
        <source>开始 AI 前要准备什么？</source>
        <translation>AI を始める前に何を準備しますか？</translation>
    </message>
    <message>
        <source>先开启本地预览，确认画面正常。选择一张参考图，并检查账户积分。准备好后，点击「开始 AI 创作」。</source>
        <translation>まずローカルプレビューをオンにして映像を確認します。参考画像を 1 枚選び、クレジット残高を確認してください。準備ができたら「AI 作成を開始」をクリックします。</translation>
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
        <translation>「設定」で「診断をエクスポート」をクリックし、アカウント ID、問題が起きた時刻、診断ファイルをサポートにお送りください。クレジットの増減は「請求」→「クレジット履歴」で確認できます。</translation>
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
        <translation>クレジットのチャージと利用履歴の確認方法は？</translation>
    </message>
    <message>
        <source>打开「账单」即可选择套餐充值。在「支付订单」查看支付状态，在「积分明细」查询积分变动。</source>
        <translation>「請求」を開くとプランを選んでチャージできます。支払い状況は「支払い注文」、クレジットの増減は「クレジット履歴」で確認できます。</translation>
    </message>
    <message>
        <source>本地预览会消耗积分吗？</source>
        <translation>ローカルプレビューでクレジットは消費されますか？</translation>
    </message>
    <message>
        <source>本地免费预览不消耗 AI 积分。AI 会话按 1 秒 / 积分计费，最终消耗以服务端结算账单为准。</source>
        <translation>無料のローカルプレビューでは AI クレジットは消費されません。AI セッションは 1 秒あたり 1 クレジットで課金され、最終的な消費はサーバーの精算に従います。</translation>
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
        <translation>質問を検索（例：カメラ、クレジット）</translation>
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
        <translation>クレジットをチャージ</translation>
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
    <message>
        <source>注册配置读取失败，请检查网络后重新进入注册页重试。</source>
        <translation>登録設定を読み込めませんでした。ネットワークを確認し、登録画面を開き直してからもう一度お試しください。</translation>
    </message>
    <message>
        <source>请先完成账号验证</source>
        <translation>先にアカウントの認証を完了してください</translation>
    </message>
    <message>
        <source>已登录，但本机登录信息保存失败，请下次手动输入。</source>
        <translation>サインインしましたが、このパソコンにログイン情報を保存できませんでした。次回は手動で入力してください。</translation>
    </message>
    <message>
        <source>已退出登录</source>
        <translation>サインアウトしました</translation>
    </message>
    <message>
        <source>注册配置尚未加载，请稍后重试或重新进入注册页。</source>
        <translation>登録設定がまだ読み込まれていません。しばらくしてから再試行するか、登録画面を開き直してください。</translation>
    </message>
    <message>
        <source>注册服务暂不可用，请稍后重试。</source>
        <translation>現在登録できません。しばらくしてから再試行してください。</translation>
    </message>
    <message>
        <source>请先填写有效邮箱</source>
        <translation>有効なメールアドレスを入力してください</translation>
    </message>
    <message>
        <source>验证码已提交发送，请查看邮箱及垃圾邮件，5分钟内有效。</source>
        <translation>認証コードを送信しました。受信トレイと迷惑メールを確認してください。有効期間は 5 分です。</translation>
    </message>
    <message>
        <source>正在获取注册配置，请稍后重试。若仍未加载，请检查网络后重新进入注册页。</source>
        <translation>登録設定を取得しています。しばらくしてから再試行してください。読み込まれない場合は、ネットワークを確認して登録画面を開き直してください。</translation>
    </message>
    <message>
        <source>注册服务暂不可用，请稍后重试；已有账号可正常登录。</source>
        <translation>現在登録できません。しばらくしてから再試行してください。既存のアカウントは通常どおりサインインできます。</translation>
    </message>
    <message>
        <source>请先获取并输入六位邮箱验证码。</source>
        <translation>先に 6 桁のメール認証コードを取得して入力してください。</translation>
    </message>
    <message>
        <source>请先阅读并勾选用户协议和隐私政策。</source>
        <translation>先に利用規約とプライバシーポリシーを読み、同意にチェックしてください。</translation>
    </message>
    <message>
        <source>密码已重置，请重新登录</source>
        <translation>パスワードを再設定しました。もう一度サインインしてください</translation>
    </message>
    <message>
        <source>如该邮箱已注册，验证码将发送至邮箱，请检查收件箱或垃圾邮件（5分钟内有效）。</source>
        <translation>このメールアドレスが登録済みであれば、認証コードが届きます。受信トレイまたは迷惑メールを確認してください（有効期間 5 分）。</translation>
    </message>
    <message>
        <source>请先停止 AI 并完成核账</source>
        <translation>先に AI を停止し、精算を完了してください</translation>
    </message>
    <message>
        <source>操作成功</source>
        <translation>完了しました</translation>
    </message>
    <message>
        <source>密码已修改，请重新登录</source>
        <translation>パスワードを変更しました。もう一度サインインしてください</translation>
    </message>
    <message>
        <source>正在结束会话，请核账完成后退出登录</source>
        <translation>セッションを終了しています。精算の完了後にサインアウトしてください</translation>
    </message>
    <message>
        <source>Google 登录尚未开放，请使用邮箱登录。</source>
        <translation>Google サインインはまだご利用いただけません。メールでサインインしてください。</translation>
    </message>
    <message>
        <source>Google 授权地址校验失败，请稍后重试。</source>
        <translation>Google 認証ページのアドレスを確認できませんでした。しばらくしてから再試行してください。</translation>
    </message>
    <message>
        <source>未能打开默认浏览器，请点击重新打开浏览器。</source>
        <translation>既定のブラウザーを開けませんでした。「ブラウザーを再度開く」をクリックしてください。</translation>
    </message>
    <message>
        <source>Google 登录已超时，请重新发起。</source>
        <translation>Google サインインがタイムアウトしました。もう一度始めてください。</translation>
    </message>
    <message>
        <source>连接暂不可用，正在等待恢复；也可以取消后使用邮箱登录。</source>
        <translation>接続が一時的に利用できません。復旧を待っています。キャンセルしてメールでサインインすることもできます。</translation>
    </message>
    <message>
        <source>Google 登录结果不完整，请重试。</source>
        <translation>Google サインインが完了しませんでした。もう一度お試しください。</translation>
    </message>
    <message>
        <source>Google 授权已取消或失效，请重新登录。</source>
        <translation>Google の認証が取り消されたか、期限切れになりました。もう一度サインインしてください。</translation>
    </message>
    <message>
        <source>积分购买协议</source>
        <translation>クレジット購入規約</translation>
    </message>
    <message>
        <source>AI 内容使用规范</source>
        <translation>AI コンテンツ利用規範</translation>
    </message>
    <message>
        <source>个人信息与第三方服务说明</source>
        <translation>個人情報と第三者サービスの説明</translation>
    </message>
    <message>
        <source>以下为本地化阅读说明，完整简体中文原文附后。</source>
        <translation>以下はローカライズされた参考訳です。簡体字中国語の原文全体を末尾に掲載しています。</translation>
    </message>
    <message>
        <source>正在浏览器核对推广来源…</source>
        <translation>ブラウザーで紹介元を確認しています…</translation>
    </message>
    <message>
        <source>已找到推广来源，注册成功后生效。</source>
        <translation>紹介元が見つかりました。登録が完了すると適用されます。</translation>
    </message>
    <message>
        <source>可直接注册。</source>
        <translation>このまま登録できます。</translation>
    </message>
    <message>
        <source>无法连接所选线路，仍使用当前线路。</source>
        <translation>選択した回線に接続できません。現在の回線を引き続き使用します。</translation>
    </message>
    <message>
        <source>无法保存线路，仍使用当前线路。</source>
        <translation>回線を保存できません。現在の回線を引き続き使用します。</translation>
    </message>
    <message>
        <source>线路已切换。</source>
        <translation>回線を切り替えました。</translation>
    </message>
    <message>
        <source>账号已复制</source>
        <translation>アカウントをコピーしました</translation>
    </message>
    <message>
        <source>已打开联系页面</source>
        <translation>連絡先ページを開きました</translation>
    </message>
    <message>
        <source>请在真实登录且 AI 已停止、核账完成后安装更新</source>
        <translation>サインインした状態で、AI を停止し精算が完了してから更新をインストールしてください</translation>
    </message>
    <message>
        <source>会话状态尚未确认，暂不能安装</source>
        <translation>セッションの状態がまだ確認できないため、今はインストールできません</translation>
    </message>
    <message>
        <source>诊断已导出，不含账号令牌或参考图片</source>
        <translation>診断情報をエクスポートしました（アカウントトークンと参照画像は含みません）</translation>
    </message>
    <message>
        <source>余额数据暂不可用，请稍后刷新</source>
        <translation>残高データを一時的に取得できません。しばらくしてから更新してください</translation>
    </message>
    <message>
        <source>本地预览已开启</source>
        <translation>ローカルプレビューをオンにしました</translation>
    </message>
    <message>
        <source>本地预览已关闭</source>
        <translation>ローカルプレビューをオフにしました</translation>
    </message>
    <message>
        <source>本地预览未开启</source>
        <translation>ローカルプレビューを開始できませんでした</translation>
    </message>
    <message>
        <source>虚拟摄像头暂不可用，本地预览仍可使用</source>
        <translation>仮想カメラは現在使用できません。ローカルプレビューは引き続き使用できます</translation>
    </message>
    <message>
        <source>虚拟输出未开启，请检查其他版本是否占用摄像头输出</source>
        <translation>仮想出力がオンになっていません。別のバージョンがカメラ出力を使用していないか確認してください</translation>
    </message>
    <message>
        <source>请打开 Windows 设置，在“隐私和安全性”中选择“摄像头”。</source>
        <translation>Windows の設定を開き、「プライバシーとセキュリティ」で「カメラ」を選択してください。</translation>
    </message>
    <message>
        <source>请先停止 AI 再调整摄像头</source>
        <translation>カメラを調整する前に AI を停止してください</translation>
    </message>
    <message>
        <source>请先停止 AI，待摄像头释放后再打开本地预览</source>
        <translation>AI を停止し、カメラが解放されてからローカルプレビューを開いてください</translation>
    </message>
    <message>
        <source>摄像头准备中，请在本地画面出现后再开启虚拟输出</source>
        <translation>カメラを準備中です。ローカル映像が表示されてから仮想出力をオンにしてください</translation>
    </message>
    <message>
        <source>当前画面为 %1 × %2，可继续本地预览。请换用支持 720p（1280 × 720）或更高分辨率的摄像头，再开始 AI 创作。</source>
        <translation>現在の映像は %1 × %2 です。ローカルプレビューは続けられます。AI 作成を始める前に、720p（1280 × 720）以上の解像度に対応したカメラに切り替えてください。</translation>
    </message>
    <message>
        <source>Windows 已阻止访问摄像头。请开启“摄像头访问权限”“允许应用访问摄像头”和“允许桌面应用访问摄像头”，返回后点击重试预览。</source>
        <translation>Windows がカメラへのアクセスをブロックしました。「カメラへのアクセス」「アプリがカメラにアクセスできるようにする」「デスクトップ アプリがカメラにアクセスできるようにする」をオンにしてから戻り、プレビューの再試行をクリックしてください。</translation>
    </message>
    <message>
        <source>未检测到摄像头。连接摄像头后，点击重试预览。</source>
        <translation>カメラが検出されません。カメラを接続してから、プレビューの再試行をクリックしてください。</translation>
    </message>
    <message>
        <source>本地摄像头未能打开。请检查连接、其他应用占用或 Windows 摄像头权限，再重试预览。</source>
        <translation>ローカルカメラを開けませんでした。接続、他のアプリによる使用、または Windows のカメラのアクセス許可を確認してから、プレビューを再試行してください。</translation>
    </message>
    <message>
        <source>参考图已删除</source>
        <translation>参照画像を削除しました</translation>
    </message>
    <message>
        <source>图片无法读取或超过 20 MB</source>
        <translation>画像を読み込めないか、20 MB を超えています</translation>
    </message>
    <message>
        <source>请选择 PNG、JPEG 或 WebP 图片</source>
        <translation>PNG、JPEG、WebP のいずれかの画像を選択してください</translation>
    </message>
    <message>
        <source>图片尺寸无效或过大</source>
        <translation>画像のサイズが無効か、大きすぎます</translation>
    </message>
    <message>
        <source>图片无法读取</source>
        <translation>画像を読み込めません</translation>
    </message>
    <message>
        <source>选择参考图片</source>
        <translation>参照画像を選択</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.webp)</source>
        <translation>画像 (*.png *.jpg *.jpeg *.webp)</translation>
    </message>
    <message>
        <source>参考图保存失败，请检查本机存储空间后重试</source>
        <translation>参照画像を保存できませんでした。ストレージの空き容量を確認してから再試行してください</translation>
    </message>
    <message>
        <source>参考图选择未能保存，下次启动可能需要重新选择</source>
        <translation>参照画像の選択を保存できませんでした。次回の起動時に選び直す必要があるかもしれません</translation>
    </message>
    <message>
        <source>请先停止 AI，再删除正在使用的参考图</source>
        <translation>使用中の参照画像を削除する前に AI を停止してください</translation>
    </message>
    <message>
        <source>参考图删除未完成，请检查本机文件权限后重试</source>
        <translation>参照画像を削除できませんでした。ファイルのアクセス許可を確認してから再試行してください</translation>
    </message>
    <message>
        <source>正在同步支付配置，请稍后切换币种</source>
        <translation>支払い設定を同期しています。しばらくしてから通貨を切り替えてください</translation>
    </message>
    <message>
        <source>此币种暂未开售</source>
        <translation>この通貨はまだ販売されていません</translation>
    </message>
    <message>
        <source>该套餐当前不可购买</source>
        <translation>このパッケージは現在購入できません</translation>
    </message>
    <message>
        <source>该支付方式当前不可用</source>
        <translation>この支払い方法は現在ご利用いただけません</translation>
    </message>
    <message>
        <source>请在浏览器完成付款</source>
        <translation>ブラウザーで支払いを完了してください</translation>
    </message>
    <message>
        <source>请选择套餐重新充值</source>
        <translation>パッケージを選んでもう一度チャージしてください</translation>
    </message>
    <message>
        <source>已取消查询，保留上次结果</source>
        <translation>検索を取り消しました。前回の結果を表示しています</translation>
    </message>
    <message>
        <source>日期请使用 YYYY-MM-DD，且开始日期不晚于结束日期</source>
        <translation>日付は YYYY-MM-DD 形式で、開始日は終了日より後にしないでください</translation>
    </message>
    <message>
        <source>正在读取完整历史…</source>
        <translation>すべての履歴を読み込んでいます…</translation>
    </message>
    <message>
        <source>历史记录过多，请缩小查询范围后重试</source>
        <translation>履歴が多すぎます。範囲を絞ってから再試行してください</translation>
    </message>
    <message>
        <source>记录已发生变化，请重新查询</source>
        <translation>記録が変更されました。もう一度検索してください</translation>
    </message>
    <message>
        <source>历史返回不完整，请重试</source>
        <translation>履歴を完全に取得できませんでした。再試行してください</translation>
    </message>
    <message>
        <source>历史记录数量变化，请重试</source>
        <translation>履歴の件数が変わりました。再試行してください</translation>
    </message>
    <message>
        <source>查询完成</source>
        <translation>検索が完了しました</translation>
    </message>
    <message>
        <source>暂无成功充值记录，请选择套餐</source>
        <translation>成功したチャージの記録はまだありません。パッケージを選んでください</translation>
    </message>
    <message>
        <source>已选择最近套餐，请核对当前价格及支付方式</source>
        <translation>前回のパッケージを選択しました。現在の価格と支払い方法を確認してください</translation>
    </message>
    <message>
        <source>上次套餐已下架或不可购买，请重新选择</source>
        <translation>前回のパッケージは販売終了または購入できません。選び直してください</translation>
    </message>
    <message>
        <source>积分到账</source>
        <translation>クレジット付与</translation>
    </message>
    <message>
        <source>AI 消耗</source>
        <translation>AI 利用</translation>
    </message>
    <message>
        <source>会话预留</source>
        <translation>セッション予約</translation>
    </message>
    <message>
        <source>预留退回</source>
        <translation>予約分の返却</translation>
    </message>
    <message>
        <source>积分到期</source>
        <translation>クレジット失効</translation>
    </message>
    <message>
        <source>退款调整</source>
        <translation>返金調整</translation>
    </message>
    <message>
        <source>积分变动</source>
        <translation>クレジット変動</translation>
    </message>
    <message>
        <source>为本次 AI 会话临时预留，不是实际扣费</source>
        <translation>今回の AI セッション用に一時的に予約したもので、実際の課金ではありません</translation>
    </message>
    <message>
        <source>已按上游确认的实际使用时长结算</source>
        <translation>確認された実際の利用時間で精算しました</translation>
    </message>
    <message>
        <source>未使用的预留积分已退回可用余额</source>
        <translation>使われなかった予約クレジットは利用可能残高に戻りました</translation>
    </message>
    <message>
        <source>积分已超过有效期</source>
        <translation>クレジットの有効期限が切れました</translation>
    </message>
    <message>
        <source>积分已到账</source>
        <translation>クレジットが付与されました</translation>
    </message>
    <message>
        <source>积分账户变动</source>
        <translation>クレジット残高の変動</translation>
    </message>
    <message>
        <source>本次会话已核验，未产生实际扣费</source>
        <translation>今回のセッションは確認済みで、実際の課金はありません</translation>
    </message>
    <message>
        <source>请先阅读并同意积分购买协议</source>
        <translation>先にクレジット購入規約を読んで同意してください</translation>
    </message>
    <message>
        <source>最低充值 ¥100</source>
        <translation>最低チャージ額 ¥100</translation>
    </message>
    <message>
        <source>套餐或支付渠道已变化，请重新选择</source>
        <translation>パッケージまたは支払い方法が変わりました。選び直してください</translation>
    </message>
    <message>
        <source>套餐价格或活动已变化，请核对新金额后重新确认</source>
        <translation>パッケージの価格またはキャンペーンが変わりました。新しい金額を確認してから、もう一度同意してください</translation>
    </message>
    <message>
        <source>当前活动价不可叠加优惠码，请清空优惠码后重试</source>
        <translation>現在のキャンペーン価格にはクーポンコードを併用できません。コードを消してから再試行してください</translation>
    </message>
    <message>
        <source>支付渠道返回异常，请查询订单状态</source>
        <translation>決済サービスから想定外の応答がありました。注文の状態を確認してください</translation>
    </message>
    <message>
        <source>支付渠道返回异常</source>
        <translation>決済サービスから想定外の応答がありました</translation>
    </message>
    <message>
        <source>收款信息核验失败，请查询订单状态</source>
        <translation>受取情報を確認できませんでした。注文の状態を確認してください</translation>
    </message>
    <message>
        <source>支付地址无效，请查询订单状态</source>
        <translation>支払い先のアドレスが無効です。注文の状態を確認してください</translation>
    </message>
    <message>
        <source>支付地址无效</source>
        <translation>支払い先のアドレスが無効です</translation>
    </message>
    <message>
        <source>浏览器未打开，订单已保留。可重试或复制付款链接。</source>
        <translation>ブラウザーが開きませんでした。注文は保存されています。再試行するか、支払いリンクをコピーしてください。</translation>
    </message>
    <message>
        <source>Gate Pay 收银台已打开，请核对 USDT 金额后付款。</source>
        <translation>Gate Pay の支払いページを開きました。USDT の金額を確認してから支払ってください。</translation>
    </message>
    <message>
        <source>支付宝收银台已打开，请在浏览器中完成付款。</source>
        <translation>Alipay の支払いページを開きました。ブラウザーで支払いを完了してください。</translation>
    </message>
    <message>
        <source>Gate Pay 已打开，支付后将核验并更新积分</source>
        <translation>Gate Pay を開きました。支払い後に確認してクレジットを更新します</translation>
    </message>
    <message>
        <source>自定义充值</source>
        <translation>金額を指定してチャージ</translation>
    </message>
    <message>
        <source>支付配置暂未同步，已暂停新支付</source>
        <translation>支払い設定が同期されていないため、新しい支払いを停止しています</translation>
    </message>
    <message>
        <source>此币种下原套餐暂未开售，请重新选择套餐。</source>
        <translation>この通貨では元のパッケージを販売していません。パッケージを選び直してください。</translation>
    </message>
    <message>
        <source>支付结果正在同步，请稍后查询</source>
        <translation>支払い結果を同期しています。しばらくしてから確認してください</translation>
    </message>
    <message>
        <source>支付状态尚未确认，请稍后查询</source>
        <translation>支払い状態はまだ確認できていません。しばらくしてから確認してください</translation>
    </message>
    <message>
        <source>支付已确认，积分已到账</source>
        <translation>支払いを確認し、クレジットを付与しました</translation>
    </message>
    <message>
        <source>自动查询已暂停，可手动查询支付结果</source>
        <translation>自動確認を一時停止しました。支払い結果は手動で確認できます</translation>
    </message>
    <message>
        <source>正在提交关闭申请，结果以支付平台核验为准。</source>
        <translation>注文のキャンセルを申請しています。結果は決済サービスの確認に従います。</translation>
    </message>
    <message>
        <source>订单已关闭。</source>
        <translation>注文はキャンセルされました。</translation>
    </message>
    <message>
        <source>订单已支付，请以最新积分和支付结果为准。</source>
        <translation>注文は支払い済みです。最新のクレジットと支払い結果をご確認ください。</translation>
    </message>
    <message>
        <source>关闭中，请稍后查询订单状态；请勿重复付款。</source>
        <translation>キャンセル処理中です。しばらくしてから注文の状態を確認してください。重複して支払わないでください。</translation>
    </message>
    <message>
        <source>暂未确认关闭结果，将继续查询。原订单仍保留。</source>
        <translation>キャンセル結果はまだ確認できていません。引き続き確認します。元の注文はそのまま残っています。</translation>
    </message>
    <message>
        <source>联系方式暂时无法获取，请刷新重试。</source>
        <translation>連絡先を一時的に取得できません。更新して再試行してください。</translation>
    </message>
    <message>
        <source>正在获取联系方式…</source>
        <translation>連絡先を取得しています…</translation>
    </message>
    <message>
        <source>暂未配置联系方式</source>
        <translation>連絡先はまだ設定されていません</translation>
    </message>
    <message>
        <source>刷新联系方式</source>
        <translation>連絡先を更新</translation>
    </message>
    <message>
        <source>联系与帮助</source>
        <translation>お問い合わせとヘルプ</translation>
    </message>
    <message>
        <source>服务时间：</source>
        <translation>対応時間：</translation>
    </message>
    <message>
        <source>二维码加载失败</source>
        <translation>QR コードを読み込めませんでした</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>联系</source>
        <translation>連絡</translation>
    </message>
    <message>
        <source>上一项</source>
        <translation>前の項目</translation>
    </message>
    <message>
        <source>下一项</source>
        <translation>次の項目</translation>
    </message>
    <message>
        <source>处理中</source>
        <translation>対応中</translation>
    </message>
    <message>
        <source>已回复</source>
        <translation>回答済み</translation>
    </message>
    <message>
        <source>已关闭</source>
        <translation>クローズ済み</translation>
    </message>
    <message>
        <source>待处理</source>
        <translation>未対応</translation>
    </message>
    <message>
        <source>当前暂不接收新反馈，仍可查看历史或联系方式</source>
        <translation>現在、新しいフィードバックは受け付けていません。履歴と連絡先は引き続き確認できます。</translation>
    </message>
    <message>
        <source>请说明遇到的问题，客服会在此回复</source>
        <translation>発生した問題を記入してください。サポートがここで回答します。</translation>
    </message>
    <message>
        <source>请说明合作方向与具体需求</source>
        <translation>提携の方向性と具体的なご要望をご記入ください。</translation>
    </message>
    <message>
        <source>请说明发生经过和希望的处理方式</source>
        <translation>経緯とご希望の対応方法をご記入ください</translation>
    </message>
    <message>
        <source>请说明操作步骤、实际结果和期望结果</source>
        <translation>操作手順、実際の結果、期待する結果をご記入ください。</translation>
    </message>
    <message>
        <source>问题标题</source>
        <translation>件名</translation>
    </message>
    <message>
        <source>标题（2–80字）</source>
        <translation>件名（2～80 文字）</translation>
    </message>
    <message>
        <source>联系方式（选填，方便进一步沟通）</source>
        <translation>連絡先（任意、追加のやり取り用）</translation>
    </message>
    <message>
        <source>重试确认提交</source>
        <translation>送信を再試行</translation>
    </message>
    <message>
        <source>下一步：确认内容</source>
        <translation>次へ：内容を確認</translation>
    </message>
    <message>
        <source>核对后提交，账号与客户端版本会自动关联</source>
        <translation>確認してから送信してください。アカウントとクライアントのバージョンは自動的に関連付けられます。</translation>
    </message>
    <message>
        <source>标题：</source>
        <translation>件名：</translation>
    </message>
    <message>
        <source>联系方式：</source>
        <translation>連絡先：</translation>
    </message>
    <message>
        <source>未填写</source>
        <translation>未記入</translation>
    </message>
    <message>
        <source>返回修改</source>
        <translation>戻って編集</translation>
    </message>
    <message>
        <source>正在提交…</source>
        <translation>送信中…</translation>
    </message>
    <message>
        <source>确认提交</source>
        <translation>送信する</translation>
    </message>
    <message>
        <source>若提交未确认，请重试同一请求，或到我的反馈核对。</source>
        <translation>送信が確認できない場合は、同じリクエストを再試行するか、「マイフィードバック」で確認してください。</translation>
    </message>
    <message>
        <source>正在读取…</source>
        <translation>読み込み中…</translation>
    </message>
    <message>
        <source>更新于 </source>
        <translation>更新日時 </translation>
    </message>
    <message>
        <source>客服回复</source>
        <translation>サポートからの回答</translation>
    </message>
    <message>
        <source>客户提交</source>
        <translation>お客様の送信</translation>
    </message>
    <message>
        <source>上一条</source>
        <translation>前のメッセージ</translation>
    </message>
    <message>
        <source>下一条</source>
        <translation>次のメッセージ</translation>
    </message>
    <message>
        <source>返回详情</source>
        <translation>詳細に戻る</translation>
    </message>
    <message>
        <source>返回列表</source>
        <translation>一覧に戻る</translation>
    </message>
    <message>
        <source>提交补充</source>
        <translation>追記を送信</translation>
    </message>
    <message>
        <source>补充说明</source>
        <translation>追記する</translation>
    </message>
    <message>
        <source>全部状态</source>
        <translation>すべての状態</translation>
    </message>
    <message>
        <source>暂无反馈记录</source>
        <translation>フィードバックの履歴はありません</translation>
    </message>
    <message>
        <source>客服咨询</source>
        <translation>サポートへの問い合わせ</translation>
    </message>
    <message>
        <source>商务合作</source>
        <translation>ビジネス提携</translation>
    </message>
    <message>
        <source>投诉建议</source>
        <translation>苦情・ご提案</translation>
    </message>
    <message>
        <source>产品反馈</source>
        <translation>製品フィードバック</translation>
    </message>
    <message>
        <source>请填写至少2字的标题和5字的具体说明</source>
        <translation>件名は 2 文字以上、詳細は 5 文字以上で入力してください。</translation>
    </message>
    <message>
        <source>请填写至少2字的补充说明</source>
        <translation>追記は 2 文字以上で入力してください。</translation>
    </message>
    <message>
        <source>在线反馈</source>
        <translation>オンラインフィードバック</translation>
    </message>
    <message>
        <source>我的反馈</source>
        <translation>マイフィードバック</translation>
    </message>
    <message>
        <source>反馈详情</source>
        <translation>フィードバックの詳細</translation>
    </message>
    <message>
        <source>提交成功</source>
        <translation>送信完了</translation>
    </message>
    <message>
        <source>填写问题</source>
        <translation>問題を記入</translation>
    </message>
    <message>
        <source>核对提交</source>
        <translation>確認して送信</translation>
    </message>
    <message>
        <source>回复在「我的反馈」查看</source>
        <translation>回答は「マイフィードバック」で確認できます</translation>
    </message>
    <message>
        <source>已提交，等待处理</source>
        <translation>送信しました。対応をお待ちください</translation>
    </message>
    <message>
        <source>反馈编号：</source>
        <translation>フィードバック番号：</translation>
    </message>
    <message>
        <source>客服回复后，可在“我的反馈”中查看。</source>
        <translation>サポートの回答後、「マイフィードバック」で確認できます。</translation>
    </message>
    <message>
        <source>查看这条反馈</source>
        <translation>このフィードバックを見る</translation>
    </message>
    <message>
        <source>填写新的反馈</source>
        <translation>新しいフィードバックを書く</translation>
    </message>
    <message>
        <source>超过2000字，本次输入未写入</source>
        <translation>2000 文字を超えるため、今回の入力は反映されませんでした</translation>
    </message>
    <message>
        <source>填写具体情况，长内容会自动分成可编辑页</source>
        <translation>具体的な状況をご記入ください。長い内容は編集可能なページに自動で分割されます</translation>
    </message>
    <message>
        <source> / 2000 字</source>
        <translation> / 2000 文字</translation>
    </message>
    <message>
        <source>在线客服</source>
        <translation>オンラインサポート</translation>
    </message>
    <message>
        <source>关注我们</source>
        <translation>フォローする</translation>
    </message>
    <message>
        <source>联系我们</source>
        <translation>お問い合わせ</translation>
    </message>
    <message>
        <source>正在加载联系方式…</source>
        <translation>連絡先を読み込んでいます…</translation>
    </message>
    <message>
        <source>联系方式读取失败，请点击刷新重试。</source>
        <translation>連絡先を読み込めませんでした。「更新」を押して再試行してください。</translation>
    </message>
    <message>
        <source>暂未配置关注或社群联系方式。</source>
        <translation>フォロー先やコミュニティの連絡先はまだ設定されていません。</translation>
    </message>
    <message>
        <source>联系方式暂未配置，请稍后查看。</source>
        <translation>連絡先はまだ設定されていません。後でもう一度ご確認ください。</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>客服</source>
        <translation>サポート</translation>
    </message>
    <message>
        <source>商务合作咨询</source>
        <translation>ビジネス提携のご相談</translation>
    </message>
    <message>
        <source>填写投诉 / 建议</source>
        <translation>苦情・ご提案を記入</translation>
    </message>
    <message>
        <source>扫码关注 / 加入交流群</source>
        <translation>スキャンしてフォロー / コミュニティに参加</translation>
    </message>
    <message>
        <source>产品优化 / Bug 反馈</source>
        <translation>製品の改善 / 不具合の報告</translation>
    </message>
    <message>
        <source>关闭客服面板</source>
        <translation>サポートパネルを閉じる</translation>
    </message>
    <message>
        <source>服务时间以客服回复为准</source>
        <translation>対応時間はサポートの回答に準じます</translation>
    </message>
    <message>
        <source>服务中心</source>
        <translation>サービスセンター</translation>
    </message>
    <message>
        <source>在线填写</source>
        <translation>オンラインで記入</translation>
    </message>
    <message>
        <source>联系方式</source>
        <translation>連絡先</translation>
    </message>
    <message>
        <source>正在停止并核账后退出</source>
        <translation>停止して精算してから終了します</translation>
    </message>
    <message>
        <source>联系与反馈</source>
        <translation>お問い合わせとフィードバック</translation>
    </message>
    <message>
        <source>服务说明</source>
        <translation>サービスの説明</translation>
    </message>
    <message>
        <source>修改登录密码</source>
        <translation>ログインパスワードの変更</translation>
    </message>
    <message>
        <source>当前会话</source>
        <translation>現在のセッション</translation>
    </message>
    <message>
        <source>正在准备支付</source>
        <translation>支払いを準備しています</translation>
    </message>
    <message>
        <source>正在关闭订单</source>
        <translation>注文を閉じています</translation>
    </message>
    <message>
        <source>支付成功</source>
        <translation>支払い完了</translation>
    </message>
    <message>
        <source>订单已关闭</source>
        <translation>注文は閉じられました</translation>
    </message>
    <message>
        <source>正在确认支付结果</source>
        <translation>支払い結果を確認しています</translation>
    </message>
    <message>
        <source>暂未确认支付结果</source>
        <translation>支払い結果はまだ確認されていません</translation>
    </message>
    <message>
        <source>支付方式暂不可用</source>
        <translation>この支払い方法は現在ご利用いただけません</translation>
    </message>
    <message>
        <source>付款待核对</source>
        <translation>支払いの確認待ち</translation>
    </message>
    <message>
        <source>USDT 转账</source>
        <translation>USDT 送金</translation>
    </message>
    <message>
        <source>微信扫码支付</source>
        <translation>WeChat でスキャンして支払う</translation>
    </message>
    <message>
        <source>Gate Pay 支付</source>
        <translation>Gate Pay で支払う</translation>
    </message>
    <message>
        <source>支付宝支付</source>
        <translation>Alipay で支払う</translation>
    </message>
    <message>
        <source>以下为简体中文原文。</source>
        <translation>原文は簡体字中国語です。</translation>
    </message>
    <message>
        <source>刷新通知</source>
        <translation>お知らせを更新</translation>
    </message>
    <message>
        <source>暂无公告</source>
        <translation>お知らせはありません</translation>
    </message>
    <message>
        <source>平台发布通知后会在这里展示。</source>
        <translation>プラットフォームのお知らせはここに表示されます。</translation>
    </message>
    <message>
        <source>修改密码后需要重新登录。</source>
        <translation>パスワードを変更すると、再度ログインが必要です。</translation>
    </message>
    <message>
        <source>当前密码</source>
        <translation>現在のパスワード</translation>
    </message>
    <message>
        <source>确认新密码</source>
        <translation>新しいパスワード（確認）</translation>
    </message>
    <message>
        <source>保存新密码</source>
        <translation>新しいパスワードを保存</translation>
    </message>
    <message>
        <source>Gate Pay 官方收银台</source>
        <translation>Gate Pay 公式決済ページ</translation>
    </message>
    <message>
        <source>支付宝收银台</source>
        <translation>Alipay 決済ページ</translation>
    </message>
    <message>
        <source>应付金额待确认</source>
        <translation>支払額は確認待ちです</translation>
    </message>
    <message>
        <source>积分套餐</source>
        <translation>クレジットパッケージ</translation>
    </message>
    <message>
        <source>支付已确认，积分以服务端入账结果为准。</source>
        <translation>支払いが確認されました。クレジットはサーバーの入金処理結果に従います。</translation>
    </message>
    <message>
        <source>本次订单已关闭，可重新发起充值。</source>
        <translation>この注文は閉じられました。新しくチャージできます。</translation>
    </message>
    <message>
        <source>正在关闭订单，支付结果仍在核验，请勿重复付款。</source>
        <translation>注文を閉じています。支払いはまだ確認中です。再度支払わないでください。</translation>
    </message>
    <message>
        <source>正在获取支付信息，请稍候…</source>
        <translation>支払い情報を取得しています。しばらくお待ちください…</translation>
    </message>
    <message>
        <source>付款时间已结束，正在核实订单状态。</source>
        <translation>支払い期限が終了しました。注文の状態を確認しています。</translation>
    </message>
    <message>
        <source>支付结果暂未确认，请查询订单状态后重试。</source>
        <translation>支払い結果はまだ確認されていません。注文の状態を確認してから再試行してください。</translation>
    </message>
    <message>
        <source>该支付方式暂不可用，已有支付仍可查询结果。</source>
        <translation>この支払い方法は現在ご利用いただけません。既存の支払いの結果は引き続き確認できます。</translation>
    </message>
    <message>
        <source>请使用微信扫一扫完成付款。</source>
        <translation>WeChat のスキャンで支払いを完了してください。</translation>
    </message>
    <message>
        <source>请在浏览器中的 Gate Pay 官方收银台完成付款，以本订单锁定的 USDT 金额为准。</source>
        <translation>ブラウザの Gate Pay 公式決済ページで支払いを完了してください。この注文に確定した USDT 金額が適用されます。</translation>
    </message>
    <message>
        <source>请在浏览器中的支付宝收银台完成付款。</source>
        <translation>ブラウザの Alipay 決済ページで支払いを完了してください。</translation>
    </message>
    <message>
        <source>关闭此窗口不会中断核验，可在支付订单中查询结果。</source>
        <translation>このウィンドウを閉じても確認は中断されません。結果は「支払い注文」で確認できます。</translation>
    </message>
    <message>
        <source>关闭此窗口不取消订单，请在支付订单中查询结果。</source>
        <translation>このウィンドウを閉じても注文はキャンセルされません。結果は「支払い注文」で確認してください。</translation>
    </message>
    <message>
        <source>关闭此窗口不取消订单，可在支付订单中继续支付。支付结果以平台核验为准。</source>
        <translation>このウィンドウを閉じても注文はキャンセルされず、「支払い注文」から支払いを続けられます。支払い結果はプラットフォームの確認に従います。</translation>
    </message>
    <message>
        <source>✓ 支付已确认</source>
        <translation>✓ 支払い確認済み</translation>
    </message>
    <message>
        <source>正在获取收银台…</source>
        <translation>決済ページを取得しています…</translation>
    </message>
    <message>
        <source>订单关闭中</source>
        <translation>注文を閉じています…</translation>
    </message>
    <message>
        <source>订单金额 </source>
        <translation>注文金額 </translation>
    </message>
    <message>
        <source> · 应付 USDT 以付款单为准</source>
        <translation> · 支払う USDT は支払い指示の金額に従います</translation>
    </message>
    <message>
        <source>已恢复待支付订单 · </source>
        <translation>未払いの注文を再開 · </translation>
    </message>
    <message>
        <source>剩余 </source>
        <translation>残り </translation>
    </message>
    <message>
        <source>积分有效期：</source>
        <translation>クレジットの有効期間：</translation>
    </message>
    <message>
        <source>订单号：</source>
        <translation>注文番号：</translation>
    </message>
    <message>
        <source>重新充值</source>
        <translation>もう一度チャージ</translation>
    </message>
    <message>
        <source>正在查询…</source>
        <translation>確認しています…</translation>
    </message>
    <message>
        <source>查询支付结果</source>
        <translation>支払い結果を確認</translation>
    </message>
    <message>
        <source>复制付款链接</source>
        <translation>支払いリンクをコピー</translation>
    </message>
    <message>
        <source>重新打开收银台</source>
        <translation>決済ページを再度開く</translation>
    </message>
    <message>
        <source>重试支付</source>
        <translation>支払いを再試行</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>停止中</translation>
    </message>
    <message>
        <source>最近活跃：</source>
        <translation>最終アクティブ：</translation>
    </message>
    <message>
        <source>到期时间：</source>
        <translation>有効期限：</translation>
    </message>
    <message>
        <source>本单应到账数量</source>
        <translation>この注文の着金額</translation>
    </message>
    <message>
        <source>应到账数量（已减识别优惠）</source>
        <translation>着金すべき数量（識別割引適用後）</translation>
    </message>
    <message>
        <source>应到账 </source>
        <translation>着金額 </translation>
    </message>
    <message>
        <source>套餐金额</source>
        <translation>パッケージ価格</translation>
    </message>
    <message>
        <source>识别优惠</source>
        <translation>識別割引</translation>
    </message>
    <message>
        <source>网络  ·  TRON（TRC20）</source>
        <translation>ネットワーク  ·  TRON（TRC20）</translation>
    </message>
    <message>
        <source>已恢复付款单 · </source>
        <translation>支払い指示を再開 · </translation>
    </message>
    <message>
        <source>付款单剩余 </source>
        <translation>支払い期限まで </translation>
    </message>
    <message>
        <source>复制应到账数量</source>
        <translation>着金額をコピー</translation>
    </message>
    <message>
        <source>支付已确认，积分以服务器入账结果为准。</source>
        <translation>支払いが確認されました。クレジットはサーバーの入金結果に従います。</translation>
    </message>
    <message>
        <source>这笔付款正在核对，请勿再次转账；可查询后续处理结果。</source>
        <translation>この支払いは確認中です。再度送金しないでください。今後の処理結果は照会できます。</translation>
    </message>
    <message>
        <source>付款单已关闭，请勿继续转账。超时到账需要核对。</source>
        <translation>支払い指示は閉じられました。これ以上送金しないでください。期限後の着金は確認が必要です。</translation>
    </message>
    <message>
        <source>正在准备付款单，请稍候…</source>
        <translation>支払い指示を準備しています。しばらくお待ちください…</translation>
    </message>
    <message>
        <source>正在核实并关闭付款单，请勿转账。</source>
        <translation>支払い指示を確認して閉じています。送金しないでください。</translation>
    </message>
    <message>
        <source>付款单已到期，请勿继续转账。到账结果仍会核验。</source>
        <translation>支払い指示の期限が切れました。これ以上送金しないでください。着金結果は引き続き確認されます。</translation>
    </message>
    <message>
        <source>付款结果暂未确认，请先查询订单，请勿重复转账。</source>
        <translation>支払い結果はまだ確認されていません。まず注文を照会し、重複して送金しないでください。</translation>
    </message>
    <message>
        <source>此收款方式暂不可用，已有付款仍可查询结果。</source>
        <translation>この受取方法は現在ご利用いただけません。既存の支払いの結果は引き続き確認できます。</translation>
    </message>
    <message>
        <source>付款信息尚未完整确认，请查询后重试。</source>
        <translation>支払い情報はまだ完全に確認されていません。照会してから再試行してください。</translation>
    </message>
    <message>
        <source>请使用支持 TRON（TRC20）的钱包转账。</source>
        <translation>TRON（TRC20）対応のウォレットから送金してください。</translation>
    </message>
    <message>
        <source>少付、多付或超时到账需要核对；不要重复转账或自行补差。</source>
        <translation>不足・超過・期限後の着金は確認が必要です。重複して送金したり、差額を自分で補ったりしないでください。</translation>
    </message>
    <message>
        <source>少付、多付或超时到账需要核对；请勿重复转账或自行补差。</source>
        <translation>不足・超過・期限後の着金は確認が必要です。重複して送金したり、差額を自分で補ったりしないでください。</translation>
    </message>
    <message>
        <source>该金额曾使用，到账后需人工核对。</source>
        <translation>この金額は以前に使用されています。着金後に手動での確認が必要です。</translation>
    </message>
    <message>
        <source>TRC20 收款地址</source>
        <translation>TRC20 受取アドレス</translation>
    </message>
    <message>
        <source>复制地址</source>
        <translation>アドレスをコピー</translation>
    </message>
    <message>
        <source>请确保实际到账恰好为 </source>
        <translation>実際の着金額が正確に </translation>
    </message>
    <message>
        <source> USDT，保留全部 3 位小数，不要取整。手续费 / 链上能量由您另付；若平台从金额中扣费，请相应增加转出数量。仅限 TRC20 网络。</source>
        <translation> USDT になるようにしてください。小数点以下 3 桁をすべて保ち、丸めないでください。手数料やネットワークのエネルギーは別途ご負担ください。取引所が送金額から手数料を差し引く場合は、その分送金額を増やしてください。TRC20 ネットワークのみ対応です。</translation>
    </message>
    <message>
        <source> · 订单号：</source>
        <translation> · 注文番号：</translation>
    </message>
    <message>
        <source>关闭窗口不取消订单、不重置期限；可在「支付订单」中查看。</source>
        <translation>ウィンドウを閉じても注文はキャンセルされず、期限もリセットされません。「支払い注文」で確認できます。</translation>
    </message>
    <message>
        <source>关闭窗口</source>
        <translation>ウィンドウを閉じる</translation>
    </message>
    <message>
        <source>查询到账结果</source>
        <translation>着金結果を確認</translation>
    </message>
    <message>
        <source>待核对</source>
        <translation>確認待ち</translation>
    </message>
    <message>
        <source>请勿转账</source>
        <translation>送金しないでください</translation>
    </message>
    <message>
        <source>等待确认</source>
        <translation>確認待ち</translation>
    </message>
    <message>
        <source>TRC20 收款地址二维码，仅包含地址</source>
        <translation>TRC20 受取アドレスの QR コード（アドレスのみ）</translation>
    </message>
    <message>
        <source>二维码仅含地址，金额请按右侧完整数量填写</source>
        <translation>QR コードにはアドレスのみが含まれます。金額は右側の正確な数量を入力してください。</translation>
    </message>
    <message>
        <source>余额同步中</source>
        <translation>残高を同期中</translation>
    </message>
    <message>
        <source>实付 / 赠送构成待同步</source>
        <translation>購入 / ボーナスの内訳は同期待ち</translation>
    </message>
    <message>
        <source>预计可用 </source>
        <translation>利用可能な目安 </translation>
    </message>
    <message>
        <source> · 待同步</source>
        <translation> · 同期待ち</translation>
    </message>
    <message>
        <source>预计时长待同步</source>
        <translation>利用可能時間は同期待ち</translation>
    </message>
    <message>
        <source>账户积分</source>
        <translation>アカウントのクレジット</translation>
    </message>
    <message>
        <source>账户积分 </source>
        <translation>アカウントのクレジット </translation>
    </message>
    <message>
        <source>1 秒 / 积分</source>
        <translation>1 秒 / クレジット</translation>
    </message>
    <message>
        <source>关闭输出</source>
        <translation>出力を停止</translation>
    </message>
    <message>
        <source>虚拟输出</source>
        <translation>仮想出力</translation>
    </message>
    <message>
        <source>关闭虚拟摄像头</source>
        <translation>仮想カメラを無効にする</translation>
    </message>
    <message>
        <source>关闭本地预览</source>
        <translation>プレビューを停止</translation>
    </message>
    <message>
        <source>开启本地预览</source>
        <translation>プレビューを開始</translation>
    </message>
    <message>
        <source>镜像</source>
        <translation>ミラー</translation>
    </message>
    <message>
        <source>画面旋转</source>
        <translation>画面の回転</translation>
    </message>
    <message>
        <source>摄像头旋转</source>
        <translation>カメラの回転</translation>
    </message>
    <message>
        <source>顺时针旋转90°</source>
        <translation>時計回りに90°回転</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>恢复摄像头原方向</source>
        <translation>カメラの向きを元に戻す</translation>
    </message>
    <message>
        <source>本地</source>
        <translation>ローカル</translation>
    </message>
    <message>
        <source>AI 输出</source>
        <translation>AI 出力</translation>
    </message>
    <message>
        <source>系统权限设置</source>
        <translation>システムの権限</translation>
    </message>
    <message>
        <source>打开 Windows 的摄像头权限页面</source>
        <translation>Windows のカメラ権限ページを開く</translation>
    </message>
    <message>
        <source>创作工作台</source>
        <translation>スタジオ</translation>
    </message>
    <message>
        <source>本地小窗</source>
        <translation>ローカル表示</translation>
    </message>
    <message>
        <source>查看自己的本地摄像头画面，仅自己可见；不会进入 AI 画面或虚拟摄像头输出</source>
        <translation>自分のローカルカメラ映像を表示します。自分にだけ見え、AI 映像や仮想カメラの出力には含まれません。</translation>
    </message>
    <message>
        <source>● AI 运行中</source>
        <translation>● AI 実行中</translation>
    </message>
    <message>
        <source>连接中</source>
        <translation>接続中</translation>
    </message>
    <message>
        <source>核账中</source>
        <translation>料金を確認中</translation>
    </message>
    <message>
        <source>正在停止</source>
        <translation>停止中</translation>
    </message>
    <message>
        <source>摄像头分辨率过低</source>
        <translation>カメラの解像度が低すぎます</translation>
    </message>
    <message>
        <source>暂不可开始</source>
        <translation>まだ開始できません</translation>
    </message>
    <message>
        <source>● 已就绪</source>
        <translation>● 準備完了</translation>
    </message>
    <message>
        <source>待准备</source>
        <translation>準備中</translation>
    </message>
    <message>
        <source>%1 小时 %2 分 %3 秒</source>
        <translation>%1 時間 %2 分 %3 秒</translation>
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
        <translation>確認待ち</translation>
    </message>
    <message>
        <source>创作设置</source>
        <translation>作成設定</translation>
    </message>
    <message>
        <source>点击导入图片</source>
        <translation>画像を読み込む</translation>
    </message>
    <message>
        <source>停止 AI 创作</source>
        <translation>AI を停止</translation>
    </message>
    <message>
        <source>取消连接</source>
        <translation>接続をキャンセル</translation>
    </message>
    <message>
        <source>等待核账</source>
        <translation>精算を待っています</translation>
    </message>
    <message>
        <source>正在停止…</source>
        <translation>停止しています…</translation>
    </message>
    <message>
        <source>当前无法开始 AI 创作，请先确认账户积分。</source>
        <translation>AI をまだ開始できません。先にクレジット残高を確認してください。</translation>
    </message>
    <message>
        <source>等待设备数据</source>
        <translation>デバイスのデータを待っています</translation>
    </message>
    <message>
        <source>帧率待检测</source>
        <translation>フレームレート未測定</translation>
    </message>
    <message>
        <source>AI回流待连接</source>
        <translation>AI 映像の接続待ち</translation>
    </message>
    <message>
        <source>虚拟输出 </source>
        <translation>仮想出力: </translation>
    </message>
    <message>
        <source>AI回流 </source>
        <translation>AI 映像: </translation>
    </message>
    <message>
        <source>当前摄像头参数 </source>
        <translation>カメラ入力: </translation>
    </message>
    <message>
        <source>画面，从这里开始</source>
        <translation>映像はここから</translation>
    </message>
    <message>
        <source>开启摄像头，预览你的实时画面</source>
        <translation>カメラをオンにして、リアルタイム映像をプレビューします</translation>
    </message>
    <message>
        <source>主体替换</source>
        <translation>被写体の置き換え</translation>
    </message>
    <message>
        <source>虚拟试衣</source>
        <translation>バーチャル試着</translation>
    </message>
    <message>
        <source>背景替换</source>
        <translation>背景の置き換え</translation>
    </message>
    <message>
        <source>风格迁移</source>
        <translation>スタイル変換</translation>
    </message>
    <message>
        <source>双击已选图片可替换 · 支持 JPG / PNG</source>
        <translation>選択した画像をダブルクリックで置き換え · JPG / PNG 対応</translation>
    </message>
    <message>
        <source>AI 运行时不能删除当前选中的参考图，请先停止。</source>
        <translation>AI の実行中は選択中の参考画像を削除できません。先に停止してください。</translation>
    </message>
    <message>
        <source>参考图 </source>
        <translation>参考画像 </translation>
    </message>
    <message>
        <source>选择参考图 </source>
        <translation>参考画像を選択 </translation>
    </message>
    <message>
        <source>参考图完整显示；删除只影响本地参考图，不改变虚拟摄像头输出</source>
        <translation>参考画像は全体が表示されます。削除はローカルの参考画像にのみ影響し、仮想カメラの出力は変わりません。</translation>
    </message>
    <message>
        <source>删除参考图 </source>
        <translation>参考画像を削除 </translation>
    </message>
    <message>
        <source>仅删除此本地参考图</source>
        <translation>このローカル参考画像だけを削除</translation>
    </message>
    <message>
        <source>删除本地参考图</source>
        <translation>ローカルの参考画像を削除</translation>
    </message>
    <message>
        <source>连接状态</source>
        <translation>接続状態</translation>
    </message>
    <message>
        <source>本次时长</source>
        <translation>今回の時間</translation>
    </message>
    <message>
        <source>正在准备 AI 画面…</source>
        <translation>AI 映像を準備しています…</translation>
    </message>
    <message>
        <source>本次时长 </source>
        <translation>今回の時間 </translation>
    </message>
    <message>
        <source>本次结算</source>
        <translation>今回の料金</translation>
    </message>
    <message>
        <source>本次结算 </source>
        <translation>今回の料金 </translation>
    </message>
    <message>
        <source>从首帧显示到停止的时长，扣费以服务端结算为准</source>
        <translation>最初のフレームが表示されてから停止するまでの時間です。最終的な料金は請求に表示されます。</translation>
    </message>
    <message>
        <source>AI 画面比例与输出方向不一致，请检查摄像头方向后重试</source>
        <translation>AI 映像の縦横比が出力の向きと一致しません。カメラの向きを確認して再試行してください</translation>
    </message>
    <message>
        <source>；正在停止并核账</source>
        <translation>。停止して精算しています</translation>
    </message>
    <message>
        <source>AI 已连接，停止后以服务端核账为准</source>
        <translation>AI に接続しました。停止後はサーバーの精算が基準になります</translation>
    </message>
    <message>
        <source>画面中断，正在停止并核账</source>
        <translation>映像が途切れました。停止して精算しています</translation>
    </message>
    <message>
        <source>画面中断</source>
        <translation>映像が途切れました</translation>
    </message>
    <message>
        <source>本次连接未完成确认，已停止并核账，请稍后重试。</source>
        <translation>この接続は確認されなかったため、停止して精算しました。しばらくしてから再試行してください。</translation>
    </message>
    <message>
        <source>连接中断，AI 已停止，账单核实中</source>
        <translation>接続が切断されました。AI を停止し、請求を確認しています</translation>
    </message>
    <message>
        <source>连接中断，AI 已停止</source>
        <translation>接続が切断されました。AI を停止しました</translation>
    </message>
    <message>
        <source>暂未收到 AI 画面，请重试</source>
        <translation>AI 映像をまだ受信していません。再試行してください</translation>
    </message>
    <message>
        <source>服务端正在核账</source>
        <translation>サーバーが精算しています</translation>
    </message>
    <message>
        <source>媒体连接失败，正在核账</source>
        <translation>メディア接続に失敗しました。精算しています</translation>
    </message>
    <message>
        <source>媒体连接失败</source>
        <translation>メディア接続に失敗しました</translation>
    </message>
    <message>
        <source>摄像头未能及时发送，已停止并核账</source>
        <translation>カメラの送信が間に合わなかったため、停止して精算しました</translation>
    </message>
    <message>
        <source>切换过于频繁，请稍后重试。AI 仍在运行。</source>
        <translation>切り替えが多すぎます。しばらくしてから再試行してください。AI は動作を続けています。</translation>
    </message>
    <message>
        <source>切换结果暂未确认，请留意画面变化。</source>
        <translation>切り替え結果はまだ確認されていません。映像の変化をご確認ください。</translation>
    </message>
    <message>
        <source>参考图过大，未能切换。请压缩图片或换一张；当前 AI 继续使用上一张参考图。</source>
        <translation>参照画像が大きすぎるため切り替えられませんでした。画像を圧縮するか別の画像を選んでください。AI は前の参照画像を使い続けます。</translation>
    </message>
    <message>
        <source>参考图无法用于在线切换，请换用较小的 PNG、JPEG 或 WebP 图片。</source>
        <translation>この参照画像はライブ中の切り替えに使えません。より小さい PNG、JPEG または WebP 画像を使用してください。</translation>
    </message>
    <message>
        <source>参考方案切换失败，请调整后重试。</source>
        <translation>参照の切り替えに失敗しました。調整して再試行してください。</translation>
    </message>
    <message>
        <source>请先上传并选中参考图，再开始创作。</source>
        <translation>先に参照画像をアップロードして選択してから開始してください。</translation>
    </message>
    <message>
        <source>请先开启本地预览，再开始 AI 创作。</source>
        <translation>先にローカルプレビューをオンにしてから AI を開始してください。</translation>
    </message>
    <message>
        <source>正在等待摄像头画面，请稍后重试</source>
        <translation>カメラ映像を待っています。しばらくしてから再試行してください</translation>
    </message>
    <message>
        <source>请开启摄像头预览并选择参考图</source>
        <translation>カメラのプレビューをオンにして参照画像を選んでください</translation>
    </message>
    <message>
        <source>正在确认摄像头支持的帧率，请稍后重试或重新选择设备</source>
        <translation>カメラが対応するフレームレートを確認しています。しばらくしてから再試行するか、デバイスを選び直してください</translation>
    </message>
    <message>
        <source>正在准备虚拟摄像头，准备好后自动连接 AI</source>
        <translation>仮想カメラを準備しています。準備ができると AI に自動で接続します</translation>
    </message>
    <message>
        <source>正在停止并核账</source>
        <translation>停止して精算しています</translation>
    </message>
    <message>
        <source>本次 AI 连接未完成</source>
        <translation>今回の AI 接続は完了しませんでした</translation>
    </message>
    <message>
        <source>已取消连接</source>
        <translation>接続をキャンセルしました</translation>
    </message>
    <message>
        <source>正在停止 AI 并核账</source>
        <translation>AI を停止して精算しています</translation>
    </message>
    <message>
        <source>；会话已停止，账单已核验</source>
        <translation>。セッションは停止し、請求を確認しました</translation>
    </message>
    <message>
        <source>；AI 已停止，账单核验中</source>
        <translation>。AI は停止し、請求を確認しています</translation>
    </message>
    <message>
        <source>会话已停止，实际扣费已核验</source>
        <translation>セッションを停止しました。実際の請求額を確認しました</translation>
    </message>
    <message>
        <source>画面已停止，正在核实实际扣费；未用预留将退回</source>
        <translation>映像を停止しました。実際の請求額を確認しています。使われなかった予約分は返却されます</translation>
    </message>
    <message>
        <source>；账单已核验</source>
        <translation>。請求を確認しました</translation>
    </message>
    <message>
        <source>；账单核验中</source>
        <translation>。請求を確認しています</translation>
    </message>
    <message>
        <source>本次可用时长已结束，AI 已停止</source>
        <translation>今回の利用可能時間が終了したため、AI を停止しました</translation>
    </message>
    <message>
        <source>本次 AI 连接超时，已停止，正在核账。</source>
        <translation>今回の AI 接続はタイムアウトしたため停止しました。精算しています。</translation>
    </message>
    <message>
        <source>正在发送参考方案…</source>
        <translation>参照プランを送信しています…</translation>
    </message>
    <message>
        <source>参考方案已发送，正在确认切换…</source>
        <translation>参照プランを送信しました。切り替えを確認しています…</translation>
    </message>
    <message>
        <source>参考方案已发送，画面稍后更新</source>
        <translation>参照プランを送信しました。映像はまもなく更新されます</translation>
    </message>
    <message>
        <source>参考方案已切换</source>
        <translation>参照プランを切り替えました</translation>
    </message>
    <message>
        <source>可用积分</source>
        <translation>利用可能なクレジット</translation>
    </message>
    <message>
        <source>已充值积分</source>
        <translation>チャージ済みクレジット</translation>
    </message>
    <message>
        <source>赠送积分</source>
        <translation>ボーナスクレジット</translation>
    </message>
    <message>
        <source>刷新账户</source>
        <translation>残高を更新</translation>
    </message>
    <message>
        <source>正在创建订单，请稍候…</source>
        <translation>注文を作成しています。しばらくお待ちください…</translation>
    </message>
    <message>
        <source>界面预览不可支付</source>
        <translation>インターフェースのプレビューでは支払いできません</translation>
    </message>
    <message>
        <source>积分购买暂未开放</source>
        <translation>クレジットの購入はまだご利用いただけません</translation>
    </message>
    <message>
        <source>请选择可购买的套餐</source>
        <translation>購入できるパッケージを選択してください</translation>
    </message>
    <message>
        <source>请选择可用的支付方式</source>
        <translation>利用できる支払い方法を選択してください</translation>
    </message>
    <message>
        <source>限时优惠</source>
        <translation>期間限定</translation>
    </message>
    <message>
        <source>约 </source>
        <translation>約 </translation>
    </message>
    <message>
        <source> 分钟</source>
        <translation> 分</translation>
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
        <translation>準備中</translation>
    </message>
    <message>
        <source>暂不可用</source>
        <translation>一時的に利用できません</translation>
    </message>
    <message>
        <source>USDT 付款单</source>
        <translation>USDT 支払い依頼</translation>
    </message>
    <message>
        <source>充值到账</source>
        <translation>チャージしたクレジットの付与</translation>
    </message>
    <message>
        <source>AI 实际消耗</source>
        <translation>AI の実使用量</translation>
    </message>
    <message>
        <source>会话预留（非扣费）</source>
        <translation>セッション予約（課金ではありません）</translation>
    </message>
    <message>
        <source>未用预留退回</source>
        <translation>未使用の予約分を返却</translation>
    </message>
    <message>
        <source>退款</source>
        <translation>返金</translation>
    </message>
    <message>
        <source>明细说明待同步</source>
        <translation>明細の説明は同期待ちです</translation>
    </message>
    <message>
        <source>明细 #</source>
        <translation>明細 #</translation>
    </message>
    <message>
        <source>上个月</source>
        <translation>前の月</translation>
    </message>
    <message>
        <source>yyyy年M月</source>
        <translation>yyyy年M月</translation>
    </message>
    <message>
        <source>下个月</source>
        <translation>次の月</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>クリア</translation>
    </message>
    <message>
        <source>今天</source>
        <translation>今日</translation>
    </message>
    <message>
        <source>关闭待支付订单？</source>
        <translation>未払いの注文を閉じますか？</translation>
    </message>
    <message>
        <source>结束付款单后请勿继续转账。链上地址仍可收款，晚到账需要核对；若已付款，请先查询。</source>
        <translation>支払い依頼を終了した後は送金しないでください。ブロックチェーン上のアドレスは引き続き入金を受け付けるため、遅れて届いた入金は確認が必要です。すでに支払った場合は、先に支払い状態を確認してください。</translation>
    </message>
    <message>
        <source>关闭后此订单将不能继续付款；若已付款，请先查询支付结果。</source>
        <translation>閉じるとこの注文は支払えなくなります。すでに支払った場合は、先に支払い結果を確認してください。</translation>
    </message>
    <message>
        <source>保留订单</source>
        <translation>注文を残す</translation>
    </message>
    <message>
        <source>关闭订单</source>
        <translation>注文を閉じる</translation>
    </message>
    <message>
        <source>日历</source>
        <translation>カレンダー</translation>
    </message>
    <message>
        <source>筛选记录</source>
        <translation>記録を絞り込む</translation>
    </message>
    <message>
        <source>日期范围（YYYY-MM-DD）</source>
        <translation>期間（YYYY-MM-DD）</translation>
    </message>
    <message>
        <source>开始日期</source>
        <translation>開始日</translation>
    </message>
    <message>
        <source>选择开始日期</source>
        <translation>開始日を選択</translation>
    </message>
    <message>
        <source>结束日期</source>
        <translation>終了日</translation>
    </message>
    <message>
        <source>选择结束日期</source>
        <translation>終了日を選択</translation>
    </message>
    <message>
        <source>订单状态与支付渠道</source>
        <translation>注文の状態と支払い方法</translation>
    </message>
    <message>
        <source>积分变动类型</source>
        <translation>クレジット変動の種類</translation>
    </message>
    <message>
        <source>付款币种</source>
        <translation>支払い通貨</translation>
    </message>
    <message>
        <source>查询失败会保留上次结果，可调整条件后重试。</source>
        <translation>検索に失敗しても前回の結果は残ります。条件を変えて再試行できます。</translation>
    </message>
    <message>
        <source>清除条件</source>
        <translation>条件をクリア</translation>
    </message>
    <message>
        <source>应用筛选</source>
        <translation>絞り込みを適用</translation>
    </message>
    <message>
        <source>待支付</source>
        <translation>支払い待ち</translation>
    </message>
    <message>
        <source>支付已确认</source>
        <translation>支払い確認済み</translation>
    </message>
    <message>
        <source>已过期</source>
        <translation>期限切れ</translation>
    </message>
    <message>
        <source>已退款</source>
        <translation>返金済み</translation>
    </message>
    <message>
        <source>到账待核对</source>
        <translation>入金確認待ち</translation>
    </message>
    <message>
        <source>关闭中</source>
        <translation>終了処理中</translation>
    </message>
    <message>
        <source>关闭待重试</source>
        <translation>終了の再試行待ち</translation>
    </message>
    <message>
        <source>关闭结果待确认</source>
        <translation>終了結果の確認待ち</translation>
    </message>
    <message>
        <source>订单号 </source>
        <translation>注文番号 </translation>
    </message>
    <message>
        <source>查状态</source>
        <translation>状態を確認</translation>
    </message>
    <message>
        <source>继续支付</source>
        <translation>支払いを再開</translation>
    </message>
    <message>
        <source>正在关闭…</source>
        <translation>終了しています…</translation>
    </message>
    <message>
        <source>重试关闭</source>
        <translation>終了を再試行</translation>
    </message>
    <message>
        <source>已支付</source>
        <translation>支払い済み</translation>
    </message>
    <message>
        <source>已到账</source>
        <translation>反映済み</translation>
    </message>
    <message>
        <source>全部类型</source>
        <translation>すべての種類</translation>
    </message>
    <message>
        <source>消耗</source>
        <translation>使用</translation>
    </message>
    <message>
        <source>预留</source>
        <translation>予約</translation>
    </message>
    <message>
        <source>释放</source>
        <translation>解放</translation>
    </message>
    <message>
        <source>到期</source>
        <translation>期限切れ</translation>
    </message>
    <message>
        <source>全部渠道</source>
        <translation>すべての支払い方法</translation>
    </message>
    <message>
        <source>微信</source>
        <translation>WeChat</translation>
    </message>
    <message>
        <source>全部币种</source>
        <translation>すべての通貨</translation>
    </message>
    <message>
        <source>人民币 CNY</source>
        <translation>人民元 CNY</translation>
    </message>
    <message>
        <source>美元 USD</source>
        <translation>米ドル USD</translation>
    </message>
    <message>
        <source>其他渠道</source>
        <translation>その他の方法</translation>
    </message>
    <message>
        <source>全部时间</source>
        <translation>すべての期間</translation>
    </message>
    <message>
        <source>近 7 天</source>
        <translation>過去 7 日間</translation>
    </message>
    <message>
        <source>近 30 天</source>
        <translation>過去 30 日間</translation>
    </message>
    <message>
        <source>本月</source>
        <translation>今月</translation>
    </message>
    <message>
        <source>自定义日期</source>
        <translation>期間を指定</translation>
    </message>
    <message>
        <source>搜索订单号 / 套餐</source>
        <translation>注文番号 / パッケージを検索</translation>
    </message>
    <message>
        <source>搜索明细号 / 说明</source>
        <translation>明細番号 / 説明を検索</translation>
    </message>
    <message>
        <source>筛选</source>
        <translation>絞り込み</translation>
    </message>
    <message>
        <source>查询中…</source>
        <translation>検索中…</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>検索</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>没有符合条件的记录</source>
        <translation>条件に合う記録はありません</translation>
    </message>
    <message>
        <source>调整日期和筛选条件后再试</source>
        <translation>期間や絞り込み条件を変えて再試行してください</translation>
    </message>
    <message>
        <source>清除筛选</source>
        <translation>絞り込みをクリア</translation>
    </message>
    <message>
        <source>读取中…</source>
        <translation>読み込み中…</translation>
    </message>
    <message>
        <source>订单确认</source>
        <translation>注文内容の確認</translation>
    </message>
    <message>
        <source>请选择套餐</source>
        <translation>パッケージを選択してください</translation>
    </message>
    <message>
        <source>到账积分</source>
        <translation>付与されるクレジット</translation>
    </message>
    <message>
        <source> 充值 + </source>
        <translation> チャージ + </translation>
    </message>
    <message>
        <source> 赠送</source>
        <translation> ボーナス</translation>
    </message>
    <message>
        <source>选择后查看积分构成</source>
        <translation>選択するとクレジットの内訳を表示します</translation>
    </message>
    <message>
        <source>有效期</source>
        <translation>有効期間</translation>
    </message>
    <message>
        <source>充值金额</source>
        <translation>チャージ金額</translation>
    </message>
    <message>
        <source>优惠码</source>
        <translation>プロモーションコード</translation>
    </message>
    <message>
        <source>选填</source>
        <translation>任意</translation>
    </message>
    <message>
        <source>活动价不可叠加优惠码</source>
        <translation>キャンペーン価格にはプロモーションコードを併用できません</translation>
    </message>
    <message>
        <source>优惠码（选填）</source>
        <translation>プロモーションコード（任意）</translation>
    </message>
    <message>
        <source>订单金额</source>
        <translation>注文金額</translation>
    </message>
    <message>
        <source>1 USD = 1 USDT，到账量见付款单</source>
        <translation>1 USD = 1 USDT・受取額は支払い依頼を参照</translation>
    </message>
    <message>
        <source>1 USD = 1 USDT · 准确应到账数量见付款单</source>
        <translation>1 USD = 1 USDT · 正確な受取額は支払い依頼をご確認ください</translation>
    </message>
    <message>
        <source>同意积分购买协议</source>
        <translation>クレジット購入規約に同意</translation>
    </message>
    <message>
        <source>我已阅读并同意</source>
        <translation>以下を読み、同意します</translation>
    </message>
    <message>
        <source>《积分购买协议》</source>
        <translation>「クレジット購入規約」</translation>
    </message>
    <message>
        <source>正在创建订单…</source>
        <translation>注文を作成しています…</translation>
    </message>
    <message>
        <source>生成付款单</source>
        <translation>支払い依頼を作成</translation>
    </message>
    <message>
        <source>去支付</source>
        <translation>支払いへ進む</translation>
    </message>
    <message>
        <source>当前币种未开售</source>
        <translation>この通貨では販売していません</translation>
    </message>
    <message>
        <source>自选金额，不享受优惠</source>
        <translation>金額を自由に選べます。割引はありません。</translation>
    </message>
    <message>
        <source>暂不可购买</source>
        <translation>現在購入できません</translation>
    </message>
    <message>
        <source>选择套餐</source>
        <translation>パッケージを選択</translation>
    </message>
    <message>
        <source>暂无美元套餐，请稍后查看或切换人民币</source>
        <translation>米ドルのパッケージはまだありません。後で確認するか、人民元に切り替えてください。</translation>
    </message>
    <message>
        <source>暂无可购买套餐，请稍后重试</source>
        <translation>購入できるパッケージはありません。後でもう一度お試しください。</translation>
    </message>
    <message>
        <source>支付方式</source>
        <translation>支払い方法</translation>
    </message>
    <message numerus="yes">
        <source>每人限购 %n 次</source>
        <translation>
            <numerusform>お一人様 %n 回まで</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 积分</source>
        <translation>
            <numerusform>%1 クレジット</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>共 %n 条</source>
        <translation>
            <numerusform>合計 %n 件</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>每页 %n 条</source>
        <translation>
            <numerusform>1ページあたり %n 件</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 个月</source>
        <translation>
            <numerusform>%n か月</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>至少 %n 位，包含大写字母、小写字母和数字</source>
        <translation>
            <numerusform>%n 文字以上、大文字・小文字・数字を含む</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 实付积分</source>
        <translation>
            <numerusform>%n 購入クレジット</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 赠送积分</source>
        <translation>
            <numerusform>%n ボーナスクレジット</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 个月（自付款起）</source>
        <translation>
            <numerusform>%n か月（支払い日から）</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>实付 %1 积分</source>
        <translation>
            <numerusform>購入 %1 クレジット</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>赠送 %1 积分</source>
        <translation>
            <numerusform>ボーナス %1 クレジット</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>重新发送（%n 秒）</source>
        <translation>
            <numerusform>再送信（%n 秒）</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 / %n 条消息</source>
        <translation>
            <numerusform>%1 / %n 件のメッセージ</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 页</source>
        <translation>
            <numerusform>%n ページ</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 / %n 页</source>
        <translation>
            <numerusform>%1 / %n ページ</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>密码至少 %n 位，须包含大写字母、小写字母和数字。</source>
        <translation>
            <numerusform>パスワードは %n 文字以上で、大文字・小文字・数字を含める必要があります。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>已读取 %1 / %n 条</source>
        <translation>
            <numerusform>%1 / %n 件を読み込みました</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>当前可用积分不足 %n，请先充值后开始 AI</source>
        <translation>
            <numerusform>利用可能なクレジットが %n に足りません。チャージしてから AI を開始してください</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>当前可用积分不足 %n，请先充值</source>
        <translation>
            <numerusform>利用可能なクレジットが %n に足りません。先にチャージしてください</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>本次预计约 %n 秒，建议先充值</source>
        <translation>
            <numerusform>今回の見込みは約 %n 秒です。先にチャージすることをおすすめします</numerusform>
        </translation>
    </message>
</context>
</TS>
