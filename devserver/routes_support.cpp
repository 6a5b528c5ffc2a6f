// Support tickets, their replies and attachments, and the scripted support agent.
#include "dev_server.h"
#include "route_helpers.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using namespace DevRoutes;

namespace {

using Handler = DevServer::Handler;

// Begins the key of each stored attachment. storeFile() and storedFile() must build the same key,
// so both use this constant; it has no leading slash, unlike the paths that replies carry.
const QString kAttachmentFolder = u"support-tickets/attachments/"_s;
constexpr int kPageSize = 15;

// ---- demo files
// ----------------------------------------------------------------------------------

// A receipt-like picture drawn with shapes only, so no font or display is needed.
QByteArray receiptPicture() {
    QImage image(240, 320, QImage::Format_ARGB32);
    image.fill(QColor::fromRgb(0xE8, 0xEE, 0xFB));
    {
        // The inner block ends the painter's life before the image is saved; the painter must have
        // finished with the image by then.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(30, 24, 180, 272, 8, 8);
        p.setBrush(QColor::fromRgb(0x06, 0x35, 0xD1));
        p.drawEllipse(98, 44, 44, 44);
        p.setBrush(QColor::fromRgb(0xD0, 0xD5, 0xDD));
        // Six bars, 26 apart, from y = 110 to y = 240, by turns 140 and 110 wide. The last one
        // ends at 250, which leaves room for the green bar at 262.
        for (int i = 0; i < 6; ++i)
            p.drawRoundedRect(50, 110 + i * 26, i % 2 ? 110 : 140, 10, 4, 4);
        p.setBrush(QColor::fromRgb(0x10, 0xB9, 0x81));
        p.drawRoundedRect(50, 262, 140, 14, 6, 6);
    }
    QByteArray bytes;
    // The buffer writes straight into `bytes`, so the array must outlive it and holds the PNG once
    // save() returns.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A one-page PDF document with a line of text.
QByteArray smallPdf(const QString& line) {
    // Parentheses mark the ends of a PDF text string, so one inside the line could end the string
    // early or leave it open; they become spaces.
    const QByteArray text = line.toLatin1().replace('(', ' ').replace(')', ' ');
    // The length given in object 4 is the byte count of this text and must follow it. For "Invoice
    // 1042" that is 24 bytes before the line, 12 for the line and 7 after it: 43.
    const QByteArray content = "BT /F1 14 Tf 72 720 Td (" + text + ") Tj ET";
    // The order is part of the format here: an entry's number is its index plus one, and
    // references such as "4 0 R" inside the texts rely on it. Moving or inserting an entry means
    // changing those references too.
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
            "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // Must be noted before the object is appended, since the table needs the byte where the
        // object begins. The header takes 9 bytes, so the first offset is 9.
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    // Readers find the table through this position, which is written after "startxref" at the end
    // of the file.
    const qsizetype xref = pdf.size();
    // The count is one more than the number of objects, here 6, because the table opens with the
    // free entry 0.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // A table row has to be exactly 20 bytes, hence the padding to 10 digits and the space before
    // the line break: offset 9 becomes "0000000009 00000 n ".
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// Stores a file of `owner` and returns its path as replies name it ("/support-tickets/...").
QString storeFile(DemoSupport& support, qint64 owner, const QString& name, const QString& type,
                  const QByteArray& bytes) {
    // The running file number keeps two attachments of the same name from replacing each other.
    const QString key =
        kAttachmentFolder + u"%1-%2"_s.arg(support.nextFileId++).arg(safeFileName(name, u"file"_s));
    // The owner's id is kept with the bytes because storedFile() checks it before giving the file
    // out.
    support.files.insert(key,
                         {owner, type.isEmpty() ? u"application/octet-stream"_s : type, bytes});
    return u'/' + key;
}

// ---- tickets
// -------------------------------------------------------------------------------------

QJsonObject reply(DemoSupport& support, qint64 ticketId, qint64 userId, const QString& message,
                  const QDateTime& at, bool isSupport, const QStringList& attachments = {}) {
    // Takes the next reply id but does not touch the ticket; addReply() does that. A blank message
    // is stored as null and not as an empty text, and listTickets() uses this to tell a reply that
    // has only files.
    QJsonObject r{
        {u"id"_s, support.nextReplyId++},
        {u"ticket_id"_s, ticketId},
        {u"user_id"_s, userId},
        {u"message"_s, message.trimmed().isEmpty() ? QJsonValue() : QJsonValue(message.trimmed())},
        {u"attachments"_s, QJsonArray::fromStringList(attachments)},
        {u"created_at"_s, stamp(at)},
        {u"updated_at"_s, stamp(at)}};
    // Some of the agent's answers say who wrote them only through their user id.
    if (isSupport)
        r.insert(u"is_support"_s, true);
    else if (userId != DemoSupport::kAgentUserId)
        r.insert(u"is_support"_s, false);
    return r;
}

QJsonObject ticket(DemoSupport& support, const DemoUser& owner, const QString& subject,
                   const QString& type, const QString& firstMessage, const QDateTime& created) {
    // Takes the next ticket id and builds the record, but the caller has to append it to the list.
    // The number is padded to four digits: id 7 gives "TCK-0007", while 12345 keeps its five
    // digits.
    const qint64 id = support.nextTicketId++;
    return QJsonObject{{u"id"_s, id},
                       {u"ticket_number"_s, u"TCK-%1"_s.arg(id, 4, 10, QLatin1Char('0'))},
                       {u"user_id"_s, owner.json.value(u"id"_s)},
                       {u"company_id"_s, owner.companyId()},
                       {u"subject"_s, subject},
                       {u"type_of_issue"_s, type},
                       {u"priority"_s, u"medium"_s},
                       {u"status"_s, u"open"_s},
                       {u"first_message"_s, firstMessage},
                       {u"supporting_document"_s, QJsonValue()},
                       {u"contact_phone"_s, owner.json.value(u"phone_number"_s)},
                       {u"resolved_at"_s, QJsonValue()},
                       {u"closed_at"_s, QJsonValue()},
                       {u"created_at"_s, stamp(created)},
                       {u"updated_at"_s, stamp(created)},
                       {u"unread"_s, 0},
                       {u"last_read_at"_s, QJsonValue()},
                       {u"public_replies"_s, QJsonArray()}};
}

void addReply(QJsonObject& t, const QJsonObject& r) {
    // toArray() gives a copy, so the longer list has to be inserted again. The ticket may itself
    // be a copy of the stored one; the caller then puts it back into the list.
    QJsonArray replies = t.value(u"public_replies"_s).toArray();
    replies.append(r);
    t.insert(u"public_replies"_s, replies);
    // The ticket takes the time of the reply just added, and listTickets() sorts by it. Replies
    // should therefore be added oldest first.
    t.insert(u"updated_at"_s, r.value(u"created_at"_s));
}

// Five tickets of one user: today, yesterday and older; a picture and PDF files; a ticket without
// a subject; previews of 42 and 43 characters.
void seedFor(DemoSupport& support, const DemoUser& user) {
    const qint64 uid = user.json.value(u"id"_s).toInteger();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // 10:15 of the local calendar day before, turned into UTC for storing. Going back 24 hours
    // from now would give a different hour on each start.
    const QDateTime yesterday = QDateTime(QDate::currentDate().addDays(-1), QTime(10, 15)).toUTC();
    const qint64 agent = DemoSupport::kAgentUserId;

    // The files are stored first because the tickets below need their paths.
    const QString receipt =
        storeFile(support, uid, u"transfer-receipt.png"_s, u"image/png"_s, receiptPicture());
    const QString invoice = storeFile(support, uid, u"invoice-1042.pdf"_s, u"application/pdf"_s,
                                      smallPdf(u"Invoice 1042"_s));
    const QString guide = storeFile(support, uid, u"export-guide.pdf"_s, u"application/pdf"_s,
                                    smallPdf(u"Exporting invoices, step by step"_s));

    // Without replies the list shows the first message as the preview, so this ticket supplies the
    // one of 43 characters.
    QJsonObject old = ticket(support, user, u"Feature request: dark mode"_s, u"Feature request"_s,
                             u"Please add a dark mode for the night shift."_s, now.addDays(-35));
    support.tickets.append(old);

    QJsonObject alerts = ticket(support, user, u"Low stock alert shows twice"_s, u"Inventory"_s,
                                u"Every low stock alert reaches me twice since the last update."_s,
                                now.addDays(-20));
    // ticket() chose the id, so it is read back here for the replies that must name it.
    const qint64 alertsId = alerts.value(u"id"_s).toInteger();
    addReply(alerts,
             reply(support, alertsId, agent, u"Thanks, we are looking into the duplicate alerts."_s,
                   now.addDays(-20).addSecs(1800), true));
    // The last reply gives the preview of 42 characters. Passing false with the agent's id leaves
    // "is_support" out of the reply altogether.
    addReply(alerts,
             reply(support, alertsId, agent, u"Fixed! You now get one alert for each item"_s,
                   now.addDays(-19), false));
    alerts.insert(u"status"_s, u"resolved"_s);
    // The same moment as the last reply, so the ticket is resolved by that answer.
    alerts.insert(u"resolved_at"_s, stamp(now.addDays(-19)));
    support.tickets.append(alerts);

    QJsonObject account =
        ticket(support, user, QString(), u"Account"_s,
               u"How do I add a new cashier account for my shop?"_s, now.addDays(-6));
    const qint64 accountId = account.value(u"id"_s).toInteger();
    addReply(account,
             reply(support, accountId, agent,
                   u"Open Users & Roles, choose Add User and give them the Cashier role."_s,
                   now.addDays(-6).addSecs(900), true));
    support.tickets.append(account);

    QJsonObject export_ = ticket(support, user, u"Invoice PDF will not open"_s, u"Bug report"_s,
                                 u"The invoice I exported will not open on my phone."_s, yesterday);
    const qint64 exportId = export_.value(u"id"_s).toInteger();
    // mid(1) drops the leading slash that storeFile() adds: this field holds an object with a bare
    // path, while replies hold plain path texts with the slash.
    export_.insert(u"supporting_document"_s, QJsonArray{QJsonObject{{u"path"_s, invoice.mid(1)}}});
    addReply(export_,
             reply(support, exportId, agent, u"Here is a short guide to exporting invoices."_s,
                   yesterday.addSecs(1200), true, {guide}));
    support.tickets.append(export_);

    // Today's conversation stays within today, however early in the day the server starts.
    const qint64 span = std::min<qint64>(
        5 * 3600, QDate::currentDate().startOfDay().secsTo(QDateTime::currentDateTime()));
    const QDateTime opened = now.addSecs(-span);
    QJsonObject payment = ticket(
        support, user, u"Payment not reflecting on POS"_s, u"Payments"_s,
        u"I made a transfer for order 2231 but the POS still shows it as pending."_s, opened);
    const qint64 paymentId = payment.value(u"id"_s).toInteger();
    addReply(
        payment,
        reply(support, paymentId, agent,
              u"Thanks for reaching out! Could you send us a picture of the transfer receipt?"_s,
              opened.addSecs(span / 4), true));
    addReply(payment, reply(support, paymentId, uid, u"attachment"_s, opened.addSecs(span / 2),
                            false, {receipt}));
    addReply(payment, reply(support, paymentId, agent,
                            u"Got it. The transfer is confirmed and the sale now shows as paid."_s,
                            opened.addSecs(3 * span / 4), false));
    support.tickets.append(payment);
}

// Seeds a user once, on their first support request; later calls return at the check. Without the
// mark each request would add the five tickets again.
void ensureSeeded(DemoSupport& support, const DemoUser& user) {
    const qint64 uid = user.json.value(u"id"_s).toInteger();
    if (support.seededUsers.contains(uid)) return;
    support.seededUsers.insert(uid);
    seedFor(support, user);
}

// The agent's answers that are due join their tickets.
void deliverDueAnswers(DemoSupport& support) {
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    // The index moves on only past an answer that is not yet due. Removing one shifts the next
    // into its place, so a step there would skip it.
    for (qsizetype i = 0; i < support.pending.size();) {
        // A copy, because the entry is removed from the list before its message is used.
        const DemoSupport::PendingAnswer answer = support.pending.at(i);
        if (answer.dueMs > nowMs) {
            ++i;
            continue;
        }
        // Removed before the ticket is looked up, so an answer whose ticket is not found is
        // dropped and not tried again.
        support.pending.removeAt(i);
        for (qsizetype t = 0; t < support.tickets.size(); ++t) {
            QJsonObject ticket = support.tickets.at(t).toObject();
            if (ticket.value(u"id"_s).toInteger() != answer.ticketId) continue;
            // Stamped with the time it was due, not the time of this call. No timer runs here: an
            // answer due at 10:00:03 may join the ticket during a request at 10:00:20 and still
            // shows 10:00:03.
            addReply(ticket,
                     reply(support, answer.ticketId, DemoSupport::kAgentUserId, answer.message,
                           QDateTime::fromMSecsSinceEpoch(answer.dueMs, Qt::UTC), true));
            support.tickets.replace(t, ticket);
            break;
        }
    }
}

void scheduleAnswer(DemoSupport& support, qint64 ticketId, bool withFile) {
    static const QStringList answers = {
        u"Thanks for your message. A support agent is looking into it now."_s,
        u"Thanks, we are checking this with the team and will update you here."_s,
        u"Could you tell us which page you were on when this happened?"_s,
    };
    // The counter moves only for replies without a file, so the three texts come in turn: 0, 1, 2,
    // then 0 again. It is kept in the support state and so is shared by all users and tickets.
    const QString message = withFile ? u"Thanks, we have received your file."_s
                                     : answers.at(support.answersGiven++ % answers.size());
    // Only queued here; deliverDueAnswers() adds it to the ticket on a support request made after
    // the delay has passed.
    support.pending.append(
        {ticketId, QDateTime::currentMSecsSinceEpoch() + support.agentReplyDelayMs, message});
}

// The index of the user's ticket `id` in the list; -1 when there is none.
qsizetype ownTicket(const DemoSupport& support, const QString& id, const DemoUser& user) {
    // The id comes from the address as text. One that is not a number, such as "abc", ends as -1
    // just like an unknown id.
    bool ok = false;
    const qint64 wanted = id.toLongLong(&ok);
    if (!ok) return -1;
    for (qsizetype i = 0; i < support.tickets.size(); ++i) {
        const QJsonObject t = support.tickets.at(i).toObject();
        // Both the id and the owner must match, so another user's ticket looks the same to the
        // caller as one that does not exist.
        if (t.value(u"id"_s).toInteger() == wanted &&
            t.value(u"user_id"_s).toInteger() == user.json.value(u"id"_s).toInteger())
            return i;
    }
    return -1;
}

// Renames the stored fields to the names used in the ticket's "user" object; the last two are
// always null.
QJsonObject userOf(const DemoUser& user) {
    return QJsonObject{{u"id"_s, user.json.value(u"id"_s)},
                       {u"fullName"_s, user.json.value(u"full_name"_s)},
                       {u"email"_s, user.json.value(u"email"_s)},
                       {u"phoneNumber"_s, user.json.value(u"phone_number"_s)},
                       {u"role"_s, user.json.value(u"role_name"_s)},
                       {u"businessName"_s, QJsonValue()},
                       {u"profileImageUrl"_s, QJsonValue()}};
}

DevResponse ticketNotFound() {
    return DevResponse::error(404, u"Support ticket not found."_s);
}

// Signed in, with the user's demo tickets seeded and the support team's due answers delivered.
Handler signedInToSupport(SignedInHandler handler) {
    // The order matters: seeding comes first so that the handler finds the demo tickets, and due
    // answers join before it runs, so they stand ahead of a reply the user is sending now.
    return signedIn([handler = std::move(handler)](const DevRequest& r, DemoState& s, DemoUser& user) {
        ensureSeeded(s.support, user);
        deliverDueAnswers(s.support);
        return handler(r, s, user);
    });
}

// ---- routes
// --------------------------------------------------------------------------------------

DevResponse listTickets(const DevRequest& r, DemoState& s, const DemoUser& user) {
    const qint64 uid = user.json.value(u"id"_s).toInteger();
    QList<QJsonObject> own;
    for (const QJsonValue& v : std::as_const(s.support.tickets)) {
        const QJsonObject t = v.toObject();
        if (t.value(u"user_id"_s).toInteger() == uid) own.append(t);
    }
    // The times are compared as text, newest first, which holds as long as stamp() writes a form
    // whose text order is its time order. Tickets with equal times may come in any order.
    std::sort(own.begin(), own.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value(u"updated_at"_s).toString() > b.value(u"updated_at"_s).toString();
    });
    // A page that is missing, not a number, zero or negative counts as page 1.
    const int page = qMax(1, r.query.value(u"page"_s, u"1"_s).toInt());
    // Rounds up: 15 tickets give one page, 16 give (16 + 14) / 15 = 2. An empty list still has one
    // page.
    const int lastPage = qMax(1, int((own.size() + kPageSize - 1) / kPageSize));
    QJsonArray data;
    // Page 2 covers the positions 15 to 29. A page past the last one gives an empty list, not an
    // error.
    for (qsizetype i = qsizetype(page - 1) * kPageSize;
         i < own.size() && i < qsizetype(page) * kPageSize; ++i) {
        QJsonObject t = own.at(i);
        // take() removes the replies from this copy only: the list sends a preview in their place,
        // while ticketDetails() sends them in full.
        const QJsonArray replies = t.take(u"public_replies"_s).toArray();
        if (replies.isEmpty()) {
            t.insert(u"latest_message"_s, t.value(u"first_message"_s));
            t.insert(u"last_message_at"_s, t.value(u"created_at"_s));
        } else {
            const QJsonObject last = replies.last().toObject();
            const QJsonValue message = last.value(u"message"_s);
            // A null message means the reply had only files, so a fixed word serves as the
            // preview.
            t.insert(u"latest_message"_s,
                     message.isString() ? message : QJsonValue(u"attachment"_s));
            t.insert(u"last_message_at"_s, last.value(u"created_at"_s));
        }
        data.append(t);
    }
    // Links to the neighbouring pages are built from this; at the first and last page the missing
    // neighbour is null.
    const QString base = u"/api/support-tickets?page="_s;
    return DevResponse::json(
        200,
        QJsonObject{
            {u"status"_s, u"success"_s},
            {u"data"_s,
             QJsonObject{
                 {u"current_page"_s, page},
                 {u"data"_s, data},
                 {u"last_page"_s, lastPage},
                 {u"per_page"_s, kPageSize},
                 {u"total"_s, own.size()},
                 {u"next_page_url"_s,
                  page < lastPage ? QJsonValue(base + QString::number(page + 1)) : QJsonValue()},
                 {u"prev_page_url"_s,
                  page > 1 ? QJsonValue(base + QString::number(page - 1)) : QJsonValue()}}}});
}

DevResponse ticketDetails(const DevRequest& r, DemoState& s, const DemoUser& user) {
    const qsizetype at = ownTicket(s.support, r.params.value(0), user);
    if (at < 0) return ticketNotFound();
    QJsonObject t = s.support.tickets.at(at).toObject();
    // Added to the copy for this answer; the stored ticket does not keep the user's details.
    t.insert(u"user"_s, userOf(user));
    return DevResponse::json(200, QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, t}});
}

