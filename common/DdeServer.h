#pragma once
// The DDE server side: one local socket per application name; clients open a
// conversation on a topic and send execute, request and advise messages.
#include "common/DdeFrame.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QLocalServer;
class QLocalSocket;

struct DdeTopic {
    std::function<bool(const QString& command)> execute;
    std::function<std::optional<QString>(const QString& item)> request;
};

class DdeServer : public QObject {
    Q_OBJECT
public:
    explicit DdeServer(QObject* parent = nullptr);
    ~DdeServer() override;

    // Starts serving an application name. Fails when another server of that
    // name answers; a stale socket file is removed.
    bool Listen(const QString& application);
    void AddTopic(const QString& topic, DdeTopic handlers);
    // Sends the new value to every client holding a hot link on the item.
    void NotifyChanged(const QString& topic, const QString& item, const QString& value);

    static QString SocketPath(const QString& application);

private:
    struct Conversation {
        DdeFrameDecoder decoder;
        QString topic;
        QStringList advised;
    };
    void OnConnection();
    void OnReadable(QLocalSocket* socket);
    void Reply(QLocalSocket* socket, const QByteArray& json);
    QByteArray Handle(Conversation& conversation, const QByteArray& message);

    QLocalServer* server_;
    QHash<QString, DdeTopic> topics_;
    QHash<QLocalSocket*, Conversation> conversations_;
};
