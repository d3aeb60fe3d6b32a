/*
 * Talks to a DdeServer over a local socket in framed JSON messages, one blocking call at a time.
 * Connect opens the socket and names the topic; Execute, Request, Advise and Unadvise then each
 * send one message through Call and wait for its answer. Hot-link values can arrive at any moment,
 * within a call or between calls, so they queue in pending_ until Deliver hands them to the
 * handler. Handlers may run an event loop or destroy the client, which is why deferred work holds
 * only a weak reference to it.
 */
#include "common/DdeClient.h"

#include "common/DdeServer.h"
#include "common/Folders.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

namespace {

// A socket in a folder that is not this user's alone may be anyone's: never
// talk to it.
bool SocketFolderIsPrivate() { return PrivateFolderProblem(DdeSocketFolder(), false).empty(); }

}  // namespace

// self_ is the client's sign of life. Callbacks hold it weakly and also test the pointer inside,
// which the destructor clears before it disconnects.
DdeClient::DdeClient() : self_(std::make_shared<DdeClient*>(this)) {}
DdeClient::~DdeClient() {
    *self_ = nullptr;
    Disconnect();
}

bool DdeClient::IsConnected() const { return socket_ && socket_->state() == QLocalSocket::ConnectedState; }

// Probes at least once, even with a timeout of 0. The limit is checked between probes, so a slow
// probe can carry the wait past it.
bool DdeClient::WaitForServer(const QString& application, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (ServerAnswers(application))
            return true;
        if (clock.elapsed() >= timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
}

// Opens a throwaway connection and sends nothing: true means that a server accepts connections,
// not that it knows a topic.
bool DdeClient::ServerAnswers(const QString& application) {
    if (!SocketFolderIsPrivate())
        return false;
    QLocalSocket probe;
    probe.connectToServer(DdeServer::SocketPath(application));
    bool answers = probe.waitForConnected(1000);
    probe.abort();
    return answers;
}

// Replaces any earlier connection. The timeout applies to each wait separately: with 1000,
// connecting, writing and waiting for the answer may take about 3000 ms together.
bool DdeClient::Connect(const QString& application, const QString& topic, int timeoutMs) {
    Disconnect();
    if (!SocketFolderIsPrivate())
        return false;
    socket_ = std::make_unique<QLocalSocket>();
    std::weak_ptr<DdeClient*> weak = self_;
    QObject::connect(socket_.get(), &QLocalSocket::readyRead, socket_.get(), [weak] {
        if (auto self = weak.lock(); self && *self)
            (*self)->ReadArrived();
    });
    socket_->connectToServer(DdeServer::SocketPath(application));
    if (!socket_->waitForConnected(timeoutMs)) {
        socket_.reset();
        return false;
    }
    QJsonObject hello{{"op", "connect"}, {"topic", topic}};
    auto reply = Call(QJsonDocument(hello).toJson(QJsonDocument::Compact), timeoutMs);
    // An answer that is not valid JSON parses to an empty object, so "ok" reads as false and the
    // connection is dropped.
    if (!reply || !QJsonDocument::fromJson(*reply).object().value("ok").toBool()) {
        Disconnect();
        return false;
    }
    return true;
}

bool DdeClient::Execute(const QString& command, int timeoutMs) { return Execute(command, DdeActivation{}, timeoutMs); }

bool DdeClient::Execute(const QString& command, const DdeActivation& activation, int timeoutMs) {
    QJsonObject message{{"op", "execute"}, {"command", command}};
    if (!activation.activationToken.isEmpty())
        message["activation_token"] = activation.activationToken;
    if (!activation.startupId.isEmpty())
        message["startup_id"] = activation.startupId;
    auto reply = Call(QJsonDocument(message).toJson(QJsonDocument::Compact), timeoutMs);
    return reply && QJsonDocument::fromJson(*reply).object().value("ok").toBool();
}

// No value means that the call failed or was refused; an item that is merely empty comes back as
// an empty string.
std::optional<QString> DdeClient::Request(const QString& item, int timeoutMs) {
    QJsonObject message{{"op", "request"}, {"item", item}};
    auto reply = Call(QJsonDocument(message).toJson(QJsonDocument::Compact), timeoutMs);
    if (!reply)
        return std::nullopt;
    QJsonObject object = QJsonDocument::fromJson(*reply).object();
    if (!object.value("ok").toBool())
        return std::nullopt;
    return object.value("value").toString();
}

bool DdeClient::Advise(const QString& item, int timeoutMs) {
    QJsonObject message{{"op", "advise"}, {"item", item}};
    auto reply = Call(QJsonDocument(message).toJson(QJsonDocument::Compact), timeoutMs);
    return reply && QJsonDocument::fromJson(*reply).object().value("ok").toBool();
}

bool DdeClient::Unadvise(const QString& item, int timeoutMs) {
    QJsonObject message{{"op", "unadvise"}, {"item", item}};
    auto reply = Call(QJsonDocument(message).toJson(QJsonDocument::Compact), timeoutMs);
    return reply && QJsonDocument::fromJson(*reply).object().value("ok").toBool();
}

void DdeClient::Disconnect() {
    if (socket_) {
        // Signals are cut first, so that abort() cannot call back into this client.
        socket_->disconnect();
        socket_->abort();
        // The socket may be the sender of the signal that runs this.
        socket_.release()->deleteLater();
    }
    // A half-received frame must not run into the next connection's first bytes. Values not yet
    // delivered are dropped too, while the handler stays set.
    decoder_ = DdeFrameDecoder{};
    pending_.clear();
}

void DdeClient::SetDataHandler(DataHandler handler) {
    handler_ = std::move(handler);
    ScheduleDelivery();
}

// Hot-link data that came between calls.
void DdeClient::ReadArrived() {
    if (calling_ || !socket_)
        return;  // the waiting call reads for itself
    QByteArray bytes = socket_->readAll();
    // A read may end in the middle of a frame; the decoder holds the rest until more bytes come.
    decoder_.Feed(bytes.constData(), static_cast<size_t>(bytes.size()));
    while (auto payload = decoder_.Next())
        Keep(QByteArray::fromStdString(*payload));
    if (decoder_.broken()) {
        Disconnect();
        return;
    }
    Deliver();
}

// Only "data" messages are queued; anything else that turns up outside a waiting call is ignored.
void DdeClient::Keep(const QByteArray& payload) {
    QJsonObject object = QJsonDocument::fromJson(payload).object();
    if (object.value("op").toString() == "data")
        pending_.emplace_back(object.value("item").toString(), object.value("value").toString());
}

void DdeClient::ScheduleDelivery() {
    if (pending_.empty() || !handler_)
        return;
    std::weak_ptr<DdeClient*> weak = self_;
    // Deferred to the event loop, so the handler never runs inside the Call or SetDataHandler that
    // scheduled it.
    QTimer::singleShot(0, [weak] {
        if (auto self = weak.lock(); self && *self)
            (*self)->Deliver();
    });
}

void DdeClient::Deliver() {
    // One value at a time: a handler that runs an event loop does not see the
    // next value before it returns.
    if (delivering_ || !handler_)
        return;
    delivering_ = true;
    std::weak_ptr<DdeClient*> weak = self_;
    while (!pending_.empty()) {
        // Taken off the queue before the handler runs, because the handler may call Disconnect,
        // which clears pending_.
        auto [item, value] = std::move(pending_.front());
        pending_.pop_front();
        // Calling a copy keeps the running function alive if it sets another handler.
        DataHandler handler = handler_;
        handler(item, value);
        // If the client was destroyed, no member may be touched any more, not even delivering_.
        auto self = weak.lock();
        if (!self || !*self)
            return;  // the client went while the handler ran
    }
    delivering_ = false;
}

std::optional<QByteArray> DdeClient::Call(const QByteArray& json, int timeoutMs) {
    if (!socket_ || socket_->state() != QLocalSocket::ConnectedState)
        return std::nullopt;
    // Waiting on the socket also emits readyRead; with calling_ set, ReadArrived leaves the bytes
    // alone and cannot take the answer.
    calling_ = true;
    std::optional<QByteArray> reply = CallWaiting(json, timeoutMs);
    calling_ = false;
    // Data that came behind the answer, already read, follow from the event loop.
    while (auto payload = decoder_.Next())
        Keep(QByteArray::fromStdString(*payload));
    ScheduleDelivery();
    return reply;
}

// Answers carry no number to match them by: the first message that is not "data" counts as the
// answer.
std::optional<QByteArray> DdeClient::CallWaiting(const QByteArray& json, int timeoutMs) {
    std::string frame = EncodeDdeFrame(json.toStdString());
    socket_->write(frame.data(), static_cast<qint64>(frame.size()));
    if (!socket_->waitForBytesWritten(timeoutMs))
        return std::nullopt;
    QElapsedTimer clock;
    clock.start();
    // Hot-link data that arrive before the answer are kept for the handler.
    while (clock.elapsed() < timeoutMs) {
        // Frames already decoded are used up before waiting, since the answer may have come in the
        // same read as a hot-link value.
        while (auto payload = decoder_.Next()) {
            QByteArray bytes = QByteArray::fromStdString(*payload);
            if (QJsonDocument::fromJson(bytes).object().value("op").toString() != "data")
                return bytes;
            Keep(bytes);
        }
        // Only the time left is waited for: with a limit of 1000 ms and 300 spent, 700 remain.
        if (decoder_.broken() || !socket_->waitForReadyRead(static_cast<int>(timeoutMs - clock.elapsed())))
            return std::nullopt;
        QByteArray bytes = socket_->readAll();
        decoder_.Feed(bytes.constData(), static_cast<size_t>(bytes.size()));
    }
    return std::nullopt;
}
