// TPanel: a rectangle of the button-face colour with a sunken outer and a raised inner bevel
// that holds other controls; its caption is drawn in its centre.
#pragma once

#include <QString>
#include <QWidget>

namespace hopvale {

class TPanel : public QWidget {
  Q_OBJECT
 public:
  explicit TPanel(QWidget* parent = nullptr);

  // The text drawn centred under the children. Never fails.
  void SetCaption(const QString& caption);
  const QString& Caption() const { return caption_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
};

}  // namespace hopvale
