#pragma once
// The DDE server side: one local socket per application name; clients open a
// conversation on a topic and send execute, request and advise messages.
#include "common/DdeFrame.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QLocalSocket;
class QSocketNotifier;
class QTimer;

// What a client may send beside an execute command so that the window the
// command brings up may come to the front: the desktop's token of the launch
// that started the client (XDG_ACTIVATION_TOKEN under Wayland,
// DESKTOP_STARTUP_ID under X11). Empty where the client had none.
struct DdeActivation {
    QString activationToken;
    QString startupId;
    bool empty() const { return activationToken.isEmpty() && startupId.isEmpty(); }
};

// A topic's handlers. A handler may run a nested event loop (a dialog): the
// server copes with clients that leave, and with its own end, meanwhile.
struct DdeTopic {
    std::function<bool(const QString& command)> execute;
    std::function<std::optional<QString>(const QString& item)> request;
    // In place of execute where set: the command with the activation its
    // client sent beside it. (Initialised here, so that topics written as
    // {execute, request} need not name it.)
    std::function<bool(const QString& command, const DdeActivation& activation)> executeActivating = {};
};

class DdeServer : public QObject {
    Q_OBJECT
public:
    // At most this many conversations of one connecting program (one process)
    // at once, and this many in all (each holds a file descriptor); a client
    // beyond them is closed as soon as it connects. A program that holds its
    // conversations open never locks another program out.
    static constexpr int kMaxConversationsPerPeer = 64;
    static constexpr int kMaxConversations = 512;
    // An advised item's name may be this many bytes long (UTF-8), and one
    // conversation may advise this many items; beyond, advise is refused.
    static constexpr int kMaxItemNameBytes = 1024;
    static constexpr int kMaxAdvisedItems = 1000;
    // Bytes held for one connection, both replies the client has not read and
    // messages waiting behind its running command; past it the connection goes.
    static constexpr qint64 kMaxQueuedBytes = 4 * 1024 * 1024;

    explicit DdeServer(QObject* parent = nullptr);
    ~DdeServer() override;

    // Starts serving an application name. False only when another server of
    // that name answers; a stale socket file is removed. When the socket
    // folder is not this user's alone, the server runs without a socket
    // (true, IsListening() false, Problem() says why, also on stderr); when
    // the socket cannot be opened just now, it keeps trying.
    bool Listen(const QString& application);
    bool IsListening() const { return listenFd_ >= 0; }
    // Why the server has no socket, for the caller to show; "" when it has one.
    const QString& Problem() const { return problem_; }

    void AddTopic(const QString& topic, DdeTopic handlers);
    // Sends the new value to every client holding a hot link on the item.
    void NotifyChanged(const QString& topic, const QString& item, const QString& value);

    // Conversations open now.
    int ConversationCount() const { return static_cast<int>(conversations_.size()); }
    // A conversation that sends nothing for this long is ended, unless one of
    // its commands is running or it holds a hot link. One minute by default.
    void SetIdleTime(int milliseconds);
    // A conversation holding a hot link ends when nothing passed either way
    // (no message from the client, no data to it) for this long. Ten minutes
    // by default.
    void SetAdviseIdleTime(int milliseconds);
    // How often a server checks that its socket is still there (and listens
    // again when it is not), and how soon it accepts again after running out
    // of file descriptors. One second by default.
    void SetRetryTime(int milliseconds);

    static QString SocketPath(const QString& application);

private:
    struct Conversation;
    using ConversationPtr = std::shared_ptr<Conversation>;

    bool OpenSocket(bool& taken);
    void CloseSocket(bool removeFile);
    void CheckSocket();
    void SetProblem(const QString& problem);
    void OnAcceptable();
    void Accept(int fd);
    bool Take(Conversation& conversation);
    void OnReadable(ConversationPtr conversation);
    void Send(const ConversationPtr& conversation, const QByteArray& json);
    QByteArray Handle(Conversation& conversation, const QByteArray& message);
    void End(const ConversationPtr& conversation);
    void RestartIdle(Conversation& conversation);

    QString path_;
    QString problem_;
    int listenFd_ = -1;
    quint64 socketDevice_ = 0;
    quint64 socketInode_ = 0;
    bool acceptPaused_ = false;
    QSocketNotifier* notifier_ = nullptr;
    QTimer* retry_;
    int idleMs_ = 60000;
    int adviseIdleMs_ = 600000;
    QHash<QString, DdeTopic> topics_;
    QHash<QLocalSocket*, ConversationPtr> conversations_;
    QHash<qint64, int> perPeer_;  // open conversations by the peer's process id
};
