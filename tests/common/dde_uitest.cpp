#include "common/DdeClient.h"
#include "common/DdeFrame.h"
#include "common/DdeServer.h"
#include "editor/shell/Startup.h"
#include "editor/shell/SystemTopic.h"
#include "editor/documents/DocumentFrame.h"
#include "editor/documents/DocumentManager.h"
#include "editor/documents/frmEntry.h"
#include "editor/shell/frmMain.h"
#include "tests/ui_support.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const std::string kConnect = R"({"op":"connect","topic":"system"})";
const std::string kOk = R"({"ok":true})";

class Peer {
public:
    explicit Peer(const QString& application = "Probe") {
        socket_.connectToServer(DdeServer::SocketPath(application));
        socket_.waitForConnected(1000);
    }
    void SendRaw(const QByteArray& bytes) {
        socket_.write(bytes);
        socket_.flush();
    }
    void Send(const std::string& json) { SendRaw(QByteArray::fromStdString(EncodeDdeFrame(json))); }
    // The next reply, while the server (in this thread) gets to run.
    std::string Reply(int rounds = 300) {
        for (int i = 0; i < rounds; ++i) {
            if (auto frame = decoder_.Next())
                return *frame;
            Pump(10);
            QByteArray bytes = socket_.readAll();
            decoder_.Feed(bytes.constData(), static_cast<size_t>(bytes.size()));
        }
        return "(no reply)";
    }
    bool Dropped() {
        for (int i = 0; i < 300 && socket_.state() == QLocalSocket::ConnectedState; ++i) {
            Pump(10);
            socket_.readAll();
        }
        return socket_.state() != QLocalSocket::ConnectedState;
    }
    bool Connected() const { return socket_.state() == QLocalSocket::ConnectedState; }
    qint64 Unsent() const { return socket_.bytesToWrite(); }

private:
    QLocalSocket socket_;
    DdeFrameDecoder decoder_;
};

// Whether a new client gets a conversation on "system".
bool Served(const QString& application = "Probe") {
    Peer peer(application);
    peer.Send(kConnect);
    return peer.Reply() == kOk;
}

// A client that sends and never reads a byte, with a small receive buffer.
class SilentClient {
public:
    explicit SilentClient(const QString& path) {
        fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int small = 4096;
        setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        QByteArray name = QFile::encodeName(path);
        memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()) + 1);
        connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~SilentClient() { close(fd_); }
    bool connected() const { return connected_; }
    void Send(const std::string& json) {
        std::string frame = EncodeDdeFrame(json);
        ASSERT_EQ(send(fd_, frame.data(), frame.size(), MSG_NOSIGNAL), static_cast<ssize_t>(frame.size()));
    }

private:
    int fd_ = -1;
    bool connected_ = false;
};

