// The chat's network side (ChatNetwork.h) on Qt's UDP socket, built as a module of its own
// (qor3chat) that the chat window loads when it first needs the network.
#include "ChatNetwork.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QUdpSocket>
#include <QVariant>
#include <utility>

namespace {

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

class UdpChatSocket : public ChatSocket {
 public:
  UdpChatSocket(QUdpSocket* socket, QHostAddress remote, quint16 port)
      : socket_(socket), remote_(std::move(remote)), port_(port) {}
  ~UdpChatSocket() override {
    socket_->disconnect();
    socket_->close();
    // The socket may be in the middle of telling that datagrams wait.
    socket_->deleteLater();
  }
  quint16 localPort() const override { return socket_->localPort(); }
  void send(const QByteArray& datagram) override { socket_->writeDatagram(datagram, remote_, port_); }
  bool receive(qint64 bytes, QString& sender, QByteArray& data) override {
    if (!socket_->hasPendingDatagrams()) return false;
    const QNetworkDatagram datagram = socket_->receiveDatagram(bytes);
    if (!datagram.isValid()) return false;
    sender = DottedAddress(datagram.senderAddress());
    data = datagram.data();
    return true;
  }

 private:
  QUdpSocket* socket_;
  QHostAddress remote_;
  quint16 port_;
};

class UdpChatNetwork : public ChatNetwork {
 public:
  chat_host_struct systemHost() override {
    chat_host_struct host;
    host.name = QHostInfo::localHostName();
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

  ChatOpening open(const QString& addressText, const QString& ownAddress, int port, const QString& groupText,
                   std::function<void()> readyRead) override {
    ChatOpening opening;
    const QHostAddress address = ResolveAddress(addressText);
    if (address.isNull() || address.protocol() != QAbstractSocket::IPv4Protocol) {
      opening.outcome = ChatOpening::NotIPv4;
      opening.problem = QStringLiteral("Not an IPv4 address: ") + addressText.trimmed();
      return opening;
    }
    const QNetworkInterface network = InterfaceHolding(ResolveAddress(ownAddress));
    // A datagram sent to a computer's address reaches only one of the windows listening there,
    // a group datagram reaches them all.
    const bool isGroup = IsMulticastGroup(address);
    const QHostAddress group = isGroup ? address : QHostAddress(groupText);
    const QHostAddress destination = isGroup || InterfaceHolding(address).isValid() ? group : address;
    const bool mustJoin = destination == group;
    if (port < 1 || port > 65535) {
      opening.outcome = ChatOpening::PortRefused;
      opening.problem = QStringLiteral("The port must be a number from 1 to 65535.");
      return opening;
    }
    auto* socket = new QUdpSocket;
    if (!socket->bind(QHostAddress::AnyIPv4, quint16(port), QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
      opening.outcome = ChatOpening::PortRefused;
      opening.problem = QStringLiteral("Port %1 could not be opened: %2").arg(port).arg(socket->errorString());
      delete socket;
      return opening;
    }
    const bool joined = network.isValid() ? socket->joinMulticastGroup(group, network) : socket->joinMulticastGroup(group);
    if (!joined && mustJoin) {
      opening.outcome = ChatOpening::GroupRefused;
      opening.problem =
          QStringLiteral("The group %1 could not be joined: %2").arg(group.toString(), socket->errorString());
      socket->close();
      delete socket;
      return opening;
    }
    if (network.isValid()) socket->setMulticastInterface(network);
    // Players share one network: the messages go no further than the local segment, and the
    // windows on this computer hear them too.
    socket->setSocketOption(QAbstractSocket::MulticastTtlOption, 1);
    socket->setSocketOption(QAbstractSocket::MulticastLoopbackOption, 1);
    QObject::connect(socket, &QUdpSocket::readyRead, socket, std::move(readyRead));
    opening.outcome = ChatOpening::Opened;
    opening.socket = std::make_unique<UdpChatSocket>(socket, destination, quint16(port));
    return opening;
  }
};

}  // namespace

extern "C" Q_DECL_EXPORT ChatNetwork* QOR3ChatNetwork() {
  static UdpChatNetwork network;
  return &network;
}
