<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>ZolteUI</name>
    <message>
        <source>已清除无法读取的已存密码，请重新输入。</source>
        <translation>The stored password could not be read and was cleared; enter it again.</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>Follow the system</translation>
    </message>
</context>
</TS>
