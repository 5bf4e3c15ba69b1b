#pragma once
// Tool buttons without a picture carry short text captions; at the user's font they must be wide
// enough to show them whole, however small the designed size.
class QWidget;

// Widens every tool button under `root` to fit its caption in its current font.
void FitToolButtonsToCaptions(QWidget* root);
