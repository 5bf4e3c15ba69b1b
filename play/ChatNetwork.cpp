/*
 * Loads the chat module on the first call and keeps the result; a failed load is not retried.
 */
#include "ChatNetwork.h"

#include "ModuleEntry.h"

ChatNetwork* LoadedChatNetwork() {
  static ChatNetwork* const network = []() -> ChatNetwork* {
    auto entry = reinterpret_cast<ChatNetworkEntry>(
        ModuleEntry(QStringLiteral("qor3chat"), QStringLiteral(QOR3_CHAT_MODULE), "QOR3ChatNetwork"));
    return entry ? entry() : nullptr;
  }();
  return network;
}
