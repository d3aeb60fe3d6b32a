#include "common/DdeClient.h"

#include "common/DdeServer.h"
#include "common/Folders.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>

namespace {

// A socket in a folder that is not this user's alone may be anyone's: never
// talk to it.
bool SocketFolderIsPrivate() { return PrivateFolderProblem(DdeSocketFolder(), false).empty(); }

}  // namespace

DdeClient::DdeClient() = default;
DdeClient::~DdeClient() { Disconnect(); }

bool DdeClient::ServerAnswers(const QString& application) {
    if (!SocketFolderIsPrivate())
        return false;
    QLocalSocket probe;
    probe.connectToServer(DdeServer::SocketPath(application));
    bool answers = probe.waitForConnected(1000);
    probe.abort();
    return answers;
}

bool DdeClient::Connect(const QString& application, const QString& topic, int timeoutMs) {
    Disconnect();
    if (!SocketFolderIsPrivate())
        return false;
    socket_ = std::make_unique<QLocalSocket>();
    socket_->connectToServer(DdeServer::SocketPath(application));
    if (!socket_->waitForConnected(timeoutMs)) {
        socket_.reset();
        return false;
    }
    QJsonObject hello{{"op", "connect"}, {"topic", topic}};
    auto reply = Call(QJsonDocument(hello).toJson(QJsonDocument::Compact), timeoutMs);
    if (!reply || !QJsonDocument::fromJson(*reply).object().value("ok").toBool()) {
        Disconnect();
        return false;
    }
    return true;
}

bool DdeClient::Execute(const QString& command, int timeoutMs) {
    QJsonObject message{{"op", "execute"}, {"command", command}};
    auto reply = Call(QJsonDocument(message).toJson(QJsonDocument::Compact), timeoutMs);
    return reply && QJsonDocument::fromJson(*reply).object().value("ok").toBool();
}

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

void DdeClient::Disconnect() {
    if (socket_) {
        socket_->abort();
        socket_.reset();
    }
    decoder_ = DdeFrameDecoder{};
}

std::optional<QByteArray> DdeClient::Call(const QByteArray& json, int timeoutMs) {
    if (!socket_ || socket_->state() != QLocalSocket::ConnectedState)
        return std::nullopt;
    std::string frame = EncodeDdeFrame(json.toStdString());
    socket_->write(frame.data(), static_cast<qint64>(frame.size()));
    if (!socket_->waitForBytesWritten(timeoutMs))
        return std::nullopt;
    QElapsedTimer clock;
    clock.start();
    // Skip hot-link data that may arrive before the answer.
    while (clock.elapsed() < timeoutMs) {
        while (auto payload = decoder_.Next()) {
            QByteArray bytes = QByteArray::fromStdString(*payload);
            if (QJsonDocument::fromJson(bytes).object().value("op").toString() != "data")
                return bytes;
        }
        if (decoder_.broken() || !socket_->waitForReadyRead(static_cast<int>(timeoutMs - clock.elapsed())))
            return std::nullopt;
        QByteArray bytes = socket_->readAll();
        decoder_.Feed(bytes.constData(), static_cast<size_t>(bytes.size()));
    }
    return std::nullopt;
}
