import QtQuick
import QtQuick.Layouts
import "../controls"

// The title and caption over the sign-in form: the Google steps first, then the mode.
ColumnLayout {
    id: title

    property Item page

    readonly property var texts: {
        const s = page.s
        if (s.googleNeedsTerms)
            return [qsTranslate("ZolteUI", "完成注册"), qsTranslate("ZolteUI", "确认账号并接受协议，即可进入工作台")]
        if (s.googlePending)
            return [qsTranslate("ZolteUI", "请完成浏览器授权"), qsTranslate("ZolteUI", "授权完成后，请返回 Zolte")]
        if (page.mode === 0)
            return [qsTranslate("ZolteUI", "欢迎回来"), qsTranslate("ZolteUI", "登录后进入你的影像工作台")]
        if (page.mode === 1)
            return [qsTranslate("ZolteUI", "创建你的账号"), qsTranslate("ZolteUI", "创建账号，开始你的影像创作")]
        const caption = qsTranslate("ZolteUI", "验证账号后，重新设置登录密码")
        return page.resetting ? [qsTranslate("ZolteUI", "设置新密码"), caption]
                              : [qsTranslate("ZolteUI", "找回密码"), caption]
    }

    spacing: 6

    Heading {
        text: title.texts[0]
        font.pixelSize: Tokens.pageSize
        wrapMode: Text.Wrap
        elide: Text.ElideNone
        Layout.fillWidth: true
    }

    Caption {
        text: title.texts[1]
        wrapMode: Text.Wrap
        elide: Text.ElideNone
        Layout.fillWidth: true
    }
}
