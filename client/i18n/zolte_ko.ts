<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR" sourcelanguage="zh_CN">
<context>
    <name>ZolteUI</name>
    <message>
        <source>Qt 独立版更新通道尚未发布版本</source>
        <translation>Qt 에디션 업데이트 채널에 아직 게시된 버전이 없습니다</translation>
    </message>
    <message>
        <source>参考图过大，请压缩图片或换一张后重试。</source>
        <translation>참조 이미지가 너무 큽니다. 이미지를 압축하거나 다른 이미지로 바꾼 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>发现新版本 </source>
        <translation>새 버전 발견: </translation>
    </message>
    <message>
        <source>图片处理失败，请重新选择</source>
        <translation>이미지 처리에 실패했습니다. 다시 선택하세요</translation>
    </message>
    <message>
        <source>安全连接校验失败，请检查网络或更新客户端后重试</source>
        <translation>보안 연결 확인에 실패했습니다. 네트워크를 확인하거나 클라이언트를 업데이트한 후 다시 시도하세요</translation>
    </message>
    <message>
        <source>安装前校验失败</source>
        <translation>설치 전 검증에 실패했습니다</translation>
    </message>
    <message>
        <source>已清除无法读取的已存密码，请重新输入。</source>
        <translation>저장된 비밀번호를 읽을 수 없어 삭제했습니다. 다시 입력하세요.</translation>
    </message>
    <message>
        <source>当前已是最新版本</source>
        <translation>이미 최신 버전입니다</translation>
    </message>
    <message>
        <source>操作较频繁，请稍后重试</source>
        <translation>작업이 너무 잦습니다. 잠시 후 다시 시도하세요</translation>
    </message>
    <message>
        <source>无法保存更新文件</source>
        <translation>업데이트 파일을 저장할 수 없습니다</translation>
    </message>
    <message>
        <source>无法载入验证密钥</source>
        <translation>검증 키를 불러올 수 없습니다</translation>
    </message>
    <message>
        <source>更新信息无效</source>
        <translation>업데이트 정보가 올바르지 않습니다</translation>
    </message>
    <message>
        <source>更新信息过大</source>
        <translation>업데이트 정보가 너무 큽니다</translation>
    </message>
    <message>
        <source>更新包不适用于 Qt 客户端</source>
        <translation>이 업데이트 패키지는 Qt 클라이언트용이 아닙니다</translation>
    </message>
    <message>
        <source>更新地址无效</source>
        <translation>업데이트 주소가 올바르지 않습니다</translation>
    </message>
    <message>
        <source>更新密钥无效</source>
        <translation>업데이트 키가 올바르지 않습니다</translation>
    </message>
    <message>
        <source>更新已取消</source>
        <translation>업데이트가 취소되었습니다</translation>
    </message>
    <message>
        <source>更新已校验，安装会退出客户端</source>
        <translation>업데이트가 검증되었습니다. 설치하면 클라이언트가 종료됩니다</translation>
    </message>
    <message>
        <source>更新未完成或校验失败，请重试</source>
        <translation>업데이트가 완료되지 않았거나 검증에 실패했습니다. 다시 시도하세요</translation>
    </message>
    <message>
        <source>更新版本无效</source>
        <translation>업데이트 버전이 올바르지 않습니다</translation>
    </message>
    <message>
        <source>更新签名校验失败</source>
        <translation>업데이트 서명 검증에 실패했습니다</translation>
    </message>
    <message>
        <source>更新签名格式无效</source>
        <translation>업데이트 서명 형식이 올바르지 않습니다</translation>
    </message>
    <message>
        <source>更新验证密钥缺失</source>
        <translation>업데이트 검증 키가 없습니다</translation>
    </message>
    <message>
        <source>服务暂时不可用，请稍后重试</source>
        <translation>서비스를 일시적으로 사용할 수 없습니다. 잠시 후 다시 시도하세요</translation>
    </message>
    <message>
        <source>检查更新失败，请稍后重试</source>
        <translation>업데이트 확인에 실패했습니다. 잠시 후 다시 시도하세요</translation>
    </message>
    <message>
        <source>正在下载更新…</source>
        <translation>업데이트를 다운로드하는 중…</translation>
    </message>
    <message>
        <source>正在检查更新…</source>
        <translation>업데이트를 확인하는 중…</translation>
    </message>
    <message>
        <source>登录已失效，请重新登录</source>
        <translation>로그인이 만료되었습니다. 다시 로그인하세요</translation>
    </message>
    <message>
        <source>请先阅读并同意用户协议和隐私政策。</source>
        <translation>먼저 이용약관과 개인정보 처리방침을 읽고 동의하세요.</translation>
    </message>
    <message>
        <source>请检查邮箱地址；该邮箱若已注册，请直接登录或找回密码。</source>
        <translation>이메일 주소를 확인하세요. 이미 가입된 이메일이면 바로 로그인하거나 비밀번호를 찾으세요.</translation>
    </message>
    <message>
        <source>请求未完成，请检查网络后重试</source>
        <translation>요청을 완료하지 못했습니다. 네트워크를 확인한 후 다시 시도하세요</translation>
    </message>
    <message>
        <source>账号已停用，请联系管理员</source>
        <translation>계정이 정지되었습니다. 관리자에게 문의하세요</translation>
    </message>
    <message>
        <source>账号已在另一台设备登录</source>
        <translation>이 계정이 다른 기기에서 로그인되었습니다</translation>
    </message>
    <message>
        <source>账号或密码不正确</source>
        <translation>계정 또는 비밀번호가 올바르지 않습니다</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>시스템 설정 따르기</translation>
    </message>
    <message>
        <source>输入内容不符合要求，请检查必填项后重试</source>
        <translation>입력 내용이 요구 사항에 맞지 않습니다. 필수 항목을 확인한 후 다시 시도하세요</translation>
    </message>
    <message>
        <source>邮箱验证码不正确、已过期或已失效，请重新获取。</source>
        <translation>이메일 인증 코드가 올바르지 않거나 만료되었거나 무효입니다. 다시 받으세요.</translation>
    </message>
    <message>
        <source>摄像头已就绪</source>
        <translation>카메라가 준비되었습니다</translation>
    </message>
    <message>
        <source>摄像头暂时无法启动，请重试；仍失败请导出诊断并联系客服。</source>
        <translation>지금은 카메라를 시작할 수 없습니다. 다시 시도하고, 계속 실패하면 진단 정보를 내보내 고객 지원팀에 문의하세요.</translation>
    </message>
    <message>
        <source>当前登录账号</source>
        <translation>로그인한 계정</translation>
    </message>
    <message>
        <source>复制账号 ID</source>
        <translation>계정 ID 복사</translation>
    </message>
    <message>
        <source>账户积分总额（含会话预留）</source>
        <translation>총 크레딧(세션 예약분 포함)</translation>
    </message>
    <message>
        <source>快捷充值</source>
        <translation>빠른 충전</translation>
    </message>
    <message>
        <source>账户与安全</source>
        <translation>계정 및 보안</translation>
    </message>
    <message>
        <source>支付订单与积分明细</source>
        <translation>결제 주문 및 크레딧 내역</translation>
    </message>
    <message>
        <source>退出登录</source>
        <translation>로그아웃</translation>
    </message>
    <message>
        <source>线路选择</source>
        <translation>연결 경로</translation>
    </message>
    <message>
        <source>请先停止 AI 并完成核账后再切换。</source>
        <translation>AI를 중지하고 정산이 끝난 뒤 전환하세요.</translation>
    </message>
    <message>
        <source>当前操作完成后可切换线路。</source>
        <translation>현재 작업이 끝나면 경로를 전환할 수 있습니다.</translation>
    </message>
    <message>
        <source>线路一</source>
        <translation>경로 1</translation>
    </message>
    <message>
        <source>海外线路</source>
        <translation>해외 경로</translation>
    </message>
    <message>
        <source>检查中…</source>
        <translation>확인 중…</translation>
    </message>
    <message>
        <source>积分充值</source>
        <translation>크레딧 충전</translation>
    </message>
    <message>
        <source>支付订单</source>
        <translation>결제 주문</translation>
    </message>
    <message>
        <source>积分明细</source>
        <translation>크레딧 내역</translation>
    </message>
    <message>
        <source>请选择</source>
        <translation>선택하세요</translation>
    </message>
    <message>
        <source>未命名选项</source>
        <translation>이름 없는 항목</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>이전 페이지</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>다음 페이지</translation>
    </message>
    <message>
        <source>准备本地画面</source>
        <translation>로컬 화면 준비</translation>
    </message>
    <message>
        <source>选择创作模式</source>
        <translation>창작 모드 선택</translation>
    </message>
    <message>
        <source>选择参考形象</source>
        <translation>참조 이미지 선택</translation>
    </message>
    <message>
        <source>开始 AI 创作</source>
        <translation>AI 창작 시작</translation>
    </message>
    <message>
        <source>指引显示期间，本地预览暂时隐藏。关闭指引后恢复。请先准备摄像头，再调整镜像和画面旋转。</source>
        <translation>가이드가 표시되는 동안 로컬 미리보기는 잠시 숨겨지며 가이드를 닫으면 다시 나타납니다. 먼저 카메라를 준비한 뒤 미러와 화면 회전을 조정하세요.</translation>
    </message>
    <message>
        <source>在高亮区域选择需要的模式。当前默认模式可直接保留，点击下一步继续了解。</source>
        <translation>강조된 영역에서 필요한 모드를 선택하세요. 기본 모드를 그대로 두어도 되며, 다음을 눌러 계속합니다.</translation>
    </message>
    <message>
        <source>点击高亮卡片可导入参考图，也可以先点下一步完成导览，稍后再设置。</source>
        <translation>강조된 카드를 클릭하면 참조 이미지를 가져올 수 있습니다. 다음을 눌러 안내를 마치고 나중에 설정해도 됩니다.</translation>
    </message>
    <message>
        <source>完成指引后，确认摄像头预览和参考图，再点击高亮按钮开始。导览不会自动启动创作。</source>
        <translation>가이드를 마친 뒤 카메라 미리보기와 참조 이미지를 확인하고 강조된 버튼을 눌러 시작하세요. 가이드가 창작을 자동으로 시작하지는 않습니다.</translation>
    </message>
    <message>
        <source>跳过使用指引</source>
        <translation>가이드 건너뛰기</translation>
    </message>
    <message>
        <source>会话处理中，指引仅供查看。请关闭指引后，按当前状态操作。</source>
        <translation>세션을 처리하는 중이므로 가이드는 보기 전용입니다. 가이드를 닫은 뒤 현재 상태에 맞게 조작하세요.</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>건너뛰기</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>이전</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>완료</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>다음</translation>
    </message>
    <message>
        <source>请勿使用公众人物或明星头像。</source>
        <translation>공인이나 연예인의 사진은 사용하지 마세요.</translation>
    </message>
    <message>
        <source>请使用本人或已获授权的清晰单人参考图，不使用他人未授权肖像。</source>
        <translation>본인 또는 허락을 받은 한 사람이 선명하게 나온 참조 이미지를 사용하세요. 허락 없이 다른 사람의 초상을 사용하지 마세요.</translation>
    </message>
    <message>
        <source>常用问题</source>
        <translation>자주 묻는 질문</translation>
    </message>
    <message>
        <source>摄像头与画面</source>
        <translation>카메라와 화면</translation>
    </message>
    <message>
        <source>AI 连接</source>
        <translation>AI 연결</translation>
    </message>
    <message>
        <source>积分与支付</source>
        <translation>크레딧과 결제</translation>
    </message>
    <message>
        <source>开始 AI 前要准备什么？</source>
        <translation>AI를 시작하기 전에 무엇을 준비해야 하나요?</translation>
    </message>
    <message>
        <source>先开启本地预览，确认画面正常。选择一张参考图，并检查账户积分。准备好后，点击「开始 AI 创作」。</source>
        <translation>먼저 로컬 미리보기를 켜고 화면이 정상인지 확인하세요. 참조 이미지를 한 장 선택하고 크레딧을 확인한 뒤 준비가 되면 「AI 창작 시작」을 클릭하세요.</translation>
    </message>
    <message>
        <source>启动 AI 后黑屏或一直没有画面，怎么办？</source>
        <translation>AI를 시작한 뒤 검은 화면이거나 영상이 나오지 않으면 어떻게 하나요?</translation>
    </message>
    <message>
        <source>先点击「停止 AI 创作」或「取消连接」，避免继续产生会话消耗。请勿长时间等待或反复启动测试。</source>
        <translation>먼저 「AI 창작 중지」 또는 「연결 취소」를 클릭해 세션 소모가 계속되지 않게 하세요. 오래 기다리거나 시작을 반복하며 시험하지 마세요.</translation>
    </message>
    <message>
        <source>停止后，确认本地预览有画面，并检查摄像头、网络和参考图。参考图不合适可能导致启动失败，但黑屏也可能由连接或服务异常引起，换图不保证恢复。</source>
        <translation>중지한 뒤 로컬 미리보기에 화면이 나오는지 확인하고 카메라, 네트워크, 참조 이미지를 점검하세요. 참조 이미지가 적합하지 않으면 시작에 실패할 수 있지만, 검은 화면은 연결이나 서비스 문제로도 생길 수 있어 이미지를 바꿔도 해결되지 않을 수 있습니다.</translation>
    </message>
    <message>
        <source>请在「设置」中点击「导出诊断」，把账号 ID、问题发生时间和诊断文件交给客服；积分变动可在「账单」→「积分明细」查看。</source>
        <translation>「설정」에서 「진단 내보내기」를 클릭해 계정 ID, 문제 발생 시각, 진단 파일을 고객센터에 보내 주세요. 크레딧 변동은 「결제」→「크레딧 내역」에서 확인할 수 있습니다.</translation>
    </message>
    <message>
        <source>摄像头最低需要什么配置？</source>
        <translation>카메라 최소 사양은 무엇인가요?</translation>
    </message>
    <message>
        <source>建议使用 1280×720 或更高清的摄像头。若软件提示分辨率过低，请更换高清摄像头后重试。</source>
        <translation>1280×720 이상의 카메라를 권장합니다. 해상도가 너무 낮다는 안내가 나오면 고화질 카메라로 바꾼 뒤 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Windows 11 应该选择哪个虚拟摄像头？</source>
        <translation>Windows 11에서는 어떤 가상 카메라를 선택해야 하나요?</translation>
    </message>
    <message>
        <source>优先选择 Zolte Camera win11版。</source>
        <translation>「Zolte Camera win11版」를 우선 선택하세요.</translation>
    </message>
    <message>
        <source>其他系统或需要兼容时，选择原有的 Zolte 摄像头，名称保持不变。</source>
        <translation>다른 시스템이거나 호환성이 필요하면 기존 Zolte 카메라를 선택하세요. 이름은 그대로입니다.</translation>
    </message>
    <message>
        <source>为什么其他软件中的显示范围不同？</source>
        <translation>다른 프로그램에서 보이는 범위가 다른 이유는 무엇인가요?</translation>
    </message>
    <message>
        <source>其他软件或对方设备上的显示方式，由相应应用的采集和显示规则决定。可先检查该应用中的摄像头、画面比例和显示设置。</source>
        <translation>다른 프로그램이나 상대방 기기에서의 표시 방식은 해당 앱의 캡처 및 표시 규칙에 따라 정해집니다. 먼저 그 앱의 카메라, 화면 비율, 표시 설정을 확인하세요.</translation>
    </message>
    <message>
        <source>如何充值和查询积分使用记录？</source>
        <translation>크레딧 충전과 사용 내역 조회는 어떻게 하나요?</translation>
    </message>
    <message>
        <source>打开「账单」即可选择套餐充值。在「支付订单」查看支付状态，在「积分明细」查询积分变动。</source>
        <translation>「결제」를 열어 요금제를 선택해 충전할 수 있습니다. 결제 상태는 「결제 주문」에서, 크레딧 변동은 「크레딧 내역」에서 확인하세요.</translation>
    </message>
    <message>
        <source>本地预览会消耗积分吗？</source>
        <translation>로컬 미리보기에 크레딧이 소모되나요?</translation>
    </message>
    <message>
        <source>本地免费预览不消耗 AI 积分。AI 会话按 1 秒 / 积分计费，最终消耗以服务端结算账单为准。</source>
        <translation>무료 로컬 미리보기는 AI 크레딧을 소모하지 않습니다. AI 세션은 1초당 1크레딧으로 과금되며, 최종 소모량은 서버 정산 내역을 따릅니다.</translation>
    </message>
    <message>
        <source>常见问题</source>
        <translation>자주 묻는 질문</translation>
    </message>
    <message>
        <source>关闭常见问题</source>
        <translation>자주 묻는 질문 닫기</translation>
    </message>
    <message>
        <source>搜索问题，如摄像头、积分</source>
        <translation>질문 검색 (예: 카메라, 크레딧)</translation>
    </message>
    <message>
        <source>搜索常见问题</source>
        <translation>자주 묻는 질문 검색</translation>
    </message>
    <message>
        <source>参考图提醒</source>
        <translation>참조 이미지 안내</translation>
    </message>
    <message>
        <source>收起答案</source>
        <translation>답변 접기</translation>
    </message>
    <message>
        <source>展开答案</source>
        <translation>답변 펼치기</translation>
    </message>
    <message>
        <source>查看使用指引</source>
        <translation>사용 가이드 보기</translation>
    </message>
    <message>
        <source>导出诊断</source>
        <translation>진단 내보내기</translation>
    </message>
    <message>
        <source>没有找到相关问题，请尝试其他关键词或联系客服。</source>
        <translation>관련 질문을 찾지 못했습니다. 다른 키워드를 사용하거나 고객센터에 문의하세요.</translation>
    </message>
    <message>
        <source>没有找到答案？</source>
        <translation>답을 찾지 못하셨나요?</translation>
    </message>
    <message>
        <source>查看官网教程</source>
        <translation>공식 사이트 튜토리얼</translation>
    </message>
    <message>
        <source>联系客服</source>
        <translation>고객센터 문의</translation>
    </message>
    <message>
        <source>界面语言</source>
        <translation>화면 언어</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>未能保存语言设置，请重试。</source>
        <translation>언어 설정을 저장하지 못했습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>下次启动：%1</source>
        <translation>다음 실행: %1</translation>
    </message>
    <message>
        <source>语言已保存，下次打开 Zolte 时生效。</source>
        <translation>언어를 저장했습니다. 다음에 Zolte를 열 때 적용됩니다.</translation>
    </message>
    <message>
        <source>使用指引</source>
        <translation>사용 가이드</translation>
    </message>
    <message>
        <source>充值</source>
        <translation>충전</translation>
    </message>
    <message>
        <source>充值积分</source>
        <translation>크레딧 충전</translation>
    </message>
    <message>
        <source>查看更新</source>
        <translation>업데이트 보기</translation>
    </message>
    <message>
        <source>直播</source>
        <translation>라이브</translation>
    </message>
    <message>
        <source>账单</source>
        <translation>결제</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>界面预览</source>
        <translation>화면 미리보기</translation>
    </message>
    <message>
        <source>↗ 官网</source>
        <translation>↗ 공식 사이트</translation>
    </message>
    <message>
        <source>查看公告：</source>
        <translation>공지 보기: </translation>
    </message>
    <message>
        <source>本次登录隐藏公告</source>
        <translation>이번 로그인 동안 공지 숨기기</translation>
    </message>
    <message>
        <source>摄像头</source>
        <translation>카메라</translation>
    </message>
    <message>
        <source>虚拟摄像头</source>
        <translation>가상 카메라</translation>
    </message>
    <message>
        <source>关于与更新</source>
        <translation>정보 및 업데이트</translation>
    </message>
    <message>
        <source>前往直播</source>
        <translation>라이브로 이동</translation>
    </message>
    <message>
        <source>客服与联系</source>
        <translation>고객센터 및 연락처</translation>
    </message>
    <message>
        <source>通知中心</source>
        <translation>알림 센터</translation>
    </message>
    <message>
        <source>待安装</source>
        <translation>설치 대기</translation>
    </message>
    <message>
        <source>下载中</source>
        <translation>다운로드 중</translation>
    </message>
    <message>
        <source>有新版</source>
        <translation>새 버전</translation>
    </message>
    <message>
        <source>语言 / Language</source>
        <translation>언어 / Language</translation>
    </message>
    <message>
        <source>当前界面：%1</source>
        <translation>현재 화면: %1</translation>
    </message>
    <message>
        <source>更改后，下次打开 Zolte 生效</source>
        <translation>변경 사항은 다음에 Zolte를 열 때 적용됩니다</translation>
    </message>
    <message>
        <source>%1 · 待生效</source>
        <translation>%1 · 적용 대기</translation>
    </message>
    <message>
        <source>%1 · 自动</source>
        <translation>%1 · 자동</translation>
    </message>
    <message>
        <source>☀ 浅色</source>
        <translation>☀ 라이트</translation>
    </message>
    <message>
        <source>☾ 深色</source>
        <translation>☾ 다크</translation>
    </message>
    <message>
        <source>我的账户</source>
        <translation>내 계정</translation>
    </message>
    <message>
        <source>修复bug</source>
        <translation>버그 수정</translation>
    </message>
    <message>
        <source>更新会保留账户设置，原始素材文件不受影响。</source>
        <translation>업데이트해도 계정 설정은 유지되며 원본 소재 파일에는 영향이 없습니다.</translation>
    </message>
    <message>
        <source>可先下载，AI 停止并完成核账后再安装。</source>
        <translation>먼저 다운로드하고 AI를 중지해 정산이 끝난 뒤 설치할 수 있습니다.</translation>
    </message>
    <message>
        <source>稍后</source>
        <translation>나중에</translation>
    </message>
    <message>
        <source>正在下载…</source>
        <translation>다운로드 중…</translation>
    </message>
    <message>
        <source>安装并重启</source>
        <translation>설치 후 다시 시작</translation>
    </message>
    <message>
        <source>下载更新</source>
        <translation>업데이트 다운로드</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>最小化</source>
        <translation>최소화</translation>
    </message>
    <message>
        <source>还原</source>
        <translation>복원</translation>
    </message>
    <message>
        <source>请注册或登录账户后使用</source>
        <translation>가입하거나 로그인한 후 사용하세요</translation>
    </message>
    <message>
        <source>尚未检查更新</source>
        <translation>아직 업데이트를 확인하지 않았습니다</translation>
    </message>
    <message>
        <source>横屏</source>
        <translation>가로</translation>
    </message>
    <message>
        <source>竖屏</source>
        <translation>세로</translation>
    </message>
    <message>
        <source>原方向</source>
        <translation>원래 방향</translation>
    </message>
    <message>
        <source>右转</source>
        <translation>오른쪽으로 회전</translation>
    </message>
    <message>
        <source>倒转</source>
        <translation>거꾸로</translation>
    </message>
    <message>
        <source>左转</source>
        <translation>왼쪽으로 회전</translation>
    </message>
    <message>
        <source>余额暂不可用，请稍后刷新</source>
        <translation>잔액을 사용할 수 없습니다. 잠시 후 새로 고치세요</translation>
    </message>
    <message>
        <source>正在确认余额…</source>
        <translation>잔액을 확인하는 중…</translation>
    </message>
    <message>
        <source>余额较少，建议先充值</source>
        <translation>잔액이 부족합니다. 먼저 충전하는 것이 좋습니다</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>복사했습니다</translation>
    </message>
    <message>
        <source>复制未完成，请重试</source>
        <translation>복사하지 못했습니다. 다시 시도하세요</translation>
    </message>
    <message>
        <source>最大化</source>
        <translation>최대화</translation>
    </message>
    <message>
        <source>或</source>
        <translation>또는</translation>
    </message>
    <message>
        <source>使用 Google 登录或注册</source>
        <translation>Google로 로그인 또는 가입</translation>
    </message>
    <message>
        <source>在系统浏览器中授权，无需填写 Zolte 邮箱验证码</source>
        <translation>시스템 브라우저에서 인증하며 Zolte 이메일 인증 코드를 입력할 필요가 없습니다</translation>
    </message>
    <message>
        <source>使用 Google 登录</source>
        <translation>Google로 로그인</translation>
    </message>
    <message>
        <source>Google 已验证邮箱</source>
        <translation>Google에서 인증한 이메일</translation>
    </message>
    <message>
        <source>我已阅读并同意以下协议</source>
        <translation>아래 약관을 읽었으며 동의합니다</translation>
    </message>
    <message>
        <source>用户协议</source>
        <translation>이용약관</translation>
    </message>
    <message>
        <source>与</source>
        <translation>및</translation>
    </message>
    <message>
        <source>隐私政策</source>
        <translation>개인정보 처리방침</translation>
    </message>
    <message>
        <source>正在完成注册…</source>
        <translation>가입을 완료하는 중…</translation>
    </message>
    <message>
        <source>同意并进入工作台</source>
        <translation>동의하고 스튜디오 열기</translation>
    </message>
    <message>
        <source>取消并返回</source>
        <translation>취소하고 돌아가기</translation>
    </message>
    <message>
        <source>等待 Google 授权</source>
        <translation>Google 인증을 기다리는 중</translation>
    </message>
    <message>
        <source>请在系统浏览器中选择 Google 账号并完成授权。</source>
        <translation>시스템 브라우저에서 Google 계정을 선택하고 인증을 완료하세요.</translation>
    </message>
    <message>
        <source>重新打开浏览器</source>
        <translation>브라우저 다시 열기</translation>
    </message>
    <message>
        <source>实时 AI 影像工作台</source>
        <translation>실시간 AI 영상 스튜디오</translation>
    </message>
    <message>
        <source>把 AI 影像，