// Lowers this process's descriptor limit to the descriptors in use, so the
// next accept fails with "too many open files"; restored on leaving.
class DescriptorsUsedUp {
public:
    DescriptorsUsedUp() {
        getrlimit(RLIMIT_NOFILE, &saved_);
        int next = open("/dev/null", O_RDONLY | O_CLOEXEC);  // the lowest free descriptor
        close(next);
        rlimit lowered = saved_;
        lowered.rlim_cur = static_cast<rlim_t>(next);
        setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~DescriptorsUsedUp() { setrlimit(RLIMIT_NOFILE, &saved_); }

private:
    rlimit saved_{};
};

void ListenWithSystemTopic(DdeServer& server, QStringList* executed = nullptr) {
    ASSERT_TRUE(server.Listen("Probe"));
    ASSERT_TRUE(server.IsListening());
    DdeTopic topic;
    topic.execute = [executed](const QString& command) {
        if (executed)
            *executed << command;
        return true;
    };
    server.AddTopic("system", topic);
}

// Runs a command's own event loop, as a dialog does, until done() says so.
// QEventLoop::exec returns at once in a process whose application was told to
// quit (an earlier test may have done that); the events are then run by hand.
void RunOwnEventLoop(QEventLoop& loop, const std::function<bool()>& done) {
    loop.exec();
    while (!done())
        loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

bool PumpUntil(const std::function<bool()>& done, int rounds = 100) {
    for (int i = 0; i < rounds && !done(); ++i)
        Pump(10);
    return done();
}

// A client of another program (a process of its own): it asks for a
// conversation on "system" and prints the answer; it fails when the server
// closes the connection instead.
ProgramRun ClientOfAnotherProgram(const QString& application) {
    static const char* const kClient = R"(
import socket, struct, sys
sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
sock.settimeout(20)
sock.connect(sys.argv[1])
message = b'{"op":"connect","topic":"system"}'
sock.sendall(struct.pack(">I", len(message)) + message)
size = struct.unpack(">I", sock.recv(4, socket.MSG_WAITALL))[0]
print(sock.recv(size, socket.MSG_WAITALL).decode())
)";
    QProcess python;
    return RunToTheEnd(python, "python3", {"-c", kClient, DdeServer::SocketPath(application)});
}

// Connects and advises one item: an idle client holding a hot link.
std::unique_ptr<Peer> AdvisedPeer(const QString& application) {
    auto peer = std::make_unique<Peer>(application);
    peer->Send(kConnect);
    if (peer->Reply() != kOk)
        return nullptr;
    peer->Send(R"({"op":"advise","item":"x"})");
    if (peer->Reply() != kOk)
        return nullptr;
    return peer;
}

}  // namespace