DevResponse createTicket(const DevRequest& r, DemoState& s, const DemoUser& user) {
    const QJsonObject body = r.json();
    // Trimmed before the test, so a message of spaces is refused as missing. This comes before
    // ticket() is called, and a refused request uses up no ticket number.
    const QString first = body.value(u"first_message"_s).toString().trimmed();
    if (first.isEmpty()) {
        return DevResponse::json(
            422,
            QJsonObject{{u"message"_s, u"The first message field is required."_s},
                        {u"errors"_s,
                         QJsonObject{{u"first_message"_s,
                                      QJsonArray{u"The first message field is required."_s}}}}});
    }
    QString type = body.value(u"type_of_issue"_s).toString().trimmed();
    if (type.isEmpty()) type = u"Other"_s;
    // The subject may be empty and is cut to its first 120 characters after trimming.
    QJsonObject t = ticket(s.support, user, body.value(u"subject"_s).toString().trimmed().left(120),
                           type, first, QDateTime::currentDateTimeUtc());
    s.support.tickets.append(t);
    // The ticket in the answer has no replies yet; the agent's text shows up in a later request.
    scheduleAnswer(s.support, t.value(u"id"_s).toInteger(), false);
    return DevResponse::json(201,
                             QJsonObject{{u"status"_s, u"success"_s},
                                         {u"message"_s, u"Support ticket created successfully."_s},
                                         {u"data"_s, t}});
}

