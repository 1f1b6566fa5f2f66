#include "ui/standard_error.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <string>

#include "base/terminal_text.h"

namespace hopvale {

namespace {

void WriteAll(const std::string& bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), stderr);
  std::fflush(stderr);
}

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  const QString formatted = qFormatLogMessage(type, context, message);
  // A null text: the message pattern filtered the message out, as Qt's own handler has it.
  if (formatted.isNull()) return;
  WriteAll(EscapeControlsByLine(formatted.toStdString()) + "\n");
}

}  // namespace

void WriteStandardErrorLine(std::string_view message) {
  WriteAll("hopvale: " + EscapeControls(message) + "\n");
}

void EscapeQtMessages() {
  qInstallMessageHandler(&OnQtMessage);
}

}  // namespace hopvale
