<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="zh_CN">
<context>
    <name>ZolteUI</name>
    <message>
        <source>已清除无法读取的已存密码，请重新输入。</source>
        <translation>保存されたパスワードを読み取れなかったため削除しました。もう一度入力してください。</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>システムに合わせる</translation>
    </message>
</context>
</TS>
