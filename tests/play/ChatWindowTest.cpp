// The chat window over the loopback interface: a message reaches the other end as
// "Name: text" and what arrives is shown once as "[address] text" and a blank line, made
// harmless (control characters out, at most 1 KB); windows listening by default on one computer
// hear each other; a flood leaves the event loop running; no datagram makes the window switch
// to its sender; a port that cannot be opened is reported and another one can be chosen.
//
// No datagram leaves this machine: plain sockets bind to loopback addresses and send to them,
// multicast goes out the loopback interface only (the windows' own address is the loopback's,
// which makes them join and send there; the test's own sockets set it), and the tests that need
// multicast skip where the loopback cannot carry it.
#include "ChatText.h"
#include "TTCPIPChat.h"
#include "TestSupport.h"
#include "ui_TTCPIPChat.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A port no socket uses now (what the system hands out for port 0).
quint16 FreePort() {
  QUdpSocket probe;
  if (!probe.bind(QHostAddress::LocalHost, 0)) return 0;
  return probe.localPort();
}

const QHostAddress kGroup{QString::fromLatin1(ChatGroup)};

// The interface that holds 127.0.0.1; invalid when there is none.
QNetworkInterface Loopback() {
  for (const QNetworkInterface& net : QNetworkInterface::allInterfaces())
    for (const QNetworkAddressEntry& entry : net.addressEntries())
      if (entry.ip() == QHostAddress(QHostAddress::LocalHost)) return net;
  return {};
}

// A socket that hears the chat's group on the loopback interface (bound to the group, so no
// datagram sent to an ordinary address reaches it).
bool JoinGroupOnLoopback(QUdpSocket& socket, quint16 port) {
  return socket.bind(kGroup, port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint) &&
         socket.joinMulticastGroup(kGroup, Loopback());
}

// Sends from `from` to the chat's group out of the loopback interface only.
bool SendToGroupOnLoopback(QUdpSocket& socket, const QHostAddress& from, quint16 port,
                           const QByteArray& bytes) {
  if (socket.state() != QAbstractSocket::BoundState && !socket.bind(from, 0)) return false;
  socket.setMulticastInterface(Loopback());
  socket.setSocketOption(QAbstractSocket::MulticastTtlOption, 0);
  socket.setSocketOption(QAbstractSocket::MulticastLoopbackOption, 1);
  return socket.writeDatagram(bytes, kGroup, port) == bytes.size();
}

// Whether a datagram sent to the group out of the loopback interface comes back to a member
// there (not so on every machine: then the group tests have nothing to test).
bool LoopbackCarriesMulticast() {
  static const bool carries = [] {
    if (!Loopback().isValid()) return false;
    const quint16 port = FreePort();
    QUdpSocket listener;
    QUdpSocket sender;
    if (port == 0 || !JoinGroupOnLoopback(listener, port) ||
        !SendToGroupOnLoopback(sender, QHostAddress(QHostAddress::LocalHost), port, "probe"))
      return false;
    return QTest::qWaitFor([&] { return listener.hasPendingDatagrams(); }, 2000);
  }();
  return carries;
}

#define SKIP_WITHOUT_LOOPBACK_MULTICAST()                                                    \
  if (!LoopbackCarriesMulticast())                                                          \
  GTEST_SKIP() << "the loopback interface does not carry multicast here, and no test may "  \
                  "send it anywhere else"

// The lowest port a user without privileges may open.
int UnprivilegedPortStart() {
  QFile file(QStringLiteral("/proc/sys/net/ipv4/ip_unprivileged_port_start"));
  if (!file.open(QIODevice::ReadOnly)) return 1024;
  bool ok = false;
  const int start = file.readAll().trimmed().toInt(&ok);
  return ok ? start : 1024;
}

int Count(const QString& text, const QString& part) { return int(text.count(part)); }

class ChatWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallChatHostLookup([] { return chat_host_struct{QStringLiteral("alpha"), QStringLiteral("127.0.0.1")}; });
    port = FreePort();
    ASSERT_NE(port, 0);
    chat = std::make_unique<TTCPIPChat>(nullptr);
  }
  void TearDown() override {
    chat.reset();
    InstallChatHostLookup({});
  }
  Ui::TTCPIPChat* ui() const { return chat->form(); }
  // A window as its first show leaves it, at the test's port: named, its own address the
  // loopback's.
  void Prepare(TTCPIPChat& window, const QString& name) {
    window.form()->edtNam->setText(name);
    window.form()->edtPort->setText(QString::number(port));
    window.form()->edtIP4Server->setText(QStringLiteral("127.0.0.1"));
  }
  // Listening on its own address, as every show does.
  void Listen() {
    Prepare(*chat, QStringLiteral("alpha"));
    chat->btnServerClick();
    ASSERT_TRUE(chat->active()) << ui()->pnlInfo->text().toStdString();
  }
  // Talking straight to the peer's address (needs no multicast).
  void ConnectToPeer() {
    Prepare(*chat, QStringLiteral("alpha"));
    ui()->edtIP2Connect->setText(QStringLiteral("127.0.0.2"));
    chat->btnConnectClick();
    ASSERT_TRUE(chat->active()) << ui()->pnlInfo->text().toStdString();
  }
  // The other end: a plain socket on a second loopback address at the same port, so that what
  // the window sends there reaches it and nothing else does.
  void OpenPeer() {
    ASSERT_TRUE(peer.bind(QHostAddress(QStringLiteral("127.0.0.2")), port,
                          QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint))
        << peer.errorString().toStdString();
  }
  static bool Heard(TTCPIPChat& window, const QString& text) {
    return QTest::qWaitFor(
        [&] { return window.form()->memoMessages->toPlainText().contains(text); }, 5000);
  }
  bool WaitForMemo(const QString& text) { return Heard(*chat, text); }
  static QByteArray Receives(QUdpSocket& socket) {
    if (!QTest::qWaitFor([&] { return socket.hasPendingDatagrams(); }, 5000)) return {};
    return socket.receiveDatagram().data();
  }
  QByteArray PeerReceives() { return Receives(peer); }
  void PeerSends(const QByteArray& bytes) {
    ASSERT_EQ(peer.writeDatagram(bytes, QHostAddress(QStringLiteral("127.0.0.1")), port),
              bytes.size());
  }

  TestDialogs dialogs;
  quint16 port = 0;
  std::unique_ptr<TTCPIPChat> chat;
  QUdpSocket peer;
};

TEST(ChatText, ShownTextLosesControlCharactersAndStopsAtOneKilobyte) {
  struct Case {
    QByteArray datagram;
    QString shown;
  } cases[] = {
      {"Anna: hello", "Anna: hello"},
      {"a\nb\rc\td\x1b[2Je\x7f" "f", "abc" "d[2Jef"},
      {QByteArray("x\0y", 3), "xy"},
      {"caf\xe9 \x85!", QString::fromLatin1("caf\xe9 !")},
      {QByteArray(5000, 'z'), QString(ChatShownBytes, 'z')},
  };
  for (const Case& c : cases) EXPECT_EQ(ChatShownText(c.datagram), c.shown) << c.datagram.left(20).toStdString();
}

TEST(ChatText, DatagramIsNameColonTextInEightBitsAndFitsOneFrame) {
  EXPECT_EQ(ChatDatagram(QStringLiteral("Anna"), QStringLiteral("hi")), QByteArray("Anna: hi"));
  EXPECT_EQ(ChatDatagram(QStringLiteral("B"), QString::fromLatin1("caf\xe9")),
            QByteArray("B: caf\xe9"));
  EXPECT_EQ(ChatDatagram(QStringLiteral("B"), QString(3000, 'q')).size(), ChatSentBytes);
}

