/*
 * Serves contacts, announcements, feedback tickets and incident reports to signed-in accounts.
 * Contacts and announcements are built once in the constructor, while read marks, tickets and
 * incidents grow with requests and live only in memory. A ticket is stored in m_tickets under its
 * id, and m_ticketOrder keeps the order of creation that the hash lacks, so both must be changed
 * together. There is no locking here: ServiceStandin holds its mutex around each request and sets
 * call.account before a handler runs.
 */
#include "service/support_desk.h"

#include "service/service_reply.h"

namespace {

// Without a url the member is still written, as an empty string, so each channel has the same four
// members.
QJsonObject channel(const QString& label, const QString& value, const QString& url = {}) {
    return {{QStringLiteral("label"), label},
            {QStringLiteral("value"), value},
            {QStringLiteral("url"), url},
            {QStringLiteral("enabled"), true}};
}

QJsonObject contact(const QString& id, const QString& title, const QString& hours, const QString& description,
                    const QJsonArray& channels) {
    return {{QStringLiteral("id"), id},
            {QStringLiteral("title"), title},
            {QStringLiteral("enabled"), true},
            {QStringLiteral("service_hours"), hours},
            {QStringLiteral("description"), description},
            {QStringLiteral("qr_image"), QString()},
            {QStringLiteral("channels"), channels}};
}

// One date fills both "created_at" and "updated_at", so a notice reads as never edited.
QJsonObject notice(const QString& id, const QString& title, const QString& body, const QString& date) {
    return {{QStringLiteral("id"), id},
            {QStringLiteral("title"), title},
            {QStringLiteral("body"), body},
            {QStringLiteral("created_at"), date},
            {QStringLiteral("updated_at"), date}};
}

QJsonObject message(const QString& role, qint64 at, const QString& body) {
    return {{QStringLiteral("author_role"), role},
            {QStringLiteral("created_at"), service_text::isoTime(at)},
            {QStringLiteral("body"), body}};
}

} // namespace

// The announcement ids set here are the ones readNotice accepts and the read marks store, so a
// changed id makes its notice unread again for everyone.
SupportDesk::SupportDesk() {
    m_contacts = {contact(QStringLiteral("customer"), QStringLiteral("客服支持"),
                          QStringLiteral("每天 9:00–21:00"),
                          QStringLiteral("账号、积分与支付问题请联系客服。"),
                          {channel(QStringLiteral("客服邮箱"), QStringLiteral("support@zolte.example"),
                                   QStringLiteral("https://localhost/support")),
                           channel(QStringLiteral("客服微信"), QStringLiteral("zolte-support"))}),
                  contact(QStringLiteral("business"), QStringLiteral("商务合作"),
                          QStringLiteral("工作日 10:00–18:00"), QStringLiteral("渠道、企业采购与品牌合作。"),
                          {channel(QStringLiteral("商务邮箱"), QStringLiteral("business@zolte.example"))}),
                  contact(QStringLiteral("community"), QStringLiteral("用户社区"), QStringLiteral("全天"),
                          QStringLiteral("与其他创作者交流玩法。"),
                          {channel(QStringLiteral("社区主页"), QStringLiteral("community.zolte.example"),
                                   QStringLiteral("https://localhost/community"))})};
    m_announcements = {notice(QStringLiteral("n-2026-01"), QStringLiteral("Zolte 桌面版上线"),
                              QStringLiteral("欢迎使用 Zolte 桌面版：实时 AI 画面、虚拟摄像头与积分充值。"),
                              QStringLiteral("2026-01-05")),
                       notice(QStringLiteral("n-2026-02"), QStringLiteral("系统维护通知"),
                              QStringLiteral("本周日 02:00–04:00 进行例行维护，期间 AI 服务可能短暂不可用。"),
                              QStringLiteral("2026-01-12"))};
}

// The routes are written without a leading slash because ServiceStandin::route strips the API base
// first. Each needs an account, which lets the handlers use call.account directly. The part
// matched by "{}" arrives as captures.value(0).
void SupportDesk::addRoutes(RouteTable& routes) {
    using Access = RouteTable::Access;
    routes.add("GET", QStringLiteral("account/client-experience"), Access::Account, this,
               &SupportDesk::experience);
    routes.add("POST", QStringLiteral("account/announcements/{}/read"), Access::Account, this,
               &SupportDesk::readNotice);
    routes.add("GET", QStringLiteral("account/feedback"), Access::Account, this, &SupportDesk::feedbackList);
    routes.add("POST", QStringLiteral("account/feedback"), Access::Account, this,
               &SupportDesk::submitFeedback);
    routes.add("GET", QStringLiteral("account/feedback/{}"), Access::Account, this,
               &SupportDesk::feedbackDetail);
    routes.add("POST", QStringLiteral("account/feedback/{}/messages"), Access::Account, this,
               &SupportDesk::appendFeedback);
    routes.add("POST", QStringLiteral("account/incidents"), Access::Account, this, &SupportDesk::incident);
}