TEST(Dde, ServerAnswersInOrderAndSurvivesBrokenFrames) {
    QStringList executed;
    DdeServer server;
    ListenWithSystemTopic(server, &executed);

    {
        Peer unknownTopic;
        unknownTopic.Send(R"({"op":"connect","topic":"nothing"})");
        EXPECT_EQ(unknownTopic.Reply(), R"({"error":"unknown topic","ok":false})");
    }
    for (const QByteArray& broken : {QByteArray("\xff\xff\xff\xff", 4), QByteArray("\0\0\0\0", 4),
                                     QByteArray("\x00\x10\x00\x01", 4)}) {
        Peer peer;
        peer.SendRaw(broken);  // lengths of 4 GB, 0 and one byte over the limit
        EXPECT_TRUE(peer.Dropped()) << broken.toHex().toStdString();
    }
    {
        Peer garbage;
        garbage.Send("not json at all");
        EXPECT_EQ(garbage.Reply(), R"({"error":"not a JSON object","ok":false})");
    }
    Peer good;
    good.Send(R"({"op":"connect","topic":"SYSTEM"})");
    EXPECT_EQ(good.Reply(), kOk);
    good.Send(R"({"op":"execute","command":"[Open(\"/tmp/x.html\")]"})");
    EXPECT_EQ(good.Reply(), kOk);
    EXPECT_EQ(executed, QStringList{"[Open(\"/tmp/x.html\")]"});
}

TEST(Dde, ASecondServerOfTheSameNameIsRefusedAndAStaleSocketIsTakenOver) {
    {
        DdeServer first;
        ASSERT_TRUE(first.Listen("Probe"));
        DdeServer second;
        EXPECT_FALSE(second.Listen("Probe"));
    }
    // A crashed server leaves its socket file behind; the next one removes it.
    QFile stale(DdeServer::SocketPath("Probe"));
    stale.open(QIODevice::WriteOnly);
    stale.close();
    DdeServer next;
    ListenWithSystemTopic(next);
    EXPECT_TRUE(Served());
}

TEST(Dde, AtMostSixtyFourConversationsOfOneProgramAreOpenAtOnce) {
    DdeServer server;
    ListenWithSystemTopic(server);
    std::vector<std::unique_ptr<Peer>> peers;
    for (int i = 0; i < DdeServer::kMaxConversationsPerPeer; ++i) {
        peers.push_back(std::make_unique<Peer>());
        peers.back()->Send(kConnect);
        ASSERT_EQ(peers.back()->Reply(), kOk) << "conversation " << i;
    }
    EXPECT_EQ(server.ConversationCount(), DdeServer::kMaxConversationsPerPeer);
    Peer refused;
    EXPECT_TRUE(refused.Dropped());
    EXPECT_EQ(server.ConversationCount(), DdeServer::kMaxConversationsPerPeer);

    peers.pop_back();  // one leaves: the next client is served again
    ASSERT_TRUE(PumpUntil([&] { return server.ConversationCount() < DdeServer::kMaxConversationsPerPeer; }));
    EXPECT_TRUE(Served());
    EXPECT_TRUE(server.IsListening());
}

TEST(Dde, AnIdleConversationEndsButAHotLinkIsNotIdle) {
    DdeServer server;
    ListenWithSystemTopic(server);
    server.SetIdleTime(100);
    Peer idle;
    Peer linked;
    linked.Send(kConnect);
    ASSERT_EQ(linked.Reply(), kOk);
    linked.Send(R"({"op":"advise","item":"a"})");
    ASSERT_EQ(linked.Reply(), kOk);

    EXPECT_TRUE(idle.Dropped());
    Pump(300);
    ASSERT_TRUE(linked.Connected());
    server.NotifyChanged("system", "a", "1");
    EXPECT_EQ(linked.Reply(), R"({"item":"a","op":"data","value":"1"})");

    // Without its link, it is idle like any other.
    linked.Send(R"({"op":"unadvise","item":"a"})");
    ASSERT_EQ(linked.Reply(), kOk);
    EXPECT_TRUE(linked.Dropped());
    EXPECT_EQ(server.ConversationCount(), 0);
}

// An accept that fails for want of descriptors used to close the listening
// socket and remove its file: the editor could no longer be found.
TEST(Dde, RunningOutOfFileDescriptorsKeepsTheSocket) {
    DdeServer server;
    server.SetRetryTime(20);
    ListenWithSystemTopic(server);
    Peer waiting;  // in the socket's queue, not yet accepted
    ASSERT_TRUE(waiting.Connected());
    {
        DescriptorsUsedUp limit;
        Pump(100);  // the server tries to accept and cannot
        EXPECT_TRUE(server.IsListening());
        EXPECT_TRUE(QFile::exists(DdeServer::SocketPath("Probe")));
    }
    waiting.Send(kConnect);
    EXPECT_EQ(waiting.Reply(), kOk);
    EXPECT_TRUE(Served());
}

TEST(Dde, ARemovedSocketFileIsMadeAgain) {
    DdeServer server;
    server.SetRetryTime(20);
    ListenWithSystemTopic(server);
    const QString path = DdeServer::SocketPath("Probe");
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_TRUE(PumpUntil([&] { return QFile::exists(path); }));
    EXPECT_TRUE(Served());
}

TEST(Dde, AClientThatNeverReadsIsDroppedOnceFourMegabytesWait) {
    DdeServer server;
    ListenWithSystemTopic(server);
    DdeTopic big;
    big.request = [](const QString& item) -> std::optional<QString> {
        if (item == "huge")
            return QString(2 * 1024 * 1024, 'h');  // more than one message may carry
        return QString(900 * 1024, 'v');
    };
    server.AddTopic("big", big);

    SilentClient silent(DdeServer::SocketPath("Probe"));
    ASSERT_TRUE(silent.connected());
    silent.Send(R"({"op":"connect","topic":"big"})");
    for (int i = 0; i < 8; ++i)
        silent.Send(R"({"op":"request","item":"page"})");
    EXPECT_TRUE(PumpUntil([&] { return server.ConversationCount() == 0; }));

    // A client that reads its answers gets every one of them.
    Peer reader;
    reader.Send(R"({"op":"connect","topic":"big"})");
    ASSERT_EQ(reader.Reply(), kOk);
    for (int i = 0; i < 8; ++i) {
        reader.Send(R"({"op":"request","item":"page"})");
        EXPECT_EQ(reader.Reply().size(), 900u * 1024 + 22) << i;
    }
    reader.Send(R"({"op":"request","item":"huge"})");
    EXPECT_EQ(reader.Reply(), R"({"error":"answer too long","ok":false})");
    EXPECT_TRUE(reader.Connected());
}

TEST(Dde, HotLinksCarryOnlyTheItemsAdvisedOnTheirTopic) {
    DdeServer server;
    ListenWithSystemTopic(server);
    Peer linked;
    linked.Send(kConnect);
    ASSERT_EQ(linked.Reply(), kOk);
    for (const char* message : {R"({"op":"advise","item":"a"})", R"({"op":"advise","item":"a"})",
                                R"({"op":"advise","item":"b"})", R"({"op":"unadvise","item":"b"})",
                                R"({"op":"unadvise","item":"never"})"}) {
        linked.Send(message);
        ASSERT_EQ(linked.Reply(), kOk) << message;
    }
    server.NotifyChanged("system", "a", "1");
    server.NotifyChanged("system", "b", "2");
    server.NotifyChanged("other", "a", "3");
    server.NotifyChanged("SYSTEM", "a", "4");
    EXPECT_EQ(linked.Reply(), R"({"item":"a","op":"data","value":"1"})");
    EXPECT_EQ(linked.Reply(), R"({"item":"a","op":"data","value":"4"})");
    EXPECT_EQ(linked.Reply(20), "(no reply)");
}

namespace {

// What happens while a command's handler runs its own event loop (a dialog).
enum class During { ClientLeaves, ClientWaits, ClientSendsMore, ServerGoes };

struct NestedCase {
    const char* name;
    During during;
};

}  // namespace

class CommandWithItsOwnEventLoop : public testing::TestWithParam<NestedCase> {};

// A client that left while its command ran used to be answered on a freed
// socket once the command returned.
TEST_P(CommandWithItsOwnEventLoop, LeavesTheServerSoundAndAnswersInOrder) {
    auto* server = new DdeServer;
    QPointer<DdeServer> guard(server);
    server->SetIdleTime(50);  // a running command is not idleness
    ASSERT_TRUE(server->Listen("Probe"));
    std::optional<Peer> client(std::in_place);
    QStringList executed;
    int returned = 0;
    DdeTopic topic;
    topic.execute = [&](const QString& command) {
        executed << command;
        if (command == "slow") {
            QEventLoop loop;
            bool over = false;
            QTimer::singleShot(30, &loop, [&] {
                switch (GetParam().during) {
                case During::ClientLeaves: client.reset(); break;
                case During::ClientWaits: break;
                case During::ClientSendsMore: client->Send(R"({"op":"execute","command":"next"})"); break;
                case During::ServerGoes: delete server; break;
                }
            });
            QTimer::singleShot(250, &loop, [&] {
                over = true;
                loop.quit();
            });
            RunOwnEventLoop(loop, [&] { return over; });
        }
        ++returned;
        return true;
    };
    server->AddTopic("system", topic);

    client->Send(kConnect);
    ASSERT_EQ(client->Reply(), kOk);
    client->Send(R"({"op":"execute","command":"slow"})");
    switch (GetParam().during) {
    case During::ClientLeaves:
        ASSERT_TRUE(PumpUntil([&] { return returned == 1; }));
        Pump(50);
        EXPECT_EQ(server->ConversationCount(), 0);
        EXPECT_TRUE(Served());
        break;
    case During::ClientWaits:
        EXPECT_EQ(client->Reply(), kOk);
        EXPECT_EQ(returned, 1);
        break;
    case During::ClientSendsMore:
        EXPECT_EQ(client->Reply(), kOk);
        EXPECT_EQ(client->Reply(), kOk);
        EXPECT_EQ(executed, (QStringList{"slow", "next"}));
        break;
    case During::ServerGoes:
        ASSERT_TRUE(PumpUntil([&] { return returned == 1; }));
        EXPECT_TRUE(guard.isNull());
        EXPECT_TRUE(client->Dropped());
        // The name is free again for the next server.
        DdeServer next;
        EXPECT_TRUE(next.Listen("Probe"));
        EXPECT_TRUE(next.IsListening());
        break;
    }
    delete guard.data();
}

INSTANTIATE_TEST_SUITE_P(
    Dde, CommandWithItsOwnEventLoop,
    testing::Values(NestedCase{"client_leaves", During::ClientLeaves}, NestedCase{"client_waits", During::ClientWaits},
                    NestedCase{"client_sends_more", During::ClientSendsMore},
                    NestedCase{"server_goes", During::ServerGoes}),
    [](const testing::TestParamInfo<NestedCase>& param) { return std::string(param.param.name); });

TEST(Dde, MessagesPilingUpBehindARunningCommandAreBounded) {
    DdeServer server;
    ASSERT_TRUE(server.Listen("Probe"));
    int returned = 0;
    Peer flooding;
    DdeTopic topic;
    topic.execute = [&](const QString&) {
        // Five messages of a megabyte each behind the running command; the
        // command returns once the server takes no more of them (what it
        // holds is full), however long that takes on this machine.
        std::string item(kMaxDdeFrame - 40, 'x');
        for (int i = 0; i < 5; ++i)
            flooding.Send(R"({"op":"request","item":")" + item + R"("})");
        QEventLoop loop;
        QTimer poll;
        qint64 last = -1;
        int unchanged = 0;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            qint64 unsent = flooding.Unsent();
            unchanged = unsent == last ? unchanged + 1 : 0;
            last = unsent;
            if (unchanged >= 10)
                loop.quit();
        });
        poll.start(10);
        RunOwnEventLoop(loop, [&] { return unchanged >= 10; });
        ++returned;
        return true;
    };
    server.AddTopic("system", topic);
    flooding.Send(kConnect);
    ASSERT_EQ(flooding.Reply(), kOk);
    flooding.Send(R"({"op":"execute","command":"slow"})");
    ASSERT_TRUE(PumpUntil([&] { return returned == 1; }, 3000));
    EXPECT_TRUE(flooding.Dropped());
    EXPECT_EQ(server.ConversationCount(), 0);
    EXPECT_TRUE(Served());
}