DevResponse addReplyRoute(const DevRequest& r, DemoState& s, const DemoUser& user) {
    // The index is used again at the end to put the ticket back. That works because storing files
    // and building the reply change the files and counters but not the ticket list.
    const qsizetype at = ownTicket(s.support, r.params.value(0), user);
    if (at < 0) return ticketNotFound();
    // Form fields or files mean a multipart body; otherwise the message is read from JSON.
    const bool multipart = !r.formFields.isEmpty() || !r.files.isEmpty();
    const QString message =
        (multipart ? r.formFields.value(u"message"_s) : r.json().value(u"message"_s).toString())
            .trimmed();
    const qint64 uid = user.json.value(u"id"_s).toInteger();
    QStringList stored;
    for (const DevRequest::File& f : r.files) {
        // Both spellings of the field name are accepted; files sent under other names are ignored.
        if (f.field != "attachments[]"_L1 && f.field != "attachments"_L1) continue;
        stored << storeFile(s.support, uid, f.filename, f.contentType, f.content);
    }
    // A file without a text is a full reply. Files are stored before this test, but a refusal
    // leaves none behind, since it needs the list of stored files to be empty.
    if (message.isEmpty() && stored.isEmpty()) {
        return DevResponse::json(
            422,
            QJsonObject{
                {u"message"_s, u"The message field is required."_s},
                {u"errors"_s,
                 QJsonObject{{u"message"_s, QJsonArray{u"The message field is required."_s}}}}});
    }
    QJsonObject t = s.support.tickets.at(at).toObject();
    const qint64 id = t.value(u"id"_s).toInteger();
    const QJsonObject added =
        reply(s.support, id, uid, message, QDateTime::currentDateTimeUtc(), false, stored);
    addReply(t, added);
    // Until this line the reply exists only in the copy `t`.
    s.support.tickets.replace(at, t);
    scheduleAnswer(s.support, id, !stored.isEmpty());
    return DevResponse::json(201, QJsonObject{{u"status"_s, u"success"_s},
                                              {u"message"_s, u"Reply added successfully."_s},
                                              {u"data"_s, added}});
}

