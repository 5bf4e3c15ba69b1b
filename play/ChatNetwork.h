#pragma once
// The chat's side of the network: its UDP socket, the computer's own name and addresses, and
// name look-ups. It is built as a module of its own (play/chat/, qor3chat) that the chat window
// loads when it first needs the network (its first show or socket), so a start neither loads
// the network libraries nor binds their symbols. Only this header is shared; everything behind it is reached through virtual
// calls, so the module needs nothing of the executable.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

// The computer's name and own IPv4 address (the chat's first show fills its boxes from it).
struct chat_host_struct {
  QString name;
  QString address;
};

// An open chat socket, bound to its port and sending to the address it was opened for.
class ChatSocket {
 public:
  virtual ~ChatSocket() = default;
  virtual quint16 localPort() const = 0;
  virtual void send(const QByteArray& datagram) = 0;
  // The next waiting datagram (at most `bytes` of it; the socket drops the rest) and its sender's
  // address in dotted form (IPv4-mapped IPv6 senders included); false when none is waiting.
  virtual bool receive(qint64 bytes, QString& sender, QByteArray& data) = 0;
};

// What opening a socket came to: the socket, or why there is none.
struct ChatOpening {
  enum Outcome { Opened, NotIPv4, PortRefused, GroupRefused };
  Outcome outcome = NotIPv4;
  QString problem;  // the status line's text when there is no socket
  std::unique_ptr<ChatSocket> socket;
};

class ChatNetwork {
 public:
  virtual ~ChatNetwork() = default;
  // The computer's name and the first IPv4 address of an interface that is up and not the
  // loopback; the loopback when there is none.
  virtual chat_host_struct systemHost() = 0;
  // Opens a socket on `port` of every IPv4 interface for talking to `address` (a dotted address
  // or a host name). The computer's own address `ownAddress` names the network the chat speaks
  // on: `group` is joined, and sent to, on the interface holding it. `address` being one of the
  // computer's own addresses stands for `group`; a multicast group is joined and sent to; another
  // computer's address is sent to directly, the group still joined so that the windows there,
  // which answer on the group, are heard. `readyRead` runs whenever datagrams wait.
  virtual ChatOpening open(const QString& address, const QString& ownAddress, int port, const QString& group,
                           std::function<void()> readyRead) = 0;
};

// The module's entry; the module exports it unmangled.
using ChatNetworkEntry = ChatNetwork* (*)();

// The network of the loaded module, loaded with the first call; null when it cannot be loaded.
ChatNetwork* LoadedChatNetwork();
