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
        <source>密码至少 %1 位，须包含大写字母、小写字母和数字。</source>
        <translation>비밀번호는 %1자 이상이어야 하며 대문자, 소문자, 숫자를 포함해야 합니다.</translation>
    </message>
    <message>
        <source>已清除无法读取的已存密码，请重新输入。</source>
        <translation>저장된 비밀번호를 읽을 수 없어 삭제했습니다. 다시 입력하세요.</translation>
    </message>
    <message>
        <source>当前可用积分不足 %1，请先充值后开始 AI</source>
        <translation>사용 가능한 포인트가 %1보다 적습니다. 충전한 후 AI를 시작하세요</translation>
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
        <source> 积分</source>
        <translation> 포인트</translation>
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
        <translation>총 포인트(세션 예약분 포함)</translation>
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
        <translation>결제 주문 및 포인트 내역</translation>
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
        <translation>포인트 충전</translation>
    </message>
    <message>
        <source>支付订单</source>
        <translation>결제 주문</translation>
    </message>
    <message>
        <source>积分明细</source>
        <translation>포인트 내역</translation>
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
        <translation>포인트와 결제</translation>
    </message>
    <message>
        <source>开始 AI 前要准备什么？</source>
        <translation>AI를 시작하기 전에 무엇을 준비해야 하나요?</translation>
    </message>
    <message>
        <source>先开启本地预览，确认画面正常。选择一张参考图，并检查账户积分。准备好后，点击「开始 AI 创作」。</source>
        <translation>먼저 로컬 미리보기를 켜고 화면이 정상인지 확인하세요. 참조 이미지를 한 장 선택하고 포인트를 확인한 뒤 준비가 되면 「AI 창작 시작」을 클릭하세요.</translation>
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
        <translation>「설정」에서 「진단 내보내기」를 클릭해 계정 ID, 문제 발생 시각, 진단 파일을 고객센터에 보내 주세요. 포인트 변동은 「결제」→「포인트 내역」에서 확인할 수 있습니다.</translation>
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
        <translation>포인트 충전과 사용 내역 조회는 어떻게 하나요?</translation>
    </message>
    <message>
        <source>打开「账单」即可选择套餐充值。在「支付订单」查看支付状态，在「积分明细」查询积分变动。</source>
        <translation>「결제」를 열어 요금제를 선택해 충전할 수 있습니다. 결제 상태는 「결제 주문」에서, 포인트 변동은 「포인트 내역」에서 확인하세요.</translation>
    </message>
    <message>
        <source>本地预览会消耗积分吗？</source>
        <translation>로컬 미리보기에 포인트가 소모되나요?</translation>
    </message>
    <message>
        <source>本地免费预览不消耗 AI 积分。AI 会话按 1 秒 / 积分计费，最终消耗以服务端结算账单为准。</source>
        <translation>무료 로컬 미리보기는 AI 포인트를 소모하지 않습니다. AI 세션은 1초당 1포인트로 과금되며, 최종 소모량은 서버 정산 내역을 따릅니다.</translation>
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
        <translation>질문 검색 (예: 카메라, 포인트)</translation>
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
        <translation>포인트 충전</translation>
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
        <source>当前可用积分不足 %1，请先充值</source>
        <translation>사용 가능한 포인트가 %1보다 적습니다. 먼저 충전하세요</translation>
    </message>
    <message>
        <source>本次预计约 %1 秒，建议先充值</source>
        <translation>이번에는 약 %1초로 예상됩니다. 먼저 충전하는 것이 좋습니다</translation>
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
</context>
</TS>