// Attachments are served only to the owner of their ticket, with the bearer token.
DevResponse storedFile(const DevRequest& r, DemoState& s) {
    // Finds the user itself because its route is registered without signedInToSupport(); it needs
    // neither the seeding nor the due answers.
    const DemoUser* user = s.userFor(r);
    if (!user) return DevResponse::unauthorized();
    const auto it = s.support.files.constFind(kAttachmentFolder + r.params.value(0));
    // Someone else's file gets the same 404 as a missing one, so the answer does not tell that it
    // exists.
    if (it == s.support.files.constEnd() || it->ownerId != user->json.value(u"id"_s).toInteger())
        return DevResponse::raw(404, "Not found", u"text/plain"_s);
    return DevResponse::raw(200, it->bytes, it->contentType);
}

}  // namespace

void installSupportRoutes(DevServer& server) {
    server.route(u"GET"_s, u"/api/support-tickets"_s, signedInToSupport(listTickets));
    server.route(u"POST"_s, u"/api/support-tickets"_s, signedInToSupport(createTicket));
    server.route(u"GET"_s, u"/api/support-tickets/([^/]+)"_s, signedInToSupport(ticketDetails));
    server.route(u"POST"_s, u"/api/support-tickets/([^/]+)/replies"_s, signedInToSupport(addReplyRoute));
    // The address is "/storage" followed by the path that replies carry. The group takes the file
    // name alone, and storedFile() puts the folder back in front to form the key.
    server.route(u"GET"_s, u"/storage/support-tickets/attachments/([^/]+)"_s, storedFile);
}
