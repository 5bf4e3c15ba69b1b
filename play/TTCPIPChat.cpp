#include "TTCPIPChat.h"

#include "ChatText.h"
#include "DialogSeam.h"
#include "ObjectDrawing.h"
#include "ui_TTCPIPChat.h"

#include <QHostInfo>
#include <QIntValidator>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QUdpSocket>

QPointer<TTCPIPChat> TCPIPChat;

namespace {

constexpr TColor kLightOn = 0x00FF00;
constexpr TColor kLightOff = 0;
// The first port a user without privileges may open.
const char* const kDefaultPort = "1024";

chat_host_struct SystemHost() {
  chat_host_struct host;
  host.name = QHostInfo::localHostName();
  // The first IPv4 address of an interface that is up and not the loopback; the loopback when
  // there is none.
  for (const QNetworkInterface& net : QNetworkInterface::allInterfaces()) {
    const auto flags = net.flags();
    if (!(flags & QNetworkInterface::IsUp) || (flags & QNetworkInterface::IsLoopBack)) continue;
    for (const QNetworkAddressEntry& entry : net.addressEntries()) {
      if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol) continue;
      host.address = entry.ip().toString();
      return host;
    }
  }
  host.address = QHostAddress(QHostAddress::LocalHost).toString();
  return host;
}

ChatHostLookup& HostLookup() {
  static ChatHostLookup lookup = SystemHost;
  return lookup;
}

bool IsMulticastGroup(const QHostAddress& address) {
  return address.protocol() == QAbstractSocket::IPv4Protocol && address.isMulticast();
}

// An address as typed, or the first IPv4 address of a host name; null when there is none.
QHostAddress ResolveAddress(const QString& text) {
  QHostAddress address(text.trimmed());
  if (!address.isNull()) return address;
  for (const QHostAddress& found : QHostInfo::fromName(text.trimmed()).addresses())
    if (found.protocol() == QAbstractSocket::IPv4Protocol) return found;
  return {};
}

// The interface of this computer that holds `address`; invalid when none does.
QNetworkInterface InterfaceHolding(const QHostAddress& address) {
  if (address.isNull()) return {};
  for (const QNetworkInterface& net : QNetworkInterface::allInterfaces())
    for (const QNetworkAddressEntry& entry : net.addressEntries())
      if (entry.ip().isEqual(address, QHostAddress::ConvertV4MappedToIPv4)) return net;
  return {};
}

// A sender's address in dotted form (IPv4-mapped IPv6 senders included).
QString DottedAddress(const QHostAddress& address) {
  bool isV4 = false;
  const quint32 v4 = address.toIPv4Address(&isV4);
  return isV4 ? QHostAddress(v4).toString() : address.toString();
}

}  // namespace

void InstallChatHostLookup(ChatHostLookup lookup) {
  HostLookup() = lookup ? std::move(lookup) : ChatHostLookup(SystemHost);
}

