#include "common/DdeServer.h"

#include "common/Folders.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QPointer>
#include <QSet>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

struct DdeServer::Conversation {
    // A socket left behind by a server that went while one of its commands
    // ran goes with the record, once that command has returned.
    ~Conversation() {
        if (orphan && socket)
            socket->deleteLater();
    }
    QPointer<QLocalSocket> socket;
    QLocalSocket* key = nullptr;  // its entry in conversations_
    QTimer* idle = nullptr;       // a child of the socket
    DdeFrameDecoder decoder;
    QString topic;
    QSet<QString> advised;
    qint64 peer = 0;     // the connecting program's process id
    int busy = 0;        // commands of this conversation running now
    bool ended = false;  // closed; the object lives on while a command runs
    bool orphan = false;
};

namespace {

// The process id of the program at the other end, when it runs as the user
// who runs the server: only that user may talk to it.
std::optional<qint64> OwnUsersPeer(int fd) {
    struct ucred cred {};
    socklen_t size = sizeof cred;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0 || cred.uid != getuid())
        return std::nullopt;
    return cred.pid;
}

QByteArray Json(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

QByteArray Answer(bool ok, const QString& error = {}) {
    QJsonObject reply{{"ok", ok}};
    if (!error.isEmpty())
        reply["error"] = error;
    return Json(reply);
}

bool FillAddress(const QByteArray& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() + 1 > static_cast<qsizetype>(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()) + 1);
    return true;
}

// Whether a server listens at path. A full backlog still means one does.
bool SocketAnswers(const QByteArray& path) {
    sockaddr_un address;
    if (!FillAddress(path, address))
        return false;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    bool answers = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 || errno == EAGAIN ||
                   errno == EINPROGRESS;
    close(fd);
    return answers;
}

QString ErrnoText() { return QString::fromLocal8Bit(std::strerror(errno)); }

}  // namespace

DdeServer::DdeServer(QObject* parent) : QObject(parent), retry_(new QTimer(this)) {
    retry_->setInterval(1000);
    connect(retry_, &QTimer::timeout, this, &DdeServer::CheckSocket);
}

DdeServer::~DdeServer() {
    CloseSocket(true);
    // The sockets are children and go with the server, except one whose
    // command is still running further down the stack: it stays until that
    // command returns and lets go of the record.
    for (const ConversationPtr& conversation : std::as_const(conversations_)) {
        conversation->ended = true;
        QLocalSocket* socket = conversation->socket;
        if (!socket)
            continue;
        socket->disconnect(this);
        if (conversation->busy > 0) {
            socket->abort();
            socket->setParent(nullptr);
            conversation->orphan = true;
        }
    }
}

QString DdeServer::SocketPath(const QString& application) {
    return QString::fromStdString(DdeSocketFolder()) + "/" + application.toLower();
}

void DdeServer::SetIdleTime(int milliseconds) {
    idleMs_ = milliseconds;
    for (const ConversationPtr& conversation : std::as_const(conversations_))
        RestartIdle(*conversation);
}

void DdeServer::SetAdviseIdleTime(int milliseconds) {
    adviseIdleMs_ = milliseconds;
    for (const ConversationPtr& conversation : std::as_const(conversations_))
        RestartIdle(*conversation);
}

void DdeServer::SetRetryTime(int milliseconds) { retry_->setInterval(milliseconds); }

void DdeServer::SetProblem(const QString& problem) {
    if (problem == problem_)
        return;
    problem_ = problem;
    if (!problem.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(problem));
}

bool DdeServer::Listen(const QString& application) {
    CloseSocket(true);
    retry_->stop();
    path_ = SocketPath(application);
    problem_.clear();
    std::string folder = DdeSocketFolder();
    std::string folderProblem = PrivateFolderProblem(folder, true);
    if (!folderProblem.empty()) {
        // Someone else could listen or watch there: run without a socket.
        SetProblem(QString::fromStdString(folderProblem) +
                   QStringLiteral(" %1 runs without its DDE socket: other programs cannot reach it, and a "
                                  "second copy will not find this one.")
                       .arg(application));
        return true;
    }
    bool taken = false;
    if (!OpenSocket(taken) && taken)
        return false;
    retry_->start();  // watches the socket, or keeps trying to open it
    return true;
}

bool DdeServer::OpenSocket(bool& taken) {
    taken = false;
    QByteArray path = QFile::encodeName(path_);
    if (SocketAnswers(path)) {
        taken = true;
        return false;
    }
    sockaddr_un address;
    // Made under a name of its own and renamed into place once it listens, so
    // a client never meets a socket file that does not answer yet, and a stale
    // file is replaced in one step.
    QByteArray fresh = path + ".new-" + QByteArray::number(getpid());
    if (!FillAddress(fresh, address)) {
        SetProblem(QStringLiteral("The DDE socket path %1 is too long.").arg(path_));
        return false;
    }
    unlink(fresh.constData());
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        SetProblem(QStringLiteral("The DDE socket %1 cannot be opened (%2).").arg(path_, ErrnoText()));
        return false;
    }
    struct stat info {};
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || chmod(fresh.constData(), 0600) != 0 ||
        listen(fd, 64) != 0 || rename(fresh.constData(), path.constData()) != 0 || lstat(path.constData(), &info) != 0) {
        SetProblem(QStringLiteral("The DDE socket %1 cannot be opened (%2).").arg(path_, ErrnoText()));
        close(fd);
        unlink(fresh.constData());
        return false;
    }
    listenFd_ = fd;
    socketDevice_ = info.st_dev;
    socketInode_ = info.st_ino;
    acceptPaused_ = false;
    notifier_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &DdeServer::OnAcceptable);
    SetProblem({});
    return true;
}