TEST_F(ChatWindowTest, TwoEndsExchangeMessages) {
  OpenPeer();
  ConnectToPeer();
  EXPECT_EQ(PeerReceives(), QByteArray("alpha: Connecting to server..."));
  ui()->edtMsg->setText(QStringLiteral("attack at dawn"));
  chat->btnSendClick();
  EXPECT_EQ(PeerReceives(), QByteArray("alpha: attack at dawn"));
  EXPECT_EQ(ui()->edtMsg->text(), QString()) << "a sent message leaves the box";

  PeerSends("beta: agreed");
  ASSERT_TRUE(WaitForMemo(QStringLiteral("[127.0.0.2] beta: agreed\n")));
  EXPECT_TRUE(ui()->memoMessages->toPlainText().endsWith(QStringLiteral("[127.0.0.2] beta: agreed\n")))
      << "each message is followed by an empty line";

  chat->btnCloseClick();
  EXPECT_EQ(PeerReceives(), QByteArray("alpha:  leaving..."));
  EXPECT_FALSE(chat->active());
}

TEST_F(ChatWindowTest, ReceivedTextIsShownHarmless) {
  OpenPeer();
  ConnectToPeer();
  QByteArray big = "beta: \x1b[31mred\r\nfake line";
  big += QByteArray(3000, 'w');
  PeerSends(big);
  ASSERT_TRUE(WaitForMemo(QStringLiteral("[127.0.0.2] beta: [31mredfake line")));
  const QString memo = ui()->memoMessages->toPlainText();
  EXPECT_FALSE(memo.contains(QChar(0x1b)));
  const QString line = memo.section(QLatin1Char('\n'), 0, 0);
  EXPECT_EQ(line, QStringLiteral("[127.0.0.2] ") + ChatShownText(big));
  EXPECT_LE(line.size(), int(QStringLiteral("[127.0.0.2] ").size()) + ChatShownBytes);
}

// Two program instances on one computer, both listening on their own address as the window
// opens: each hears the other and itself, every message once, under the sender's address.
TEST_F(ChatWindowTest, WindowsListeningByDefaultOnOneComputerHearEachOther) {
  SKIP_WITHOUT_LOOPBACK_MULTICAST();
  TTCPIPChat second(nullptr);
  Prepare(*chat, QStringLiteral("alpha"));
  Prepare(second, QStringLiteral("beta"));
  chat->btnServerClick();
  second.btnServerClick();  // the one that opens last took every datagram before
  ASSERT_TRUE(chat->active() && second.active());
  EXPECT_TRUE(Heard(*chat, QStringLiteral("[127.0.0.1] beta: listening for connections...")));
  EXPECT_TRUE(Heard(second, QStringLiteral("[127.0.0.1] beta: listening for connections...")));

  ui()->edtMsg->setText(QStringLiteral("over"));
  chat->btnSendClick();
  second.form()->edtMsg->setText(QStringLiteral("roger"));
  second.btnSendClick();
  for (TTCPIPChat* window : {chat.get(), &second}) {
    EXPECT_TRUE(Heard(*window, QStringLiteral("[127.0.0.1] alpha: over\n")));
    EXPECT_TRUE(Heard(*window, QStringLiteral("[127.0.0.1] beta: roger\n")));
  }
  QTest::qWait(200);
  for (TTCPIPChat* window : {chat.get(), &second}) {
    const QString memo = window->form()->memoMessages->toPlainText();
    EXPECT_EQ(Count(memo, QStringLiteral("alpha: over")), 1) << memo.toStdString();
    EXPECT_EQ(Count(memo, QStringLiteral("beta: roger")), 1) << memo.toStdString();
    EXPECT_FALSE(window->connected());
  }
}