TTCPIPChat::TTCPIPChat(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TTCPIPChat>()) {
  ui->setupUi(this);
  setWindowFlags(windowFlags() | Qt::Tool | Qt::WindowStaysOnTopHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  ui->edtPort->setValidator(new QIntValidator(1, 65535, ui->edtPort));
  ui->memoMessages->setMaximumBlockCount(ChatHistoryLines);
  ui->edtMsg->setMaxLength(ChatSentBytes);
  connect(ui->btnServer, &QToolButton::clicked, this, [this] { btnServerClick(); });
  connect(ui->btnConnect, &QToolButton::clicked, this, [this] { btnConnectClick(); });
  connect(ui->btnSend, &QPushButton::clicked, this, [this] { btnSendClick(); });
  connect(ui->edtMsg, &QLineEdit::returnPressed, this, [this] { btnSendClick(); });
  connect(ui->btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
}

TTCPIPChat::~TTCPIPChat() = default;

void TTCPIPChat::ShowModeless() {
  if (QWidget* owner = parentWidget()) move(owner->geometry().center() - rect().center());
  show();
  raise();
  activateWindow();
}

quint16 TTCPIPChat::boundPort() const { return socket_ ? socket_->localPort() : 0; }

void TTCPIPChat::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TTCPIPChat::FormShow() {
  if (!shownBefore_) {
    const chat_host_struct host = HostLookup()();
    ui->edtNam->setText(host.name);
    ui->edtIP4Server->setText(host.address);
    ui->edtPort->setText(QString::fromLatin1(kDefaultPort));
    ui->pnlInfo->setText(QStringLiteral("..."));
    shownBefore_ = true;
    FillImageWithColor(ui->imgDial, kLightOff);
    FillImageWithColor(ui->imgHost, kLightOff);
  }
  btnServerClick();
}

void TTCPIPChat::btnServerClick() {
  if (ui->edtIP4Server->text().trimmed().isEmpty()) return;
  if (!Open(ui->edtIP4Server->text(), QStringLiteral("listening for connections..."))) {
    LightsOff();
    return;
  }
  ui->edtMsg->setFocus();
  FillImageWithColor(ui->imgDial, kLightOff);
  FillImageWithColor(ui->imgHost, kLightOn);
}

void TTCPIPChat::btnConnectClick() {
  if (ui->edtIP2Connect->text().trimmed().isEmpty()) return;
  if (!Open(ui->edtIP2Connect->text(), QStringLiteral("Connecting to server..."))) {
    LightsOff();
    return;
  }
  // Connecting is always the user's own choice here, so closing says goodbye afterwards.
  connected_ = true;
  ui->edtMsg->setFocus();
  FillImageWithColor(ui->imgDial, kLightOn);
  FillImageWithColor(ui->imgHost, kLightOff);
}

// Enter in the message box and "Send" both come here; the box is emptied once the message is
// sent, so nothing goes twice.
void TTCPIPChat::btnSendClick() {
  if (!active() || ui->edtMsg->text().isEmpty()) return;
  Send(ui->edtMsg->text());
  ui->edtMsg->clear();
}

void TTCPIPChat::btnCloseClick() {
  if (connected_ && active()) {
    Send(QStringLiteral(" leaving..."));
    Deactivate();
  }
  hide();
}

// A window that could not open its socket shows neither light: it neither listens nor is
// connected.
void TTCPIPChat::LightsOff() {
  FillImageWithColor(ui->imgDial, kLightOff);
  FillImageWithColor(ui->imgHost, kLightOff);
}

void TTCPIPChat::Deactivate() {
  if (!socket_) return;
  socket_->close();
  socket_->deleteLater();
  socket_ = nullptr;
  port_ = 0;
}

bool TTCPIPChat::Open(const QString& addressText, const QString& announcement) {
  Deactivate();
  const QHostAddress address = ResolveAddress(addressText);
  if (address.isNull() || address.protocol() != QAbstractSocket::IPv4Protocol) {
    ui->pnlInfo->setText(QStringLiteral("Not an IPv4 address: ") + addressText.trimmed());
    return false;
  }
  // The own address names the network the chat speaks on: groups are joined and sent to on the
  // interface that holds it.
  const QNetworkInterface network = InterfaceHolding(ResolveAddress(ui->edtIP4Server->text()));
  // One of this computer's own addresses stands for the chat's group: a datagram sent to a
  // computer's address reaches only one of the windows listening there, a group datagram
  // reaches them all. Another computer's address is sent to directly; the group is still
  // joined so that the windows there, which answer on the group, are heard.
  const bool isGroup = IsMulticastGroup(address);
  const QHostAddress group = isGroup ? address : QHostAddress(QString::fromLatin1(ChatGroup));
  const QHostAddress destination = isGroup || InterfaceHolding(address).isValid() ? group : address;
  const bool mustJoin = destination == group;
  for (;;) {
    bool ok = false;
    const int port = ui->edtPort->text().toInt(&ok);
    auto* socket = new QUdpSocket(this);
    QString problem;
    if (!ok || port < 1 || port > 65535) {
      problem = QStringLiteral("The port must be a number from 1 to 65535.");
    } else if (!socket->bind(QHostAddress::AnyIPv4, quint16(port),
                             QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
      problem = QStringLiteral("Port %1 could not be opened: %2").arg(port).arg(socket->errorString());
    }
    if (problem.isEmpty()) {
      socket_ = socket;
      port_ = quint16(port);
      break;
    }
    delete socket;
    // Low ports need privileges the program may not have: the user picks another.
    const std::optional<QString> other = Dialogs().inputBox(
        QStringLiteral("Chat"), problem + QStringLiteral("\nChoose another port:"),
        ui->edtPort->text());
    if (!other) {
      ui->pnlInfo->setText(problem);
      return false;
    }
    ui->edtPort->setText(other->trimmed());
  }
  const bool joined = network.isValid() ? socket_->joinMulticastGroup(group, network)
                                        : socket_->joinMulticastGroup(group);
  if (!joined && mustJoin) {
    ui->pnlInfo->setText(QStringLiteral("The group %1 could not be joined: %2")
                             .arg(group.toString(), socket_->errorString()));
    Deactivate();
    return false;
  }
  if (network.isValid()) socket_->setMulticastInterface(network);
  // Players share one network: the messages go no further than the local segment, and the
  // windows on this computer hear them too.
  socket_->setSocketOption(QAbstractSocket::MulticastTtlOption, 1);
  socket_->setSocketOption(QAbstractSocket::MulticastLoopbackOption, 1);
  remote_ = destination;
  connect(socket_, &QUdpSocket::readyRead, this, [this] { DataIn(); });
  ui->pnlInfo->setText(QStringLiteral("..."));
  Send(announcement);
  return true;
}

void TTCPIPChat::Send(const QString& text) {
  if (!socket_) return;
  socket_->writeDatagram(ChatDatagram(ui->edtNam->text(), text), remote_, port_);
}

void TTCPIPChat::DataIn() {
  // A flood must not hold the window: a few datagrams per event, then the event loop runs, and
  // the socket's notifier brings the handler back for the rest.
  QString shown;
  for (int i = 0; i < ChatDatagramsPerEvent && socket_ && socket_->hasPendingDatagrams(); ++i) {
    // Only what is shown is read: the rest of a large datagram is dropped by the socket.
    const QNetworkDatagram datagram = socket_->receiveDatagram(ChatShownBytes);
    if (!datagram.isValid()) break;
    const QString sender = DottedAddress(datagram.senderAddress());
    if (!shown.isEmpty()) shown += QLatin1Char('\n');
    // The message's line and an empty line after it.
    shown += QStringLiteral("[") + sender + QStringLiteral("] ") + ChatShownText(datagram.data()) +
             QLatin1Char('\n');
    // Another computer's address is offered in the connect box; whether to connect there is
    // the user's choice.
    if (!connected_ && sender != ui->edtIP4Server->text().trimmed() &&
        ui->edtIP2Connect->text().trimmed().isEmpty())
      ui->edtIP2Connect->setText(sender);
  }
  if (!shown.isEmpty()) ui->memoMessages->appendPlainText(shown);
}
