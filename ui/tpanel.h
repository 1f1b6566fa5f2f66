// TPanel: a rectangle of the button-face colour with a sunken outer and a raised inner bevel
// that holds other controls; its caption is drawn in its centre.
#pragma once

#include <QString>
#include <QWidget>

#include "settings/control.h"

namespace hopvale {

class TPanel : public TControl<QWidget> {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
  Q_PROPERTY(hopvale::TColor Color READ Color WRITE SetColor)
  Q_PROPERTY(hopvale::TCursor Cursor READ Cursor WRITE SetCursor)
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
  Q_PROPERTY(int Height READ Height WRITE SetHeight)
  Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
  Q_PROPERTY(int Left READ Left WRITE SetLeft)
  Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
  Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
  Q_PROPERTY(int Top READ Top WRITE SetTop)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
  Q_PROPERTY(int Width READ Width WRITE SetWidth)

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