// Another computer of the network on the chat's group (its socket on a second loopback
// address): it hears the window's messages, the window hears it and offers its address, and
// connecting there keeps hearing it.
TEST_F(ChatWindowTest, AnotherComputerOnTheGroupIsHeardAndHears) {
  SKIP_WITHOUT_LOOPBACK_MULTICAST();
  QUdpSocket groupMember;
  ASSERT_TRUE(JoinGroupOnLoopback(groupMember, port));
  OpenPeer();  // the other computer's own address, where direct datagrams go
  Listen();
  EXPECT_EQ(Receives(groupMember), QByteArray("alpha: listening for connections..."));
  ui()->edtMsg->setText(QStringLiteral("over"));
  chat->btnSendClick();
  EXPECT_EQ(Receives(groupMember), QByteArray("alpha: over"));

  QUdpSocket otherSender;
  ASSERT_TRUE(SendToGroupOnLoopback(otherSender, QHostAddress(QStringLiteral("127.0.0.2")), port,
                                    "beta: roger"));
  ASSERT_TRUE(WaitForMemo(QStringLiteral("[127.0.0.2] beta: roger\n")));
  // The sender is offered in the connect box; the window stays where it listens.
  EXPECT_EQ(ui()->edtIP2Connect->text(), QStringLiteral("127.0.0.2"));
  QTest::qWait(1200);
  EXPECT_FALSE(chat->connected());
  EXPECT_TRUE(chat->active());
  EXPECT_FALSE(peer.hasPendingDatagrams()) << "nothing was sent to the sender on its own";

  chat->btnConnectClick();
  EXPECT_EQ(PeerReceives(), QByteArray("alpha: Connecting to server..."));
  ASSERT_TRUE(SendToGroupOnLoopback(otherSender, QHostAddress(QStringLiteral("127.0.0.2")), port,
                                    "beta: still here"));
  EXPECT_TRUE(WaitForMemo(QStringLiteral("[127.0.0.2] beta: still here\n")));
}

// A group typed into the connect box: every window on it hears every other.
TEST_F(ChatWindowTest, TwoWindowsOnATypedGroupHearEachOther) {
  SKIP_WITHOUT_LOOPBACK_MULTICAST();
  const QString typed = QStringLiteral("239.255.77.31");
  TTCPIPChat second(nullptr);
  Prepare(*chat, QStringLiteral("alpha"));
  Prepare(second, QStringLiteral("beta"));
  for (TTCPIPChat* window : {&second, chat.get()}) {
    window->form()->edtIP2Connect->setText(typed);
    window->btnConnectClick();
    ASSERT_TRUE(window->active()) << window->form()->pnlInfo->text().toStdString();
  }
  EXPECT_TRUE(Heard(second, QStringLiteral("] alpha: Connecting to server...")));
  ui()->edtMsg->setText(QStringLiteral("over"));
  chat->btnSendClick();
  EXPECT_TRUE(Heard(second, QStringLiteral("] alpha: over")));
  second.form()->edtMsg->setText(QStringLiteral("roger"));
  second.btnSendClick();
  EXPECT_TRUE(Heard(*chat, QStringLiteral("] beta: roger")));
}

// Enter in the message box and "Send" after it: the message goes once, and the box is empty;
// Enter in another box sends nothing.
TEST_F(ChatWindowTest, MessageGoesOnceWhetherEnterOrSend) {
  dialogs.onUnexpected = [](const QString&) {};  // whatever the first show's port does
  chat->show();
  OpenPeer();
  ConnectToPeer();
  ASSERT_EQ(PeerReceives(), QByteArray("alpha: Connecting to server..."));
  ui()->edtMsg->setFocus();
  QTest::keyClicks(ui()->edtMsg, QStringLiteral("over"));
  QTest::keyClick(ui()->edtMsg, Qt::Key_Return);
  EXPECT_EQ(PeerReceives(), QByteArray("alpha: over"));
  EXPECT_EQ(ui()->edtMsg->text(), QString());
  QTest::mouseClick(ui()->btnSend, Qt::LeftButton);
  QTest::qWait(300);
  EXPECT_FALSE(peer.hasPendingDatagrams()) << peer.receiveDatagram().data().toStdString();
  ui()->edtMsg->setText(QStringLiteral("not yet"));
  QTest::keyClick(ui()->edtPort, Qt::Key_Return);  // Enter elsewhere sends nothing
  QTest::qWait(300);
  EXPECT_FALSE(peer.hasPendingDatagrams()) << peer.receiveDatagram().data().toStdString();
  chat->hide();
}