带进直播</source>
        <translation>AI 영상을
라이브 방송으로</translation>
    </message>
    <message>
        <source>连接摄像头、选择参考形象，
在工作台预览并生成实时 AI 画面。</source>
        <translation>카메라를 연결하고 참조 이미지를 선택한 뒤
스튜디오에서 실시간 AI 영상을 미리 봅니다.</translation>
    </message>
    <message>
        <source>摄像头输入</source>
        <translation>카메라 입력</translation>
    </message>
    <message>
        <source>查看本地画面与设备状态</source>
        <translation>로컬 카메라 영상과 장치 상태 확인</translation>
    </message>
    <message>
        <source>参考形象</source>
        <translation>참조 이미지</translation>
    </message>
    <message>
        <source>选择参考图片，准备创作形象</source>
        <translation>참조 이미지를 선택해 만들 준비를 합니다</translation>
    </message>
    <message>
        <source>实时画面</source>
        <translation>실시간 영상</translation>
    </message>
    <message>
        <source>查看 AI 输出与运行状态</source>
        <translation>AI 출력과 실행 상태 확인</translation>
    </message>
    <message>
        <source>Zolte · 实时影像创作</source>
        <translation>Zolte · 실시간 영상 제작</translation>
    </message>
    <message>
        <source>访问 Zolte 官网 ↗</source>
        <translation>Zolte 웹사이트 ↗</translation>
    </message>
    <message>
        <source>两次密码不一致</source>
        <translation>비밀번호가 일치하지 않습니다.</translation>
    </message>
    <message>
        <source>账号</source>
        <translation>계정</translation>
    </message>
    <message>
        <source>邮箱</source>
        <translation>이메일</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>비밀번호</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>비밀번호 입력</translation>
    </message>
    <message>
        <source>确认密码</source>
        <translation>비밀번호 확인</translation>
    </message>
    <message>
        <source>再次输入密码</source>
        <translation>비밀번호 다시 입력</translation>
    </message>
    <message>
        <source>同意</source>
        <translation>동의:</translation>
    </message>
    <message>
        <source>记住账号</source>
        <translation>계정 기억</translation>
    </message>
    <message>
        <source>记住密码</source>
        <translation>비밀번호 기억</translation>
    </message>
    <message>
        <source>忘记密码</source>
        <translation>비밀번호 찾기</translation>
    </message>
    <message>
        <source>找回暂未开放</source>
        <translation>재설정 사용 불가</translation>
    </message>
    <message>
        <source>如果该账号可用，我们会发送验证信息。</source>
        <translation>계정이 유효하면 인증 정보를 보내 드립니다.</translation>
    </message>
    <message>
        <source>密码找回暂未开放，请通过客服与联系获取帮助。</source>
        <translation>비밀번호 재설정은 아직 사용할 수 없습니다. 지원 및 연락처에서 도움을 받으세요.</translation>
    </message>
    <message>
        <source>正在处理…</source>
        <translation>처리 중…</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>로그인</translation>
    </message>
    <message>
        <source>注册账号</source>
        <translation>계정 만들기</translation>
    </message>
    <message>
        <source>发送验证信息</source>
        <translation>인증 정보 보내기</translation>
    </message>
    <message>
        <source>密码找回暂未开放</source>
        <translation>비밀번호 재설정 사용 불가</translation>
    </message>
    <message>
        <source>本机保存设置失败，请重试。</source>
        <translation>이 기기에 설정을 저장하지 못했습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>还没有账号？立即注册</source>
        <translation>계정이 없나요? 가입하기</translation>
    </message>
    <message>
        <source>返回登录</source>
        <translation>로그인으로 돌아가기</translation>
    </message>
    <message>
        <source>完成注册</source>
        <translation>가입 완료</translation>
    </message>
    <message>
        <source>确认账号并接受协议，即可进入工作台</source>
        <translation>계정을 확인하고 약관에 동의하면 스튜디오로 들어갑니다</translation>
    </message>
    <message>
        <source>请完成浏览器授权</source>
        <translation>브라우저에서 인증을 완료하세요</translation>
    </message>
    <message>
        <source>授权完成后，请返回 Zolte</source>
        <translation>인증이 끝나면 Zolte로 돌아오세요</translation>
    </message>
    <message>
        <source>欢迎回来</source>
        <translation>다시 오신 것을 환영합니다</translation>
    </message>
    <message>
        <source>登录后进入你的影像工作台</source>
        <translation>로그인하여 스튜디오를 엽니다</translation>
    </message>
    <message>
        <source>创建你的账号</source>
        <translation>계정 만들기</translation>
    </message>
    <message>
        <source>创建账号，开始你的影像创作</source>
        <translation>계정을 만들고 영상 제작을 시작하세요</translation>
    </message>
    <message>
        <source>验证账号后，重新设置登录密码</source>
        <translation>계정을 인증한 뒤 로그인 비밀번호를 다시 설정합니다</translation>
    </message>
    <message>
        <source>设置新密码</source>
        <translation>새 비밀번호 설정</translation>
    </message>
    <message>
        <source>找回密码</source>
        <translation>비밀번호 재설정</translation>
    </message>
    <message>
        <source>隐藏密码</source>
        <translation>비밀번호 숨기기</translation>
    </message>
    <message>
        <source>显示密码</source>
        <translation>비밀번호 표시</translation>
    </message>
    <message>
        <source>按 Alt+P 显示或隐藏密码</source>
        <translation>Alt+P를 눌러 비밀번호 표시 또는 숨기기</translation>
    </message>
    <message>
        <source>邮箱验证码</source>
        <translation>이메일 인증 코드</translation>
    </message>
    <message>
        <source>六位邮箱验证码</source>
        <translation>6자리 이메일 인증 코드</translation>
    </message>
    <message>
        <source>找回密码邮箱验证码，六位数字</source>
        <translation>비밀번호 재설정용 6자리 이메일 인증 코드</translation>
    </message>
    <message>
        <source>新密码</source>
        <translation>새 비밀번호</translation>
    </message>
    <message>
        <source>重置密码</source>
        <translation>비밀번호 재설정</translation>
    </message>
    <message>
        <source>六位数字</source>
        <translation>6자리 숫자</translation>
    </message>
    <message>
        <source>邮箱验证码，六位数字</source>
        <translation>6자리 이메일 인증 코드</translation>
    </message>
    <message>
        <source>发送中…</source>
        <translation>보내는 중…</translation>
    </message>
    <message>
        <source>发送验证码</source>
        <translation>코드 보내기</translation>
    </message>
    <message>
        <source>验证码5分钟内有效，请勿向他人透露。</source>
        <translation>코드는 5분 동안 유효합니다. 다른 사람과 공유하지 마세요.</translation>
    </message>
    <message>
        <source>版本更新</source>
        <translation>버전 업데이트</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>업데이트 확인</translation>
    </message>
    <message>
        <source>退出并安装</source>
        <translation>종료 후 설치</translation>
    </message>
    <message>
        <source>取消下载</source>
        <translation>다운로드 취소</translation>
    </message>
    <message>
        <source>界面外观</source>
        <translation>화면 모양</translation>
    </message>
    <message>
        <source>浅色与深色随时切换</source>
        <translation>라이트와 다크를 언제든 전환</translation>
    </message>
    <message>
        <source>切换为浅色</source>
        <translation>라이트 모드로</translation>
    </message>
    <message>
        <source>切换为深色</source>
        <translation>다크 모드로</translation>
    </message>
    <message>
        <source>当前语言</source>
        <translation>현재 언어</translation>
    </message>
    <message>
        <source>登录密码</source>
        <translation>로그인 비밀번호</translation>
    </message>
    <message>
        <source>此账号使用 Google 登录</source>
        <translation>이 계정은 Google로 로그인합니다</translation>
    </message>
    <message>
        <source>修改后重新登录，保护账户安全</source>
        <translation>변경 후 다시 로그인하여 계정을 안전하게 보호합니다</translation>
    </message>
    <message>
        <source>设置邮箱密码</source>
        <translation>이메일 로그인 비밀번호 설정</translation>
    </message>
    <message>
        <source>修改密码</source>
        <translation>비밀번호 변경</translation>
    </message>
    <message>
        <source>登录会话</source>
        <translation>로그인 세션</translation>
    </message>
    <message>
        <source>查看当前会话及最近活跃时间</source>
        <translation>현재 세션과 최근 활동 시간 보기</translation>
    </message>
    <message>
        <source>查看会话</source>
        <translation>세션 보기</translation>
    </message>
    <message>
        <source>未登录</source>
        <translation>로그인하지 않음</translation>
    </message>
    <message>
        <source>账号 ID：</source>
        <translation>계정 ID: </translation>
    </message>
    <message>
        <source>复制账号</source>
        <translation>계정 복사</translation>
    </message>
    <message>
        <source>选择本地摄像头</source>
        <translation>로컬 카메라</translation>
    </message>
    <message>
        <source>选择连接到电脑的摄像头</source>
        <translation>컴퓨터에 연결된 카메라 선택</translation>
    </message>
    <message>
        <source>实时预览</source>
        <translation>실시간 미리 보기</translation>
    </message>
    <message>
        <source>正在打开摄像头…</source>
        <translation>카메라를 여는 중…</translation>
    </message>
    <message>
        <source>摄像头预览已开启</source>
        <translation>카메라 미리 보기가 켜져 있습니다</translation>
    </message>
    <message>
        <source>开启后可在工作台检查画面</source>
        <translation>켜면 스튜디오에서 화면을 확인할 수 있습니다</translation>
    </message>
    <message>
        <source>取消打开</source>
        <translation>열기 취소</translation>
    </message>
    <message>
        <source>关闭预览</source>
        <translation>미리 보기 끄기</translation>
    </message>
    <message>
        <source>重试预览</source>
        <translation>미리 보기 다시 시도</translation>
    </message>
    <message>
        <source>开启预览</source>
        <translation>미리 보기 켜기</translation>
    </message>
    <message>
        <source>镜像画面</source>
        <translation>좌우 반전</translation>
    </message>
    <message>
        <source>按拍摄习惯调整左右方向</source>
        <translation>촬영 방식에 맞게 좌우 방향 조정</translation>
    </message>
    <message>
        <source>镜像已开启</source>
        <translation>반전 켬</translation>
    </message>
    <message>
        <source>镜像已关闭</source>
        <translation>반전 끔</translation>
    </message>
    <message>
        <source>画面方向</source>
        <translation>화면 방향</translation>
    </message>
    <message>
        <source>与摄像头实际摆放方向一致</source>
        <translation>카메라의 실제 설치 방향과 맞춥니다</translation>
    </message>
    <message>
        <source>此账号使用 Google 登录；如需邮箱密码，请退出后选择“忘记密码”完成验证。</source>
        <translation>이 계정은 Google로 로그인합니다. 이메일 비밀번호가 필요하면 로그아웃한 뒤 &apos;비밀번호 찾기&apos;에서 인증을 완료하세요.</translation>
    </message>
    <message>
        <source>此账号使用 Google 登录；邮箱找回服务尚未开放，请继续使用 Google 登录。</source>
        <translation>이 계정은 Google로 로그인합니다. 이메일 재설정은 아직 사용할 수 없으니 계속 Google로 로그인하세요.</translation>
    </message>
    <message>
        <source>画面与输入</source>
        <translation>화면과 입력</translation>
    </message>
    <message>
        <source>设备设置立即作用于当前预览</source>
        <translation>장치 설정은 현재 미리 보기에 바로 적용됩니다</translation>
    </message>
    <message>
        <source>输出到其他应用</source>
        <translation>다른 앱으로 출력</translation>
    </message>
    <message>
        <source>在其他应用中选择对应的 Zolte 摄像头</source>
        <translation>다른 앱에서 해당 Zolte 카메라를 선택하세요</translation>
    </message>
    <message>
        <source>管理登录密码与登录会话</source>
        <translation>로그인 비밀번호와 로그인 세션 관리</translation>
    </message>
    <message>
        <source>关于 Zolte</source>
        <translation>Zolte 정보</translation>
    </message>
    <message>
        <source>版本 </source>
        <translation>버전 </translation>
    </message>
    <message>
        <source>请先停止 AI，设备停止完成后可调整</source>
        <translation>먼저 AI를 중지하세요. 장치가 멈춘 뒤 조정할 수 있습니다</translation>
    </message>
    <message>
        <source>本地预览与设备可调整，AI 仍需等待核账</source>
        <translation>로컬 미리 보기와 장치는 조정할 수 있습니다. AI는 정산 확인을 기다리는 중입니다</translation>
    </message>
    <message>
        <source>设备无画面时，请检查连接与其他应用占用</source>
        <translation>화면이 나오지 않으면 연결 상태와 다른 앱의 사용 여부를 확인하세요</translation>
    </message>
    <message>
        <source>未找到 Zolte 摄像头时，请先确认虚拟输出已开启，再检查安装组件。</source>
        <translation>Zolte 카메라가 보이지 않으면 먼저 가상 출력이 켜져 있는지 확인한 뒤 설치 구성 요소를 확인하세요.</translation>
    </message>
    <message>
        <source>账户操作结果以平台确认为准</source>
        <translation>계정 변경은 플랫폼이 확인한 뒤 적용됩니다</translation>
    </message>
    <message>
        <source>让设备与账户，保持你的习惯</source>
        <translation>장치와 계정을 내 습관대로</translation>
    </message>
    <message>
        <source>计费与退款</source>
        <translation>결제 및 환불</translation>
    </message>
    <message>
        <source>设备系列</source>
        <translation>장치 제품군</translation>
    </message>
    <message>
        <source>当前 AI 状态</source>
        <translation>현재 AI 상태</translation>
    </message>
    <message>
        <source>正在运行</source>
        <translation>실행 중</translation>
    </message>
    <message>
        <source>尚未运行</source>
        <translation>실행 전</translation>
    </message>
    <message>
        <source>正在处理会话</source>
        <translation>세션 처리 중</translation>
    </message>
    <message>
        <source>原有摄像头</source>
        <translation>기존 카메라</translation>
    </message>
    <message>
        <source>Windows 11 可能同时显示两种输出接口，选择其中一个即可；系统可能在设备名称后附加说明。</source>
        <translation>Windows 11에서는 두 가지 출력 인터페이스가 함께 표시될 수 있으며 하나만 선택하면 됩니다. 장치 이름 뒤에 설명이 붙을 수 있습니다.</translation>
    </message>
    <message>
        <source>注册配置读取失败，请检查网络后重新进入注册页重试。</source>
        <translation>가입 설정을 불러오지 못했습니다. 네트워크를 확인한 뒤 가입 화면을 다시 열고 다시 시도하세요.</translation>
    </message>
    <message>
        <source>请先完成账号验证</source>
        <translation>먼저 계정 인증을 완료하세요</translation>
    </message>
    <message>
        <source>已登录，但本机登录信息保存失败，请下次手动输入。</source>
        <translation>로그인했지만 이 기기에 로그인 정보를 저장하지 못했습니다. 다음에는 직접 입력하세요.</translation>
    </message>
    <message>
        <source>已退出登录</source>
        <translation>로그아웃했습니다</translation>
    </message>
    <message>
        <source>注册配置尚未加载，请稍后重试或重新进入注册页。</source>
        <translation>가입 설정을 아직 불러오지 못했습니다. 잠시 후 다시 시도하거나 가입 화면을 다시 여세요.</translation>
    </message>
    <message>
        <source>注册服务暂不可用，请稍后重试。</source>
        <translation>지금은 가입할 수 없습니다. 잠시 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>请先填写有效邮箱</source>
        <translation>먼저 유효한 이메일 주소를 입력하세요</translation>
    </message>
    <message>
        <source>验证码已提交发送，请查看邮箱及垃圾邮件，5分钟内有效。</source>
        <translation>인증 코드를 보냈습니다. 받은편지함과 스팸함을 확인하세요. 5분 동안 유효합니다.</translation>
    </message>
    <message>
        <source>正在获取注册配置，请稍后重试。若仍未加载，请检查网络后重新进入注册页。</source>
        <translation>가입 설정을 불러오는 중입니다. 잠시 후 다시 시도하세요. 계속 불러오지 못하면 네트워크를 확인하고 가입 화면을 다시 여세요.</translation>
    </message>
    <message>
        <source>注册服务暂不可用，请稍后重试；已有账号可正常登录。</source>
        <translation>지금은 가입할 수 없습니다. 잠시 후 다시 시도하세요. 기존 계정은 정상적으로 로그인할 수 있습니다.</translation>
    </message>
    <message>
        <source>请先获取并输入六位邮箱验证码。</source>
        <translation>먼저 6자리 이메일 인증 코드를 받아 입력하세요.</translation>
    </message>
    <message>
        <source>请先阅读并勾选用户协议和隐私政策。</source>
        <translation>먼저 이용 약관과 개인정보 처리방침을 읽고 동의에 체크하세요.</translation>
    </message>
    <message>
        <source>密码已重置，请重新登录</source>
        <translation>비밀번호를 재설정했습니다. 다시 로그인하세요</translation>
    </message>
    <message>
        <source>如该邮箱已注册，验证码将发送至邮箱，请检查收件箱或垃圾邮件（5分钟内有效）。</source>
        <translation>이 이메일이 가입되어 있다면 인증 코드가 발송됩니다. 받은편지함이나 스팸함을 확인하세요(5분 동안 유효).</translation>
    </message>
    <message>
        <source>请先停止 AI 并完成核账</source>
        <translation>먼저 AI를 중지하고 정산을 완료하세요</translation>
    </message>
    <message>
        <source>操作成功</source>
        <translation>완료했습니다</translation>
    </message>
    <message>
        <source>密码已修改，请重新登录</source>
        <translation>비밀번호를 변경했습니다. 다시 로그인하세요</translation>
    </message>
    <message>
        <source>正在结束会话，请核账完成后退出登录</source>
        <translation>세션을 종료하는 중입니다. 정산이 끝난 후 로그아웃하세요</translation>
    </message>
    <message>
        <source>Google 登录尚未开放，请使用邮箱登录。</source>
        <translation>Google 로그인은 아직 이용할 수 없습니다. 이메일로 로그인하세요.</translation>
    </message>
    <message>
        <source>Google 授权地址校验失败，请稍后重试。</source>
        <translation>Google 인증 주소를 확인하지 못했습니다. 잠시 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>未能打开默认浏览器，请点击重新打开浏览器。</source>
        <translation>기본 브라우저를 열지 못했습니다. 브라우저 다시 열기를 클릭하세요.</translation>
    </message>
    <message>
        <source>Google 登录已超时，请重新发起。</source>
        <translation>Google 로그인 시간이 초과되었습니다. 다시 시작하세요.</translation>
    </message>
    <message>
        <source>连接暂不可用，正在等待恢复；也可以取消后使用邮箱登录。</source>
        <translation>연결을 일시적으로 사용할 수 없습니다. 복구를 기다리는 중입니다. 취소하고 이메일로 로그인할 수도 있습니다.</translation>
    </message>
    <message>
        <source>Google 登录结果不完整，请重试。</source>
        <translation>Google 로그인이 완료되지 않았습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Google 授权已取消或失效，请重新登录。</source>
        <translation>Google 인증이 취소되었거나 만료되었습니다. 다시 로그인하세요.</translation>
    </message>
    <message>
        <source>积分购买协议</source>
        <translation>크레딧 구매 약관</translation>
    </message>
    <message>
        <source>AI 内容使用规范</source>
        <translation>AI 콘텐츠 이용 규범</translation>
    </message>
    <message>
        <source>个人信息与第三方服务说明</source>
        <translation>개인정보 및 제3자 서비스 안내</translation>
    </message>
    <message>
        <source>以下为本地化阅读说明，完整简体中文原文附后。</source>
        <translation>다음은 현지화된 참고 번역입니다. 간체 중국어 원문 전체가 뒤에 이어집니다.</translation>
    </message>
    <message>
        <source>正在浏览器核对推广来源…</source>
        <translation>브라우저에서 추천 경로를 확인하는 중…</translation>
    </message>
    <message>
        <source>已找到推广来源，注册成功后生效。</source>
        <translation>추천 경로를 찾았습니다. 가입을 완료하면 적용됩니다.</translation>
    </message>
    <message>
        <source>可直接注册。</source>
        <translation>바로 가입할 수 있습니다.</translation>
    </message>
    <message>
        <source>无法连接所选线路，仍使用当前线路。</source>
        <translation>선택한 회선에 연결할 수 없습니다. 현재 회선을 계속 사용합니다.</translation>
    </message>
    <message>
        <source>无法保存线路，仍使用当前线路。</source>
        <translation>회선을 저장할 수 없습니다. 현재 회선을 계속 사용합니다.</translation>
    </message>
    <message>
        <source>线路已切换。</source>
        <translation>회선을 전환했습니다.</translation>
    </message>
    <message>
        <source>账号已复制</source>
        <translation>계정을 복사했습니다</translation>
    </message>
    <message>
        <source>已打开联系页面</source>
        <translation>연락처 페이지를 열었습니다</translation>
    </message>
    <message>
        <source>请在真实登录且 AI 已停止、核账完成后安装更新</source>
        <translation>로그인한 상태에서 AI를 중지하고 정산이 끝난 후 업데이트를 설치하세요</translation>
    </message>
    <message>
        <source>会话状态尚未确认，暂不能安装</source>
        <translation>세션 상태를 아직 확인하지 못해 지금은 설치할 수 없습니다</translation>
    </message>
    <message>
        <source>诊断已导出，不含账号令牌或参考图片</source>
        <translation>진단 정보를 내보냈습니다. 계정 토큰과 참조 이미지는 포함되지 않습니다</translation>
    </message>
    <message>
        <source>余额数据暂不可用，请稍后刷新</source>
        <translation>잔액 데이터를 일시적으로 사용할 수 없습니다. 잠시 후 새로 고치세요</translation>
    </message>
    <message>
        <source>本地预览已开启</source>
        <translation>로컬 미리보기가 켜졌습니다</translation>
    </message>
    <message>
        <source>本地预览已关闭</source>
        <translation>로컬 미리보기가 꺼졌습니다</translation>
    </message>
    <message>
        <source>本地预览未开启</source>
        <translation>로컬 미리보기를 시작하지 못했습니다</translation>
    </message>
    <message>
        <source>虚拟摄像头暂不可用，本地预览仍可使用</source>
        <translation>가상 카메라를 지금은 사용할 수 없습니다. 로컬 미리보기는 계속 사용할 수 있습니다</translation>
    </message>
    <message>
        <source>虚拟输出未开启，请检查其他版本是否占用摄像头输出</source>
        <translation>가상 출력이 켜지지 않았습니다. 다른 버전이 카메라 출력을 사용 중인지 확인하세요</translation>
    </message>
    <message>
        <source>请打开 Windows 设置，在“隐私和安全性”中选择“摄像头”。</source>
        <translation>Windows 설정을 열고 “개인 정보 및 보안”에서 “카메라”를 선택하세요.</translation>
    </message>
    <message>
        <source>请先停止 AI 再调整摄像头</source>
        <translation>카메라를 조정하기 전에 AI를 중지하세요</translation>
    </message>
    <message>
        <source>请先停止 AI，待摄像头释放后再打开本地预览</source>
        <translation>AI를 중지하고 카메라가 해제된 후에 로컬 미리보기를 여세요</translation>
    </message>
    <message>
        <source>摄像头准备中，请在本地画面出现后再开启虚拟输出</source>
        <translation>카메라를 준비하는 중입니다. 로컬 화면이 나타난 후 가상 출력을 켜세요</translation>
    </message>
    <message>
        <source>当前画面为 %1 × %2，可继续本地预览。请换用支持 720p（1280 × 720）或更高分辨率的摄像头，再开始 AI 创作。</source>
        <translation>현재 화면은 %1 × %2입니다. 로컬 미리보기는 계속할 수 있습니다. AI 창작을 시작하려면 720p(1280 × 720) 이상의 해상도를 지원하는 카메라로 바꾸세요.</translation>
    </message>
    <message>
        <source>Windows 已阻止访问摄像头。请开启“摄像头访问权限”“允许应用访问摄像头”和“允许桌面应用访问摄像头”，返回后点击重试预览。</source>
        <translation>Windows에서 카메라 액세스를 차단했습니다. “카메라 액세스”, “앱에서 카메라에 액세스하도록 허용”, “데스크톱 앱에서 카메라에 액세스하도록 허용”을 켠 다음 돌아와서 미리보기 다시 시도를 클릭하세요.</translation>
    </message>
    <message>
        <source>未检测到摄像头。连接摄像头后，点击重试预览。</source>
        <translation>카메라가 감지되지 않았습니다. 카메라를 연결한 후 미리보기 다시 시도를 클릭하세요.</translation>
    </message>
    <message>
        <source>本地摄像头未能打开。请检查连接、其他应用占用或 Windows 摄像头权限，再重试预览。</source>
        <translation>로컬 카메라를 열지 못했습니다. 연결, 다른 앱의 사용 여부 또는 Windows 카메라 권한을 확인한 후 미리보기를 다시 시도하세요.</translation>
    </message>
    <message>
        <source>参考图已删除</source>
        <translation>참조 이미지를 삭제했습니다</translation>
    </message>
    <message>
        <source>图片无法读取或超过 20 MB</source>
        <translation>이미지를 읽을 수 없거나 20 MB를 초과합니다</translation>
    </message>
    <message>
        <source>请选择 PNG、JPEG 或 WebP 图片</source>
        <translation>PNG, JPEG 또는 WebP 이미지를 선택하세요</translation>
    </message>
    <message>
        <source>图片尺寸无效或过大</source>
        <translation>이미지 크기가 잘못되었거나 너무 큽니다</translation>
    </message>
    <message>
        <source>图片无法读取</source>
        <translation>이미지를 읽을 수 없습니다</translation>
    </message>
    <message>
        <source>选择参考图片</source>
        <translation>참조 이미지 선택</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.webp)</source>
        <translation>이미지 (*.png *.jpg *.jpeg *.webp)</translation>
    </message>
    <message>
        <source>参考图保存失败，请检查本机存储空间后重试</source>
        <translation>참조 이미지를 저장하지 못했습니다. 저장 공간을 확인한 후 다시 시도하세요</translation>
    </message>
    <message>
        <source>参考图选择未能保存，下次启动可能需要重新选择</source>
        <translation>참조 이미지 선택을 저장하지 못했습니다. 다음 실행 시 다시 선택해야 할 수 있습니다</translation>
    </message>
    <message>
        <source>请先停止 AI，再删除正在使用的参考图</source>
        <translation>사용 중인 참조 이미지를 삭제하기 전에 AI를 중지하세요</translation>
    </message>
    <message>
        <source>参考图删除未完成，请检查本机文件权限后重试</source>
        <translation>참조 이미지를 삭제하지 못했습니다. 로컬 파일 권한을 확인한 후 다시 시도하세요</translation>
    </message>
    <message>
        <source>正在同步支付配置，请稍后切换币种</source>
        <translation>결제 설정을 동기화하는 중입니다. 잠시 후 통화를 변경하세요</translation>
    </message>
    <message>
        <source>此币种暂未开售</source>
        <translation>이 통화는 아직 판매되지 않습니다</translation>
    </message>
    <message>
        <source>该套餐当前不可购买</source>
        <translation>이 패키지는 현재 구매할 수 없습니다</translation>
    </message>
    <message>
        <source>该支付方式当前不可用</source>
        <translation>이 결제 수단은 현재 사용할 수 없습니다</translation>
    </message>
    <message>
        <source>请在浏览器完成付款</source>
        <translation>브라우저에서 결제를 완료하세요</translation>
    </message>
    <message>
        <source>请选择套餐重新充值</source>
        <translation>패키지를 선택해 다시 충전하세요</translation>
    </message>
    <message>
        <source>已取消查询，保留上次结果</source>
        <translation>조회를 취소했습니다. 이전 결과를 유지합니다</translation>
    </message>
    <message>
        <source>日期请使用 YYYY-MM-DD，且开始日期不晚于结束日期</source>
        <translation>날짜는 YYYY-MM-DD 형식으로 입력하고, 시작일은 종료일보다 늦을 수 없습니다</translation>
    </message>
    <message>
        <source>正在读取完整历史…</source>
        <translation>전체 내역을 불러오는 중…</translation>
    </message>
    <message>
        <source>历史记录过多，请缩小查询范围后重试</source>
        <translation>내역이 너무 많습니다. 조회 범위를 좁힌 후 다시 시도하세요</translation>
    </message>
    <message>
        <source>记录已发生变化，请重新查询</source>
        <translation>기록이 변경되었습니다. 다시 조회하세요</translation>
    </message>
    <message>
        <source>历史返回不完整，请重试</source>
        <translation>내역을 모두 받지 못했습니다. 다시 시도하세요</translation>
    </message>
    <message>
        <source>历史记录数量变化，请重试</source>
        <translation>내역 건수가 변경되었습니다. 다시 시도하세요</translation>
    </message>
    <message>
        <source>查询完成</source>
        <translation>조회 완료</translation>
    </message>
    <message>
        <source>暂无成功充值记录，请选择套餐</source>
        <translation>성공한 충전 기록이 없습니다. 패키지를 선택하세요</translation>
    </message>
    <message>
        <source>已选择最近套餐，请核对当前价格及支付方式</source>
        <translation>최근 패키지를 선택했습니다. 현재 가격과 결제 수단을 확인하세요</translation>
    </message>
    <message>
        <source>上次套餐已下架或不可购买，请重新选择</source>
        <translation>이전 패키지는 판매가 종료되었거나 구매할 수 없습니다. 다시 선택하세요</translation>
    </message>
    <message>
        <source>积分到账</source>
        <translation>크레딧 적립</translation>
    </message>
    <message>
        <source>AI 消耗</source>
        <translation>AI 사용</translation>
    </message>
    <message>
        <source>会话预留</source>
        <translation>세션 예약</translation>
    </message>
    <message>
        <source>预留退回</source>
        <translation>예약분 반환</translation>
    </message>
    <message>
        <source>积分到期</source>
        <translation>크레딧 만료</translation>
    </message>
    <message>
        <source>退款调整</source>
        <translation>환불 조정</translation>
    </message>
    <message>
        <source>积分变动</source>
        <translation>크레딧 변동</translation>
    </message>
    <message>
        <source>为本次 AI 会话临时预留，不是实际扣费</source>
        <translation>이번 AI 세션을 위해 임시로 예약한 것이며 실제 차감이 아닙니다</translation>
    </message>
    <message>
        <source>已按上游确认的实际使用时长结算</source>
        <translation>확인된 실제 사용 시간으로 정산했습니다</translation>
    </message>
    <message>
        <source>未使用的预留积分已退回可用余额</source>
        <translation>사용하지 않은 예약 크레딧이 사용 가능 잔액으로 반환되었습니다</translation>
    </message>
    <message>
        <source>积分已超过有效期</source>
        <translation>크레딧 유효기간이 지났습니다</translation>
    </message>
    <message>
        <source>积分已到账</source>
        <translation>크레딧이 적립되었습니다</translation>
    </message>
    <message>
        <source>积分账户变动</source>
        <translation>크레딧 잔액 변동</translation>
    </message>
    <message>
        <source>本次会话已核验，未产生实际扣费</source>
        <translation>이번 세션이 확인되었으며 실제 차감은 없습니다</translation>
    </message>
    <message>
        <source>请先阅读并同意积分购买协议</source>
        <translation>먼저 크레딧 구매 약관을 읽고 동의하세요</translation>
    </message>
    <message>
        <source>最低充值 ¥100</source>
        <translation>최소 충전 금액 ¥100</translation>
    </message>
    <message>
        <source>套餐或支付渠道已变化，请重新选择</source>
        <translation>패키지 또는 결제 수단이 변경되었습니다. 다시 선택하세요</translation>
    </message>
    <message>
        <source>套餐价格或活动已变化，请核对新金额后重新确认</source>
        <translation>패키지 가격 또는 프로모션이 변경되었습니다. 새 금액을 확인한 후 다시 동의하세요</translation>
    </message>
    <message>
        <source>当前活动价不可叠加优惠码，请清空优惠码后重试</source>
        <translation>현재 프로모션 가격에는 쿠폰 코드를 함께 쓸 수 없습니다. 코드를 지운 후 다시 시도하세요</translation>
    </message>
    <message>
        <source>支付渠道返回异常，请查询订单状态</source>
        <translation>결제 채널에서 예상치 못한 응답이 왔습니다. 주문 상태를 조회하세요</translation>
    </message>
    <message>
        <source>支付渠道返回异常</source>
        <translation>결제 채널에서 예상치 못한 응답이 왔습니다</translation>
    </message>
    <message>
        <source>收款信息核验失败，请查询订单状态</source>
        <translation>수취 정보 확인에 실패했습니다. 주문 상태를 조회하세요</translation>
    </message>
    <message>
        <source>支付地址无效，请查询订单状态</source>
        <translation>결제 주소가 유효하지 않습니다. 주문 상태를 조회하세요</translation>
    </message>
    <message>
        <source>支付地址无效</source>
        <translation>결제 주소가 유효하지 않습니다</translation>
    </message>
    <message>
        <source>浏览器未打开，订单已保留。可重试或复制付款链接。</source>
        <translation>브라우저가 열리지 않았습니다. 주문은 보관되어 있습니다. 다시 시도하거나 결제 링크를 복사하세요.</translation>
    </message>
    <message>
        <source>Gate Pay 收银台已打开，请核对 USDT 金额后付款。</source>
        <translation>Gate Pay 결제 페이지가 열렸습니다. USDT 금액을 확인한 후 결제하세요.</translation>
    </message>
    <message>
        <source>支付宝收银台已打开，请在浏览器中完成付款。</source>
        <translation>Alipay 결제 페이지가 열렸습니다. 브라우저에서 결제를 완료하세요.</translation>
    </message>
    <message>
        <source>Gate Pay 已打开，支付后将核验并更新积分</source>
        <translation>Gate Pay가 열렸습니다. 결제 후 확인하여 크레딧을 업데이트합니다</translation>
    </message>
    <message>
        <source>自定义充值</source>
        <translation>직접 입력 충전</translation>
    </message>
    <message>
        <source>支付配置暂未同步，已暂停新支付</source>
        <translation>결제 설정이 동기화되지 않아 새 결제를 중지했습니다</translation>
    </message>
    <message>
        <source>此币种下原套餐暂未开售，请重新选择套餐。</source>
        <translation>이 통화에서는 기존 패키지를 판매하지 않습니다. 패키지를 다시 선택하세요.</translation>
    </message>
    <message>
        <source>支付结果正在同步，请稍后查询</source>
        <translation>결제 결과를 동기화하는 중입니다. 잠시 후 조회하세요</translation>
    </message>
    <message>
        <source>支付状态尚未确认，请稍后查询</source>
        <translation>결제 상태가 아직 확인되지 않았습니다. 잠시 후 조회하세요</translation>
    </message>
    <message>
        <source>支付已确认，积分已到账</source>
        <translation>결제가 확인되어 크레딧이 적립되었습니다</translation>
    </message>
    <message>
        <source>自动查询已暂停，可手动查询支付结果</source>
        <translation>자동 조회를 일시 중지했습니다. 결제 결과는 직접 조회할 수 있습니다</translation>
    </message>
    <message>
        <source>正在提交关闭申请，结果以支付平台核验为准。</source>
        <translation>주문 종료를 요청하는 중입니다. 결과는 결제 플랫폼의 확인을 따릅니다.</translation>
    </message>
    <message>
        <source>订单已关闭。</source>
        <translation>주문이 종료되었습니다.</translation>
    </message>
    <message>
        <source>订单已支付，请以最新积分和支付结果为准。</source>
        <translation>주문이 결제되었습니다. 최신 크레딧과 결제 결과를 기준으로 확인하세요.</translation>
    </message>
    <message>
        <source>关闭中，请稍后查询订单状态；请勿重复付款。</source>
        <translation>종료 처리 중입니다. 잠시 후 주문 상태를 조회하세요. 중복 결제하지 마세요.</translation>
    </message>
    <message>
        <source>暂未确认关闭结果，将继续查询。原订单仍保留。</source>
        <translation>종료 결과가 아직 확인되지 않아 계속 조회합니다. 기존 주문은 그대로 유지됩니다.</translation>
    </message>
    <message>
        <source>联系方式暂时无法获取，请刷新重试。</source>
        <translation>연락처를 일시적으로 불러올 수 없습니다. 새로 고친 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>正在获取联系方式…</source>
        <translation>연락처를 불러오는 중…</translation>
    </message>
    <message>
        <source>暂未配置联系方式</source>
        <translation>설정된 연락처가 없습니다</translation>
    </message>
    <message>
        <source>刷新联系方式</source>
        <translation>연락처 새로 고침</translation>
    </message>
    <message>
        <source>联系与帮助</source>
        <translation>문의 및 도움말</translation>
    </message>
    <message>
        <source>服务时间：</source>
        <translation>운영 시간: </translation>
    </message>
    <message>
        <source>二维码加载失败</source>
        <translation>QR 코드를 불러오지 못했습니다</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>联系</source>
        <translation>연락</translation>
    </message>
    <message>
        <source>上一项</source>
        <translation>이전 항목</translation>
    </message>
    <message>
        <source>下一项</source>
        <translation>다음 항목</translation>
    </message>
    <message>
        <source>处理中</source>
        <translation>처리 중</translation>
    </message>
    <message>
        <source>已回复</source>
        <translation>답변 완료</translation>
    </message>
    <message>
        <source>已关闭</source>
        <translation>종료됨</translation>
    </message>
    <message>
        <source>待处理</source>
        <translation>대기 중</translation>
    </message>
    <message>
        <source>当前暂不接收新反馈，仍可查看历史或联系方式</source>
        <translation>현재 새 피드백을 받지 않습니다. 이전 피드백과 연락처는 계속 볼 수 있습니다.</translation>
    </message>
    <message>
        <source>请说明遇到的问题，客服会在此回复</source>
        <translation>겪고 있는 문제를 설명해 주세요. 고객 지원팀이 여기에서 답변합니다.</translation>
    </message>
    <message>
        <source>请说明合作方向与具体需求</source>
        <translation>협력 방향과 구체적인 요구 사항을 설명해 주세요.</translation>
    </message>
    <message>
        <source>请说明发生经过和希望的处理方式</source>
        <translation>발생 경위와 원하시는 처리 방식을 설명해 주세요</translation>
    </message>
    <message>
        <source>请说明操作步骤、实际结果和期望结果</source>
        <translation>조작 단계, 실제 결과와 기대한 결과를 설명해 주세요.</translation>
    </message>
    <message>
        <source>问题标题</source>
        <translation>문의 제목</translation>
    </message>
    <message>
        <source>标题（2–80字）</source>
        <translation>제목(2–80자)</translation>
    </message>
    <message>
        <source>联系方式（选填，方便进一步沟通）</source>
        <translation>연락처(선택 사항, 추가 연락용)</translation>
    </message>
    <message>
        <source>重试确认提交</source>
        <translation>제출 다시 시도</translation>
    </message>
    <message>
        <source>下一步：确认内容</source>
        <translation>다음: 내용 확인</translation>
    </message>
    <message>
        <source>核对后提交，账号与客户端版本会自动关联</source>
        <translation>확인 후 제출하세요. 계정과 클라이언트 버전은 자동으로 연결됩니다.</translation>
    </message>
    <message>
        <source>标题：</source>
        <translation>제목: </translation>
    </message>
    <message>
        <source>联系方式：</source>
        <translation>연락처: </translation>
    </message>
    <message>
        <source>未填写</source>
        <translation>미입력</translation>
    </message>
    <message>
        <source>返回修改</source>
        <translation>돌아가서 수정</translation>
    </message>
    <message>
        <source>正在提交…</source>
        <translation>제출 중…</translation>
    </message>
    <message>
        <source>确认提交</source>
        <translation>제출 확인</translation>
    </message>
    <message>
        <source>若提交未确认，请重试同一请求，或到我的反馈核对。</source>
        <translation>제출이 확인되지 않으면 같은 요청을 다시 시도하거나 내 피드백에서 확인하세요.</translation>
    </message>
    <message>
        <source>正在读取…</source>
        <translation>불러오는 중…</translation>
    </message>
    <message>
        <source>更新于 </source>
        <translation>업데이트 </translation>
    </message>
    <message>
        <source>客服回复</source>
        <translation>고객 지원 답변</translation>
    </message>
    <message>
        <source>客户提交</source>
        <translation>고객 제출</translation>
    </message>
    <message>
        <source>上一条</source>
        <translation>이전 메시지</translation>
    </message>
    <message>
        <source>下一条</source>
        <translation>다음 메시지</translation>
    </message>
    <message>
        <source>返回详情</source>
        <translation>상세로 돌아가기</translation>
    </message>
    <message>
        <source>返回列表</source>
        <translation>목록으로 돌아가기</translation>
    </message>
    <message>
        <source>提交补充</source>
        <translation>추가 내용 제출</translation>
    </message>
    <message>
        <source>补充说明</source>
        <translation>추가 설명</translation>
    </message>
    <message>
        <source>全部状态</source>
        <translation>모든 상태</translation>
    </message>
    <message>
        <source>暂无反馈记录</source>
        <translation>피드백 기록이 없습니다</translation>
    </message>
    <message>
        <source>客服咨询</source>
        <translation>고객 지원 문의</translation>
    </message>
    <message>
        <source>商务合作</source>
        <translation>비즈니스 제휴</translation>
    </message>
    <message>
        <source>投诉建议</source>
        <translation>불만 및 제안</translation>
    </message>
    <message>
        <source>产品反馈</source>
        <translation>제품 피드백</translation>
    </message>
    <message>
        <source>请填写至少2字的标题和5字的具体说明</source>
        <translation>제목은 2자 이상, 상세 설명은 5자 이상 입력하세요.</translation>
    </message>
    <message>
        <source>请填写至少2字的补充说明</source>
        <translation>추가 설명은 2자 이상 입력하세요.</translation>
    </message>
    <message>
        <source>在线反馈</source>
        <translation>온라인 피드백</translation>
    </message>
    <message>
        <source>我的反馈</source>
        <translation>내 피드백</translation>
    </message>
    <message>
        <source>反馈详情</source>
        <translation>피드백 상세</translation>
    </message>
    <message>
        <source>提交成功</source>
        <translation>제출 완료</translation>
    </message>
    <message>
        <source>填写问题</source>
        <translation>문제 작성</translation>
    </message>
    <message>
        <source>核对提交</source>
        <translation>확인 후 제출</translation>
    </message>
    <message>
        <source>回复在「我的反馈」查看</source>
        <translation>답변은 &apos;내 피드백&apos;에서 확인하세요</translation>
    </message>
    <message>
        <source>已提交，等待处理</source>
        <translation>제출되었습니다. 처리를 기다리는 중입니다.</translation>
    </message>
    <message>
        <source>反馈编号：</source>
        <translation>피드백 번호: </translation>
    </message>
    <message>
        <source>客服回复后，可在“我的反馈”中查看。</source>
        <translation>고객 지원팀이 답변하면 &apos;내 피드백&apos;에서 확인할 수 있습니다.</translation>
    </message>
    <message>
        <source>查看这条反馈</source>
        <translation>이 피드백 보기</translation>
    </message>
    <message>
        <source>填写新的反馈</source>
        <translation>새 피드백 작성</translation>
    </message>
    <message>
        <source>超过2000字，本次输入未写入</source>
        <translation>2000자를 초과하여 이번 입력은 저장되지 않았습니다</translation>
    </message>
    <message>
        <source>填写具体情况，长内容会自动分成可编辑页</source>
        <translation>구체적인 상황을 입력하세요. 긴 내용은 편집 가능한 페이지로 자동 분할됩니다</translation>
    </message>
    <message>
        <source> / 2000 字</source>
        <translation> / 2000자</translation>
    </message>
    <message>
        <source>在线客服</source>
        <translation>온라인 고객 지원</translation>
    </message>
    <message>
        <source>关注我们</source>
        <translation>팔로우하기</translation>
    </message>
    <message>
        <source>联系我们</source>
        <translation>문의하기</translation>
    </message>
    <message>
        <source>正在加载联系方式…</source>
        <translation>연락처를 불러오는 중…</translation>
    </message>
    <message>
        <source>联系方式读取失败，请点击刷新重试。</source>
        <translation>연락처를 불러오지 못했습니다. 새로 고침을 눌러 다시 시도하세요.</translation>
    </message>
    <message>
        <source>暂未配置关注或社群联系方式。</source>
        <translation>팔로우 또는 커뮤니티 연락처가 아직 설정되지 않았습니다.</translation>
    </message>
    <message>
        <source>联系方式暂未配置，请稍后查看。</source>
        <translation>아직 연락처가 없습니다. 나중에 다시 확인하세요.</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>새로 고침</translation>
    </message>
    <message>
        <source>客服</source>
        <translation>고객 지원</translation>
    </message>
    <message>
        <source>商务合作咨询</source>
        <translation>비즈니스 제휴 문의</translation>
    </message>
    <message>
        <source>填写投诉 / 建议</source>
        <translation>불만 / 제안 작성</translation>
    </message>
    <message>
        <source>扫码关注 / 加入交流群</source>
        <translation>스캔하여 팔로우 / 커뮤니티 참여</translation>
    </message>
    <message>
        <source>产品优化 / Bug 反馈</source>
        <translation>제품 개선 / 버그 피드백</translation>
    </message>
    <message>
        <source>关闭客服面板</source>
        <translation>고객 지원 패널 닫기</translation>
    </message>
    <message>
        <source>服务时间以客服回复为准</source>
        <translation>운영 시간은 고객 지원 답변을 기준으로 합니다</translation>
    </message>
    <message>
        <source>服务中心</source>
        <translation>서비스 센터</translation>
    </message>
    <message>
        <source>在线填写</source>
        <translation>온라인 작성</translation>
    </message>
    <message>
        <source>联系方式</source>
        <translation>연락처</translation>
    </message>
    <message>
        <source>正在停止并核账后退出</source>
        <translation>중지하고 정산한 후 종료합니다</translation>
    </message>
    <message>
        <source>联系与反馈</source>
        <translation>문의 및 피드백</translation>
    </message>
    <message>
        <source>服务说明</source>
        <translation>서비스 안내</translation>
    </message>
    <message>
        <source>修改登录密码</source>
        <translation>로그인 비밀번호 변경</translation>
    </message>
    <message>
        <source>当前会话</source>
        <translation>현재 세션</translation>
    </message>
    <message>
        <source>正在准备支付</source>
        <translation>결제 준비 중</translation>
    </message>
    <message>
        <source>正在关闭订单</source>
        <translation>주문 종료 중</translation>
    </message>
    <message>
        <source>支付成功</source>
        <translation>결제 완료</translation>
    </message>
    <message>
        <source>订单已关闭</source>
        <translation>주문이 종료되었습니다</translation>
    </message>
    <message>
        <source>正在确认支付结果</source>
        <translation>결제 결과 확인 중</translation>
    </message>
    <message>
        <source>暂未确认支付结果</source>
        <translation>결제 결과가 아직 확인되지 않았습니다</translation>
    </message>
    <message>
        <source>支付方式暂不可用</source>
        <translation>이 결제 수단은 일시적으로 사용할 수 없습니다</translation>
    </message>
    <message>
        <source>付款待核对</source>
        <translation>결제 확인 대기 중</translation>
    </message>
    <message>
        <source>USDT 转账</source>
        <translation>USDT 송금</translation>
    </message>
    <message>
        <source>微信扫码支付</source>
        <translation>WeChat으로 스캔하여 결제</translation>
    </message>
    <message>
        <source>Gate Pay 支付</source>
        <translation>Gate Pay 결제</translation>
    </message>
    <message>
        <source>支付宝支付</source>
        <translation>Alipay 결제</translation>
    </message>
    <message>
        <source>以下为简体中文原文。</source>
        <translation>원문은 중국어 간체입니다.</translation>
    </message>
    <message>
        <source>刷新通知</source>
        <translation>알림 새로고침</translation>
    </message>
    <message>
        <source>暂无公告</source>
        <translation>공지가 없습니다</translation>
    </message>
    <message>
        <source>平台发布通知后会在这里展示。</source>
        <translation>플랫폼 공지는 여기에 표시됩니다.</translation>
    </message>
    <message>
        <source>修改密码后需要重新登录。</source>
        <translation>비밀번호를 변경하면 다시 로그인해야 합니다.</translation>
    </message>
    <message>
        <source>当前密码</source>
        <translation>현재 비밀번호</translation>
    </message>
    <message>
        <source>确认新密码</source>
        <translation>새 비밀번호 확인</translation>
    </message>
    <message>
        <source>保存新密码</source>
        <translation>새 비밀번호 저장</translation>
    </message>
    <message>
        <source>Gate Pay 官方收银台</source>
        <translation>Gate Pay 공식 결제 페이지</translation>
    </message>
    <message>
        <source>支付宝收银台</source>
        <translation>Alipay 결제 페이지</translation>
    </message>
    <message>
        <source>应付金额待确认</source>
        <translation>결제 금액 확인 대기 중</translation>
    </message>
    <message>
        <source>积分套餐</source>
        <translation>크레딧 패키지</translation>
    </message>
    <message>
        <source>支付已确认，积分以服务端入账结果为准。</source>
        <translation>결제가 확인되었습니다. 크레딧은 서버의 적립 결과를 따릅니다.</translation>
    </message>
    <message>
        <source>本次订单已关闭，可重新发起充值。</source>
        <translation>이 주문은 종료되었습니다. 새로 충전할 수 있습니다.</translation>
    </message>
    <message>
        <source>正在关闭订单，支付结果仍在核验，请勿重复付款。</source>
        <translation>주문을 종료하는 중입니다. 결제는 아직 확인 중이니 다시 결제하지 마세요.</translation>
    </message>
    <message>
        <source>正在获取支付信息，请稍候…</source>
        <translation>결제 정보를 가져오는 중입니다. 잠시 기다려 주세요…</translation>
    </message>
    <message>
        <source>付款时间已结束，正在核实订单状态。</source>
        <translation>결제 시간이 끝났습니다. 주문 상태를 확인하는 중입니다.</translation>
    </message>
    <message>
        <source>支付结果暂未确认，请查询订单状态后重试。</source>
        <translation>결제 결과가 아직 확인되지 않았습니다. 주문 상태를 확인한 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>该支付方式暂不可用，已有支付仍可查询结果。</source>
        <translation>이 결제 수단은 일시적으로 사용할 수 없습니다. 기존 결제 결과는 계속 조회할 수 있습니다.</translation>
    </message>
    <message>
        <source>请使用微信扫一扫完成付款。</source>
        <translation>WeChat 스캔으로 결제를 완료하세요.</translation>
    </message>
    <message>
        <source>请在浏览器中的 Gate Pay 官方收银台完成付款，以本订单锁定的 USDT 金额为准。</source>
        <translation>브라우저의 Gate Pay 공식 결제 페이지에서 결제를 완료하세요. 이 주문에 고정된 USDT 금액이 적용됩니다.</translation>
    </message>
    <message>
        <source>请在浏览器中的支付宝收银台完成付款。</source>
        <translation>브라우저의 Alipay 결제 페이지에서 결제를 완료하세요.</translation>
    </message>
    <message>
        <source>关闭此窗口不会中断核验，可在支付订单中查询结果。</source>
        <translation>이 창을 닫아도 확인은 중단되지 않습니다. 결과는 결제 주문에서 확인하세요.</translation>
    </message>
    <message>
        <source>关闭此窗口不取消订单，请在支付订单中查询结果。</source>
        <translation>이 창을 닫아도 주문은 취소되지 않습니다. 결과는 결제 주문에서 확인하세요.</translation>
    </message>
    <message>
        <source>关闭此窗口不取消订单，可在支付订单中继续支付。支付结果以平台核验为准。</source>
        <translation>이 창을 닫아도 주문은 유지되며 결제 주문에서 계속 결제할 수 있습니다. 최종 결제 결과는 플랫폼 확인을 따릅니다.</translation>
    </message>
    <message>
        <source>✓ 支付已确认</source>
        <translation>✓ 결제 확인됨</translation>
    </message>
    <message>
        <source>正在获取收银台…</source>
        <translation>결제 페이지를 불러오는 중…</translation>
    </message>
    <message>
        <source>订单关闭中</source>
        <translation>주문 종료 중…</translation>
    </message>
    <message>
        <source>订单金额 </source>
        <translation>주문 금액 </translation>
    </message>
    <message>
        <source> · 应付 USDT 以付款单为准</source>
        <translation> · 결제할 USDT는 결제 요청서 금액을 따릅니다</translation>
    </message>
    <message>
        <source>已恢复待支付订单 · </source>
        <translation>결제 대기 주문 복원됨 · </translation>
    </message>
    <message>
        <source>剩余 </source>
        <translation>남은 시간 </translation>
    </message>
    <message>
        <source>积分有效期：</source>
        <translation>크레딧 유효 기간: </translation>
    </message>
    <message>
        <source>订单号：</source>
        <translation>주문 번호: </translation>
    </message>
    <message>
        <source>重新充值</source>
        <translation>다시 충전</translation>
    </message>
    <message>
        <source>正在查询…</source>
        <translation>조회 중…</translation>
    </message>
    <message>
        <source>查询支付结果</source>
        <translation>결제 결과 조회</translation>
    </message>
    <message>
        <source>复制付款链接</source>
        <translation>결제 링크 복사</translation>
    </message>
    <message>
        <source>重新打开收银台</source>
        <translation>결제 페이지 다시 열기</translation>
    </message>
    <message>
        <source>重试支付</source>
        <translation>결제 다시 시도</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>일시 중지</translation>
    </message>
    <message>
        <source>最近活跃：</source>
        <translation>최근 활동: </translation>
    </message>
    <message>
        <source>到期时间：</source>
        <translation>만료 시간: </translation>
    </message>
    <message>
        <source>本单应到账数量</source>
        <translation>이 주문의 정확한 입금 수량</translation>
    </message>
    <message>
        <source>应到账数量（已减识别优惠）</source>
        <translation>입금되어야 할 수량(식별 할인 적용 후)</translation>
    </message>
    <message>
        <source>应到账 </source>
        <translation>입금 수량 </translation>
    </message>
    <message>
        <source>套餐金额</source>
        <translation>패키지 가격</translation>
    </message>
    <message>
        <source>识别优惠</source>
        <translation>식별 할인</translation>
    </message>
    <message>
        <source>网络  ·  TRON（TRC20）</source>
        <translation>네트워크  ·  TRON(TRC20)</translation>
    </message>
    <message>
        <source>已恢复付款单 · </source>
        <translation>결제 요청서 복원됨 · </translation>
    </message>
    <message>
        <source>付款单剩余 </source>
        <translation>결제 남은 시간 </translation>
    </message>
    <message>
        <source>复制应到账数量</source>
        <translation>정확한 수량 복사</translation>
    </message>
    <message>
        <source>支付已确认，积分以服务器入账结果为准。</source>
        <translation>결제가 확인되었습니다. 크레딧은 서버의 최종 적립 결과를 따릅니다.</translation>
    </message>
    <message>
        <source>这笔付款正在核对，请勿再次转账；可查询后续处理结果。</source>
        <translation>이 결제는 확인 중입니다. 다시 송금하지 마세요. 이후 처리 결과는 조회할 수 있습니다.</translation>
    </message>
    <message>
        <source>付款单已关闭，请勿继续转账。超时到账需要核对。</source>
        <translation>결제 요청서가 종료되었습니다. 더 이상 송금하지 마세요. 기한 후 입금은 확인이 필요합니다.</translation>
    </message>
    <message>
        <source>正在准备付款单，请稍候…</source>
        <translation>결제 요청서를 준비하는 중입니다. 잠시 기다려 주세요…</translation>
    </message>
    <message>
        <source>正在核实并关闭付款单，请勿转账。</source>
        <translation>결제 요청서를 확인하고 종료하는 중입니다. 송금하지 마세요.</translation>
    </message>
    <message>
        <source>付款单已到期，请勿继续转账。到账结果仍会核验。</source>
        <translation>결제 요청서가 만료되었습니다. 더 이상 송금하지 마세요. 입금 결과는 계속 확인됩니다.</translation>
    </message>
    <message>
        <source>付款结果暂未确认，请先查询订单，请勿重复转账。</source>
        <translation>결제 결과가 아직 확인되지 않았습니다. 먼저 주문을 조회하고 중복 송금하지 마세요.</translation>
    </message>
    <message>
        <source>此收款方式暂不可用，已有付款仍可查询结果。</source>
        <translation>이 수취 방식은 일시적으로 사용할 수 없습니다. 기존 결제 결과는 계속 조회할 수 있습니다.</translation>
    </message>
    <message>
        <source>付款信息尚未完整确认，请查询后重试。</source>
        <translation>결제 정보가 아직 완전히 확인되지 않았습니다. 조회한 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>请使用支持 TRON（TRC20）的钱包转账。</source>
        <translation>TRON(TRC20)을 지원하는 지갑에서 송금하세요.</translation>
    </message>
    <message>
        <source>少付、多付或超时到账需要核对；不要重复转账或自行补差。</source>
        <translation>부족·초과·기한 후 입금은 확인이 필요합니다. 중복 송금하거나 차액을 직접 보내지 마세요.</translation>
    </message>
    <message>
        <source>少付、多付或超时到账需要核对；请勿重复转账或自行补差。</source>
        <translation>부족·초과·기한 후 입금은 확인이 필요합니다. 중복 송금하거나 차액을 직접 보내지 마세요.</translation>
    </message>
    <message>
        <source>该金额曾使用，到账后需人工核对。</source>
        <translation>이 금액은 이전에 사용된 적이 있습니다. 입금 후 수동 확인이 필요합니다.</translation>
    </message>
    <message>
        <source>TRC20 收款地址</source>
        <translation>TRC20 입금 주소</translation>
    </message>
    <message>
        <source>复制地址</source>
        <translation>주소 복사</translation>
    </message>
    <message>
        <source>请确保实际到账恰好为 </source>
        <translation>실제 입금 수량이 정확히 </translation>
    </message>
    <message>
        <source> USDT，保留全部 3 位小数，不要取整。手续费 / 链上能量由您另付；若平台从金额中扣费，请相应增加转出数量。仅限 TRC20 网络。</source>
        <translation> USDT가 되도록 하세요. 소수점 이하 3자리를 모두 유지하고 반올림하지 마세요. 수수료와 네트워크 에너지는 별도로 부담합니다. 거래소가 송금액에서 수수료를 차감한다면 그만큼 송금 수량을 늘리세요. TRC20 네트워크만 지원합니다.</translation>
    </message>
    <message>
        <source> · 订单号：</source>
        <translation> · 주문 번호: </translation>
    </message>
    <message>
        <source>关闭窗口不取消订单、不重置期限；可在「支付订单」中查看。</source>
        <translation>창을 닫아도 주문은 취소되지 않고 기한도 초기화되지 않습니다. 결제 주문에서 확인할 수 있습니다.</translation>
    </message>
    <message>
        <source>关闭窗口</source>
        <translation>창 닫기</translation>
    </message>
    <message>
        <source>查询到账结果</source>
        <translation>입금 결과 조회</translation>
    </message>
    <message>
        <source>待核对</source>
        <translation>확인 대기</translation>
    </message>
    <message>
        <source>请勿转账</source>
        <translation>송금하지 마세요</translation>
    </message>
    <message>
        <source>等待确认</source>
        <translation>확인 대기 중</translation>
    </message>
    <message>
        <source>TRC20 收款地址二维码，仅包含地址</source>
        <translation>TRC20 입금 주소 QR 코드(주소만 포함)</translation>
    </message>
    <message>
        <source>二维码仅含地址，金额请按右侧完整数量填写</source>
        <translation>QR 코드에는 주소만 포함됩니다. 금액은 오른쪽의 정확한 수량을 입력하세요.</translation>
    </message>
    <message>
        <source>余额同步中</source>
        <translation>잔액 동기화 중</translation>
    </message>
    <message>
        <source>实付 / 赠送构成待同步</source>
        <translation>구매 / 보너스 내역 동기화 대기 중</translation>
    </message>
    <message>
        <source>预计可用 </source>
        <translation>예상 사용 가능 </translation>
    </message>
    <message>
        <source> · 待同步</source>
        <translation> · 동기화 대기</translation>
    </message>
    <message>
        <source>预计时长待同步</source>
        <translation>예상 시간 동기화 대기 중</translation>
    </message>
    <message>
        <source>账户积分</source>
        <translation>계정 크레딧</translation>
    </message>
    <message>
        <source>账户积分 </source>
        <translation>계정 크레딧 </translation>
    </message>
    <message>
        <source>1 秒 / 积分</source>
        <translation>1초 / 크레딧</translation>
    </message>
    <message>
        <source>关闭输出</source>
        <translation>출력 끄기</translation>
    </message>
    <message>
        <source>虚拟输出</source>
        <translation>가상 출력</translation>
    </message>
    <message>
        <source>关闭虚拟摄像头</source>
        <translation>가상 카메라 끄기</translation>
    </message>
    <message>
        <source>关闭本地预览</source>
        <translation>미리보기 끄기</translation>
    </message>
    <message>
        <source>开启本地预览</source>
        <translation>미리보기 켜기</translation>
    </message>
    <message>
        <source>镜像</source>
        <translation>미러</translation>
    </message>
    <message>
        <source>画面旋转</source>
        <translation>화면 회전</translation>
    </message>
    <message>
        <source>摄像头旋转</source>
        <translation>카메라 회전</translation>
    </message>
    <message>
        <source>顺时针旋转90°</source>
        <translation>시계 방향으로 90° 회전</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>초기화</translation>
    </message>
    <message>
        <source>恢复摄像头原方向</source>
        <translation>카메라 원래 방향으로 복원</translation>
    </message>
    <message>
        <source>本地</source>
        <translation>로컬</translation>
    </message>
    <message>
        <source>AI 输出</source>
        <translation>AI 출력</translation>
    </message>
    <message>
        <source>系统权限设置</source>
        <translation>시스템 권한</translation>
    </message>
    <message>
        <source>打开 Windows 的摄像头权限页面</source>
        <translation>Windows 카메라 권한 페이지 열기</translation>
    </message>
    <message>
        <source>创作工作台</source>
        <translation>스튜디오</translation>
    </message>
    <message>
        <source>本地小窗</source>
        <translation>로컬 보기</translation>
    </message>
    <message>
        <source>查看自己的本地摄像头画面，仅自己可见；不会进入 AI 画面或虚拟摄像头输出</source>
        <translation>내 로컬 카메라 화면을 봅니다. 나에게만 보이며 AI 화면이나 가상 카메라 출력에는 포함되지 않습니다.</translation>
    </message>
    <message>
        <source>● AI 运行中</source>
        <translation>● AI 실행 중</translation>
    </message>
    <message>
        <source>连接中</source>
        <translation>연결 중</translation>
    </message>
    <message>
        <source>核账中</source>
        <translation>요금 확인 중</translation>
    </message>
    <message>
        <source>正在停止</source>
        <translation>중지하는 중</translation>
    </message>
    <message>
        <source>摄像头分辨率过低</source>
        <translation>카메라 해상도가 너무 낮음</translation>
    </message>
    <message>
        <source>暂不可开始</source>
        <translation>아직 시작할 수 없음</translation>
    </message>
    <message>
        <source>● 已就绪</source>
        <translation>● 준비됨</translation>
    </message>
    <message>
        <source>待准备</source>
        <translation>준비 필요</translation>
    </message>
    <message>
        <source>%1 小时 %2 分 %3 秒</source>
        <translation>%1시간 %2분 %3초</translation>
    </message>
    <message>
        <source>%1 分 %2 秒</source>
        <translation>%1분 %2초</translation>
    </message>
    <message>
        <source>停止中</source>
        <translation>중지 중</translation>
    </message>
    <message>
        <source>待核账</source>
        <translation>확인 대기</translation>
    </message>
    <message>
        <source>创作设置</source>
        <translation>제작 설정</translation>
    </message>
    <message>
        <source>点击导入图片</source>
        <translation>이미지 가져오기</translation>
    </message>
    <message>
        <source>停止 AI 创作</source>
        <translation>AI 중지</translation>
    </message>
    <message>
        <source>取消连接</source>
        <translation>연결 취소</translation>
    </message>
    <message>
        <source>等待核账</source>
        <translation>정산 대기 중</translation>
    </message>
    <message>
        <source>正在停止…</source>
        <translation>중지하는 중…</translation>
    </message>
    <message>
        <source>当前无法开始 AI 创作，请先确认账户积分。</source>
        <translation>아직 AI를 시작할 수 없습니다. 먼저 크레딧 잔액을 확인하세요.</translation>
    </message>
    <message>
        <source>等待设备数据</source>
        <translation>장치 데이터 대기 중</translation>
    </message>
    <message>
        <source>帧率待检测</source>
        <translation>프레임 속도 측정 전</translation>
    </message>
    <message>
        <source>AI回流待连接</source>
        <translation>AI 영상 연결 대기 중</translation>
    </message>
    <message>
        <source>虚拟输出 </source>
        <translation>가상 출력: </translation>
    </message>
    <message>
        <source>AI回流 </source>
        <translation>AI 영상: </translation>
    </message>
    <message>
        <source>当前摄像头参数 </source>
        <translation>카메라 입력: </translation>
    </message>
    <message>
        <source>画面，从这里开始</source>
        <translation>영상은 여기서 시작됩니다</translation>
    </message>
    <message>
        <source>开启摄像头，预览你的实时画面</source>
        <translation>카메라를 켜고 실시간 화면을 미리 봅니다</translation>
    </message>
    <message>
        <source>主体替换</source>
        <translation>피사체 교체</translation>
    </message>
    <message>
        <source>虚拟试衣</source>
        <translation>가상 피팅</translation>
    </message>
    <message>
        <source>背景替换</source>
        <translation>배경 교체</translation>
    </message>
    <message>
        <source>风格迁移</source>
        <translation>스타일 변환</translation>
    </message>
    <message>
        <source>双击已选图片可替换 · 支持 JPG / PNG</source>
        <translation>선택한 이미지를 더블클릭해 교체 · JPG / PNG 지원</translation>
    </message>
    <message>
        <source>AI 运行时不能删除当前选中的参考图，请先停止。</source>
        <translation>AI 실행 중에는 선택한 참고 이미지를 삭제할 수 없습니다. 먼저 중지하세요.</translation>
    </message>
    <message>
        <source>参考图 </source>
        <translation>참고 이미지 </translation>
    </message>
    <message>
        <source>选择参考图 </source>
        <translation>참고 이미지 선택 </translation>
    </message>
    <message>
        <source>参考图完整显示；删除只影响本地参考图，不改变虚拟摄像头输出</source>
        <translation>참고 이미지가 전체로 표시됩니다. 삭제는 로컬 참고 이미지에만 영향을 주며 가상 카메라 출력은 바뀌지 않습니다.</translation>
    </message>
    <message>
        <source>删除参考图 </source>
        <translation>참고 이미지 삭제 </translation>
    </message>
    <message>
        <source>仅删除此本地参考图</source>
        <translation>이 로컬 참고 이미지만 삭제</translation>
    </message>
    <message>
        <source>删除本地参考图</source>
        <translation>로컬 참고 이미지 삭제</translation>
    </message>
    <message>
        <source>连接状态</source>
        <translation>연결 상태</translation>
    </message>
    <message>
        <source>本次时长</source>
        <translation>이번 세션 시간</translation>
    </message>
    <message>
        <source>正在准备 AI 画面…</source>
        <translation>AI 영상을 준비하는 중…</translation>
    </message>
    <message>
        <source>本次时长 </source>
        <translation>이번 세션 시간 </translation>
    </message>
    <message>
        <source>本次结算</source>
        <translation>이번 세션 요금</translation>
    </message>
    <message>
        <source>本次结算 </source>
        <translation>이번 세션 요금 </translation>
    </message>
    <message>
        <source>从首帧显示到停止的时长，扣费以服务端结算为准</source>
        <translation>첫 프레임이 표시된 때부터 중지할 때까지의 시간입니다. 최종 요금은 청구 내역에 표시됩니다.</translation>
    </message>
    <message>
        <source>AI 画面比例与输出方向不一致，请检查摄像头方向后重试</source>
        <translation>AI 화면 비율이 출력 방향과 일치하지 않습니다. 카메라 방향을 확인한 후 다시 시도하세요</translation>
    </message>
    <message>
        <source>；正在停止并核账</source>
        <translation>. 중지하고 정산하는 중입니다</translation>
    </message>
    <message>
        <source>AI 已连接，停止后以服务端核账为准</source>
        <translation>AI가 연결되었습니다. 중지 후에는 서버 정산을 기준으로 합니다</translation>
    </message>
    <message>
        <source>画面中断，正在停止并核账</source>
        <translation>화면이 끊겼습니다. 중지하고 정산하는 중입니다</translation>
    </message>
    <message>
        <source>画面中断</source>
        <translation>화면이 끊겼습니다</translation>
    </message>
    <message>
        <source>本次连接未完成确认，已停止并核账，请稍后重试。</source>
        <translation>이번 연결이 확인되지 않아 중지하고 정산했습니다. 잠시 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>连接中断，AI 已停止，账单核实中</source>
        <translation>연결이 끊겼습니다. AI가 중지되었으며 청구를 확인하는 중입니다</translation>
    </message>
    <message>
        <source>连接中断，AI 已停止</source>
        <translation>연결이 끊겼습니다. AI가 중지되었습니다</translation>
    </message>
    <message>
        <source>暂未收到 AI 画面，请重试</source>
        <translation>아직 AI 화면을 받지 못했습니다. 다시 시도하세요</translation>
    </message>
    <message>
        <source>服务端正在核账</source>
        <translation>서버에서 정산하는 중입니다</translation>
    </message>
    <message>
        <source>媒体连接失败，正在核账</source>
        <translation>미디어 연결에 실패했습니다. 정산하는 중입니다</translation>
    </message>
    <message>
        <source>媒体连接失败</source>
        <translation>미디어 연결에 실패했습니다</translation>
    </message>
    <message>
        <source>摄像头未能及时发送，已停止并核账</source>
        <translation>카메라가 제때 전송하지 못해 중지하고 정산했습니다</translation>
    </message>
    <message>
        <source>切换过于频繁，请稍后重试。AI 仍在运行。</source>
        <translation>전환이 너무 잦습니다. 잠시 후 다시 시도하세요. AI는 계속 실행 중입니다.</translation>
    </message>
    <message>
        <source>切换结果暂未确认，请留意画面变化。</source>
        <translation>전환 결과가 아직 확인되지 않았습니다. 화면 변화를 확인하세요.</translation>
    </message>
    <message>
        <source>参考图过大，未能切换。请压缩图片或换一张；当前 AI 继续使用上一张参考图。</source>
        <translation>참조 이미지가 너무 커서 전환하지 못했습니다. 이미지를 압축하거나 다른 이미지를 선택하세요. AI는 이전 참조 이미지를 계속 사용합니다.</translation>
    </message>
    <message>
        <source>参考图无法用于在线切换，请换用较小的 PNG、JPEG 或 WebP 图片。</source>
        <translation>이 참조 이미지는 실시간 전환에 사용할 수 없습니다. 더 작은 PNG, JPEG 또는 WebP 이미지를 사용하세요.</translation>
    </message>
    <message>
        <source>参考方案切换失败，请调整后重试。</source>
        <translation>참조 전환에 실패했습니다. 조정한 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>请先上传并选中参考图，再开始创作。</source>
        <translation>먼저 참조 이미지를 업로드하고 선택한 후 시작하세요.</translation>
    </message>
    <message>
        <source>请先开启本地预览，再开始 AI 创作。</source>
        <translation>먼저 로컬 미리보기를 켠 후 AI를 시작하세요.</translation>
    </message>
    <message>
        <source>正在等待摄像头画面，请稍后重试</source>
        <translation>카메라 화면을 기다리는 중입니다. 잠시 후 다시 시도하세요</translation>
    </message>
    <message>
        <source>请开启摄像头预览并选择参考图</source>
        <translation>카메라 미리보기를 켜고 참조 이미지를 선택하세요</translation>
    </message>
    <message>
        <source>正在确认摄像头支持的帧率，请稍后重试或重新选择设备</source>
        <translation>카메라가 지원하는 프레임 속도를 확인하는 중입니다. 잠시 후 다시 시도하거나 장치를 다시 선택하세요</translation>
    </message>
    <message>
        <source>正在准备虚拟摄像头，准备好后自动连接 AI</source>
        <translation>가상 카메라를 준비하는 중입니다. 준비되면 AI에 자동으로 연결됩니다</translation>
    </message>
    <message>
        <source>正在停止并核账</source>
        <translation>중지하고 정산하는 중입니다</translation>
    </message>
    <message>
        <source>本次 AI 连接未完成</source>
        <translation>이번 AI 연결이 완료되지 않았습니다</translation>
    </message>
    <message>
        <source>已取消连接</source>
        <translation>연결을 취소했습니다</translation>
    </message>
    <message>
        <source>正在停止 AI 并核账</source>
        <translation>AI를 중지하고 정산하는 중입니다</translation>
    </message>
    <message>
        <source>；会话已停止，账单已核验</source>
        <translation>. 세션이 중지되었고 청구가 확인되었습니다</translation>
    </message>
    <message>
        <source>；AI 已停止，账单核验中</source>
        <translation>. AI가 중지되었으며 청구를 확인하는 중입니다</translation>
    </message>
    <message>
        <source>会话已停止，实际扣费已核验</source>
        <translation>세션이 중지되었습니다. 실제 차감액이 확인되었습니다</translation>
    </message>
    <message>
        <source>画面已停止，正在核实实际扣费；未用预留将退回</source>
        <translation>화면이 중지되었습니다. 실제 차감액을 확인하는 중이며 사용하지 않은 예약분은 반환됩니다</translation>
    </message>
    <message>
        <source>；账单已核验</source>
        <translation>. 청구가 확인되었습니다</translation>
    </message>
    <message>
        <source>；账单核验中</source>
        <translation>. 청구를 확인하는 중입니다</translation>
    </message>
    <message>
        <source>本次可用时长已结束，AI 已停止</source>
        <translation>이번에 사용할 수 있는 시간이 끝나 AI가 중지되었습니다</translation>
    </message>
    <message>
        <source>本次 AI 连接超时，已停止，正在核账。</source>
        <translation>이번 AI 연결이 시간 초과로 중지되었습니다. 정산하는 중입니다.</translation>
    </message>
    <message>
        <source>正在发送参考方案…</source>
        <translation>참조 플랜을 보내는 중…</translation>
    </message>
    <message>
        <source>参考方案已发送，正在确认切换…</source>
        <translation>참조 플랜을 보냈습니다. 전환을 확인하는 중…</translation>
    </message>
    <message>
        <source>参考方案已发送，画面稍后更新</source>
        <translation>참조 플랜을 보냈습니다. 화면이 곧 업데이트됩니다</translation>
    </message>
    <message>
        <source>参考方案已切换</source>
        <translation>참조 플랜이 전환되었습니다</translation>
    </message>
    <message>
        <source>可用积分</source>
        <translation>사용 가능한 크레딧</translation>
    </message>
    <message>
        <source>已充值积分</source>
        <translation>충전 크레딧</translation>
    </message>
    <message>
        <source>赠送积分</source>
        <translation>보너스 크레딧</translation>
    </message>
    <message>
        <source>刷新账户</source>
        <translation>잔액 새로고침</translation>
    </message>
    <message>
        <source>正在创建订单，请稍候…</source>
        <translation>주문을 생성하는 중입니다. 잠시 기다려 주세요…</translation>
    </message>
    <message>
        <source>界面预览不可支付</source>
        <translation>인터페이스 미리보기에서는 결제할 수 없습니다</translation>
    </message>
    <message>
        <source>积分购买暂未开放</source>
        <translation>크레딧 구매가 아직 열리지 않았습니다</translation>
    </message>
    <message>
        <source>请选择可购买的套餐</source>
        <translation>구매 가능한 패키지를 선택하세요</translation>
    </message>
    <message>
        <source>请选择可用的支付方式</source>
        <translation>사용 가능한 결제 수단을 선택하세요</translation>
    </message>
    <message>
        <source>限时优惠</source>
        <translation>기간 한정 혜택</translation>
    </message>
    <message>
        <source>约 </source>
        <translation>약 </translation>
    </message>
    <message>
        <source> 分钟</source>
        <translation> 분</translation>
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
        <translation>이용 불가</translation>
    </message>
    <message>
        <source>暂不可用</source>
        <translation>일시적으로 사용할 수 없음</translation>
    </message>
    <message>
        <source>USDT 付款单</source>
        <translation>USDT 결제 요청</translation>
    </message>
    <message>
        <source>充值到账</source>
        <translation>충전 크레딧 적립</translation>
    </message>
    <message>
        <source>AI 实际消耗</source>
        <translation>AI 실제 사용량</translation>
    </message>
    <message>
        <source>会话预留（非扣费）</source>
        <translation>세션 예약(차감 아님)</translation>
    </message>
    <message>
        <source>未用预留退回</source>
        <translation>미사용 예약분 반환</translation>
    </message>
    <message>
        <source>退款</source>
        <translation>환불</translation>
    </message>
    <message>
        <source>明细说明待同步</source>
        <translation>내역 설명 동기화 대기 중</translation>
    </message>
    <message>
        <source>明细 #</source>
        <translation>내역 #</translation>
    </message>
    <message>
        <source>上个月</source>
        <translation>이전 달</translation>
    </message>
    <message>
        <source>yyyy年M月</source>
        <translation>yyyy년 M월</translation>
    </message>
    <message>
        <source>下个月</source>
        <translation>다음 달</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>지우기</translation>
    </message>
    <message>
        <source>今天</source>
        <translation>오늘</translation>
    </message>
    <message>
        <source>关闭待支付订单？</source>
        <translation>미결제 주문을 닫을까요?</translation>
    </message>
    <message>
        <source>结束付款单后请勿继续转账。链上地址仍可收款，晚到账需要核对；若已付款，请先查询。</source>
        <translation>결제 요청을 종료한 후에는 송금하지 마세요. 블록체인 주소는 계속 입금을 받을 수 있어 늦게 도착한 입금은 확인이 필요합니다. 이미 결제했다면 먼저 결제 상태를 확인하세요.</translation>
    </message>
    <message>
        <source>关闭后此订单将不能继续付款；若已付款，请先查询支付结果。</source>
        <translation>닫으면 이 주문은 더 이상 결제할 수 없습니다. 이미 결제했다면 먼저 결제 결과를 확인하세요.</translation>
    </message>
    <message>
        <source>保留订单</source>
        <translation>주문 유지</translation>
    </message>
    <message>
        <source>关闭订单</source>
        <translation>주문 닫기</translation>
    </message>
    <message>
        <source>日历</source>
        <translation>달력</translation>
    </message>
    <message>
        <source>筛选记录</source>
        <translation>기록 필터</translation>
    </message>
    <message>
        <source>日期范围（YYYY-MM-DD）</source>
        <translation>기간 (YYYY-MM-DD)</translation>
    </message>
    <message>
        <source>开始日期</source>
        <translation>시작일</translation>
    </message>
    <message>
        <source>选择开始日期</source>
        <translation>시작일 선택</translation>
    </message>
    <message>
        <source>结束日期</source>
        <translation>종료일</translation>
    </message>
    <message>
        <source>选择结束日期</source>
        <translation>종료일 선택</translation>
    </message>
    <message>
        <source>订单状态与支付渠道</source>
        <translation>주문 상태와 결제 수단</translation>
    </message>
    <message>
        <source>积分变动类型</source>
        <translation>크레딧 변동 유형</translation>
    </message>
    <message>
        <source>付款币种</source>
        <translation>결제 통화</translation>
    </message>
    <message>
        <source>查询失败会保留上次结果，可调整条件后重试。</source>
        <translation>조회에 실패해도 이전 결과는 유지됩니다. 조건을 바꿔 다시 시도할 수 있습니다.</translation>
    </message>
    <message>
        <source>清除条件</source>
        <translation>조건 지우기</translation>
    </message>
    <message>
        <source>应用筛选</source>
        <translation>필터 적용</translation>
    </message>
    <message>
        <source>待支付</source>
        <translation>결제 대기</translation>
    </message>
    <message>
        <source>支付已确认</source>
        <translation>결제 확인됨</translation>
    </message>
    <message>
        <source>已过期</source>
        <translation>만료됨</translation>
    </message>
    <message>
        <source>已退款</source>
        <translation>환불됨</translation>
    </message>
    <message>
        <source>到账待核对</source>
        <translation>입금 확인 대기</translation>
    </message>
    <message>
        <source>关闭中</source>
        <translation>닫는 중</translation>
    </message>
    <message>
        <source>关闭待重试</source>
        <translation>닫기 재시도 대기</translation>
    </message>
    <message>
        <source>关闭结果待确认</source>
        <translation>닫기 결과 확인 대기</translation>
    </message>
    <message>
        <source>订单号 </source>
        <translation>주문 번호 </translation>
    </message>
    <message>
        <source>查状态</source>
        <translation>상태 확인</translation>
    </message>
    <message>
        <source>继续支付</source>
        <translation>결제 계속</translation>
    </message>
    <message>
        <source>正在关闭…</source>
        <translation>닫는 중…</translation>
    </message>
    <message>
        <source>重试关闭</source>
        <translation>닫기 재시도</translation>
    </message>
    <message>
        <source>已支付</source>
        <translation>결제됨</translation>
    </message>
    <message>
        <source>已到账</source>
        <translation>적립됨</translation>
    </message>
    <message>
        <source>全部类型</source>
        <translation>모든 유형</translation>
    </message>
    <message>
        <source>消耗</source>
        <translation>사용</translation>
    </message>
    <message>
        <source>预留</source>
        <translation>예약</translation>
    </message>
    <message>
        <source>释放</source>
        <translation>해제</translation>
    </message>
    <message>
        <source>到期</source>
        <translation>만료</translation>
    </message>
    <message>
        <source>全部渠道</source>
        <translation>모든 결제 수단</translation>
    </message>
    <message>
        <source>微信</source>
        <translation>WeChat</translation>
    </message>
    <message>
        <source>全部币种</source>
        <translation>모든 통화</translation>
    </message>
    <message>
        <source>人民币 CNY</source>
        <translation>위안화 CNY</translation>
    </message>
    <message>
        <source>美元 USD</source>
        <translation>미국 달러 USD</translation>
    </message>
    <message>
        <source>其他渠道</source>
        <translation>기타 결제 수단</translation>
    </message>
    <message>
        <source>全部时间</source>
        <translation>전체 기간</translation>
    </message>
    <message>
        <source>近 7 天</source>
        <translation>최근 7일</translation>
    </message>
    <message>
        <source>近 30 天</source>
        <translation>최근 30일</translation>
    </message>
    <message>
        <source>本月</source>
        <translation>이번 달</translation>
    </message>
    <message>
        <source>自定义日期</source>
        <translation>기간 지정</translation>
    </message>
    <message>
        <source>搜索订单号 / 套餐</source>
        <translation>주문 번호 / 패키지 검색</translation>
    </message>
    <message>
        <source>搜索明细号 / 说明</source>
        <translation>내역 번호 / 설명 검색</translation>
    </message>
    <message>
        <source>筛选</source>
        <translation>필터</translation>
    </message>
    <message>
        <source>查询中…</source>
        <translation>조회 중…</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>조회</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>초기화</translation>
    </message>
    <message>
        <source>没有符合条件的记录</source>
        <translation>조건에 맞는 기록이 없습니다</translation>
    </message>
    <message>
        <source>调整日期和筛选条件后再试</source>
        <translation>기간과 필터 조건을 조정한 후 다시 시도하세요</translation>
    </message>
    <message>
        <source>清除筛选</source>
        <translation>필터 지우기</translation>
    </message>
    <message>
        <source>读取中…</source>
        <translation>불러오는 중…</translation>
    </message>
    <message>
        <source>订单确认</source>
        <translation>주문 확인</translation>
    </message>
    <message>
        <source>请选择套餐</source>
        <translation>패키지를 선택하세요</translation>
    </message>
    <message>
        <source>到账积分</source>
        <translation>적립 크레딧</translation>
    </message>
    <message>
        <source> 充值 + </source>
        <translation> 충전 + </translation>
    </message>
    <message>
        <source> 赠送</source>
        <translation> 보너스</translation>
    </message>
    <message>
        <source>选择后查看积分构成</source>
        <translation>선택하면 크레딧 구성을 볼 수 있습니다</translation>
    </message>
    <message>
        <source>有效期</source>
        <translation>유효 기간</translation>
    </message>
    <message>
        <source>充值金额</source>
        <translation>충전 금액</translation>
    </message>
    <message>
        <source>优惠码</source>
        <translation>프로모션 코드</translation>
    </message>
    <message>
        <source>选填</source>
        <translation>선택 사항</translation>
    </message>
    <message>
        <source>活动价不可叠加优惠码</source>
        <translation>프로모션 가격에는 프로모션 코드를 함께 사용할 수 없습니다</translation>
    </message>
    <message>
        <source>优惠码（选填）</source>
        <translation>프로모션 코드(선택)</translation>
    </message>
    <message>
        <source>订单金额</source>
        <translation>주문 금액</translation>
    </message>
    <message>
        <source>1 USD = 1 USDT，到账量见付款单</source>
        <translation>1 USD = 1 USDT, 수령액은 결제 요청 참조</translation>
    </message>
    <message>
        <source>1 USD = 1 USDT · 准确应到账数量见付款单</source>
        <translation>1 USD = 1 USDT · 정확한 수령액은 결제 요청에서 확인하세요</translation>
    </message>
    <message>
        <source>同意积分购买协议</source>
        <translation>크레딧 구매 약관 동의</translation>
    </message>
    <message>
        <source>我已阅读并同意</source>
        <translation>다음을 읽고 동의합니다</translation>
    </message>
    <message>
        <source>《积分购买协议》</source>
        <translation>「크레딧 구매 약관」</translation>
    </message>
    <message>
        <source>正在创建订单…</source>
        <translation>주문 생성 중…</translation>
    </message>
    <message>
        <source>生成付款单</source>
        <translation>결제 요청 생성</translation>
    </message>
    <message>
        <source>去支付</source>
        <translation>결제하기</translation>
    </message>
    <message>
        <source>当前币种未开售</source>
        <translation>이 통화로는 판매하지 않습니다</translation>
    </message>
    <message>
        <source>自选金额，不享受优惠</source>
        <translation>금액을 직접 선택합니다. 할인은 적용되지 않습니다.</translation>
    </message>
    <message>
        <source>暂不可购买</source>
        <translation>현재 구매할 수 없습니다</translation>
    </message>
    <message>
        <source>选择套餐</source>
        <translation>패키지 선택</translation>
    </message>
    <message>
        <source>暂无美元套餐，请稍后查看或切换人民币</source>
        <translation>미국 달러 패키지가 아직 없습니다. 나중에 확인하거나 위안화로 전환하세요.</translation>
    </message>
    <message>
        <source>暂无可购买套餐，请稍后重试</source>
        <translation>구매 가능한 패키지가 없습니다. 잠시 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>支付方式</source>
        <translation>결제 수단</translation>
    </message>
    <message numerus="yes">
        <source>每人限购 %n 次</source>
        <translation>
            <numerusform>1인당 구매 한도 %n 회</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 积分</source>
        <translation>
            <numerusform>%1 크레딧</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>共 %n 条</source>
        <translation>
            <numerusform>총 %n건</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>每页 %n 条</source>
        <translation>
            <numerusform>페이지당 %n건</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 个月</source>
        <translation>
            <numerusform>%n 개월</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>至少 %n 位，包含大写字母、小写字母和数字</source>
        <translation>
            <numerusform>%n자 이상, 대문자·소문자·숫자 포함</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 实付积分</source>
        <translation>
            <numerusform>%n 구매 크레딧</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 赠送积分</source>
        <translation>
            <numerusform>%n 보너스 크레딧</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 个月（自付款起）</source>
        <translation>
            <numerusform>%n개월(결제일부터)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>实付 %1 积分</source>
        <translation>
            <numerusform>구매 %1 크레딧</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>赠送 %1 积分</source>
        <translation>
            <numerusform>보너스 %1 크레딧</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>重新发送（%n 秒）</source>
        <translation>
            <numerusform>다시 보내기 (%n초)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 / %n 条消息</source>
        <translation>
            <numerusform>%1 / %n개 메시지</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 页</source>
        <translation>
            <numerusform>%n페이지</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 / %n 页</source>
        <translation>
            <numerusform>%1 / %n페이지</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>密码至少 %n 位，须包含大写字母、小写字母和数字。</source>
        <translation>
            <numerusform>비밀번호는 %n자 이상이어야 하며 대문자, 소문자, 숫자를 포함해야 합니다.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>已读取 %1 / %n 条</source>
        <translation>
            <numerusform>%1 / %n건을 불러왔습니다</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>当前可用积分不足 %n，请先充值后开始 AI</source>
        <translation>
            <numerusform>사용 가능한 크레딧이 %n보다 적습니다. 충전한 후 AI를 시작하세요</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>当前可用积分不足 %n，请先充值</source>
        <translation>
            <numerusform>사용 가능한 크레딧이 %n보다 적습니다. 먼저 충전하세요</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>本次预计约 %n 秒，建议先充值</source>
        <translation>
            <numerusform>이번에는 약 %n초로 예상됩니다. 먼저 충전하는 것이 좋습니다</numerusform>
        </translation>
    </message>
</context>
</TS>
