#include "settings/tcomponent.h"

namespace hopvale {

TComponent::TComponent(QObject* owner) : QObject(owner) {}

}  // namespace hopvale
