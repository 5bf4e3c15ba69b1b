#pragma once
// The chat's datagrams: one 8-bit text line per message, "Name: text", no header. What arrives
// is shown only after it has been made harmless, and what is sent fits one datagram.
#include <QByteArray>
#include <QString>

// Most bytes of one received datagram that are shown; the rest is cut off.
constexpr int ChatShownBytes = 1024;
// Most bytes sent in one datagram (within one Ethernet frame, so nothing is fragmented).
constexpr int ChatSentBytes = 1400;
// Lines the message list keeps; older ones scroll away.
constexpr int ChatHistoryLines = 2000;
// Most datagrams read in one go; the rest wait for the next turn of the event loop.
constexpr int ChatDatagramsPerEvent = 16;
// The group every window listening on its own computer's address joins and sends to, so that
// all windows on one computer or one network hear each other (organisation-local scope).
constexpr char ChatGroup[] = "239.255.3.33";

// The datagram's text as shown: at most ChatShownBytes bytes, 8-bit characters, control
// characters (line breaks, tabs, escapes and the rest below 32, and 127 to 159) left out.
QString ChatShownText(const QByteArray& datagram);
// The datagram for "Name: text": 8-bit characters (others become '?'), cut to ChatSentBytes.
QByteArray ChatDatagram(const QString& name, const QString& text);
