#include "ChatNetwork.h"

#include <QCoreApplication>
#include <QLibrary>

ChatNetwork* LoadedChatNetwork() {
  // The module lies beside the executable; a test program lies elsewhere in the build tree and
  // finds it where it was built.
  static ChatNetwork* const network = []() -> ChatNetwork* {
    for (const QString& file : {QCoreApplication::applicationDirPath() + QStringLiteral("/qor3chat"),
                                QStringLiteral(QOR3_CHAT_MODULE)}) {
      QLibrary module(file);
      if (auto entry = reinterpret_cast<ChatNetworkEntry>(module.resolve("QOR3ChatNetwork"))) return entry();
    }
    return nullptr;
  }();
  return network;
}
