#pragma once
// Enter in a dialog's typing box goes on to the dialog, which presses its default button with
// it. A box in which Enter only ends the typing asks here in its event filter and keeps the key.
class QEvent;

// True for a key press of Return or of the keypad's Enter.
bool IsEnterPress(const QEvent* event);