ScriptedReply SupportDesk::experience(ServiceCall& call) {
    // value() gives an empty set for an account that has read nothing, without adding an entry to
    // the hash.
    const QSet<QString> read = m_readNotices.value(call.account->id);
    QJsonArray items;
    QJsonArray ticker;
    for (const QJsonValue& value : m_announcements) {
        // A copy of the stored notice, so "is_read" is set for this account's reply only and
        // m_announcements stays the same for others.
        QJsonObject item = value.toObject();
        const QString id = item.value(QStringLiteral("id")).toString();
        item.insert(QStringLiteral("is_read"), read.contains(id));
        items.append(item);
        // The ticker repeats each announcement with just its id and title; the full text is in
        // items.
        ticker.append(QJsonObject{{QStringLiteral("id"), id},
                                  {QStringLiteral("title"), item.value(QStringLiteral("title"))}});
    }
    return service_reply::data(QJsonObject{{QStringLiteral("forms_enabled"), true},
                                           {QStringLiteral("support_enabled"), true},
                                           {QStringLiteral("contacts"), m_contacts},
                                           {QStringLiteral("ticker"), ticker},
                                           {QStringLiteral("items"), items}});
}

ScriptedReply SupportDesk::readNotice(ServiceCall& call) {
    const QString id = call.captures.value(0);
    // Only the id of an existing announcement is recorded, so made-up ids can't fill the read
    // marks. Marking a notice twice changes nothing, since the marks are a set, and gives the same
    // reply.
    for (const QJsonValue& value : m_announcements) {
        if (value.toObject().value(QStringLiteral("id")).toString() == id) {
            m_readNotices[call.account->id].insert(id);
            return service_reply::data(
                QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("is_read"), true}});
        }
    }
    return service_reply::notFound();
}

QJsonObject SupportDesk::ticketJson(const Ticket& ticket) {
    return {{QStringLiteral("id"), ticket.id},
            {QStringLiteral("title"), ticket.title},
            {QStringLiteral("category"), ticket.category},
            {QStringLiteral("status"), ticket.status},
            {QStringLiteral("created_at"), service_text::isoTime(ticket.createdMs)},
            {QStringLiteral("updated_at"), service_text::isoTime(ticket.updatedMs)}};
}

// Looks up the ticket named in the path. An unknown id and another account's ticket both give
// nullptr, so the callers answer 404 in either case and don't reveal that the id exists. The
// pointer leads into m_tickets and must not be kept across an insertion there.
SupportDesk::Ticket* SupportDesk::ownTicket(const ServiceCall& call) {
    const auto found = m_tickets.find(call.captures.value(0));
    return found == m_tickets.end() || found->account != call.account->id ? nullptr : &*found;
}

ScriptedReply SupportDesk::feedbackList(ServiceCall& call) {
    const QString status = call.queryText(QStringLiteral("status"));
    QJsonArray rows;
    // Walks the creation order backwards to list the newest ticket first. A follow-up changes
    // "updated_at" but doesn't move the ticket up.
    for (auto id = m_ticketOrder.crbegin(); id != m_ticketOrder.crend(); ++id) {
        // The lookup finds a stored ticket because submitFeedback adds each id to both containers.
        // An id present only in the order list would make operator[] insert an empty ticket.
        const Ticket& ticket = m_tickets[*id];
        // An empty status means no filter. Filtering comes before paging, so "total" counts the
        // matching tickets: with 7 matches, page 2 holds the 2 oldest.
        if (ticket.account == call.account->id && (status.isEmpty() || ticket.status == status))
            rows.append(ticketJson(ticket));
    }
    return service_reply::data(service_reply::pagedList(rows, call.pageNumber(), kTicketPageSize));
}

// One message a page, the ticket beside it.
ScriptedReply SupportDesk::feedbackDetail(ServiceCall& call) {
    const Ticket* ticket = ownTicket(call);
    if (!ticket)
        return service_reply::notFound();
    // With a page size of 1, "total" is the number of messages and page 1 is the oldest. A new
    // ticket has two pages: the customer's text, then the staff reply. A page past the end has no
    // items but still carries the ticket.
    QJsonObject detail = service_reply::pagedList(ticket->messages, call.pageNumber(), 1);
    detail.insert(QStringLiteral("ticket"), ticketJson(*ticket));
    return service_reply::data(detail);
}

