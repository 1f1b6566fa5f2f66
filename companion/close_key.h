// Ctrl+W (and the platform's own close keys, Ctrl+F4 on Windows) closes a companion window as it
// closes a document window, from whatever field has the focus; the program goes on.
#pragma once

class QWidget;

namespace hopvale {

// Gives window its close keys. Never fails.
void AddCloseKeys(QWidget& window);

}  // namespace hopvale
