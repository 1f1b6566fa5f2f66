// TPanel: a rectangle of the button-face colour with a sunken outer and a raised inner bevel
// that holds other controls; its caption is drawn in its centre.
#pragma once

#include <QString>
#include <QWidget>

#include "toolkit/control.h"

namespace hopvale {

class TPanel : public TControl<QWidget> {
  Q_OBJECT
  HOPVALE_CONTROL_PROPERTIES
  HOPVALE_TAB_PROPERTIES
  Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

 public:
  explicit TPanel(QWidget* parent = nullptr);

  // The text drawn centred under the children. Never fails.
  void SetCaption(const QString& caption);
  QString Caption() const { return caption_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
};

}  // namespace hopvale
