import QtQuick

// The contents of the dialog hub as the controller fills them, for the English walk and the screenshots:
// each scene names the kind and the view keys; `english` picks English service data.
QtObject {
    readonly property string address: "TXYZopqrstuvwxyz123456789ABCDEFGHJ"

    function wallet(extra) {
        const data = {mode: "gate_wallet", chain: "TRX", address: address, base_amount: "10.000",
                      discount_amount: "0.012", amount: "9.988"}
        for (const key in (extra || {}))
            data[key] = extra[key]
        return data
    }

    function order(channel, english) {
        return {id: "ZO-20260302-0042", channel: channel, currency: channel === "usdt" ? "USD" : "CNY",
                amount_minor: channel === "usdt" ? 1000 : 6800, package_code: "p-100",
                package_name: english ? "Standard credits" : "标准积分包", paid_points: 680, gift_points: 68,
                validity_months: 12, usdt_quote: {amount: "9.988"}}
    }

    function payment(channel, phase, english, extra) {
        const keys = {order: order(channel, english), paymentPhase: phase, remainingSeconds: 754,
                      checkoutBlocked: phase !== "pending", checkoutCurrency: channel === "usdt" ? "USD" : "CNY"}
        if (channel === "wechat" && phase === "pending")
            keys.checkoutCode = "weixin://wxpay/bizpayurl?pr=ZO20260302"
        if (channel !== "wechat" && phase === "pending")
            keys.checkoutUrl = "https://localhost/gateway.do?order=ZO-20260302-0042"
        for (const key in (extra || {}))
            keys[key] = extra[key]
        return {kind: "payment", state: keys}
    }

    function transfer(phase, english, extra) {
        const scene = payment("usdt", phase, english, extra)
        scene.state.checkoutWallet = wallet(phase === "pending" ? {reused_amount: true} : {})
        scene.state.checkoutUrl = ""
        scene.state.checkoutCode = address
        return scene
    }

    function notices(english) {
        const list = []
        for (let i = 1; i <= 6; ++i)
            list.push({id: "n-" + i, is_read: i > 2, updated_at: "2026-03-0" + i + " 09:30",
                       title: english ? "Service notice " + i : "服务通知 " + i,
                       body: english ? "Scheduled maintenance on March " + i + " from 01:00 to 03:00. Sessions in progress are settled first.\n\nThank you for your patience."
                                     : "3 月 " + i + " 日 01:00–03:00 例行维护，进行中的会话会先完成结算。\n\n感谢您的耐心等待。"})
        return {kind: "announcements", state: {announcements: list, selectedNoticeId: "n-2"}}
    }

    function documentScene(english) {
        let text = ""
        for (let i = 1; i <= 30; ++i)
            text += english ? "Article " + i + ". The service is provided as described in this agreement.\n"
                            : "第 " + i + " 条 本服务按本协议约定提供。\n"
        return {kind: "document", state: {documentTitle: english ? "User agreement" : "用户协议", documentText: text}}
    }

    function devices(english) {
        return {kind: "devices", state: {devices: [
            {name: english ? "Windows 11 · this PC" : "Windows 11 · 本机", last_used_at: "2026-03-02 10:00",
             expires_at: "2026-04-01 10:00"},
            {name: "", last_used_at: "2026-02-27 18:20", expires_at: "2026-03-29 18:20"},
            {name: "Windows 10 · Office", last_used_at: "2026-02-20 08:05", expires_at: "2026-03-22 08:05"},
            {name: "MacBook", last_used_at: "2026-02-11 21:40", expires_at: "2026-03-13 21:40"}]}}
    }

    function password(english) {
        return {kind: "password", state: {authPolicy: {minimumPasswordLength: 10},
                                          modalFeedback: english ? "The current password is wrong." : "当前密码不正确"}}
    }

    function support(english) {
        return {kind: "support", state: {loggedIn: true, formsEnabled: true}}
    }
}
