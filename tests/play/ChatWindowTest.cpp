// The chat window over the loopback interface: a message reaches the other end as
// "Name: text" and what arrives is shown as "[address] text" and a blank line, made harmless
// (control characters out, at most 1 KB); no datagram makes the window switch to its sender; a
// port that cannot be opened is reported and another one can be chosen.
#include "ChatText.h"
#include "TTCPIPChat.h"
#include "TestSupport.h"
#include "ui_TTCPIPChat.h"

#include <QLineEdit>
#include <QNetworkDatagram>
#include <QPlainTextEdit>
#include <QTest>
#include <QUdpSocket>
#include <gtest/gtest.h>

namespace {

// A port no socket uses now (what the system hands out for port 0).
quint16 FreePort() {
  QUdpSocket probe;
  if (!probe.bind(QHostAddress::AnyIPv4, 0)) return 0;
  return probe.localPort();
}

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
  // Listening on the loopback address at the test's port, without the first show's defaults.
  void Listen() {
    ui()->edtNam->setText(QStringLiteral("alpha"));
    ui()->edtPort->setText(QString::number(port));
    ui()->edtIP4Server->setText(QStringLiteral("127.0.0.1"));
    chat->btnServerClick();
    ASSERT_TRUE(chat->active());
  }
  // The other end: a plain socket on a second loopback address at the same port, so that what
  // the window sends there reaches it and nothing else does.
  void OpenPeer() {
    ASSERT_TRUE(peer.bind(QHostAddress(QStringLiteral("127.0.0.2")), port,
                          QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint))
        << peer.errorString().toStdString();
  }
  bool WaitForMemo(const QString& text) {
    return QTest::qWaitFor([&] { return ui()->memoMessages->toPlainText().contains(text); }, 5000);
  }
  QByteArray PeerReceives() {
    if (!QTest::qWaitFor([&] { return peer.hasPendingDatagrams(); }, 5000)) return {};
    return peer.receiveDatagram().data();
  }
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
  Listen();
  // The window hears its own announcement back from the network.
  EXPECT_TRUE(WaitForMemo(QStringLiteral("[127.0.0.1] alpha: listening for connections...")));

  ui()->edtIP2Connect->setText(QStringLiteral("127.0.0.2"));
  chat->btnConnectClick();
  EXPECT_EQ(PeerReceives(), QByteArray("alpha: Connecting to server..."));
  ui()->edtMsg->setText(QStringLiteral("attack at dawn"));
  chat->btnSendClick();
  EXPECT_EQ(PeerReceives(), QByteArray("alpha: attack at dawn"));
  EXPECT_EQ(ui()->edtMsg->text(), QStringLiteral("attack at dawn")) << "the message box keeps it";

  PeerSends("beta: agreed");
  ASSERT_TRUE(WaitForMemo(QStringLiteral("[127.0.0.2] beta: agreed\n")));
  EXPECT_TRUE(ui()->memoMessages->toPlainText().endsWith(QStringLiteral("[127.0.0.2] beta: agreed\n")))
      << "each message is followed by an empty line";

  chat->btnCloseClick();
  EXPECT_EQ(PeerReceives(), QByteArray("alpha:  leaving..."));
  EXPECT_FALSE(chat->active());
}

TEST_F(ChatWindowTest, ReceivedTextIsShownHarmlessAndSwitchesNothing) {
  OpenPeer();
  Listen();
  ASSERT_TRUE(WaitForMemo(QStringLiteral("listening for connections...")));
  QByteArray big = "beta: \x1b[31mred\r\nfake line";
  big += QByteArray(3000, 'w');
  PeerSends(big);
  ASSERT_TRUE(WaitForMemo(QStringLiteral("[127.0.0.2] beta: [31mredfake line")));
  const QString memo = ui()->memoMessages->toPlainText();
  EXPECT_FALSE(memo.contains(QChar(0x1b)));
  const QString line = memo.section(QLatin1Char('\n'), 2, 2);
  EXPECT_EQ(line, QStringLiteral("[127.0.0.2] ") + ChatShownText(big));
  EXPECT_LE(line.size(), int(QStringLiteral("[127.0.0.2] ").size()) + ChatShownBytes);
  // The sender is offered in the connect box; the window stays where it listens.
  EXPECT_EQ(ui()->edtIP2Connect->text(), QStringLiteral("127.0.0.2"));
  EXPECT_FALSE(chat->connected());
  EXPECT_TRUE(chat->active());
  QTest::qWait(1200);
  EXPECT_FALSE(peer.hasPendingDatagrams()) << "nothing was sent to the sender on its own";
}