void DdeServer::CloseSocket(bool removeFile) {
    if (listenFd_ < 0)
        return;
    delete notifier_;
    notifier_ = nullptr;
    close(listenFd_);
    listenFd_ = -1;
    // The file goes only while it is still this server's own.
    QByteArray path = QFile::encodeName(path_);
    struct stat info {};
    if (removeFile && lstat(path.constData(), &info) == 0 && info.st_dev == socketDevice_ &&
        info.st_ino == socketInode_)
        unlink(path.constData());
}

void DdeServer::CheckSocket() {
    if (listenFd_ >= 0) {
        if (acceptPaused_) {
            acceptPaused_ = false;
            notifier_->setEnabled(true);
        }
        struct stat info {};
        QByteArray path = QFile::encodeName(path_);
        if (lstat(path.constData(), &info) == 0 && info.st_dev == socketDevice_ && info.st_ino == socketInode_)
            return;
        // The socket file was removed or replaced: clients can no longer find
        // this server. Listen anew, unless another server now has the name.
        CloseSocket(false);
    }
    bool taken = false;
    if (!OpenSocket(taken) && taken) {
        retry_->stop();
        SetProblem(QStringLiteral("Another server now answers at %1.").arg(path_));
    }
}

void DdeServer::OnAcceptable() {
    // A bounded number per wake-up, so a flood of clients cannot starve the windows.
    for (int round = 0; round < 256 && listenFd_ >= 0; ++round) {
        int fd = accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) {
            Accept(fd);
            continue;
        }
        switch (errno) {
        case EINTR:
        case ECONNABORTED:
        case EPROTO:
        case EPERM:
            continue;  // that one client is gone; the next may be fine
        case EAGAIN:
            return;
        case EMFILE:
        case ENFILE:
        case ENOBUFS:
        case ENOMEM:
            // No descriptor to spare just now: the socket stays, the clients
            // wait in its queue, and accepting resumes at the next check.
            acceptPaused_ = true;
            notifier_->setEnabled(false);
            return;
        default:
            // The listening socket itself failed: open a new one.
            SetProblem(QStringLiteral("The DDE socket %1 failed (%2).").arg(path_, ErrnoText()));
            CloseSocket(true);
            CheckSocket();
            return;
        }
    }
}

void DdeServer::Accept(int fd) {
    const std::optional<qint64> peer = OwnUsersPeer(fd);
    if (!peer || conversations_.size() >= kMaxConversations || perPeer_.value(*peer) >= kMaxConversationsPerPeer) {
        close(fd);
        return;
    }
    auto* socket = new QLocalSocket(this);
    if (!socket->setSocketDescriptor(fd, QLocalSocket::ConnectedState, QIODevice::ReadWrite)) {
        close(fd);
        delete socket;
        return;
    }
    // What a client sends while one of its commands runs waits in the
    // socket; past the bound, it stays in the client's queue, not in ours.
    socket->setReadBufferSize(kMaxQueuedBytes + 1);
    auto conversation = std::make_shared<Conversation>();
    conversation->socket = socket;
    conversation->key = socket;
    conversation->peer = *peer;
    ++perPeer_[*peer];
    conversation->idle = new QTimer(socket);
    conversation->idle->setSingleShot(true);
    conversations_.insert(socket, conversation);
    std::weak_ptr<Conversation> weak = conversation;
    connect(socket, &QLocalSocket::readyRead, this, [this, weak] {
        if (ConversationPtr c = weak.lock())
            OnReadable(c);
    });
    connect(socket, &QLocalSocket::disconnected, this, [this, weak] {
        if (ConversationPtr c = weak.lock())
            End(c);
    });
    connect(conversation->idle, &QTimer::timeout, this, [this, weak] {
        if (ConversationPtr c = weak.lock())
            End(c);
    });
    RestartIdle(*conversation);
}

void DdeServer::RestartIdle(Conversation& conversation) {
    if (conversation.ended || !conversation.idle)
        return;
    // Waiting for its own command is not idleness; a hot link waits for data
    // longer, but not for ever: a client that went quiet with one open must
    // not keep its place for the rest of the run.
    if (conversation.busy > 0)
        conversation.idle->stop();
    else
        conversation.idle->start(conversation.advised.isEmpty() ? idleMs_ : adviseIdleMs_);
}