// Where the socket folder may be someone else's, nothing is opened there and
// the editor runs alone, saying why.
TEST(Dde, ASocketFolderThatIsNotPrivateIsNotUsed) {
    QTemporaryDir runtime;
    ASSERT_TRUE(QDir().mkpath(runtime.path() + "/target"));
    QFile::setPermissions(runtime.path() + "/target", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(QFile::link(runtime.path() + "/target", runtime.path() + "/pellux-dde"));
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));

    DdeServer server;
    bool listened = server.Listen("Probe");
    DdeServer second;
    bool secondListened = second.Listen("Probe");
    bool answers = DdeClient::ServerAnswers("Probe");
    DdeClient client;
    bool connected = client.Connect("Probe", "system", 200);
    qputenv("XDG_RUNTIME_DIR", saved);

    EXPECT_TRUE(listened);
    EXPECT_FALSE(server.IsListening());
    EXPECT_TRUE(server.Problem().contains("symbolic link")) << server.Problem().toStdString();
    EXPECT_TRUE(secondListened);  // no single instance without the socket
    EXPECT_FALSE(answers);
    EXPECT_FALSE(connected);
    // Not even a socket was made where the link points.
    EXPECT_EQ(QDir(runtime.path() + "/target").entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                                          QDir::NoDotAndDotDot),
              QStringList{});
}