// Whether this machine hands a multicast datagram back to a socket of the group (not so on
// every machine: without a multicast route the group test has nothing to test).
bool MulticastLoopsBack(const QHostAddress& group, quint16 port) {
  QUdpSocket listener;
  if (!listener.bind(QHostAddress::AnyIPv4, port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint) ||
      !listener.joinMulticastGroup(group))
    return false;
  QUdpSocket sender;
  sender.setSocketOption(QAbstractSocket::MulticastTtlOption, 1);
  if (sender.writeDatagram("probe", group, port) != 5) return false;
  return QTest::qWaitFor([&] { return listener.hasPendingDatagrams(); }, 2000);
}

TEST_F(ChatWindowTest, TwoWindowsOnOneGroupHearEachOther) {
  const QHostAddress group(QStringLiteral("239.255.77.31"));
  if (!MulticastLoopsBack(group, port)) GTEST_SKIP() << "multicast is not looped back here";
  TTCPIPChat second(nullptr);
  for (TTCPIPChat* window : {chat.get(), &second}) {
    window->form()->edtPort->setText(QString::number(port));
    window->form()->edtIP4Server->setText(group.toString());
  }
  ui()->edtNam->setText(QStringLiteral("alpha"));
  second.form()->edtNam->setText(QStringLiteral("beta"));
  second.btnServerClick();
  chat->btnServerClick();
  ASSERT_TRUE(chat->active() && second.active());
  const auto heard = [](TTCPIPChat& window, const QString& text) {
    return QTest::qWaitFor(
        [&] { return window.form()->memoMessages->toPlainText().contains(text); }, 5000);
  };
  EXPECT_TRUE(heard(second, QStringLiteral("] alpha: listening for connections...")));
  ui()->edtMsg->setText(QStringLiteral("over"));
  chat->btnSendClick();
  EXPECT_TRUE(heard(second, QStringLiteral("] alpha: over")));
  second.form()->edtMsg->setText(QStringLiteral("roger"));
  second.btnSendClick();
  EXPECT_TRUE(heard(*chat, QStringLiteral("] beta: roger")));
  EXPECT_FALSE(chat->connected());
}

TEST_F(ChatWindowTest, PortThatCannotBeOpenedIsReportedAndAnotherChosen) {
  // The port is taken by a socket that shares it with nobody.
  QUdpSocket holder;
  ASSERT_TRUE(holder.bind(QHostAddress::AnyIPv4, port, QUdpSocket::DontShareAddress));
  const quint16 other = FreePort();
  ASSERT_NE(other, 0);
  dialogs.answerInput(QString::number(other));
  Listen();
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
  ui()->edtMsg->setText(QStringLiteral("lost"));
  chat->btnSendClick();  // nothing to send on
}

TEST_F(ChatWindowTest, FirstShowFillsNameAddressAndPortDefault) {
  // The default port may need privileges: whichever way the system answers, a box that asks
  // for another port is cancelled.
  dialogs.onUnexpected = [](const QString&) {};
  chat->show();
  EXPECT_EQ(ui()->edtNam->text(), QStringLiteral("alpha"));
  EXPECT_EQ(ui()->edtIP4Server->text(), QStringLiteral("127.0.0.1"));
  EXPECT_EQ(ui()->edtPort->text(), QStringLiteral("333"));
  EXPECT_EQ(chat->windowTitle(), QStringLiteral("Chat"));
  chat->hide();
}

}  // namespace