void DdeServer::End(const ConversationPtr& conversation) {
    if (conversation->ended)
        return;
    conversation->ended = true;
    conversations_.remove(conversation->key);
    if (auto count = perPeer_.find(conversation->peer); count != perPeer_.end() && --*count <= 0)
        perPeer_.erase(count);
    QLocalSocket* socket = conversation->socket;
    if (!socket)
        return;
    socket->disconnect(this);
    conversation->idle->stop();
    socket->abort();
    // While one of its commands runs, the socket must outlive it: the command
    // returns to code that holds it. The last one out lets it go.
    if (conversation->busy == 0)
        socket->deleteLater();
}

// Moves what the socket has read into the conversation's decoder; false when
// more waits than one connection may hold.
bool DdeServer::Take(Conversation& conversation) {
    QByteArray bytes = conversation.socket->readAll();
    conversation.decoder.Feed(bytes.constData(), static_cast<size_t>(bytes.size()));
    return conversation.decoder.pending() <= static_cast<size_t>(kMaxQueuedBytes);
}

// The conversation comes by value: the record lives at least as long as this
// call, whatever the commands it runs do to the server.
void DdeServer::OnReadable(ConversationPtr conversation) {
    // A socket does not announce what arrives while a slot of its own runs an
    // event loop; messages that came during a command are taken when it returns.
    if (conversation->ended || !conversation->socket || conversation->busy > 0)
        return;
    QPointer<DdeServer> self(this);
    for (;;) {
        if (!Take(*conversation)) {
            End(conversation);
            return;
        }
        std::optional<std::string> frame = conversation->decoder.Next();
        if (!frame)
            break;
        ++conversation->busy;
        RestartIdle(*conversation);
        QByteArray reply = Handle(*conversation, QByteArray::fromStdString(*frame));
        --conversation->busy;
        if (!self)
            return;  // the server went while the command ran; so did the socket
        if (conversation->ended) {
            // The client left while its command ran: the answer goes nowhere.
            if (conversation->busy == 0 && conversation->socket)
                conversation->socket->deleteLater();
            return;
        }
        if (reply.size() > static_cast<qsizetype>(kMaxDdeFrame))
            reply = Answer(false, "answer too long");
        Send(conversation, reply);
        if (conversation->ended)
            return;
    }
    if (conversation->decoder.broken()) {
        End(conversation);
        return;
    }
    RestartIdle(*conversation);
}

void DdeServer::Send(const ConversationPtr& conversation, const QByteArray& json) {
    if (conversation->ended || !conversation->socket)
        return;
    std::string frame = EncodeDdeFrame(json.toStdString());
    conversation->socket->write(frame.data(), static_cast<qint64>(frame.size()));
    conversation->socket->flush();
    // A client that does not read what it is sent cannot make the editor
    // hold it without bound.
    if (!conversation->ended && conversation->socket && conversation->socket->bytesToWrite() > kMaxQueuedBytes)
        End(conversation);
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
    // The handlers are copied before they run: one may run an event loop in
    // which the server, and its table of topics, goes away. After a handler
    // returns, nothing here touches the server or the conversation.
    if (op == "execute") {
        const DdeTopic topic = topics_.value(conversation.topic);
        const QString command = object.value("command").toString();
        bool ok = false;
        if (topic.executeActivating)
            ok = topic.executeActivating(command, DdeActivation{object.value("activation_token").toString(),
                                                                object.value("startup_id").toString()});
        else
            ok = topic.execute && topic.execute(command);
        return Answer(ok);
    }
    if (op == "request") {
        auto request = topics_.value(conversation.topic).request;
        std::optional<QString> value;
        if (request)
            value = request(object.value("item").toString());
        if (!value)
            return Answer(false, "unknown item");
        return Json(QJsonObject{{"ok", true}, {"value", *value}});
    }
    if (op == "advise") {
        const QString item = object.value("item").toString();
        if (item.toUtf8().size() > kMaxItemNameBytes)
            return Answer(false, "item name too long");
        if (!conversation.advised.contains(item) && conversation.advised.size() >= kMaxAdvisedItems)
            return Answer(false, "too many advised items");
        conversation.advised.insert(item);
        return Answer(true);
    }
    if (op == "unadvise") {
        conversation.advised.remove(object.value("item").toString());
        return Answer(true);
    }
    return Answer(false, "unknown op");
}

void DdeServer::AddTopic(const QString& topic, DdeTopic handlers) { topics_.insert(topic.toLower(), std::move(handlers)); }

void DdeServer::NotifyChanged(const QString& topic, const QString& item, const QString& value) {
    QByteArray json = Json(QJsonObject{{"op", "data"}, {"item", item}, {"value", value}});
    if (json.size() > static_cast<qsizetype>(kMaxDdeFrame))
        return;  // no client could take it
    QString wanted = topic.toLower();
    // Collected first: a send may end a conversation and so change the table.
    QList<ConversationPtr> targets;
    for (const ConversationPtr& conversation : std::as_const(conversations_))
        if (conversation->topic == wanted && conversation->advised.contains(item))
            targets.append(conversation);
    for (const ConversationPtr& conversation : targets) {
        Send(conversation, json);
        RestartIdle(*conversation);  // data on the link is traffic
    }
}
