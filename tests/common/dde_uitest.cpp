#include "common/DdeFrame.h"
#include "common/DdeServer.h"
#include "tests/ui_support.h"

#include <QFile>
#include <QLocalSocket>
#include <gtest/gtest.h>

namespace {

class Peer {
public:
    Peer() {
        socket_.connectToServer(DdeServer::SocketPath("Probe"));
        socket_.waitForConnected(1000);
    }
    void SendRaw(const QByteArray& bytes) {
        socket_.write(bytes);
        socket_.flush();
    }
    void Send(const std::string& json) { SendRaw(QByteArray::fromStdString(EncodeDdeFrame(json))); }
    // The next reply, while the server (in this thread) gets to run.
    std::string Reply() {
        for (int i = 0; i < 100; ++i) {
            if (auto frame = decoder_.Next())
                return *frame;
            Pump(10);
            QByteArray bytes = socket_.readAll();
            decoder_.Feed(bytes.constData(), static_cast<size_t>(bytes.size()));
        }
        return "(no reply)";
    }
    bool Dropped() {
        for (int i = 0; i < 50 && socket_.state() == QLocalSocket::ConnectedState; ++i) {
            Pump(10);
            socket_.readAll();
        }
        return socket_.state() != QLocalSocket::ConnectedState;
    }

private:
    QLocalSocket socket_;
    DdeFrameDecoder decoder_;
};

}  // namespace

TEST(Dde, ServerAnswersInOrderAndSurvivesBrokenFrames) {
    QStringList executed;
    DdeServer server;
    ASSERT_TRUE(server.Listen("Probe"));
    DdeTopic topic;
    topic.execute = [&executed](const QString& command) {
        executed << command;
        return true;
    };
    server.AddTopic("system", topic);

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
    EXPECT_EQ(good.Reply(), R"({"ok":true})");
    good.Send(R"({"op":"execute","command":"[Open(\"/tmp/x.html\")]"})");
    EXPECT_EQ(good.Reply(), R"({"ok":true})");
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
    EXPECT_TRUE(next.Listen("Probe"));
}
