#include "common/DdeServer.h"

#include "common/Folders.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Only the user who runs the server may talk to it.
bool PeerIsOwnUser(QLocalSocket* socket) {
    struct ucred cred {};
    socklen_t size = sizeof cred;
    if (getsockopt(static_cast<int>(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0)
        return false;
    return cred.uid == getuid();
}

QByteArray Json(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

QByteArray Answer(bool ok, const QString& error = {}) {
    QJsonObject reply{{"ok", ok}};
    if (!error.isEmpty())
        reply["error"] = error;
    return Json(reply);
}

}  // namespace

DdeServer::DdeServer(QObject* parent) : QObject(parent), server_(new QLocalServer(this)) {
    connect(server_, &QLocalServer::newConnection, this, &DdeServer::OnConnection);
}

DdeServer::~DdeServer() {
    if (server_->isListening())
        server_->close();
}

QString DdeServer::SocketPath(const QString& application) {
    return QString::fromStdString(DdeSocketFolder()) + "/" + application.toLower();
}

bool DdeServer::Listen(const QString& application) {
    QString folder = QString::fromStdString(DdeSocketFolder());
    QDir().mkpath(folder);
    chmod(folder.toLocal8Bit().constData(), 0700);
    QString path = SocketPath(application);
    if (QFile::exists(path)) {
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(1000))
            return false;  // another server answers
        QLocalServer::removeServer(path);
    }
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    return server_->listen(path);
}

void DdeServer::AddTopic(const QString& topic, DdeTopic handlers) { topics_.insert(topic.toLower(), std::move(handlers)); }

void DdeServer::OnConnection() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        if (!PeerIsOwnUser(socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        conversations_.insert(socket, Conversation{});
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadable(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            conversations_.remove(socket);
            socket->deleteLater();
        });
    }
}

void DdeServer::OnReadable(QLocalSocket* socket) {
    auto it = conversations_.find(socket);
    if (it == conversations_.end())
        return;
    QByteArray bytes = socket->readAll();
    it->decoder.Feed(bytes.constData(), static_cast<size_t>(bytes.size()));
    while (auto frame = it->decoder.Next()) {
        QByteArray reply = Handle(*it, QByteArray::fromStdString(*frame));
        Reply(socket, reply);
        it = conversations_.find(socket);  // a handler may have run the event loop
        if (it == conversations_.end())
            return;
    }
    if (it->decoder.broken()) {
        conversations_.remove(socket);
        socket->abort();
        socket->deleteLater();
    }
}

void DdeServer::Reply(QLocalSocket* socket, const QByteArray& json) {
    std::string frame = EncodeDdeFrame(json.toStdString());
    socket->write(frame.data(), static_cast<qint64>(frame.size()));
    socket->flush();
}

QByteArray DdeServer::Handle(Conversation& conversation, const QByteArray& message) {
    QJsonParseError error{};
    QJsonDocument doc = QJsonDocument::fromJson(message, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return Answer(false, "not a JSON object");
    QJsonObject object = doc.object();
    QString op = object.value("op").toString();
    if (conversation.topic.isEmpty()) {
        if (op != "connect")
            return Answer(false, "no conversation");
        QString topic = object.value("topic").toString().toLower();
        if (!topics_.contains(topic))
            return Answer(false, "unknown topic");
        conversation.topic = topic;
        return Answer(true);
    }
    const DdeTopic& topic = topics_[conversation.topic];
    if (op == "execute") {
        bool ok = topic.execute && topic.execute(object.value("command").toString());
        return Answer(ok);
    }
    if (op == "request") {
        std::optional<QString> value;
        if (topic.request)
            value = topic.request(object.value("item").toString());
        if (!value)
            return Answer(false, "unknown item");
        return Json(QJsonObject{{"ok", true}, {"value", *value}});
    }
    if (op == "advise" || op == "unadvise") {
        QString item = object.value("item").toString();
        conversation.advised.removeAll(item);
        if (op == "advise")
            conversation.advised.append(item);
        return Answer(true);
    }
    return Answer(false, "unknown op");
}

void DdeServer::NotifyChanged(const QString& topic, const QString& item, const QString& value) {
    QByteArray json = Json(QJsonObject{{"op", "data"}, {"item", item}, {"value", value}});
    for (auto it = conversations_.begin(); it != conversations_.end(); ++it)
        if (it->topic == topic.toLower() && it->advised.contains(item))
            Reply(it.key(), json);
}