ScriptedReply SupportDesk::submitFeedback(ServiceCall& call) {
    const QString key = call.text(QStringLiteral("request_key"));
    // A repeated request key returns the ticket already made, so a client can resend after a lost
    // reply without creating a second one. The key counts only within the account, and an empty
    // key never matches. This runs before validation, so a resend with different text still gets
    // the first ticket.
    for (const Ticket& ticket : m_tickets)
        if (ticket.account == call.account->id && !key.isEmpty() && ticket.requestKey == key)
            return service_reply::data(QJsonObject{{QStringLiteral("id"), ticket.id}});
    Ticket ticket;
    ticket.title = call.text(QStringLiteral("title")).trimmed();
    const QString body = call.text(QStringLiteral("body"));
    // The length is measured on the trimmed body, so blanks alone don't pass, but the body is
    // stored as it was sent. The reply names both fields even when only one of them failed.
    if (ticket.title.isEmpty() || body.trimmed().size() < 2)
        return service_reply::invalid(QStringLiteral("请填写标题和至少 2 个字的问题描述"),
                                      {QStringLiteral("title"), QStringLiteral("body")});
    // The first 8 characters of a UUID are its first group of hexadecimal digits, which keeps the
    // id short.
    ticket.id = QStringLiteral("fb-") + service_text::uuid().left(8);
    ticket.account = call.account->id;
    ticket.requestKey = key;
    ticket.category = call.text(QStringLiteral("category"));
    ticket.contact = call.text(QStringLiteral("contact"));
    ticket.createdMs = ticket.updatedMs = call.now;
    ticket.messages.append(message(QStringLiteral("customer"), call.now, body));
    // The acknowledgement is written at once with the same time as the customer's message, so the
    // order in the array is what puts it second.
    ticket.messages.append(message(QStringLiteral("staff"), call.now,
                                   QStringLiteral("您好，我们已收到您的反馈，客服会在 1 个工作日内回复。")));
    // Replaces the default "open", because the staff message above already answers the ticket. A
    // list filtered by "open" therefore leaves it out until the customer adds a follow-up.
    ticket.status = QStringLiteral("replied");
    m_tickets.insert(ticket.id, ticket);
    m_ticketOrder.append(ticket.id);
    return service_reply::data(QJsonObject{{QStringLiteral("id"), ticket.id}});
}

ScriptedReply SupportDesk::appendFeedback(ServiceCall& call) {
    Ticket* ticket = ownTicket(call);
    if (!ticket)
        return service_reply::notFound();
    // Checked before the request key, so even a repeat of a follow-up accepted earlier gets 409
    // once the ticket is closed.
    if (ticket->status == QLatin1String("closed"))
        return service_reply::failure(409, QStringLiteral("反馈已关闭，无法补充"),
                                      QStringLiteral("ticket_closed"));
    const QString body = call.text(QStringLiteral("body"));
    if (body.trimmed().size() < 2)
        return service_reply::invalid(QStringLiteral("请填写至少 2 个字的补充说明"),
                                      {QStringLiteral("body")});
    const QString key = call.text(QStringLiteral("request_key"));
    // A follow-up with a known key is skipped but still answered with success, so a resend adds no
    // second message and leaves status and time alone. Without a key each request counts as new.
    // These keys are kept per ticket, apart from the key that created it.
    if (key.isEmpty() || !ticket->replyKeys.contains(key)) {
        ticket->replyKeys.insert(key);
        ticket->messages.append(message(QStringLiteral("customer"), call.now, body));
        // The customer has spoken last, so the ticket goes from "replied" back to "open" and moves
        // between the status filters of feedbackList.
        ticket->status = QStringLiteral("open");
        ticket->updatedMs = call.now;
    }
    return service_reply::data(QJsonObject{{QStringLiteral("id"), ticket->id}});
}

ScriptedReply SupportDesk::incident(ServiceCall& call) {
    // text() also accepts whole numbers, so an event_id of 17 passes as "17", while a missing
    // member, null or an object counts as empty.
    if (call.text(QStringLiteral("event_id")).isEmpty() || call.text(QStringLiteral("kind")).isEmpty())
        return service_reply::invalid(QStringLiteral("事件记录不完整"), {QStringLiteral("event_id")});
    QJsonObject record = call.body;
    // Inserted after the copy, so an "account" member sent by the client is overwritten with the
    // signed-in account's id.
    record.insert(QStringLiteral("account"), call.account->id);
    m_incidents.append(record);
    // Drops the oldest reports first: the 501st report pushes out the first. The limit is shared
    // by the accounts together, not counted for each one.
    while (m_incidents.size() > kIncidentsKept)
        m_incidents.removeFirst();
    return service_reply::data(QJsonObject{{QStringLiteral("accepted"), true}});
}
