#pragma once
// The DDE client side: a conversation with one application and topic.
#include "common/DdeFrame.h"

#include <QString>
#include <optional>
#include <memory>

class QLocalSocket;

class DdeClient {
public:
    DdeClient();
    ~DdeClient();
    // Opens a conversation; false when no server answers or it refuses the topic.
    bool Connect(const QString& application, const QString& topic, int timeoutMs = 3000);
    bool Execute(const QString& command, int timeoutMs = 5000);
    std::optional<QString> Request(const QString& item, int timeoutMs = 5000);
    void Disconnect();

    // Whether a server of that application name answers at all. A socket
    // folder that is not this user's alone has no server in it.
    static bool ServerAnswers(const QString& application);

private:
    std::optional<QByteArray> Call(const QByteArray& json, int timeoutMs);
    std::unique_ptr<QLocalSocket> socket_;
    DdeFrameDecoder decoder_;
};