// The Open dialog of an Open without a path must not hold up the client.
TEST(Dde, AnOpenWithoutAPathIsAnsweredBeforeItsDialogOpens) {
    ScriptedPrompter prompter;
    StartedEditor editor;
    ASSERT_TRUE(editor.started);
    EXPECT_TRUE(ExecuteSystemCommand(editor.main->documents(), R"([Open("")])"));
    EXPECT_TRUE(prompter.fileDialogs.isEmpty());
    Pump(50);
    EXPECT_EQ(prompter.fileDialogs.size(), 1);

    Peer secondCopy("Pellux");
    secondCopy.Send(kConnect);
    ASSERT_EQ(secondCopy.Reply(), kOk);
    secondCopy.Send(R"({"op":"execute","command":"[Open(\"\")]"})");
    EXPECT_EQ(secondCopy.Reply(), kOk);
    Pump(50);
    EXPECT_EQ(prompter.fileDialogs.size(), 2);
}

// Idle clients of one program, each holding a hot link, used to take every
// place for good: a second copy's file was never opened, the tiler's sends
// failed silently.
TEST(Dde, IdleAdvisedClientsOfOneProgramDoNotLockOutAnother) {
    DdeServer server;
    ListenWithSystemTopic(server);
    std::vector<std::unique_ptr<Peer>> idle;
    for (int i = 0; i < DdeServer::kMaxConversationsPerPeer; ++i) {
        idle.push_back(AdvisedPeer("Probe"));
        ASSERT_NE(idle.back(), nullptr) << "conversation " << i;
    }
    Peer sameProgram;
    EXPECT_TRUE(sameProgram.Dropped());
    ProgramRun other = ClientOfAnotherProgram("Probe");
    EXPECT_EQ(other.exitCode, 0);
    EXPECT_EQ(other.output.toStdString(), kOk);
}

// A hot link that sees no traffic either way ends after its time; data sent
// on it, or messages from its client, keep it.
TEST(Dde, AnAdviseLinkWithoutTrafficEndsAfterItsTime) {
    constexpr int kAdviseIdleMs = 300;
    DdeServer server;
    ListenWithSystemTopic(server);
    server.SetAdviseIdleTime(kAdviseIdleMs);
    std::unique_ptr<Peer> linked = AdvisedPeer("Probe");
    ASSERT_NE(linked, nullptr);

    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 3 * kAdviseIdleMs) {
        server.NotifyChanged("system", "x", "v");
        ASSERT_EQ(linked->Reply(), R"({"item":"x","op":"data","value":"v"})");
    }
    clock.restart();
    while (clock.elapsed() < 3 * kAdviseIdleMs) {
        linked->Send(R"({"op":"request","item":"y"})");
        ASSERT_EQ(linked->Reply(), R"({"error":"unknown item","ok":false})");
    }
    ASSERT_TRUE(linked->Connected());
    EXPECT_TRUE(linked->Dropped());
    EXPECT_EQ(server.ConversationCount(), 0);
}

