#pragma once
// "Chat": short text messages between players on one network, one UDP datagram per message
// ("Name: text", 8-bit, no header). Listening and connecting both re-open the socket on an
// address: a multicast group is joined and sent to; one of this computer's own addresses stands
// for the chat's group (ChatGroup), so every window listening on one computer or one network
// hears every other; another computer's address is sent to directly. Made once and kept;
// closing only hides it.
#include "ChatNetwork.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>

namespace Ui {
class TTCPIPChat;
}

using ChatHostLookup = std::function<chat_host_struct()>;
// The look-up the chat uses (tests install their own); an empty one restores the system's.
void InstallChatHostLookup(ChatHostLookup lookup);

class TTCPIPChat : public QDialog {
  Q_OBJECT
 public:
  explicit TTCPIPChat(QWidget* owner);
  ~TTCPIPChat() override;
  Ui::TTCPIPChat* form() const { return ui.get(); }

  // Shown beside its owner without holding it, centred on it, in front.
  void ShowModeless();

  void btnServerClick();
  void btnConnectClick();
  void btnSendClick();
  void btnCloseClick();
  // Whether the socket is open (the component's "Active").
  bool active() const { return socket_ != nullptr; }
  bool connected() const { return connected_; }
  // The port the socket is bound to; 0 when inactive.
  quint16 boundPort() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormShow();
  // Re-opens the socket on `address` and announces it with `announcement`; false (socket
  // closed, the reason in the status) when the address, the port or the group cannot be used
  // and no other port was chosen.
  bool Open(const QString& address, const QString& announcement);
  void Deactivate();
  void LightsOff();
  void Send(const QString& text);
  void DataIn();

  std::unique_ptr<Ui::TTCPIPChat> ui;
  std::unique_ptr<ChatSocket> socket_;
  bool shownBefore_ = false;
  bool connected_ = false;
};

// The kept window (made by the game windows' installer; null before).
extern QPointer<TTCPIPChat> TCPIPChat;
