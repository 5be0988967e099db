#pragma once

#include "service/route_table.h"

#include <QHash>
#include <QJsonArray>
#include <QSet>

// Support as the service offers it: the client experience (contacts, ticker, announcements with the
// account's read marks, feature switches), feedback tickets with their messages, and the incident
// reports the client uploads.
class SupportDesk {
public:
    SupportDesk();
    void addRoutes(RouteTable& routes);
    [[nodiscard]] const QJsonArray& incidents() const { return m_incidents; }

private:
    struct Ticket {
        QString id;
        qint64 account = 0;
        QString requestKey;
        QString title;
        QString category;
        QString contact;
        QString status = QStringLiteral("open");
        qint64 createdMs = 0;
        qint64 updatedMs = 0;
        QJsonArray messages;     // {"author_role", "created_at", "body"}
        QSet<QString> replyKeys; // request keys of follow-ups already taken
    };
    static constexpr int kTicketPageSize = 5;
    static constexpr int kIncidentsKept = 500;

    ScriptedReply experience(ServiceCall& call);
    ScriptedReply readNotice(ServiceCall& call);
    ScriptedReply feedbackList(ServiceCall& call);
    ScriptedReply feedbackDetail(ServiceCall& call);
    ScriptedReply submitFeedback(ServiceCall& call);
    ScriptedReply appendFeedback(ServiceCall& call);
    ScriptedReply incident(ServiceCall& call);
    [[nodiscard]] Ticket* ownTicket(const ServiceCall& call);
    [[nodiscard]] static QJsonObject ticketJson(const Ticket& ticket);

    QJsonArray m_contacts;
    QJsonArray m_announcements;
    QHash<qint64, QSet<QString>> m_readNotices; // account -> announcement ids read
    QHash<QString, Ticket> m_tickets;
    QList<QString> m_ticketOrder; // oldest first
    QJsonArray m_incidents;
};