// Item names and the number of advised items are bounded; beyond the bounds
// advise is refused with an error answer and the conversation goes on.
TEST(Dde, AdviseBeyondItsBoundsIsRefusedWithAnError) {
    DdeServer server;
    ListenWithSystemTopic(server);
    Peer peer;
    peer.Send(kConnect);
    ASSERT_EQ(peer.Reply(), kOk);
    const std::string tooLong = R"({"error":"item name too long","ok":false})";
    const std::string tooMany = R"({"error":"too many advised items","ok":false})";
    struct Case {
        const char* what;
        QString item;
        std::string reply;
    };
    const Case names[] = {
        {"1024 bytes", QString(DdeServer::kMaxItemNameBytes, 'n'), kOk},
        {"1025 bytes", QString(DdeServer::kMaxItemNameBytes + 1, 'n'), tooLong},
        {"512 two-byte letters", QString(DdeServer::kMaxItemNameBytes / 2, QChar(0xE9)), kOk},
        {"513 two-byte letters", QString(DdeServer::kMaxItemNameBytes / 2 + 1, QChar(0xE9)), tooLong},
    };
    auto advise = [](const QString& item) {
        return QJsonDocument(QJsonObject{{"op", "advise"}, {"item", item}}).toJson(QJsonDocument::Compact).toStdString();
    };
    for (const Case& c : names) {
        peer.Send(advise(c.item));
        EXPECT_EQ(peer.Reply(), c.reply) << c.what;
    }
    // Two items are advised; the rest up to the bound go in one write.
    QByteArray batch;
    for (int i = 2; i < DdeServer::kMaxAdvisedItems; ++i)
        batch += QByteArray::fromStdString(EncodeDdeFrame(advise(QString("item %1").arg(i))));
    peer.SendRaw(batch);
    for (int i = 2; i < DdeServer::kMaxAdvisedItems; ++i)
        ASSERT_EQ(peer.Reply(), kOk) << i;
    const Case counts[] = {
        {"one item more", "one more", tooMany},
        {"an item advised already", "item 5", kOk},
        {"a name too long, at the bound", QString(DdeServer::kMaxItemNameBytes + 1, 'n'), tooLong},
    };
    for (const Case& c : counts) {
        peer.Send(advise(c.item));
        EXPECT_EQ(peer.Reply(), c.reply) << c.what;
    }
    peer.Send(R"({"op":"unadvise","item":"item 5"})");
    ASSERT_EQ(peer.Reply(), kOk);
    peer.Send(advise("one more"));
    EXPECT_EQ(peer.Reply(), kOk);
    server.NotifyChanged("system", "one more", "1");
    EXPECT_EQ(peer.Reply(), R"({"item":"one more","op":"data","value":"1"})");
    EXPECT_TRUE(peer.Connected());
}

