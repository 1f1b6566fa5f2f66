#include "settings/registry_text.h"

namespace hopvale {

std::string ToRegistryText(const QString& text) {
  return text.toLocal8Bit().toStdString();
}

QString FromRegistryText(const std::string& bytes) {
  return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace hopvale