// A flood of datagrams is read a few at a time: between the reads the event loop runs (a
// timer fires with part of the flood shown), and in the end every message is shown in order.
TEST_F(ChatWindowTest, FloodLeavesTheEventLoopRunning) {
  OpenPeer();
  ConnectToPeer();
  ASSERT_EQ(PeerReceives(), QByteArray("alpha: Connecting to server..."));
  constexpr int kFlood = 5 * ChatDatagramsPerEvent;
  // All of it waits at the socket before the window reads any: nothing runs the event loop here.
  for (int i = 0; i < kFlood; ++i) PeerSends("beta: " + QByteArray::number(i));
  QList<int> seen;
  QTimer ticks;
  ticks.setInterval(0);
  QObject::connect(&ticks, &QTimer::timeout, [&] {
    seen.append(int(ui()->memoMessages->toPlainText().count(QStringLiteral("beta: "))));
  });
  ticks.start();
  ASSERT_TRUE(WaitForMemo(QStringLiteral("beta: %1\n").arg(kFlood - 1)));
  ticks.stop();
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [&](int n) { return n > 0 && n < kFlood; }))
      << "the timer ran only before or after the whole flood was read";
  const QStringList lines = ui()->memoMessages->toPlainText().split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 2 * kFlood);
  for (int i = 0; i < kFlood; ++i) {
    EXPECT_EQ(lines[2 * i], QStringLiteral("[127.0.0.2] beta: %1").arg(i));
    EXPECT_EQ(lines[2 * i + 1], QString());
  }
}

TEST_F(ChatWindowTest, PortThatCannotBeOpenedIsReportedAndAnotherChosen) {
  // The port is taken by a socket that shares it with nobody.
  QUdpSocket holder;
  ASSERT_TRUE(holder.bind(QHostAddress::AnyIPv4, port, QUdpSocket::DontShareAddress));
  const quint16 other = FreePort();
  ASSERT_NE(other, 0);
  dialogs.answerInput(QString::number(other));
  ConnectToPeer();
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].caption, QStringLiteral("Chat"));
  EXPECT_TRUE(dialogs.asked()[0].text.contains(QString::number(port)));
  EXPECT_EQ(ui()->edtPort->text(), QString::number(other));
  EXPECT_EQ(chat->boundPort(), other);

  // Cancelling leaves the window closed, saying why.
  chat->btnCloseClick();
  ui()->edtPort->setText(QString::number(port));
  dialogs.answerInput(std::nullopt);
  chat->btnServerClick();
  EXPECT_FALSE(chat->active());
  EXPECT_TRUE(ui()->pnlInfo->text().contains(QString::number(port)));
  // Neither light claims a socket that is not there.
  for (QLabel* light : {ui()->imgDial, ui()->imgHost})
    EXPECT_EQ(light->pixmap().toImage().pixelColor(0, 0), QColor(Qt::black)) << light->objectName().toStdString();
  ui()->edtMsg->setText(QStringLiteral("lost"));
  chat->btnSendClick();  // nothing to send on
}

TEST_F(ChatWindowTest, FirstShowFillsNameAddressAndAPortAnyUserMayOpen) {
  // Should the default port be taken on this machine, the box that asks for another is
  // cancelled.
  dialogs.onUnexpected = [](const QString&) {};
  chat->show();
  EXPECT_EQ(ui()->edtNam->text(), QStringLiteral("alpha"));
  EXPECT_EQ(ui()->edtIP4Server->text(), QStringLiteral("127.0.0.1"));
  EXPECT_EQ(ui()->edtPort->text(), QStringLiteral("1024"));
  EXPECT_GE(ui()->edtPort->text().toInt(), UnprivilegedPortStart())
      << "a user without privileges could not open it";
  EXPECT_EQ(chat->windowTitle(), QStringLiteral("Chat"));
  if (LoopbackCarriesMulticast() && dialogs.asked().empty()) {
    EXPECT_TRUE(chat->active());
    EXPECT_EQ(chat->boundPort(), 1024);
  }
  chat->hide();
}

}  // namespace