// What a client sends beside an execute command reaches a topic that wants
// it; a topic that does not sees the command alone.
TEST(Dde, TheActivationBesideAnExecuteReachesTheTopic) {
    DdeServer server;
    ASSERT_TRUE(server.Listen("Probe"));
    QList<std::pair<QString, DdeActivation>> activating;
    QStringList plain;
    DdeTopic withActivation;
    withActivation.executeActivating = [&](const QString& command, const DdeActivation& activation) {
        activating.append({command, activation});
        return true;
    };
    server.AddTopic("system", withActivation);
    server.AddTopic("plain", DdeTopic{[&](const QString& command) {
                                          plain << command;
                                          return true;
                                      },
                                      {}});
    const std::string both = R"({"activation_token":"tok","command":"a","op":"execute","startup_id":"sid"})";
    const std::string none = R"({"command":"b","op":"execute"})";
    Peer system;
    system.Send(kConnect);
    ASSERT_EQ(system.Reply(), kOk);
    for (const std::string& message : {both, none}) {
        system.Send(message);
        EXPECT_EQ(system.Reply(), kOk);
    }
    ASSERT_EQ(activating.size(), 2);
    EXPECT_EQ(activating[0].first, "a");
    EXPECT_EQ(activating[0].second.activationToken, "tok");
    EXPECT_EQ(activating[0].second.startupId, "sid");
    EXPECT_EQ(activating[1].first, "b");
    EXPECT_TRUE(activating[1].second.empty());

    Peer older;
    older.Send(R"({"op":"connect","topic":"plain"})");
    ASSERT_EQ(older.Reply(), kOk);
    older.Send(both);
    EXPECT_EQ(older.Reply(), kOk);
    EXPECT_EQ(plain, QStringList{"a"});
}

