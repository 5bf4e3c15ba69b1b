#include "TTCPIPChat.h"

#include "ChatText.h"
#include "DialogSeam.h"
#include "ObjectDrawing.h"
#include "ui_TTCPIPChat.h"

#include <QIntValidator>
#include <QPlainTextEdit>
#include <QShowEvent>

QPointer<TTCPIPChat> TCPIPChat;

namespace {

constexpr TColor kLightOn = 0x00FF00;
constexpr TColor kLightOff = 0;
// The first port a user without privileges may open.
const char* const kDefaultPort = "1024";

chat_host_struct SystemHost() {
  if (ChatNetwork* network = LoadedChatNetwork()) return network->systemHost();
  return chat_host_struct{QString(), QStringLiteral("127.0.0.1")};
}

ChatHostLookup& HostLookup() {
  static ChatHostLookup lookup = SystemHost;
  return lookup;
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

void TTCPIPChat::Deactivate() { socket_.reset(); }

bool TTCPIPChat::Open(const QString& addressText, const QString& announcement) {
  Deactivate();
  ChatNetwork* network = LoadedChatNetwork();
  if (!network) {
    ui->pnlInfo->setText(QStringLiteral("The network is not available."));
    return false;
  }
  for (;;) {
    bool ok = false;
    const int port = ui->edtPort->text().toInt(&ok);
    ChatOpening opening = network->open(addressText, ui->edtIP4Server->text(), ok ? port : 0,
                                        QString::fromLatin1(ChatGroup), [this] { DataIn(); });
    if (opening.socket) {
      socket_ = std::move(opening.socket);
      break;
    }
    if (opening.outcome != ChatOpening::PortRefused) {
      ui->pnlInfo->setText(opening.problem);
      return false;
    }
    // Low ports need privileges the program may not have: the user picks another.
    const std::optional<QString> other = Dialogs().inputBox(
        QStringLiteral("Chat"), opening.problem + QStringLiteral("\nChoose another port:"),
        ui->edtPort->text());
    if (!other) {
      ui->pnlInfo->setText(opening.problem);
      return false;
    }
    ui->edtPort->setText(other->trimmed());
  }
  ui->pnlInfo->setText(QStringLiteral("..."));
  Send(announcement);
  return true;
}

void TTCPIPChat::Send(const QString& text) {
  if (!socket_) return;
  socket_->send(ChatDatagram(ui->edtNam->text(), text));
}

void TTCPIPChat::DataIn() {
  // A flood must not hold the window: a few datagrams per event, then the event loop runs, and
  // the socket's notifier brings the handler back for the rest.
  QString shown;
  QString sender;
  QByteArray data;
  // Only what is shown is read: the rest of a large datagram is dropped by the socket.
  for (int i = 0; i < ChatDatagramsPerEvent && socket_ && socket_->receive(ChatShownBytes, sender, data); ++i) {
    if (!shown.isEmpty()) shown += QLatin1Char('\n');
    // The message's line and an empty line after it.
    shown += QStringLiteral("[") + sender + QStringLiteral("] ") + ChatShownText(data) +
             QLatin1Char('\n');
    // Another computer's address is offered in the connect box; whether to connect there is
    // the user's choice.
    if (!connected_ && sender != ui->edtIP4Server->text().trimmed() &&
        ui->edtIP2Connect->text().trimmed().isEmpty())
      ui->edtIP2Connect->setText(sender);
  }
  if (!shown.isEmpty()) ui->memoMessages->appendPlainText(shown);
}
