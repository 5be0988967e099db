<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="zh_CN">
<context>
    <name>ZolteUI</name>
    <message>
        <source>已清除无法读取的已存密码，请重新输入。</source>
        <translation>已清除無法讀取的已存密碼，請重新輸入。</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>跟隨系統</translation>
    </message>
</context>
</TS>
