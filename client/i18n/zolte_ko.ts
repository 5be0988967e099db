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
</context>
</TS>
