#pragma once
// The DDE client side: a conversation with one application and topic.
// Execute and request wait for their answer. Hot links (advise) run in the
// asynchronous mode: the values the server sends arrive from the event loop,
// one at a time and in the order sent, on as many items as the conversation
// advises.
#include "common/DdeFrame.h"
#include "common/DdeServer.h"

#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QLocalSocket;

class DdeClient {
public:
    using DataHandler = std::function<void(const QString& item, const QString& value)>;

    DdeClient();
    ~DdeClient();
    DdeClient(const DdeClient&) = delete;
    DdeClient& operator=(const DdeClient&) = delete;

    // Opens a conversation; false when no server answers or it refuses the topic.
    bool Connect(const QString& application, const QString& topic, int timeoutMs = 3000);
    bool Execute(const QString& command, int timeoutMs = 5000);
    // The same, with the activation of this program's launch beside the
    // command (servers that know nothing of it ignore it).
    bool Execute(const QString& command, const DdeActivation& activation, int timeoutMs = 5000);
    std::optional<QString> Request(const QString& item, int timeoutMs = 5000);
    // Hot links: from a true Advise on, every new value of the item reaches
    // the data handler.
    bool Advise(const QString& item, int timeoutMs = 5000);
    bool Unadvise(const QString& item, int timeoutMs = 5000);
    void Disconnect();
    bool IsConnected() const;

    // The asynchronous mode: values of advised items go to the handler from
    // the event loop. A handler may run an event loop of its own (a dialog);
    // values that arrive meanwhile wait and follow in order.
    void SetDataHandler(DataHandler handler);

    // Whether a server of that application name answers at all. A socket
    // folder that is not this user's alone has no server in it.
    static bool ServerAnswers(const QString& application);
    // Waits, with the events running, until a server of that name answers
    // (a program just started needs a moment to open its socket); false when
    // none does within the time.
    static bool WaitForServer(const QString& application, int timeoutMs = 10000);

private:
    std::optional<QByteArray> Call(const QByteArray& json, int timeoutMs);
    std::optional<QByteArray> CallWaiting(const QByteArray& json, int timeoutMs);
    void ReadArrived();
    void Keep(const QByteArray& payload);
    void Deliver();
    void ScheduleDelivery();

    std::unique_ptr<QLocalSocket> socket_;
    DdeFrameDecoder decoder_;
    DataHandler handler_;
    std::deque<std::pair<QString, QString>> pending_;
    bool calling_ = false;
    bool delivering_ = false;
    // Lets callbacks queued on the event loop find out that the client went.
    std::shared_ptr<DdeClient*> self_;
};
