#pragma once
// The program's own message dialog: caption, icon by message type, up to four buttons,
// optional check box and countdown. Returns the 1-based number of the button pressed.
#include "DialogSeam.h"

class QWidget;

MessageFormResult RunMessageForm(QWidget* owner, const MessageFormRequest& request);