// A file handed over by a second copy opens in front: the main window comes
// back from minimised as the active window, with the new document active,
// also while another program holds every conversation it may, each with a
// hot link.
TEST(HandOver, TheFileOpensInTheMainWindowBroughtToTheFront) {
    QTemporaryDir folder;
    const QString path = WriteTestFile(folder, "handed.html", "<P>handed</P>");
    StartedEditor editor;
    ASSERT_TRUE(editor.started);
    editor.NewDocumentWith("older");
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    editor.main->showMinimized();
    ASSERT_TRUE(PumpUntil([&] { return editor.main->isMinimized() && QApplication::activeWindow() == &elsewhere; }));
    std::vector<std::unique_ptr<Peer>> idle;
    for (int i = 0; i < DdeServer::kMaxConversationsPerPeer; ++i) {
        idle.push_back(AdvisedPeer("Pellux"));
        ASSERT_NE(idle.back(), nullptr) << "conversation " << i;
    }

    QProcess second;
    EXPECT_EQ(RunToTheEnd(second, PELLUX_BINARY, {path}).exitCode, 0);
    ASSERT_TRUE(PumpUntil([&] { return editor.documents().Count() == 2; }, 500));
    frmEntry* opened = editor.documents().ActiveDocument();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(editor.documents().Record(opened->slot()).FilePath, path.toStdString());
    EXPECT_EQ(editor.documents().frame().Active(), opened);
    EXPECT_TRUE(PumpUntil([&] { return QApplication::activeWindow() == editor.main; }, 500));
    EXPECT_FALSE(editor.main->isMinimized());
    EXPECT_TRUE(editor.main->isVisible());
}

// A maximised window minimised comes back maximised; a window behind
// another comes to the front.
TEST(HandOver, TheMainWindowComesBackInTheStateItHad) {
    struct Case {
        const char* name;
        Qt::WindowStates before;
        Qt::WindowStates after;
    };
    const Case cases[] = {{"normal, behind another", Qt::WindowNoState, Qt::WindowNoState},
                          {"minimised", Qt::WindowMinimized, Qt::WindowNoState},
                          {"maximised, then minimised", Qt::WindowMaximized | Qt::WindowMinimized, Qt::WindowMaximized}};
    for (const Case& c : cases) {
        QWidget window;
        QWidget elsewhere;
        window.show();
        elsewhere.show();
        elsewhere.activateWindow();
        window.setWindowState(c.before);
        ASSERT_TRUE(PumpUntil([&] { return QApplication::activeWindow() == &elsewhere; })) << c.name;
        BringToFront(&window, DdeActivation{"token", "id"});
        EXPECT_TRUE(PumpUntil([&] { return QApplication::activeWindow() == &window; }, 500)) << c.name;
        EXPECT_EQ(window.windowState() & ~Qt::WindowActive, c.after) << c.name;
    }
}

// A second copy sends the tokens of its launch beside its command.
TEST(HandOver, TheSecondCopyPassesTheTokensOfItsLaunchAlong) {
    StartedEditor editor;
    ASSERT_TRUE(editor.started);
    std::optional<std::pair<QString, DdeActivation>> got;
    DdeTopic recorder;
    recorder.executeActivating = [&got](const QString& command, const DdeActivation& activation) {
        got = {command, activation};
        return true;
    };
    editor.main->Dde()->AddTopic("system", recorder);
    struct Case {
        const char* token;
        const char* startupId;
    };
    for (const Case& c : {Case{"wayland-token-1", "x11-id_TIME42"}, Case{"", ""}}) {
        got.reset();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("XDG_ACTIVATION_TOKEN");
        environment.remove("DESKTOP_STARTUP_ID");
        if (*c.token)
            environment.insert("XDG_ACTIVATION_TOKEN", c.token);
        if (*c.startupId)
            environment.insert("DESKTOP_STARTUP_ID", c.startupId);
        QProcess second;
        second.setProcessEnvironment(environment);
        EXPECT_EQ(RunToTheEnd(second, PELLUX_BINARY, {"/tmp/some page.html"}).exitCode, 0) << c.token;
        ASSERT_TRUE(got.has_value()) << c.token;
        EXPECT_EQ(got->first, R"([Open("/tmp/some page.html")])");
        EXPECT_EQ(got->second.activationToken, c.token);
        EXPECT_EQ(got->second.startupId, c.startupId);
    }
}
