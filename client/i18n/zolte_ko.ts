<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR" sourcelanguage="zh_CN">
<context>
    <name>ZolteUI</name>
    <message>
        <source>已清除无法读取的已存密码，请重新输入。</source>
        <translation>저장된 비밀번호를 읽을 수 없어 삭제했습니다. 다시 입력하세요.</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>시스템 설정 따르기</translation>
    </message>
</context>
</TS>
