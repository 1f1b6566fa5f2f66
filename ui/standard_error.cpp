#include "ui/standard_error.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <string>

#include "base/terminal_text.h"

namespace hopvale {

namespace {

// Qt's own handler, or the one installed before: it keeps its format and its destination
// (standard error, or the debugger's output for a Windows program without a console).
QtMessageHandler qtHandler = nullptr;

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  qtHandler(type, context, QString::fromStdString(EscapeControlsByLine(message.toStdString())));
}

}  // namespace

void WriteStandardErrorLine(std::string_view message) {
  const std::string line = "hopvale: " + EscapeControls(message) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

void EscapeQtMessages() {
  if (qtHandler == nullptr) qtHandler = qInstallMessageHandler(&OnQtMessage);
}

}  // namespace hopvale
